// The demo drawing of the host stand-in.
#include "platform/host/sim/DemoDrawing.h"

#include "platform/host/sim/HostSim.h"

namespace HostSim {

namespace {

// Julian days of the drawing's dates: created 2021-03-01 08:00, saved 2024-05-06 14:30 and
// plotted 2024-05-07 09:15 (UTC), so that the header's date texts are easy to check by hand.
constexpr double kCreatedJulian = 2459274.8333333333;
// A Julian day begins at noon, so the fraction counts from 12:00: 0.1041666667 x 24 = 2.5 hours
// gives 14:30.
constexpr double kUpdatedJulian = 2460437.1041666667;
// The whole part equals that of the saved date although the calendar day differs: 0.8854166667 x
// 24 = 21.25 hours after noon on 6 May is 09:15 on 7 May.
constexpr double kPlottedJulian = 2460437.8854166667;

// Drawing units map to DWF units at 100 to 1, so that every point of the demo lands on whole
// DWF units and circles get whole radii.
constexpr double kDwfUnitsPerDrawingUnit = 100.0;

}  // namespace

// Builds the drawing in dependency order: layers first, because entities take their ids, then
// block definitions, because references take their records, then sheet A1 and last the model
// layout. The entity pointers kept in the two structs lead into the builder's database, so they
// are good only while this object lives.
DemoDrawing::DemoDrawing(const DemoOptions& options) : _builder(u"C:\\projects\\tower\\tower.dwg") {
  DrawingBuilder& b = _builder;
  b.setGuids(u"{5B8E2A4C-1D3F-4E6A-9B7C-2F1E0D3C4B5A}", u"{9A0B1C2D-3E4F-4051-8263-748596A7B8C9}");
  b.summary().title = u"Tower";
  b.summary().subject = u"Facilities";
  b.summary().author = u"J. Doe";
  b.summary().keywords = u"tower; facilities";
  b.summary().comments = u"Demo drawing";
  b.addCustomSummary(u"Project", u"Tower=B");
  b.addCustomSummary(u"Copyright", u"Example Facilities Ltd");

  const QxDbObjectId walls = b.addLayer(u"WALLS");
  const QxDbObjectId doors = b.addLayer(u"DOORS");
  const QxDbObjectId rooms = b.addLayer(u"ROOMS");
  const QxDbObjectId columns = b.addLayer(u"COLUMNS");
  const QxDbObjectId hatch = b.addLayer(u"HATCH");
  const QxDbObjectId windows = b.addLayer(u"WINDOWS");
  const QxDbObjectId furniture = b.addLayer(u"FURNITURE");
  const QxDbObjectId notes = b.addLayer(u"NOTES");
  const QxDbObjectId grid = b.addLayer(u"GRID");

  PaperEntities& p = _paperEntities;
  QxDbBlockTableRecord* door = b.beginBlock(u"DOOR");
  // No layer is passed for block contents, so they land on layer "0". The outline is left open:
  // its last vertex (1, 0) is not joined back to (0, 0).
  p.P1 = b.addPolyline({{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 0}}, false);
  b.setXData(p.P1, kFacilitiesApplication, u"node=Door leaf");
  p.T1 = b.addText(u"D", QxGePoint3d(0.25, 0.5, 0));
  p.T1->setHeight(0.5);
  b.addHyperlink(p.T1, u"https://example.com/doors/d", u"Door tag", u"");
  b.setXData(p.T1, kFacilitiesApplication, u"node=Door tag");
  b.endBlock();

  QxDbBlockTableRecord* window = b.beginBlock(u"WINDOW");
  p.WP = b.addPolyline({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, true);
  b.setXData(p.WP, kFacilitiesApplication, u"node=Window pane");
  b.endBlock();

  QxDbBlockTableRecord* desk = b.beginBlock(u"DESK");
  p.T3 = b.addText(u"Desk", QxGePoint3d(0, 0, 0));
  // The desk's inventory entry is reached through the sub-entity the host reports with marker 1.
  b.addSubHyperlink(p.T3, 1, u"https://example.com/inventory/desk-1", u"Desk 1 inventory", u"asset-17");
  b.endBlock();

  // From here on A1 is the current layout and no block is open, so entities go straight onto the
  // sheet. The order of the calls is the draw order listed in the header; moving a call changes
  // the plot sequence.
  _paper = b.addLayout(u"A1");
  p.L1 = b.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(40, 0, 0), walls);
  p.B1 = b.addBlockReference(door, QxGePoint3d(5, 0, 0), doors);
  b.addHyperlink(p.B1, u"https://example.com/doors/d1", u"Door D1 schedule", u"door-d1");
  b.setXData(p.B1, kFacilitiesApplication, u"node=Door D1;sets=Door,Common");
  p.A1 = b.addAttribute(p.B1, u"NUMBER", u"D1", doors);
  // The attribute starts at B1's insertion point (5, 0); this lifts it to y = 2.5, clear of the
  // door outline, which is 2 units high.
  p.A1->setPosition(QxGePoint3d(5, 2.5, 0));
  p.A1->setHeight(0.5);
  p.T2 = b.addText(u"Room 101", QxGePoint3d(10, 10, 0), rooms);
  b.setXData(p.T2, kFacilitiesApplication, u"node=Room 101;sets=Room");
  QxDbField* field = b.addField(p.T2);
  QxDbField* child = b.addChildField(field);
  // The link is put on the child only, so code that reads just the top field of T2 finds none and
  // has to descend.
  b.setFieldHyperlink(child, u"https://example.com/rooms/101", u"Room 101 data sheet", u"", u"101");
  p.C1 = b.addCircle(QxGePoint3d(20, 10, 0), 1.5, columns);
  b.setXData(p.C1, kFacilitiesApplication, u"node=Column C1");
  p.H1 = b.addHatch({{25, 5, 0}, {30, 5, 0}, {30, 8, 0}, {25, 8, 0}}, hatch);
  // One row and two columns 3 units apart: the pane is 2 units wide, so the instances span x = 30
  // to 32 and 33 to 35. The row spacing of 0 has no effect with a single row.
  p.M1 = b.addMInsert(window, QxGePoint3d(30, 0, 0), 1, 2, 0.0, 3.0, windows);
  b.setXData(p.M1, kFacilitiesApplication, u"node=Window W1;sets=Window,Common");
  p.B2 = b.addBlockReference(desk, QxGePoint3d(12, 14, 0), furniture);
  b.setXData(p.B2, kFacilitiesApplication, u"node=Desk 1;sets=Common");
  p.MT1 = b.addMText(u"General notes", notes);
  p.MT1->setLocation(QxGePoint3d(2, 17, 0));
  // The option changes only the node name in the application data; the visible text stays "General
  // notes".
  b.setXData(p.MT1, kFacilitiesApplication, options.wideNodeName ? u"node=Notizen \u00DC" : u"node=Notes");
  p.L2 = b.addLine(QxGePoint3d(0, 20, 0), QxGePoint3d(40, 20, 0), walls);
  // Centre (8, 5) with width 10 and height 8 covers x from 3 to 13 and y from 1 to 9. The last
  // argument marks it as a paper space view; the builder does not take that from the current
  // layout.
  b.addNamedView(u"Entrance", QxGePoint2d(8, 5), 10, 8, true);

  // Creating A1 made it current, so without this switch the entities below would land on the sheet
  // instead of in the model.
  b.useLayout(b.modelLayout());
  ModelEntities& m = _modelEntities;
  m.grid = b.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(0, 30, 0), grid);
  // The end angle is pi/2 in radians: a quarter circle of radius 4 from (14, 10) to (10, 14).
  m.arc = b.addArc(QxGePoint3d(10, 10, 0), 4, 0.0, 1.5707963267948966, grid);
  m.level = b.addText(u"Level 1", QxGePoint3d(2, 28, 0), notes);
  b.setXData(m.level, kFacilitiesApplication, u"node=Level 1");
  b.addNamedView(u"Overview", QxGePoint2d(15, 15), 30, 30, false);
}

