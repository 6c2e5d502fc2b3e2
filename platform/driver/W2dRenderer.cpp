// The driver's drawing of entities into W2D.
#include "platform/driver/W2dRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/db/Entities.h"
#include "platform/host/plot/PlotInfo.h"
#include "w2d/Font.h"
#include "w2d/stream/File.h"
#include "w2d/OutlineEllipse.h"
#include "w2d/Polygon.h"
#include "w2d/Polyline.h"
#include "w2d/Text.h"

namespace HostSim {

namespace {

// Draws one entity per call: its class picks a Pen method, which moves the points by the offset,
// maps them to DWF units and emits a toolkit drawable into the file. Nothing is kept between calls
// except what the file holds, such as its pending font. A toolkit failure goes back to the caller
// unchanged, while an empty polyline or a hatch of under three points counts as done.
constexpr double kFullTurnRadians = 6.283185307179586;

// Holds the file and the mapping by reference, so it must not outlive them; drawEntity makes a new
// one for each entity.
class Pen {
 public:
  Pen(WT_File& file, const QxApPlotReactorInfoImp& mapping, const QxGeVector3d& offset)
      : _file(file), _mapping(mapping), _offset(offset) {}

  // The offset is added in drawing units, before the mapping, so it is scaled along with the
  // point.
  WT_Logical_Point map(const QxGePoint3d& point) const {
    int32_t x = 0;
    int32_t y = 0;
    _mapping.mapToDwf(QxGePoint3d(point.x + _offset.x, point.y + _offset.y, point.z + _offset.z), x, y);
    return WT_Logical_Point(x, y);
  }

  WT_Result::Enum polyline(const std::vector<QxGePoint3d>& points, bool closed) {
    std::vector<WT_Logical_Point> mapped;
    for (const QxGePoint3d& point : points) mapped.push_back(map(point));
    // Closing repeats the first point, so a closed square goes out as five points.
    if (closed && !mapped.empty()) mapped.push_back(mapped.front());
    if (mapped.empty()) return WT_Result::Result_Done;
    WT_Polyline line(static_cast<int32_t>(mapped.size()), mapped.data(), true);
    return line.emit(_file);
  }

  WT_Result::Enum polygon(const std::vector<QxGePoint3d>& points) {
    std::vector<WT_Logical_Point> mapped;
    for (const QxGePoint3d& point : points) mapped.push_back(map(point));
    // Fewer than three points enclose nothing.
    if (mapped.size() < 3) return WT_Result::Result_Done;
    WT_Polygon area(static_cast<int32_t>(mapped.size()), mapped.data(), true);
    return area.emit(_file);
  }

  // A circle, or the counter-clockwise arc from start to end (radians).
  WT_Result::Enum ellipse(const QxGePoint3d& center, double radius, bool full, double start, double end) {
    const WT_Logical_Point c = map(center);
    const WT_Logical_Point edge = map(QxGePoint3d(center.x + radius, center.y, center.z));
    // The radius is measured after mapping, as the distance in x between two mapped points: a
    // center at 1000 and an edge at 1250 give 250. Taking the absolute difference keeps it
    // positive when the mapping reverses x.
    const int32_t r = edge.m_x >= c.m_x ? edge.m_x - c.m_x : c.m_x - edge.m_x;
    if (full) {
      WT_Outline_Ellipse circle(c, r, r);
      return circle.emit(_file);
    }
    double sweep = std::fmod(end - start, kFullTurnRadians);
    // Equal angles become a full turn, and an arc through zero gets a positive sweep: from 270 to
    // 90 degrees the difference is -180, which becomes 180.
    if (sweep <= 0) sweep += kFullTurnRadians;
    double from = std::fmod(start, kFullTurnRadians);
    if (from < 0) from += kFullTurnRadians;
    const auto units = [](double radians) {
      return static_cast<int32_t>(std::lround(radians / kFullTurnRadians * WT_Ellipse::Full_Turn));
    };
    // An angle just under a full turn can round up to Full_Turn; the remainder brings it back to
    // 0, within the range of the 16-bit start.
    const int32_t startUnits = units(from) % WT_Ellipse::Full_Turn;
    // The end is start plus sweep and is not wrapped, so it stays above the start: 270 to 90
    // degrees ends at one and a quarter Full_Turn. The lower bound of 1 keeps a tiny arc from
    // rounding to no sweep.
    const int32_t endUnits = startUnits + std::max<int32_t>(1, std::min(units(sweep), WT_Ellipse::Full_Turn));
    WT_Outline_Ellipse arc(c, r, r, static_cast<uint16_t>(startUnits), endUnits);
    return arc.emit(_file);
  }

  // The text at its insertion point, in the font in force with the entity's height: the font
  // goes out ahead of the text when the height differs from the last one written.
  WT_Result::Enum text(const QxGePoint3d& at, double height, const std::u16string& string) {
    const WT_Logical_Point position = map(at);
    const WT_Logical_Point top = map(QxGePoint3d(at.x, at.y + height, at.z));
    // The height is the mapped y distance from the insertion point to a point one text height
    // above it. It is taken in 64 bits because the difference of two 32-bit coordinates can
    // overflow, then capped at INT32_MAX.
    const int64_t mapped = static_cast<int64_t>(top.m_y) - position.m_y;
    const int64_t magnitude = mapped < 0 ? -mapped : mapped;
    WT_Font& font = _file.pending_rendition().modify_font();
    font.height().set_height(static_cast<int32_t>(std::min<int64_t>(magnitude, INT32_MAX)));
    WT_Toolkit_String text;
    if (WT_Result::Enum result = text.set_wide(static_cast<int32_t>(string.size()), string.data())) return result;
    WT_Text drawn(position, text);
    return drawn.emit(_file);
  }

 private:
  WT_File& _file;
  const QxApPlotReactorInfoImp& _mapping;
  QxGeVector3d _offset;
};

}  // namespace

WT_Result::Enum drawEntity(WT_File& file, const QxApPlotReactorInfoImp& mapping, const QxDbEntity& entity,
                           const QxGeVector3d& offset) {
  Pen pen(file, mapping, offset);
  if (const auto* line = classCast<QxDbLine>(&entity)) return pen.polyline({line->startPoint(), line->endPoint()}, false);
  if (const auto* polyline = classCast<QxDbPolyline>(&entity)) return pen.polyline(polyline->vertices(), polyline->isClosed());
  if (const auto* hatch = classCast<QxDbHatch>(&entity)) return pen.polygon(hatch->boundary());
  if (const auto* circle = classCast<QxDbCircle>(&entity)) return pen.ellipse(circle->center(), circle->radius(), true, 0, 0);
  if (const auto* arc = classCast<QxDbArc>(&entity))
    return pen.ellipse(arc->center(), arc->radius(), false, arc->startAngle(), arc->endAngle());
  if (const auto* text = classCast<QxDbText>(&entity)) return pen.text(text->position(), text->height(), text->text());
  if (const auto* mtext = classCast<QxDbMText>(&entity))
    return pen.text(mtext->location(), mtext->textHeight(), mtext->contentsText());
  // A multileader's text is as high as a drawing unit.
  if (const auto* leader = classCast<QxDbMLeader>(&entity)) return pen.text(leader->location(), 1.0, leader->text());
  // An entity of no class listed above also gives Result_Done, so the result does not tell the
  // caller whether anything was drawn.
  return WT_Result::Result_Done;
}

}  // namespace HostSim
