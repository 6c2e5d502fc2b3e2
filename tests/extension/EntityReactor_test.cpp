// The entity reactor driven through whole sheets in the host's order: what it tells the DWF
// driver's extension object about layers, texts, hatches, arcs and circles and the transform,
// with and without the stream, and the levels inside a nested block reference.
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "extension/DMMHelper.h"
#include "platform/host/Variables.h"
#include "platform/host/db/Entities.h"
#include "platform/host/db/Tables.h"
#include "platform/host/driver/RecordingExtensionObject.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "platform/host/sim/PlotEngine.h"
#include "tests/extension/PlotHarness.h"
#include "tests/support/TestSupport.h"
#include "w2d/Polyline.h"

namespace {

using plot_test::callsOf;
using plot_test::firstPoint;
using plot_test::idText;
using plot_test::MemoryW2DFile;
using plot_test::NodeGivingReactor;
using plot_test::pathOf;
using plot_test::Registration;
using plot_test::secondPoint;
using plot_test::SheetSteps;

using EntityReactorTest = plot_test::PlotTest;

// What the reactor tells the extension object about entities.
const std::vector<std::string> kDescriptions = {"setTransform", "setArcOrCircle", "beginObjectId", "endObjectId",
                                                "setObjectText", "setLayer"};

TEST_F(EntityReactorTest, TheExtensionObjectHearsOfLayersTextsHatchesArcsAndTheTransform) {
  // The host's plot view: a quarter turn, moved by (10, 20, 5), centred on (4, 6), scaled by 2
  // and 3; the sheet's offsets are (100, 200).
  const double quarterTurn[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  HostSim::defaultPlotView()->setLinear(quarterTurn);
  HostSim::defaultPlotView()->setTranslation(QxGeVector3d(10, 20, 5));
  HostSim::defaultPlotView()->setCenter(4, 6);
  HostSim::defaultPlotView()->setScale(2, 3);

  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  const QxDbObjectId walls = drawing.addLayer(u"WALLS");
  const QxDbObjectId doors = drawing.addLayer(u"DOORS");
  const QxDbObjectId hatching = drawing.addLayer(u"HATCH", true);
  const QxDbObjectId links = drawing.addLayer(u"URLLAYER");
  const QxDbObjectId zero = drawing.layer(u"0");
  QxDbBlockTableRecord* desk = drawing.beginBlock(u"DESK");
  drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  drawing.endBlock();
  drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(9, 0, 0), walls);
  QxDbText* door = drawing.addText(u"Door", QxGePoint3d(1, 1, 0), walls);
  drawing.addCircle(QxGePoint3d(5, 5, 0), 1.0);
  drawing.addArc(QxGePoint3d(5, 5, 0), 2.0, 0.0, 1.0);
  QxDbHatch* floor = drawing.addHatch({QxGePoint3d(0, 0, 0), QxGePoint3d(4, 0, 0), QxGePoint3d(4, 4, 0)}, hatching);
  QxDbBlockReference* deskInsert = drawing.addBlockReference(desk, QxGePoint3d(3, 3, 0), doors);
  QxDbAttribute* deskTag = drawing.addAttribute(deskInsert, u"TAG", u"Desk 1");
  drawing.addLine(QxGePoint3d(0, 5, 0), QxGePoint3d(9, 5, 0), links);
  drawing.addLine(QxGePoint3d(0, 9, 0), QxGePoint3d(9, 9, 0), walls);
  QxDbMText* notes = drawing.addMText(u"Notes", walls);
  QxDbMLeader* leader = drawing.addMLeader(u"Leader", 1, walls);

  const std::string W = idText(walls), D = idText(doors), U = idText(links), Z = idText(zero);
  const std::vector<std::string> expected = {
      "setTransform([0 3 0 0 -2 0 0 0 0 0 1 0 112 242 5 1], true, \"millimeters\", 0)",
      // A line on WALLS.
      "setArcOrCircle(false)", "setLayer(" + W + ", \"WALLS\")",
      // A text on the same layer: its id with its text, and at its end the collected text.
      "setArcOrCircle(false)", "beginObjectId(1, " + idText(door->objectId()) + ", \"Door\")",
      "setObjectText(\"Door\")", "endObjectId(1, " + idText(door->objectId()) + ")",
      // A circle and an arc on "0".
      "setArcOrCircle(true)", "setLayer(" + Z + ", \"0\")", "setArcOrCircle(true)",
      // A hatch on a layer that is off: its ids, but the layer is not reported.
      "setArcOrCircle(false)", "beginObjectId(2, " + idText(floor->objectId()) + ", null)",
      "endObjectId(2, " + idText(floor->objectId()) + ")",
      // The desk on DOORS; its line on "0" takes the desk's layer; its attribute on "0" (a text)
      // is not reported while the block layer holds; the block end is on DOORS already.
      "setArcOrCircle(false)", "setLayer(" + D + ", \"DOORS\")", "setArcOrCircle(false)",
      "setLayer(" + D + ", \"DOORS\")", "setArcOrCircle(false)",
      "beginObjectId(1, " + idText(deskTag->objectId()) + ", \"Desk 1\")", "setObjectText(\"Desk 1\")",
      "endObjectId(1, " + idText(deskTag->objectId()) + ")", "setArcOrCircle(false)",
      // Entering URLLAYER is reported twice (the layer, then the URL layer), and so is leaving it.
      "setArcOrCircle(false)", "setLayer(" + U + ", \"URLLAYER\")", "setLayer(" + U + ", \"URLLAYER\")",
      "setArcOrCircle(false)", "setLayer(" + W + ", \"WALLS\")", "setLayer(" + W + ", \"WALLS\")",
      // A multiline text and a multileader: ids with their contents, and the collected texts.
      "setArcOrCircle(false)", "beginObjectId(1, " + idText(notes->objectId()) + ", \"Notes\")",
      "setObjectText(\"Notes\")", "endObjectId(1, " + idText(notes->objectId()) + ")",
      "setArcOrCircle(false)", "beginObjectId(1, " + idText(leader->objectId()) + ", \"\")",
      "setObjectText(\"Leader\")", "endObjectId(1, " + idText(leader->objectId()) + ")",
  };
  EntityReactor reactor;
  const Plotted plotted = plot(drawing, true, reactor);
  EXPECT_EQ(callsOf(plotted.calls, kDescriptions), expected);
}

TEST_F(EntityReactorTest, WithLayersOmittedOnlyTheUrlLayerIsReported) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  const QxDbObjectId walls = drawing.addLayer(u"WALLS");
  const QxDbObjectId doors = drawing.addLayer(u"DOORS");
  const QxDbObjectId links = drawing.addLayer(u"urllayer");
  drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(9, 0, 0), walls);
  drawing.addLine(QxGePoint3d(0, 1, 0), QxGePoint3d(9, 1, 0), links);
  drawing.addLine(QxGePoint3d(0, 2, 0), QxGePoint3d(9, 2, 0), links);
  drawing.addLine(QxGePoint3d(0, 3, 0), QxGePoint3d(9, 3, 0), doors);
  drawing.addLine(QxGePoint3d(0, 4, 0), QxGePoint3d(9, 4, 0), walls);
  omitLayers = true;
  EntityReactor reactor;
  const Plotted plotted = plot(drawing, true, reactor);
  // The URL layer's name is matched ignoring case; entering it and leaving it are reported.
  const std::vector<std::string> expected = {"setLayer(" + idText(links) + ", \"urllayer\")",
                                             "setLayer(" + idText(doors) + ", \"DOORS\")"};
  EXPECT_EQ(callsOf(plotted.calls, {"setLayer"}), expected);
}