DemoDrawing::~DemoDrawing() = default;

// The setups hold pointers to this drawing's layouts, so the drawing must outlive their use. The
// order of the list is the plot order, paper before model.
std::vector<SheetSetup> DemoDrawing::sheets() const {
  SheetSetup paper;
  paper.layout = _paper;
  paper.rotationCode = 0;
  SheetSetup model;
  model.layout = _builder.modelLayout();
  model.rotationCode = 1;
  return {paper, model};
}

// Pass an engine that plots this same drawing, since B2 is named to it by object id. Only B2's
// mode is set here.
void DemoDrawing::configure(PlotEngine& engine) const {
  engine.setBlockMode(_paperEntities.B2->objectId(), PlotEngine::BlockMode::kNested);
  QxApPlotReactorInfoImp& info = engine.info();
  // With a zero offset and a factor of 100, circle C1 at (20, 10) with radius 1.5 maps to (2000,
  // 1000) with radius 150.
  info.setDwfMapping(0.0, 0.0, kDwfUnitsPerDrawingUnit, kDwfUnitsPerDrawingUnit);
  // The view window (26 to 29) and the sheet window (58 to 61) cover the drawing's 42 x 30
  // units; the extents (30 to 33) are the drawn area.
  const double view[4] = {0.0, 0.0, 42.0, 30.0};
  // These limits come from the two wall lines, L1 at y = 0 and L2 at y = 20, both running from x =
  // 0 to 40. Moving them means changing this array too.
  const double extents[4] = {0.0, 0.0, 40.0, 20.0};
  // Each pass fills the same slot of three groups of four: i = 2 writes 42 to 28, 40 to 32 and 42
  // to 60.
  for (int i = 0; i < 4; ++i) {
    info.setSheetReal(26 + i, view[i]);
    info.setSheetReal(30 + i, extents[i]);
    info.setSheetReal(58 + i, view[i]);
  }
}

void DemoDrawing::applyHostSettings() {
  setInt16Variable(u"DBMOD", 1);
  setTextVariable(u"LOGINNAME", u"qa.reviewer");
  setTextVariable(u"DWGNAME", u"tower.dwg");
  setRealVariable(u"TDCREATE", kCreatedJulian);
  setRealVariable(u"TDUPDATE", kUpdatedJulian);
  // DATE plays the part of the plot time, 18.75 hours after TDUPDATE.
  setRealVariable(u"DATE", kPlottedJulian);
  setInt16Variable(u"LUNITS", 4);
  setInt16Variable(u"MEASUREMENT", 1);
  setRealVariable(u"VIEWTWIST", 0.0);
  // Looking along the z axis with no twist gives a plain plan view.
  setPointVariable(u"VIEWDIR", QxGePoint3d(0, 0, 1));
  setTextVariable(u"PRODUCT", u"Draftix");
  setTextVariable(u"DRFXVER", u"22.0");
  setReleaseText(u"22.0");
  setVerticalProductName(u"Draftix Facilities");
}

}  // namespace HostSim
