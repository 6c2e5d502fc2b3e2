// The generated drawing of the host stand-in.
#include "platform/host/sim/GeneratedDrawing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/host/sim/DemoDrawing.h"
#include "platform/host/sim/HostSim.h"

namespace HostSim {

namespace {

// Each plain entity and each reference has a square cell of its own, large enough for the
// biggest of them (a 1 by 3 multiple insert of a window, a text of seven characters), so that
// no two overlap and the drawing looks like a plan.
constexpr double kCellSize = 4.0;
// As in the demo: drawing units map to DWF units at 100 to 1.
constexpr double kDwfUnitsPerDrawingUnit = 100.0;
constexpr double kQuarterTurn = 1.5707963267948966;

// A well-mixed function of an index and a salt (the finaliser of a 32-bit hash), so that the
// choices made from it do not follow the class pattern of the index.
uint32_t mix(uint32_t index, uint32_t salt) {
  uint32_t h = index * 0x9E3779B1u ^ salt * 0x85EBCA77u;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

// The property sets the publisher knows, one or two per entity.
constexpr const char16_t* kSetLists[] = {u"Common", u"Room", u"Door,Common", u"Window,Common", u"Room,Common", u"Door"};
constexpr uint32_t kSetListCount = sizeof kSetLists / sizeof kSetLists[0];

enum Layer { kWalls, kDoors, kWindows, kRooms, kColumns, kFurniture, kNotes, kHatch, kGrid, kLayerCount };
constexpr const char16_t* kLayerNames[kLayerCount] = {u"WALLS",   u"DOORS",     u"WINDOWS", u"ROOMS", u"COLUMNS",
                                                      u"FURNITURE", u"NOTES", u"HATCH",   u"GRID"};

enum Block { kDoor, kWindow, kDesk, kColumn, kFixture, kBlockCount };

// The references repeat this pattern of ten: plain inserts (some with attributes), two multiple
// inserts (the column's with an attribute, drawn once per instance) and two references whose
// contents the plot reports nested (nested references draw no attributes, so they have none).
struct ReferenceKind {
  Block block;
  uint16_t rows;
  uint16_t columns;
  double rowSpacing;
  double columnSpacing;
  int32_t attributes;
  bool nested;
  // The node name's start; null for a reference without the application data.
  const char16_t* nodeName;
  const char16_t* sets;
  Layer layer;
};
constexpr ReferenceKind kReferenceKinds[] = {
    {kDoor, 1, 1, 0, 0, 1, false, u"Door", u"Door,Common", kDoors},
    {kWindow, 1, 1, 0, 0, 0, false, u"Window", u"Window", kWindows},
    {kDesk, 1, 1, 0, 0, 1, false, u"Desk", u"Common", kFurniture},
    {kColumn, 1, 1, 0, 0, 0, false, nullptr, nullptr, kColumns},
    {kFixture, 1, 1, 0, 0, 2, false, u"Fixture", u"Room,Common", kFurniture},
    {kWindow, 1, 3, 0, 1.2, 0, false, u"Window row", u"Window,Common", kWindows},
    {kDoor, 1, 1, 0, 0, 0, false, u"Door", u"Door", kDoors},
    {kDesk, 1, 1, 0, 0, 0, true, u"Desk", u"Common", kFurniture},
    {kColumn, 2, 2, 1.5, 1.5, 1, false, u"Column group", u"Common", kColumns},
    {kFixture, 1, 1, 0, 0, 0, true, u"Fixture", u"Common", kFurniture},
};
constexpr int32_t kReferenceKindCount = sizeof kReferenceKinds / sizeof kReferenceKinds[0];

std::u16string number(int32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string facilitiesData(const std::u16string& name, const char16_t* sets) {
  std::u16string data = u"node=" + name;
  if (sets != nullptr) data += std::u16string(u";sets=") + sets;
  return data;
}

}  // namespace

// The block definitions, with how many entities each draws and how many of those carry data.
struct GeneratedDrawing::Blocks {
  QxDbBlockTableRecord* record[kBlockCount] = {};
  int32_t contents[kBlockCount] = {};
  int32_t withData[kBlockCount] = {};
};

GeneratedDrawing::GeneratedDrawing(int32_t drawnEntities) : _builder(u"C:\\projects\\campus\\plan.dwg") {
  if (drawnEntities < 1 || drawnEntities > kMaxDrawnEntities)
    throw std::invalid_argument("a generated drawing draws 1 to 10,000,000 entities, not " +
                                std::to_string(drawnEntities));
  DrawingBuilder& b = _builder;
  b.setGuids(u"{3F6D2B1A-7C4E-4A9B-8E21-5D0C9F7A6B34}", u"{C1E2D3F4-A5B6-4C7D-8E9F-0A1B2C3D4E5F}");
  b.summary().title = u"Campus plan";
  b.summary().subject = u"Facilities";
  b.summary().author = u"J. Doe";
  for (const char16_t* name : kLayerNames) _layers.push_back(b.addLayer(name));

  Blocks blocks;
  const auto content = [&](Block block, QxDbEntity* entity, const char16_t* data) {
    ++blocks.contents[block];
    if (data == nullptr) return;
    b.setXData(entity, kFacilitiesApplication, data);
    ++blocks.withData[block];
  };
  blocks.record[kDoor] = b.beginBlock(u"DOOR");
  content(kDoor, b.addPolyline({{0, 0, 0}, {0, 1.2, 0}, {0.1, 1.2, 0}, {0.1, 0, 0}}, false),
          u"node=Door leaf;sets=Door");
  content(kDoor, b.addArc(QxGePoint3d(0, 0, 0), 1.2, 0.0, kQuarterTurn), nullptr);
  QxDbText* tag = b.addText(u"D", QxGePoint3d(0.3, 0.3, 0));
  tag->setHeight(0.3);
  content(kDoor, tag, u"node=Door tag");
  b.endBlock();

  blocks.record[kWindow] = b.beginBlock(u"WINDOW");
  content(kWindow, b.addPolyline({{0, 0, 0}, {1, 0, 0}, {1, 0.4, 0}, {0, 0.4, 0}}, true),
          u"node=Window pane;sets=Window");
  content(kWindow, b.addLine(QxGePoint3d(0, 0.2, 0), QxGePoint3d(1, 0.2, 0)), nullptr);
  b.endBlock();

  blocks.record[kDesk] = b.beginBlock(u"DESK");
  content(kDesk, b.addPolyline({{0, 0, 0}, {1.4, 0, 0}, {1.4, 0.8, 0}, {0, 0.8, 0}}, true),
          u"node=Desk top;sets=Common");
  content(kDesk, b.addCircle(QxGePoint3d(0.7, 1.1, 0), 0.25), u"node=Chair");
  QxDbText* label = b.addText(u"Desk", QxGePoint3d(0.1, 0.1, 0));
  label->setHeight(0.2);
  content(kDesk, label, nullptr);
  b.endBlock();

  blocks.record[kColumn] = b.beginBlock(u"COLUMN");
  content(kColumn, b.addCircle(QxGePoint3d(0.5, 0.5, 0), 0.4), u"node=Column;sets=Common");
  content(kColumn, b.addHatch({{0.2, 0.2, 0}, {0.8, 0.2, 0}, {0.8, 0.8, 0}, {0.2, 0.8, 0}}), nullptr);
  b.endBlock();

  blocks.record[kFixture] = b.beginBlock(u"FIXTURE");
  content(kFixture, b.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1.5, 0, 0)), u"node=Fixture rail");
  content(kFixture, b.addLine(QxGePoint3d(0, 0.6, 0), QxGePoint3d(1.5, 0.6, 0)), nullptr);
  content(kFixture, b.addArc(QxGePoint3d(0.75, 0.3, 0), 0.3, 0.0, 2 * kQuarterTurn), u"node=Fixture lamp;sets=Room");
  QxDbMText* note = b.addMText(u"Fixture");
  note->setLocation(QxGePoint3d(0, 1.0, 0));
  note->setTextHeight(0.25);
  content(kFixture, note, u"node=Fixture note");
  b.endBlock();
  _counts.blockDefinitions = kBlockCount;