// Two layers, "WALLS" and "DOORS", taking turns over rows of lines, one of each per row.
std::pair<QxDbObjectId, QxDbObjectId> addWallsAndDoors(HostSim::DrawingBuilder& drawing, int rows) {
  const QxDbObjectId walls = drawing.addLayer(u"WALLS");
  const QxDbObjectId doors = drawing.addLayer(u"DOORS");
  for (int i = 0; i < rows; ++i) {
    drawing.addLine(QxGePoint3d(0, i, 0), QxGePoint3d(9, i, 0), walls);
    drawing.addLine(QxGePoint3d(0, i, 1), QxGePoint3d(9, i, 1), doors);
  }
  return {walls, doors};
}

TEST_F(EntityReactorTest, LayerNamesAreReadAgainInEachSheet) {
  // Two layers taking turns, so that each name is asked for again; between the sheets both are
  // renamed (one to "0", which inside no block reference is an ordinary layer), and the second
  // sheet reports the new names, not those kept in the first.
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  const auto [walls, doors] = addWallsAndDoors(drawing, 3);
  const std::string W = idText(walls), D = idText(doors);
  EntityReactor reactor;
  const std::vector<std::string> first = {"setLayer(" + W + ", \"WALLS\")", "setLayer(" + D + ", \"DOORS\")"};
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), first.begin(), first.end());
  EXPECT_EQ(callsOf(plot(drawing, true, reactor).calls, {"setLayer"}), expected);

  auto* wallsRecord = dynamic_cast<QxDbLayerTableRecord*>(drawing.database()->objectAt(walls));
  auto* doorsRecord = dynamic_cast<QxDbLayerTableRecord*>(drawing.database()->objectAt(doors));
  ASSERT_NE(wallsRecord, nullptr);
  ASSERT_NE(doorsRecord, nullptr);
  wallsRecord->setName(u"URLLAYER");
  doorsRecord->setName(u"0");
  // Entering the URL layer is reported twice, and so is leaving it.
  const std::vector<std::string> second = {"setLayer(" + W + ", \"URLLAYER\")", "setLayer(" + W + ", \"URLLAYER\")",
                                           "setLayer(" + D + ", \"0\")", "setLayer(" + D + ", \"0\")"};
  expected.clear();
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(callsOf(plot(drawing, true, reactor).calls, {"setLayer"}), expected);
}

