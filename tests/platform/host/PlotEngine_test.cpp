// The plot engine of the host stand-in, driving a small module loaded with dlopen through whole
// plots of a drawing made with the drawing builder.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "platform/host/sim/PlotEngine.h"

namespace {

using HostSim::DrawingBuilder;
using HostSim::PlotEngine;

// The drawing built here is what the expected callbacks and transcripts in the tests spell out, so
// adding, removing or reordering an entity changes them. TearDown checks that a plot has released
// its option values and closed every object it opened.
class PlotEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset runs after _builder has been constructed as a member, and the fault test resets
    // again before plotting the same drawing, so a reset must leave the builder's database intact.
    HostSim::reset();
    _valuesBefore = HostSim::counters().optionValues;
    // Model: a line, then paper layout A1 with a door (a line and a text, an attribute) and a text.
    _walls = _builder.addLayer(u"WALLS");
    // The builder adds to whichever container is current: the model at first, the block between
    // beginBlock and endBlock, and the paper layout once addLayout has been called. Moving a line
    // across one of those calls puts its entity elsewhere.
    _builder.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(5, 0, 0), _walls);
    _door = _builder.beginBlock(u"DOOR");
    _builder.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
    _builder.addText(u"D", QxGePoint3d());
    _builder.endBlock();
    _paper = _builder.addLayout(u"A1");
    _insert = _builder.addBlockReference(_door, QxGePoint3d(10, 10, 0), _walls);
    // The attribute belongs to the reference and not to the block definition, so in the expanded
    // order it is reported after the block's line and text, with an empty block path.
    _builder.addAttribute(_insert, u"NUMBER", u"D1");
    _builder.addText(u"Room 101", QxGePoint3d(20, 20, 0));
  }
  void TearDown() override {
    EXPECT_EQ(HostSim::counters().optionValues, _valuesBefore);
    EXPECT_EQ(HostSim::counters().openObjects, 0);
  }
  std::string id(const QxDbObject* object) { return std::to_string(object->objectId().asValue()); }

  DrawingBuilder _builder{u"C:\\drawings\\tower.dwg"};
  QxDbObjectId _walls;
  QxDbBlockTableRecord* _door = nullptr;
  QxDbLayout* _paper = nullptr;
  QxDbBlockReference* _insert = nullptr;
  int32_t _valuesBefore = 0;
};