  _paper = b.addLayout(u"Plan");
  // About 92 % of the drawn entities take a cell each (plain entities and references), so a grid
  // of the square root's columns comes out roughly square.
  _gridColumns = std::max<int32_t>(1, static_cast<int32_t>(std::ceil(std::sqrt(double(drawnEntities)))));
  int32_t references = 0;
  while (_counts.drawn < drawnEntities) {
    const ReferenceKind& kind = kReferenceKinds[references % kReferenceKindCount];
    const int32_t instances = kind.rows * kind.columns;
    const int32_t draws = instances * (blocks.contents[kind.block] + kind.attributes);
    // A reference whenever the share drawn through references is below a tenth and the
    // reference fits into what remains; plain entities fill up the rest exactly.
    if (_counts.drawnInBlocks * 10 < _counts.drawn && draws <= drawnEntities - _counts.drawn) {
      const int32_t drawn = addReference(references++, blocks);
      _counts.drawn += drawn;
      _counts.drawnInBlocks += drawn;
    } else {
      addPlainEntity();
      ++_counts.drawn;
    }
  }
  const int32_t rows = (_cellCount + _gridColumns - 1) / _gridColumns;
  _extents[2] = _gridColumns * kCellSize;
  _extents[3] = rows * kCellSize;
}

GeneratedDrawing::~GeneratedDrawing() = default;

QxGePoint3d GeneratedDrawing::cell(int32_t index) const {
  return QxGePoint3d((index % _gridColumns) * kCellSize, (index / _gridColumns) * kCellSize, 0);
}

// The classes come in a pattern of twenty: 6 lines, 4 polylines, 2 circles, 2 arcs, 3 texts,
// 1 multiline text and 2 hatches, roughly the mix of a floor plan. One in ten carries no data.
void GeneratedDrawing::addPlainEntity() {
  DrawingBuilder& b = _builder;
  const int32_t index = _cellCount++;
  const QxGePoint3d at = cell(index);
  const uint32_t shape = mix(uint32_t(index), 1);
  const double size = 1.5 + (shape % 16) / 10.0;  // 1.5 to 3 units: inside the cell
  const auto layer = [&](Layer first, Layer second) { return _layers[(shape >> 8) % 2 == 0 ? first : second]; };
  const std::u16string suffix = u" " + number(index);
  QxDbEntity* entity = nullptr;
  std::u16string name;
  switch (index % 20) {
    case 0: case 1: case 2: case 3: case 4: case 5:
      entity = b.addLine(at, QxGePoint3d(at.x + size, at.y + (index % 3) * 0.5, 0), layer(kWalls, kGrid));
      name = u"Wall" + suffix;
      break;
    case 6: case 7: case 8: case 9: {
      std::vector<QxGePoint3d> vertices;
      const int32_t count = 4 + int32_t(shape % 3);
      for (int32_t v = 0; v < count; ++v)
        vertices.emplace_back(at.x + v * size / (count - 1), at.y + (v % 2 == 0 ? 0.0 : size / 2), 0);
      entity = b.addPolyline(vertices, index % 2 == 1, layer(kWalls, kRooms));
      name = u"Outline" + suffix;
      break;
    }
    case 10: case 11:
      entity = b.addCircle(QxGePoint3d(at.x + 1.6, at.y + 1.6, 0), size / 2, _layers[kColumns]);
      name = u"Column" + suffix;
      break;
    case 12: case 13:
      entity = b.addArc(QxGePoint3d(at.x + 2, at.y + 2, 0), size / 2, 0.0, kQuarterTurn * (1 + shape % 3),
                        layer(kDoors, kGrid));
      name = u"Swing" + suffix;
      break;
    case 14: case 15: case 16: {
      QxDbText* text = b.addText((u"R-" + number(index % 100000)).c_str(), QxGePoint3d(at.x + 0.2, at.y + 1.5, 0),
                                 layer(kRooms, kNotes));
      text->setHeight(0.5);
      entity = text;
      name = u"Room" + suffix;
      break;
    }
    case 17: {
      QxDbMText* text = b.addMText((u"Note" + suffix).c_str(), _layers[kNotes]);
      text->setLocation(QxGePoint3d(at.x + 0.2, at.y + 2.5, 0));
      text->setTextHeight(0.3);
      entity = text;
      name = u"Note" + suffix;
      break;
    }
    default:
      entity = b.addHatch({at, {at.x + size, at.y, 0}, {at.x + size, at.y + size, 0}, {at.x, at.y + size, 0}},
                          _layers[kHatch]);
      name = u"Zone" + suffix;
      break;
  }
  if (mix(uint32_t(index), 2) % 10 == 0) return;
  b.setXData(entity, kFacilitiesApplication, facilitiesData(name, kSetLists[mix(uint32_t(index), 3) % kSetListCount]).c_str());
  ++_counts.drawnWithData;
}

int32_t GeneratedDrawing::addReference(int32_t index, const Blocks& blocks) {
  DrawingBuilder& b = _builder;
  const ReferenceKind& kind = kReferenceKinds[index % kReferenceKindCount];
  const QxGePoint3d at = cell(_cellCount++);
  const QxGePoint3d position(at.x + 0.3, at.y + 0.3, 0);
  const QxDbObjectId layer = _layers[kind.layer];
  QxDbBlockReference* reference = nullptr;
  if (kind.rows * kind.columns > 1) {
    reference = b.addMInsert(blocks.record[kind.block], position, kind.rows, kind.columns, kind.rowSpacing,
                             kind.columnSpacing, layer);
    ++_counts.multipleInserts;
  } else {
    reference = b.addBlockReference(blocks.record[kind.block], position, layer);
  }
  ++_counts.references;
  if (kind.nested) {
    _nested.push_back(reference->objectId());
    ++_counts.nestedReferences;
  }
  if (kind.nodeName != nullptr) {
    b.setXData(reference, kFacilitiesApplication,
               facilitiesData(kind.nodeName + (u" " + number(index)), kind.sets).c_str());
    ++_counts.referencesWithData;
  }
  for (int32_t a = 0; a < kind.attributes; ++a) {
    QxDbAttribute* attribute = b.addAttribute(reference, a == 0 ? u"NUMBER" : u"ROOM",
                                              (u"A" + number(index) + u"." + number(a)).c_str(), layer);
    attribute->setPosition(QxGePoint3d(at.x + 0.3, at.y + 2.8 + 0.4 * a, 0));
    attribute->setHeight(0.3);
  }
  const int32_t instances = kind.rows * kind.columns;
  _counts.attributes += kind.attributes;
  _counts.drawnWithData += instances * blocks.withData[kind.block];
  return instances * (blocks.contents[kind.block] + kind.attributes);
}

std::vector<SheetSetup> GeneratedDrawing::sheets() const {
  SheetSetup paper;
  paper.layout = _paper;
  paper.rotationCode = 0;
  return {paper};
}

void GeneratedDrawing::configure(PlotEngine& engine) const {
  for (QxDbObjectId id : _nested) engine.setBlockMode(id, PlotEngine::BlockMode::kNested);
  QxApPlotReactorInfoImp& info = engine.info();
  info.setDwfMapping(0.0, 0.0, kDwfUnitsPerDrawingUnit, kDwfUnitsPerDrawingUnit);
  // The view window (26 to 29) and the sheet window (58 to 61) leave a cell's margin around the
  // drawn area (30 to 33).
  const double view[4] = {_extents[0] - kCellSize, _extents[1] - kCellSize, _extents[2] + kCellSize,
                          _extents[3] + kCellSize};
  for (int i = 0; i < 4; ++i) {
    info.setSheetReal(26 + i, view[i]);
    info.setSheetReal(30 + i, _extents[i]);
    info.setSheetReal(58 + i, view[i]);
  }
}

void GeneratedDrawing::applyHostSettings() {
  DemoDrawing::applyHostSettings();
  // A saved drawing, the usual case of a plot: the module prints no unsaved-drawing message.
  setInt16Variable(u"DBMOD", 0);
  setTextVariable(u"DWGNAME", u"plan.dwg");
}

}  // namespace HostSim