TEST_F(EntityReactorTest, ALayerTurnedOffOrOnBetweenSheetsIsReportedAsItIsInEachSheet) {
  // Whether a layer is on is kept with its name for a sheet; each sheet asks again.
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  const auto [walls, doors] = addWallsAndDoors(drawing, 2);
  auto* wallsRecord = dynamic_cast<QxDbLayerTableRecord*>(drawing.database()->objectAt(walls));
  ASSERT_NE(wallsRecord, nullptr);
  const std::string onWalls = "setLayer(" + idText(walls) + ", \"WALLS\")";
  const std::string onDoors = "setLayer(" + idText(doors) + ", \"DOORS\")";
  EntityReactor reactor;
  const std::vector<std::string> both = {onWalls, onDoors, onWalls, onDoors};
  EXPECT_EQ(callsOf(plot(drawing, true, reactor).calls, {"setLayer"}), both);
  wallsRecord->setIsOff(true);
  EXPECT_EQ(callsOf(plot(drawing, true, reactor).calls, {"setLayer"}), std::vector<std::string>({onDoors, onDoors}));
  wallsRecord->setIsOff(false);
  EXPECT_EQ(callsOf(plot(drawing, true, reactor).calls, {"setLayer"}), both);
}

// Entity information that is not the host's own implementation, answering for it.
class ForwardingEntityInfo : public QxApPlotEntityReactorInfo {
 public:
  explicit ForwardingEntityInfo(QxApPlotReactorInfoImp& host) : _host(host) {}
  QxDbEntity* entity() const override { return _host.entity(); }
  VX_Plot_Device* pageDevice() const override { return _host.pageDevice(); }
  EPlotExtensionObject* extensionObject() const override { return _host.extensionObject(); }
  bool isViewportClipped() const override { return false; }
  int32_t offsetX() const override { return 0; }
  int32_t offsetY() const override { return 0; }
  int32_t entityStatus(int32_t) const override { return 0; }
  QxRxObject* lookupObject(QxRxObject*& result, int32_t, int32_t) const override { return result = nullptr; }
  int32_t hostRequest(int32_t, int32_t, intptr_t) override { return 0; }
  VX_Plot_Device* plotDeviceObject() const override { return _host.plotDeviceObject(); }
  void touched(bool) override {}