TEST_F(PlotEngineTest, LoadsAModuleAndDrivesItThroughAPlot) {
  PlotEngine engine(_builder.database());
  std::string reason;
  ASSERT_TRUE(engine.loadModule(PLATFORM_RECORDING_MODULE, &reason)) << reason;
  EXPECT_EQ(qxDocManagerPtr()->plotReactors().size(), 1u);
  EXPECT_TRUE(HostSim::invokeCommand(u"HELLO"));

  // A recognisable colour is stored before the plot; the extension's recorded line at the end must
  // carry the same number, 0x123456.
  HostSim::setRGB(0, 0x123456);
  void* handedOver = nullptr;
  // The option has to be read while the sheet is being written. Once the plot is over the option
  // still exists but holds no value, as checked further down, so the pointer is saved here for the
  // later comparison with the module's own.
  engine.writeSheet = [&](PlotEngine& e) {
    const VX_Option* option = e.pageDevice().option_table()->find(u"End Sheet Data");
    handedOver = option->has_value() ? option->value()->as_pointer() : nullptr;
  };
  std::vector<QxDbEntity*> drawn;
  engine.drawEntity = [&](QxDbEntity* entity, const HostSim::EntityPlacement&) { drawn.push_back(entity); };
  HostSim::SheetSetup sheet;
  sheet.layout = _paper;
  engine.plot({sheet});

  const std::string insert = "QxDbBlockReference#" + id(_insert);
  const std::string path = "[#" + id(_insert) + "]";
  const auto* block = _door;
  const std::string line = "QxDbLine#" + std::to_string(block->entityIds()[0].asValue());
  const std::string text = "QxDbText#" + std::to_string(block->entityIds()[1].asValue());
  const std::string attribute = "QxDbAttribute#" + std::to_string(_insert->attributeIds()[0].asValue());
  const std::string blockEnd = "QxDbBlockEnd#" + std::to_string(_insert->blockEndId().asValue());
  // This relies on ids being handed out in creation order: the attribute added between the insert
  // and this text accounts for the step of two. Creating another object between them in SetUp
  // would break the sum.
  const std::string room = "QxDbText#" + std::to_string(_insert->blockEndId().asValue() + 2);
  // In the default mode the reference is started and finished before its contents begin, so
  // nesting shows in the bracketed path and not in the pairing of the calls. The block's line and
  // text, and the block end, carry the insert's id as path; the attribute and the room text carry
  // none.
  const std::vector<std::string> expected = {
      "qxrxEntryPoint 1 libplatform_recording_module.so",
      "plotStarting",
      "layoutStarting A1",
      "layoutInfoReady A1",
      "sheetStarting A1",
      "entitiesStarting",
      "viewportStarting",
      "entityStarting " + insert + " []",
      "entityFinished " + insert + " []",
      "entityStarting " + line + " " + path,
      "entityFinished " + line + " " + path,
      "entityStarting " + text + " " + path,
      "entityFinished " + text + " " + path,
      "entityStarting " + attribute + " []",
      "entityFinished " + attribute + " []",
      "entityStarting " + blockEnd + " " + path,
      "entityFinished " + blockEnd + " " + path,
      "entityStarting " + room + " []",
      "entityFinished " + room + " []",
      "viewportFinished",
      "entitiesFinished",
      "sheetFinished A1",
      "plotFinished",
  };
  EXPECT_EQ(engine.callbacks(), expected);
  EXPECT_TRUE(engine.escapedExceptions().empty());
  EXPECT_EQ(HostSim::transcript(),
            u"hello from the module\n"
            u"start QxDbBlockReference depth 0\n"
            u"start QxDbLine depth 1\n"
            u"start QxDbText depth 1\ntext D\n"
            u"start QxDbAttribute depth 0\ntext D1\n"
            u"start QxDbBlockEnd depth 1\n"
            u"start QxDbText depth 0\ntext Room 101\n");
  EXPECT_EQ(engine.extension().lines(), std::vector<std::string>{"setColor(0x123456)"});
  // RTLD_DEFAULT searches the global symbol scope, so the lookup needs the module to be loaded
  // with its symbols visible there. The null check must precede the call, and both must come
  // before unloadModule().
  auto endSheetData = reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "recordingModuleEndSheetData"));
  ASSERT_NE(endSheetData, nullptr);
  EXPECT_EQ(handedOver, endSheetData());
  EXPECT_EQ(engine.moduleCount(), 1u);
  EXPECT_FALSE(engine.pageDevice().option_table()->find(u"End Sheet Data")->has_value());
  // Block references and block ends draw nothing of their own.
  EXPECT_EQ(drawn.size(), 4u);
  EXPECT_TRUE(engine.info().entityReactors().empty());

  engine.unloadModule();
  // Unloading has to take the module's plot reactor and its command out of the host; either one
  // left behind would point into code that is no longer mapped.
  EXPECT_TRUE(qxDocManagerPtr()->plotReactors().empty());
  EXPECT_FALSE(HostSim::invokeCommand(u"HELLO"));
}

