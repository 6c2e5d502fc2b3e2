// The generated drawing, plotted through the plot engine without modules: it draws exactly the
// number of entities asked for, a tenth of them through block references, most of them with
// well-formed facilities data, every class of the mix, each entity inside its own grid cell and
// inside the drawing's extents; and the same count gives the same drawing every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/sim/DemoDrawing.h"
#include "platform/host/sim/GeneratedDrawing.h"
#include "platform/host/sim/HostSim.h"
#include "platform/host/sim/PlotEngine.h"

namespace {

using HostSim::EntityPlacement;
using HostSim::GeneratedDrawing;
using HostSim::PlotEngine;

// The generator's cell size and a text's advance (0.6 heights per character, as the driver's
// text metrics measure it).
constexpr double kCellSize = 4.0;
constexpr double kTextAdvancePerHeight = 0.6;

std::string ascii(const char16_t* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out.push_back(*text < 0x80 ? char(*text) : '?');
  return out;
}

struct Box {
  double left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
  void add(double x, double y) {
    left = std::min(left, x);
    bottom = std::min(bottom, y);
    right = std::max(right, x);
    top = std::max(top, y);
  }
  void add(const QxGePoint3d& p) { add(p.x, p.y); }
  void addRound(const QxGePoint3d& center, double radius) {
    add(center.x - radius, center.y - radius);
    add(center.x + radius, center.y + radius);
  }
  void addText(const QxGePoint3d& at, double height, size_t characters) {
    add(at);
    add(at.x + height * kTextAdvancePerHeight * double(std::max<size_t>(characters, 1)), at.y + height);
  }
};

// Where the entity's graphics lie in the drawing, offset included.
Box boxOf(const QxDbEntity& entity, const QxGeVector3d& offset) {
  Box box;
  if (const auto* line = dynamic_cast<const QxDbLine*>(&entity)) {
    box.add(line->startPoint());
    box.add(line->endPoint());
  } else if (const auto* polyline = dynamic_cast<const QxDbPolyline*>(&entity)) {
    for (const QxGePoint3d& p : polyline->vertices()) box.add(p);
  } else if (const auto* hatch = dynamic_cast<const QxDbHatch*>(&entity)) {
    for (const QxGePoint3d& p : hatch->boundary()) box.add(p);
  } else if (const auto* circle = dynamic_cast<const QxDbCircle*>(&entity)) {
    box.addRound(circle->center(), circle->radius());
  } else if (const auto* arc = dynamic_cast<const QxDbArc*>(&entity)) {
    // Its ends and every axis direction it passes through.
    const QxGePoint3d c = arc->center();
    const double r = arc->radius();
    box.add(c.x + r * std::cos(arc->startAngle()), c.y + r * std::sin(arc->startAngle()));
    box.add(c.x + r * std::cos(arc->endAngle()), c.y + r * std::sin(arc->endAngle()));
    for (int quarter = 0; quarter < 8; ++quarter) {
      const double angle = quarter * 1.5707963267948966;
      if (angle > arc->startAngle() && angle < arc->endAngle()) box.add(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
    }
  } else if (const auto* text = dynamic_cast<const QxDbText*>(&entity)) {
    box.addText(text->position(), text->height(), std::char_traits<char16_t>::length(text->text()));
  } else if (const auto* mtext = dynamic_cast<const QxDbMText*>(&entity)) {
    box.addText(mtext->location(), mtext->textHeight(), mtext->contentsText().size());
  }
  box.left += offset.x;
  box.right += offset.x;
  box.bottom += offset.y;
  box.top += offset.y;
  return box;
}

// True when the data reads "node=<name>" with ";sets=" one or two of the publisher's sets.
bool wellFormed(const std::string& data) {
  static const std::set<std::string> known = {"Door", "Common", "Room", "Window"};
  if (data.rfind("node=", 0) != 0) return false;
  const size_t sets = data.find(";sets=");
  if (sets == std::string::npos) return data.size() > 5 && data.find(';') == std::string::npos;
  if (sets == 5) return false;
  std::string list = data.substr(sets + 6);
  int count = 0;
  for (size_t start = 0; start <= list.size(); ++count) {
    size_t comma = std::min(list.find(',', start), list.size());
    if (known.count(list.substr(start, comma - start)) == 0) return false;
    start = comma + 1;
  }
  return count == 1 || count == 2;
}

// What one plot of the drawing (no modules loaded) drew.
struct Tally {
  int32_t drawn = 0;
  int32_t inBlocks = 0;
  int32_t withData = 0;
  int32_t nested = 0;
  int32_t malformedData = 0;
  int32_t outsideExtents = 0;
  int32_t acrossCells = 0;
  std::map<std::string, int32_t> byClass;
  // One line per drawn entity: class, layer, data and placement, for comparing two drawings.
  std::vector<std::string> lines;
};

Tally plot(const GeneratedDrawing& drawing) {
  PlotEngine engine(drawing.database());
  drawing.configure(engine);
  Tally tally;
  const double* extents = drawing.extents();
  engine.drawEntity = [&](QxDbEntity* entity, const EntityPlacement& placement) {
    ++tally.drawn;
    const std::string name = ascii(entity->rxClass()->name());
    ++tally.byClass[name];
    const bool attribute = entity->derivesFrom(QxDbAttribute::desc());
    const bool inBlock = attribute || placement.nested || placement.offset.x != 0 || placement.offset.y != 0;
    if (inBlock) ++tally.inBlocks;
    if (placement.nested) ++tally.nested;
    const std::string data = ascii(entity->xData(HostSim::kFacilitiesApplication));
    if (!data.empty()) {
      ++tally.withData;
      if (!wellFormed(data)) ++tally.malformedData;
    }
    const Box box = boxOf(*entity, placement.offset);
    if (box.left < extents[0] || box.bottom < extents[1] || box.right > extents[2] || box.top > extents[3])
      ++tally.outsideExtents;
    // A box may touch its cell's upper or right edge; a flat one may lie on its lower edge.
    const auto sameCell = [](double low, double high) {
      return std::floor(low / kCellSize) == std::floor(std::max(low, high - 1e-9) / kCellSize);
    };
    if (!sameCell(box.left, box.right) || !sameCell(box.bottom, box.top)) ++tally.acrossCells;
    tally.lines.push_back(name + " " + std::to_string(entity->layerId().asValue()) + " " + data + " " +
                          std::to_string(box.left) + "," + std::to_string(box.bottom) + " " +
                          std::to_string(placement.nested));
  };
  engine.plot(drawing.sheets());
  EXPECT_TRUE(engine.escapedExceptions().empty());
  return tally;
}

class GeneratedDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { HostSim::reset(); }
  void TearDown() override { EXPECT_EQ(HostSim::counters().openObjects, 0); }
};

TEST_F(GeneratedDrawingTest, DrawsWhatItCountsInsideItsCells) {
  struct Row {
    int32_t entities;
    const char* shows;
    bool checkShares;
  };
  const Row rows[] = {
      {1, "a single line", false},
      {2, "no reference while none fits into what remains", false},
      {5, "a line, then a door with its attribute filling the rest exactly", false},
      {997, "plain entities fill up exactly after the last reference", false},
      {20000, "the mix of a whole plan", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    GeneratedDrawing drawing(row.entities);
    const GeneratedDrawing::Counts& counts = drawing.counts();
    Tally tally = plot(drawing);
    EXPECT_EQ(tally.drawn, row.entities);
    EXPECT_EQ(counts.drawn, row.entities);
    EXPECT_EQ(tally.inBlocks, counts.drawnInBlocks);
    EXPECT_EQ(tally.withData, counts.drawnWithData);
    EXPECT_EQ(tally.malformedData, 0);
    EXPECT_EQ(tally.outsideExtents, 0);
    EXPECT_EQ(tally.acrossCells, 0);
    if (!row.checkShares) continue;
    const double drawn = tally.drawn;
    EXPECT_NEAR(tally.inBlocks / drawn, 0.10, 0.005);
    EXPECT_GE(tally.withData / drawn, 0.80);
    EXPECT_LE(tally.withData / drawn, 0.90);
    for (const char* name : {"QxDbLine", "QxDbPolyline", "QxDbCircle", "QxDbArc", "QxDbText", "QxDbMText",
                             "QxDbHatch", "QxDbAttribute"}) {
      EXPECT_GT(tally.byClass[name], 0) << name;
    }
    EXPECT_EQ(counts.blockDefinitions, 5);
    EXPECT_GT(counts.multipleInserts, 0);
    EXPECT_GT(counts.nestedReferences, 0);
    EXPECT_GT(tally.nested, 0);
    EXPECT_GT(counts.attributes, 0);
    EXPECT_GT(counts.referencesWithData, 0);
    EXPECT_LT(counts.referencesWithData, counts.references);
  }
}

TEST_F(GeneratedDrawingTest, TheSameCountGivesTheSameDrawing) {
  const GeneratedDrawing first(5000);
  const GeneratedDrawing second(5000);
  const Tally a = plot(first);
  const Tally b = plot(second);
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_EQ(first.counts().references, second.counts().references);
}

TEST_F(GeneratedDrawingTest, MapsTheGridToDwfUnits) {
  const GeneratedDrawing drawing(1000);
  PlotEngine engine(drawing.database());
  drawing.configure(engine);
  const double* extents = drawing.extents();
  int32_t x = 0;
  int32_t y = 0;
  engine.info().mapToDwf(QxGePoint3d(extents[2], extents[3], 0), x, y);
  EXPECT_EQ(x, std::lround(extents[2] * 100));
  EXPECT_EQ(y, std::lround(extents[3] * 100));
  EXPECT_GT(extents[2], 0);
  EXPECT_GT(extents[3], 0);
}

TEST_F(GeneratedDrawingTest, RefusesCountsOutsideItsRange) {
  for (int32_t count : {0, -1, GeneratedDrawing::kMaxDrawnEntities + 1}) {
    EXPECT_THROW(GeneratedDrawing{count}, std::invalid_argument) << count;
  }
}

}  // namespace