 private:
  QxApPlotReactorInfoImp& _host;
};

TEST_F(EntityReactorTest, OnlyTheHostsOwnInformationHandsOverTheCollectedText) {
  // The reactor tells the host's implementation behind the information once per information
  // object; information of another kind passed in turn with it has no collected text.
  HostSim::DrawingBuilder drawing;
  QxDbText* text = drawing.addText(u"T", QxGePoint3d(0, 0, 0));
  QxApPlotReactorInfoImp host;
  host.setEntity(text);
  ForwardingEntityInfo other(host);
  RecordingExtensionObject extension;
  EntityReactor reactor;
  reactor.setExtensionObject(&extension);
  const std::string end = "endObjectId(1, " + idText(text->objectId()) + ")";
  std::vector<std::string> expected;
  for (QxApPlotEntityReactorInfo* info : std::vector<QxApPlotEntityReactorInfo*>{&host, &other, &other, &host}) {
    host.setCollectedText(u"collected");
    reactor.endEntity(info, true);
    if (info == &host) expected.push_back("setObjectText(\"collected\")");
    expected.push_back(end);
  }
  EXPECT_EQ(extension.lines({"setObjectText", "endObjectId"}), expected);
  EXPECT_EQ(host.collectedText()[0], u'\0') << "the host's text is cleared after use";
  QxDMMReactorManagerImp::instance().forgetHostInformation();
}

TEST_F(EntityReactorTest, WithoutTheStreamTextIdsDependOnPdfShxAndHatchIdsGoAlways) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbText* label = drawing.addText(u"Room", QxGePoint3d(1, 1, 0));
  QxDbHatch* floor = drawing.addHatch({QxGePoint3d(0, 0, 0), QxGePoint3d(4, 0, 0), QxGePoint3d(4, 4, 0)});
  drawing.addCircle(QxGePoint3d(5, 5, 0), 1.0);
  NodeGivingReactor client;
  client.nodes[label->objectId().asValue()] = {3, u"Room", {}};
  Registration registration(client);
  const std::string hatchIds[] = {"beginObjectId(2, " + idText(floor->objectId()) + ", null)",
                                  "endObjectId(2, " + idText(floor->objectId()) + ")"};
  const std::string textIds[] = {"beginObjectId(1, " + idText(label->objectId()) + ", \"Room\")",
                                 "setObjectText(\"Room\")", "endObjectId(1, " + idText(label->objectId()) + ")"};
  struct Row {
    int16_t pdfShx;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {1, {textIds[0], textIds[1], textIds[2], hatchIds[0], hatchIds[1]}},
      {0, {hatchIds[0], hatchIds[1]}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("PDFSHX " + std::to_string(row.pdfShx));
    EntityReactor reactor;
    CEndSheetData record;
    SheetSteps sheetSteps(reactor, record);
    sheetSteps.pdfShxValue = row.pdfShx;
    HostSim::PlotEngine engine(drawing.database());
    engine.plotObject().addLayoutReactor(&sheetSteps);
    EntityReactor::FileOptionState fileOptionState = EntityReactor::kFileOptionUnknown;
    engine.entityPlotted = [&](HostSim::PlotEngine&, int32_t) { fileOptionState = reactor.fileOptionState(); };
    HostSim::SheetSetup sheet;
    sheet.layout = drawing.modelLayout();
    sheet.hasFilePointerOption = false;
    engine.plot({sheet});
    EXPECT_TRUE(engine.escapedExceptions().empty());
    // No stream: no arc or circle flags either, since they go with the stream's graphics.
    EXPECT_EQ(callsOf(engine.extension().lines(), {"setArcOrCircle", "beginObjectId", "endObjectId", "setObjectText"}),
              row.expected);
    EXPECT_EQ(fileOptionState, EntityReactor::kNoFileOption);
    // The sheet's end forgot what the sheet found.
    EXPECT_EQ(reactor.fileOptionState(), EntityReactor::kFileOptionUnknown);
    EXPECT_EQ(reactor.w2dFile(), nullptr);
  }
}