TEST_F(PlotEngineTest, NestedModeReportsBlockContentsInsideTheReference) {
  PlotEngine engine(_builder.database());
  ASSERT_TRUE(engine.loadModule(PLATFORM_RECORDING_MODULE));
  engine.setBlockMode(PlotEngine::BlockMode::kNested);
  HostSim::SheetSetup sheet;
  sheet.layout = _paper;
  // Clearing after the load leaves just what the plot itself writes, so the comparison below can
  // cover the whole transcript.
  HostSim::clearTranscript();
  engine.plot({sheet});
  // In nested mode the block's line and text arrive as numbered markers within the reference's own
  // call instead of getting an entityStarting each. The markers follow the order in the block,
  // from 1. The attribute's text D1 does not appear, while the block end is still reported at
  // depth 1.
  EXPECT_EQ(HostSim::transcript(),
            u"start QxDbBlockReference depth 0\n"
            u"nested QxDbLine marker 1\n"
            u"nested QxDbText marker 2\ntext D\n"
            u"start QxDbBlockEnd depth 1\n"
            u"start QxDbText depth 0\ntext Room 101\n");
  engine.unloadModule();
}

TEST_F(PlotEngineTest, SkippedSheetsAndMissingExtensionObjectsPlotNoEntities) {
  PlotEngine engine(_builder.database());
  ASSERT_TRUE(engine.loadModule(PLATFORM_RECORDING_MODULE));
  HostSim::SheetSetup skipped;
  skipped.layout = _paper;
  // A skipped sheet still gets its layout and sheet notifications in full; what drops out is
  // everything from entitiesStarting to entitiesFinished. The second sheet shows that a missing
  // extension object has the same effect.
  skipped.skipped = true;
  HostSim::SheetSetup withoutExtension;
  withoutExtension.layout = _builder.modelLayout();
  withoutExtension.offersExtensionObject = false;
  withoutExtension.hasEndSheetDataOption = false;
  engine.clearCallbacks();
  engine.plot({skipped, withoutExtension});
  EXPECT_EQ(engine.callbacks(),
            (std::vector<std::string>{"plotStarting", "layoutStarting A1", "layoutInfoReady A1", "sheetStarting A1",
                                      "sheetFinished A1", "layoutStarting Model", "layoutInfoReady Model",
                                      "sheetStarting Model", "sheetFinished Model", "plotFinished"}));
  // A sheet set up without the option leaves find() returning null, which differs from the normal
  // case, where the option is present but empty after the plot. Code that reads the option has to
  // handle both.
  EXPECT_EQ(engine.pageDevice().option_table()->find(u"End Sheet Data"), nullptr);
  engine.unloadModule();
}

TEST_F(PlotEngineTest, ExceptionsThatEscapeACallbackAreRecorded) {
  // SetUp left the paper layout current, so the builder must be switched back or the solid would
  // land on the wrong sheet.
  _builder.useLayout(_builder.modelLayout());
  _builder.addEntity<QxDb3dSolid>();
  PlotEngine engine(_builder.database());
  ASSERT_TRUE(engine.loadModule(PLATFORM_RECORDING_MODULE));
  HostSim::SheetSetup sheet;
  sheet.layout = _builder.modelLayout();
  engine.plot({sheet});
  ASSERT_EQ(engine.escapedExceptions().size(), 1u);
  // rfind() with position 0 can match at index 0 alone, so this is a test for a prefix. The id and
  // the exception's text that follow are left open.
  EXPECT_EQ(engine.escapedExceptions()[0].rfind("entityStarting QxDb3dSolid#", 0), 0u);
  engine.unloadModule();
}

// Unkept, the calls leave no lines, but a call that an exception escapes is still recorded with
// its line, and the module sees the same plot.
TEST_F(PlotEngineTest, CallbacksNotKeptStillRecordTheExceptionsThatEscape) {
  _builder.useLayout(_builder.modelLayout());
  _builder.addEntity<QxDb3dSolid>();
  // Each run has its own engine and starts from an empty transcript, so the two results differ by
  // the flag alone. The escaped list is copied out because the engine dies when the lambda
  // returns, and the transcript is read after the unload so that it covers the whole run.
  const auto run = [&](bool keeps) {
    HostSim::clearTranscript();
    PlotEngine engine(_builder.database());
    engine.setKeepsCallbacks(keeps);
    EXPECT_TRUE(engine.loadModule(PLATFORM_RECORDING_MODULE));
    HostSim::SheetSetup sheet;
    sheet.layout = _builder.modelLayout();
    // The further viewport shows the paper layout, which brings the block reference, and so the
    // nested path, into both runs.
    sheet.viewports.push_back({_paper});
    engine.setBlockMode(PlotEngine::BlockMode::kNested);
    engine.plot({sheet});
    EXPECT_EQ(engine.callbacks().empty(), !keeps);
    std::vector<std::string> escaped = engine.escapedExceptions();
    engine.unloadModule();
    return std::make_pair(escaped, HostSim::transcript());
  };
  const auto kept = run(true);
  const auto unkept = run(false);
  // Without this check the comparison that follows would also pass if both runs had recorded
  // nothing.
  ASSERT_EQ(unkept.first.size(), 1u);
  EXPECT_EQ(unkept.first, kept.first);
  EXPECT_EQ(unkept.second, kept.second);
}

TEST_F(PlotEngineTest, OneReferenceCanBeNestedWhileTheOthersAreExpanded) {
  QxDbBlockReference* second = _builder.addBlockReference(_door, QxGePoint3d(30, 0, 0));
  PlotEngine engine(_builder.database());
  ASSERT_TRUE(engine.loadModule(PLATFORM_RECORDING_MODULE));
  // A mode set for one reference's id overrides the engine's general mode for that reference, so
  // the same block is expanded at the first insert and nested at the second. The second has no
  // attribute and was added last, so it comes after the room text.
  engine.setBlockMode(second->objectId(), PlotEngine::BlockMode::kNested);
  HostSim::SheetSetup sheet;
  sheet.layout = _paper;
  HostSim::clearTranscript();
  engine.plot({sheet});
  EXPECT_EQ(HostSim::transcript(),
            u"start QxDbBlockReference depth 0\n"
            u"start QxDbLine depth 1\n"
            u"start QxDbText depth 1\ntext D\n"
            u"start QxDbAttribute depth 0\ntext D1\n"
            u"start QxDbBlockEnd depth 1\n"
            u"start QxDbText depth 0\ntext Room 101\n"
            u"start QxDbBlockReference depth 0\n"
            u"nested QxDbLine marker 1\n"
            u"nested QxDbText marker 2\ntext D\n"
            u"start QxDbBlockEnd depth 1\n");
}

// Block contents are drawn where their reference puts them: each instance of a multiple insert
// one column or row further, attributes where they stand; nested contents say so.
TEST_F(PlotEngineTest, TheDrawingHookGetsEachEntitysPlacement) {
  _builder.useLayout(_paper);
  // The expected offsets give the meaning of the arguments: 10.0 is the step between rows, along
  // y, and 3.0 the step between columns, along x. From 100,200 the second column is at 100 + 3 =
  // 103 and the second row at 200 + 10 = 210. Columns advance first, and the block's whole
  // contents are drawn at one position before the next.
  QxDbMInsertBlock* grid = _builder.addMInsert(_door, QxGePoint3d(100, 200, 0), 2, 2, 10.0, 3.0);
  PlotEngine engine(_builder.database());
  engine.setBlockMode(_insert->objectId(), PlotEngine::BlockMode::kNested);
  std::vector<std::string> drawn;
  engine.drawEntity = [&](QxDbEntity* entity, const HostSim::EntityPlacement& placement) {
    char text[96];
    // The offset is where the containing reference puts the entity, not the entity's own point.
    // That is why the room text, placed at 20,20 directly on the layout, prints 0,0, while the
    // door's contents print their insert's position.
    std::snprintf(text, sizeof text, "%s %g,%g%s", entity->rxClass() == QxDbLine::desc() ? "line" : "text",
                  placement.offset.x, placement.offset.y, placement.nested ? " nested" : "");
    drawn.push_back(text);
  };
  HostSim::SheetSetup sheet;
  sheet.layout = _paper;
  engine.plot({sheet});
  (void)grid;
  EXPECT_EQ(drawn, (std::vector<std::string>{
                       "line 10,10 nested", "text 10,10 nested",  // the nested door
                       "text 0,0",                                   // Room 101
                       "line 100,200", "text 100,200", "line 103,200", "text 103,200",
                       "line 100,210", "text 100,210", "line 103,210", "text 103,210"}));
}