// Inside a nested block reference the objects of the block are described like entities of their
// own: a text gets its ids and collected text, the block's hyperlinks and a sub-entity's own
// hyperlink go out for it, and DMM reactors hear one end for each begin.
TEST_F(EntityReactorTest, NestedLevelsAreDescribedAndEndedLikeEntities) {
  struct Row {
    const char* name;
    bool subHyperlink;  // the text has a hyperlink of its own at its marker
    std::vector<std::string> expected;
  };
  const std::string deskLink = "addHyperlink(\"http://desk\", \"Desk\", \"\") flags=0";
  const std::string ownLink = "addHyperlink(\"http://top\", \"Top link\", \"part\") flags=1";
  const Row rows[] = {
      {"the block's link only", false,
       {"beginHyperlinks()", deskLink, "endHyperlinks()", "beginObjectId(1, #T, \"Top\")", "beginHyperlinks()", deskLink,
        "endHyperlinks()", "setObjectText(\"Top\")", "endObjectId(1, #T)", "beginHyperlinks()", deskLink,
        "endHyperlinks()"}},
      {"a sub-entity hyperlink too", true,
       {"beginHyperlinks()", deskLink, "endHyperlinks()", "beginObjectId(1, #T, \"Top\")", "beginHyperlinks()", deskLink,
        "endHyperlinks()", "beginHyperlinks()", deskLink, ownLink, "endHyperlinks()", "setObjectText(\"Top\")",
        "endObjectId(1, #T)", "beginHyperlinks()", deskLink, "endHyperlinks()"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HostSim::reset();
    HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
    QxDbBlockTableRecord* desk = drawing.beginBlock(u"DESK");
    QxDbText* top = drawing.addText(u"Top", QxGePoint3d(0, 0, 0));
    drawing.endBlock();
    QxDbBlockReference* deskInsert = drawing.addBlockReference(desk, QxGePoint3d(3, 3, 0));
    drawing.addHyperlink(deskInsert, u"http://desk", u"Desk", u"");
    // The engine reports the block's first object with the marker 1.
    if (row.subHyperlink) drawing.addSubHyperlink(top, 1, u"http://top", u"Top link", u"part", 1);
    EntityReactor reactor;
    CEndSheetData record;
    SheetSteps sheetSteps(reactor, record);
    NodeGivingReactor dmm;
    Registration registration(dmm);
    HostSim::PlotEngine engine(drawing.database());
    engine.setBlockMode(HostSim::PlotEngine::BlockMode::kNested);
    engine.plotObject().addLayoutReactor(&sheetSteps);
    MemoryW2DFile w2d(true);
    HostSim::SheetSetup sheet;
    sheet.layout = drawing.modelLayout();
    sheet.w2dFile = &w2d.file;
    engine.plot({sheet});
    EXPECT_TRUE(engine.escapedExceptions().empty());
    std::vector<std::string> calls =
        callsOf(engine.extension().lines(),
                {"beginObjectId", "endObjectId", "setObjectText", "beginHyperlinks", "addHyperlink", "endHyperlinks"});
    const std::string topId = idText(top->objectId());
    for (std::string& call : calls) {
      const size_t at = call.find(topId);
      if (at != std::string::npos) call.replace(at, topId.size(), "#T");
    }
    EXPECT_EQ(calls, row.expected);
    // The desk and its block end each begin and end once; the text inside is no entity of the
    // sheet's, so DMM reactors hear nothing of it.
    const std::string deskId = idText(deskInsert->objectId());
    size_t begins = 0;
    size_t ends = 0;
    for (const std::string& line : dmm.log) {
      begins += line.rfind("beginEntity", 0) == 0;
      ends += line.rfind("endEntity", 0) == 0;
    }
    EXPECT_EQ(begins, 2u);
    EXPECT_EQ(ends, 2u);
    EXPECT_FALSE(reactor.nestedLevels().isEntityBegun());
    EXPECT_TRUE(reactor.nestedLevels().savedChain().isEmpty()) << "the closing change leaves no level open";
  }
}

}  // namespace