TEST_F(PlotEngineTest, FurtherViewportsShowTheirLayoutWithTheirViewAndOffsets) {
  PlotEngine engine(_builder.database());
  ASSERT_TRUE(engine.loadModule(PLATFORM_RECORDING_MODULE));
  QxGsPlotView sheetView;
  QxGsPlotView viewportView;
  struct Seen {
    std::string entity;
    // The defaulted comparison compares this pointer by address, so the two default-constructed
    // views stay distinguishable although their contents are alike.
    const QxGsPlotView* view;
    int32_t offsetX;
    bool clipped;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  engine.drawEntity = [&](QxDbEntity* entity, const HostSim::EntityPlacement&) {
    // The view and offsets are sampled during the hook because they hold for the viewport being
    // plotted. The model's single line is therefore seen twice: first with the sheet's view,
    // offset 0 and no clipping, then with the viewport's view, offset 70 and clipping.
    seen.push_back({std::string(entity->rxClass() == QxDbLine::desc() ? "line" : "other"),
                    HostSim::currentPlotGlobals()->currentPlotView, engine.info().offsetX(),
                    engine.info().isViewportClipped()});
  };
  // The plot replaces the current view for every viewport. The pointer in place beforehand is kept
  // so that the end of the test can check that it was put back.
  const QxGsPlotView* before = HostSim::currentPlotGlobals()->currentPlotView;
  HostSim::SheetSetup sheet;
  sheet.layout = _builder.modelLayout();
  sheet.plotView = &sheetView;
  HostSim::ViewportSetup viewport;
  viewport.shows = _builder.modelLayout();
  viewport.view = &viewportView;
  viewport.offsetX = 70;
  viewport.clipped = true;
  sheet.viewports = {viewport};
  engine.clearCallbacks();
  engine.plot({sheet});
  EXPECT_EQ(seen, (std::vector<Seen>{{"line", &sheetView, 0, false}, {"line", &viewportView, 70, true}}));
  EXPECT_EQ(HostSim::currentPlotGlobals()->currentPlotView, before);
  const std::vector<std::string>& calls = engine.callbacks();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "viewportStarting"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "viewportFinished"), 2);
}

// The hook after each entity is where the driver replaces the W2D file between the first entity
// and the second.
TEST_F(PlotEngineTest, TheEntityHookCountsTheSheetsEntities) {
  PlotEngine engine(_builder.database());
  std::vector<int32_t> counts;
  engine.entityPlotted = [&](PlotEngine& e, int32_t count) {
    // The count runs from 1 and includes entities that draw nothing of their own, such as the
    // reference and its block end, so it must not be taken for the number of drawing calls.
    counts.push_back(count);
    EXPECT_EQ(e.currentSheetName(), u"A1");
  };
  HostSim::SheetSetup sheet;
  sheet.layout = _paper;
  engine.plot({sheet});
  // The insert, its line, its text, its attribute, its block end, Room 101.
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(engine.currentSheet(), nullptr);
}

TEST_F(PlotEngineTest, InjectedHostFaultsReachTheModuleAndAreRecordedWhereTheyEscape) {
  struct Row {
    const char* operation;
    // Which call of the operation throws, counted from the injection. With 2, the stack query made
    // for the block reference succeeds and the one made for the block's line throws, so the fault
    // surfaces in that line's entityStarting.
    int32_t call;
    std::string escapedPrefix;  // what the engine records of the callback left by it
  };
  const Row rows[] = {
      {"qxgiGetRegenBlockRefStack", 2, "entityStarting QxDbLine#"},
      {"setColor", 1, "sheetStarting A1: injected fault in setColor"},
      {"VX_Option_Table::find", 1, "sheetFinished A1: injected fault in VX_Option_Table::find"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.operation);
    // Resetting first gives each row a fresh tally, which is what lets injectedFaultsThrown() be
    // exactly 1 every time round.
    HostSim::reset();
    PlotEngine engine(_builder.database());
    ASSERT_TRUE(engine.loadModule(PLATFORM_RECORDING_MODULE));
    // Injected after the load, so calls made while the module was loading cannot use up the count.
    HostSim::injectFault(row.operation, row.call);
    HostSim::SheetSetup sheet;
    sheet.layout = _paper;
    engine.plot({sheet});
    ASSERT_EQ(engine.escapedExceptions().size(), 1u);
    EXPECT_EQ(engine.escapedExceptions()[0].rfind(row.escapedPrefix, 0), 0u) << engine.escapedExceptions()[0];
    EXPECT_EQ(HostSim::injectedFaultsThrown(), 1);
    engine.unloadModule();
  }
}

TEST_F(PlotEngineTest, ModulesThatDoNotLoadSayWhy) {
  PlotEngine engine(_builder.database());
  std::string reason;
  EXPECT_FALSE(engine.loadModule("/nonexistent/module.so", &reason));
  EXPECT_FALSE(reason.empty());
}

}  // namespace

namespace {

// An entity reactor that records its calls and, at the first entity it starts, hands its place
// on the list to the next one.
struct HandingOverReactor : QxApPlotEntityReactor {
  std::string name;
  // Null means that this reactor keeps its place. It is cleared after the handover, so the
  // exchange happens at most once.
  HandingOverReactor* next = nullptr;
  std::vector<std::string>* calls = nullptr;
  void entityStarting(QxApPlotEntityReactorInfo* info) override {
    calls->push_back(name + " starting");
    if (next == nullptr) return;
    // The callback receives the entity interface, but the reactor list is changed through the
    // sheet side. The cast down to the host's implementation reaches it and holds only while the
    // host passes such an object.
    auto* sheet = static_cast<QxApPlotReactorInfoImp*>(info);
    EXPECT_EQ(sheet->removeEntityReactor(this), Drfx::eOk);
    EXPECT_EQ(sheet->addEntityReactor(next), Drfx::eOk);
    next = nullptr;
  }
  void entityFinished(QxApPlotEntityReactorInfo*) override { calls->push_back(name + " finished"); }
};

}  // namespace

// Each notification goes to the reactors listed when it starts, whether one or several: one
// that leaves the list during its call is still called, one added is called from the next.
TEST_F(PlotEngineTest, AReactorListChangedDuringANotificationTakesEffectAtTheNext) {
  for (const bool withOther : {false, true}) {
    SCOPED_TRACE(withOther ? "two listed" : "one listed");
    std::vector<std::string> calls;
    // The list and the reactors are declared before the engine, which stores plain pointers to
    // them, so they outlive it.
    HandingOverReactor first, second, other;
    first.name = "first";
    second.name = "second";
    other.name = "other";
    first.next = &second;
    first.calls = second.calls = other.calls = &calls;
    PlotEngine engine(_builder.database());
    engine.beginSheet = [&](PlotEngine& e) {
      e.info().addEntityReactor(&first);
      if (withOther) e.info().addEntityReactor(&other);
    };
    HostSim::SheetSetup sheet;
    sheet.layout = _paper;
    engine.plot({sheet});
    // After "first starting" the list has changed, so the same entity's finish goes to second,
    // which never saw it start. With other also listed, it comes before second, because the
    // newcomer is appended at the end.
    std::vector<std::string> expected{"first starting"};
    if (withOther) expected.push_back("other starting");
    if (withOther) expected.push_back("other finished");
    expected.push_back("second finished");
    // The sheet has further entities, so the log goes on past the expected part. The length check
    // also keeps the iterator range below within bounds.
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + std::ptrdiff_t(expected.size())), expected);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "first starting"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "first finished"), 0);
  }
}
