// The plot and layout reactors driven through whole plots of the host stand-in: what the driver's
// extension object is told, which DMM notifications arrive, and what each sheet hands over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "extension/DMMReactorManager.h"
#include "extension/DMMReactorManagerImp.h"
#include "extension/EndSheetData.h"
#include "extension/EntityReactor.h"
#include "extension/LayoutReactor.h"
#include "extension/PlotReactor.h"
#include "platform/host/driver/RecordingExtensionObject.h"
#include "platform/host/graphics/Options.h"
#include "platform/host/plot/Reactors.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "platform/host/sim/PlotEngine.h"
#include "platform/windows/WinSim.h"

namespace {

// The fixture keeps one of these registered for the length of a test. Notifications of successive
// sheets and plots pile up in one log, so a test that plots repeatedly must clear it before
// comparing or expect the whole sequence.
class SheetLog : public QxDMMReactor {
 public:
  void onBeginSheet(QxDMMSheetReactorInfo*) override { log.push_back("beginSheet"); }
  void onEndSheet(QxDMMSheetReactorInfo*) override { log.push_back("endSheet"); }
  std::vector<std::string> log;
};

// Rows are brace-initialised by position, so the member order matters to the table and calls
// below. plotOneSheet reads only the three switches in the middle; name and expectHeader serve the
// calling test and have no effect on the plot.
struct SheetRow {
  const char* name;
  bool offersExtensionObject;
  bool skipped;
  bool hasEndSheetData;
  bool expectHeader;  // the extension object was given the feedback, the colour and the header
};

// Two moments are mixed here. handedOver, tabName, propertiesAfter and currentDwg are taken while
// the sheet is being written; operations, callbacks, dmm and layoutReactorsAfter are taken once
// the plot has returned.
struct SheetResult {
  std::vector<std::string> operations;
  std::vector<std::string> callbacks;
  std::vector<std::string> dmm;
  bool handedOver = false;
  std::u16string tabName;
  size_t layoutReactorsAfter = 0;
  size_t propertiesAfter = 0;
  std::vector<std::u16string> currentDwg;  // page device, plot device; "-" without a value
};

// rfind with start position 0 can match only at the front of a line, which makes this a prefix
// test: "layoutStarting" finds "layoutStarting Model", while "Model" does not.
bool contains(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

class PlotReactorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSim::reset();
    WinSim::resetRegistry();
    QxDMMReactorManagerImp::instance().nodeCache()->clear();
    QxGlobAddDMMReactor(&_dmm);
  }
  // _dmm is a member of the fixture and registered by address, so it has to leave the list before
  // the fixture is destroyed.
  void TearDown() override { QxGlobRemoveDMMReactor(&_dmm); }

  // Builds a fresh drawing, reactor and engine and plots the model layout as a single sheet. A
  // non-empty prepare becomes the engine's beginSheet callback, early enough for a changed
  // extension object name or device option to influence the reactors.
  SheetResult plotOneSheet(const SheetRow& row, const std::function<void(HostSim::PlotEngine&)>& prepare = {}) {
    SheetResult result;
    HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
    PlotReactor reactor;  // registers itself with the document manager while it lives
    HostSim::PlotEngine engine(drawing.database());
    engine.writeSheet = [&](HostSim::PlotEngine& e) {
      const VX_Option* option = e.pageDevice().option_table()->find(u"End Sheet Data");
      // Handed over means that the option carries the address of the module's own record; a
      // pointer to anything else, even an equal copy, does not count.
      result.handedOver = option != nullptr && option->has_value() &&
                          option->value()->as_pointer() == static_cast<void*>(&moduleEndSheetData());
      if (const VX_Option* tab = e.pageDevice().option_table()->find(u"Tab Name"); tab != nullptr && tab->has_value())
        result.tabName = tab->value()->as_string();
      // Counted during the write because the end of the plot empties the record, so a later count
      // could not tell the roads apart.
      result.propertiesAfter = static_cast<size_t>(moduleEndSheetData().properties.size());
      // The page device comes first and the plot device second, so one written sheet yields two
      // entries in that order.
      for (VX_Plot_Device* device : {&e.pageDevice(), &e.plotDevice()}) {
        const VX_Option* current = device->option_table()->find(u"CurrentDwg");
        result.currentDwg.push_back(current != nullptr && current->has_value() ? current->value()->as_string() : u"-");
      }
    };
    if (prepare) engine.beginSheet = prepare;
    HostSim::SheetSetup setup;
    setup.layout = drawing.modelLayout();
    setup.offersExtensionObject = row.offersExtensionObject;
    setup.skipped = row.skipped;
    setup.hasEndSheetDataOption = row.hasEndSheetData;
    setup.hasFilePointerOption = false;
    engine.plot({setup});
    EXPECT_TRUE(engine.escapedExceptions().empty());
    for (const RecordedCall& call : engine.extension().calls()) result.operations.push_back(call.operation);
    result.callbacks = engine.callbacks();
    result.dmm = _dmm.log;
    result.layoutReactorsAfter = engine.plotObject().layoutReactors().size();
    return result;
  }

  SheetLog _dmm;
};

// A skipped sheet is expected to fare like one without an extension object, although it offers
// one: the DMM pair and the end-sheet record still arrive, but no feedback, colour, header,
// entitiesStarting or tab name. expectHeader therefore cannot be derived from
// offersExtensionObject alone.
TEST_F(PlotReactorsTest, OneSheetTakesTheRoadItsHostOffers) {
  const SheetRow rows[] = {
      {"extension object and end-sheet data", true, false, true, true},
      {"extension object, no end-sheet data", true, false, false, true},
      {"no extension object", false, false, true, false},
      {"skipped sheet", true, true, true, false},
  };
  for (const SheetRow& row : rows) {
    SCOPED_TRACE(row.name);
    _dmm.log.clear();
    SheetResult result = plotOneSheet(row);
    EXPECT_EQ(result.dmm, (std::vector<std::string>{"beginSheet", "endSheet"}));
    EXPECT_EQ(contains(result.operations, "setFeedback"), row.expectHeader);
    EXPECT_EQ(contains(result.operations, "setColor"), row.expectHeader);
    EXPECT_EQ(contains(result.operations, "setHeader"), row.expectHeader);
    // The entity reactor is registered only for a sheet with an extension object.
    EXPECT_EQ(contains(result.callbacks, "entitiesStarting"), row.expectHeader);
    EXPECT_EQ(result.handedOver, row.hasEndSheetData);
    // Without the option the sheet's page properties are deleted at once.
    if (!row.hasEndSheetData) {
      EXPECT_EQ(result.propertiesAfter, 0u);
    }
    // The model layout's tab gets the host's reserved name, and only on a sheet that is plotted.
    EXPECT_EQ(result.tabName, row.expectHeader ? u"Model" : u"");
    EXPECT_EQ(result.layoutReactorsAfter, 0u) << "the layout reactor leaves the plot at its end";
  }
}

TEST_F(PlotReactorsTest, TheDriversOwnExtensionObjectHearsTheSheetInOrder) {
  SheetResult result = plotOneSheet({"full", true, false, true, true});
  // The feedback and colour, then the header step, the named views and extents; the entity
  // reactor's transform follows once the entities start.
  const std::vector<std::string> expected = {"setFeedback",    "setColor",      "setRotation",    "setHeader",
                                             "setEmbeddedSource", "setNamedViews", "addNamedView", "setInitialView",
                                             "setViewExtents", "setTransform"};
  // Whole-vector equality pins order and count, so a repeated or additional call fails just as a
  // missing one does.
  EXPECT_EQ(result.operations, expected);
  const std::vector<std::string> callbacks = {"plotStarting",    "layoutStarting Model", "layoutInfoReady Model",
                                              "sheetStarting Model", "entitiesStarting",  "viewportStarting",
                                              "viewportFinished", "entitiesFinished",    "sheetFinished Model",
                                              "plotFinished"};
  EXPECT_EQ(result.callbacks, callbacks);
}

// Codes 0 to 3 are quarter turns; the outside codes 4 and -1 give angle 0. The expected angles
// build on the shortened constant 1.570796325, so code 3 yields 4.712388975. EXPECT_DOUBLE_EQ
// tolerates only a few units in the last place, and a full-precision half pi would not match.
TEST_F(PlotReactorsTest, RotationCodesGiveTheStoredAngles) {
  struct Row {
    int32_t code;
    double angle;
  };
  const Row rows[] = {{0, 0.0}, {1, 1.570796325}, {2, 3.14159265}, {3, 3 * 1.570796325}, {4, 0.0}, {-1, 0.0}};
  for (const Row& row : rows) {
    QxApPlotLayoutInfo info;
    info.setRotationCode(row.code);
    // Called directly on the module-wide reactor, with no engine involved. Each row overwrites the
    // rotation the previous one left, so no reset is needed in between.
    moduleLayoutReactor().layoutInfoReady(&info);
    EXPECT_EQ(moduleLayoutReactor().layout().rotationCode, row.code);
    EXPECT_DOUBLE_EQ(moduleLayoutReactor().layout().rotationAngle, row.angle) << row.code;
  }
}

// A different name, set in beginSheet, is enough to lose the whole header block from setRotation
// to setViewExtents. Feedback, colour and the entity reactor's transform do not depend on the name
// and still arrive.
TEST_F(PlotReactorsTest, AnotherDriversExtensionObjectGetsNoHeader) {
  SheetResult result = plotOneSheet({"other", true, false, true, false},
                                    [](HostSim::PlotEngine& e) { e.extension().setName(u"Some Other Object"); });
  EXPECT_EQ(result.operations, (std::vector<std::string>{"setFeedback", "setColor", "setTransform"}));
  EXPECT_TRUE(contains(result.callbacks, "entitiesStarting"));
}

// Of these rows only the non-empty string survives. A missing value, an empty string and an
// integer are each replaced by the drawing's path, on both devices alike.
TEST_F(PlotReactorsTest, CurrentDwgKeepsANameAlreadyThere) {
  struct Row {
    const char* name;
    VX_Option_Value* (*value)();
    std::u16string expected;
  };
  const Row rows[] = {
      {"no value", [] { return static_cast<VX_Option_Value*>(nullptr); }, u"C:\\plans\\tower.dwg"},
      {"empty text", [] { return VX_Option_Value::create_string(u""); }, u"C:\\plans\\tower.dwg"},
      {"a name", [] { return VX_Option_Value::create_string(u"D:\\kept.dwg"); }, u"D:\\kept.dwg"},
      {"an integer", [] { return VX_Option_Value::create_integer(7); }, u"C:\\plans\\tower.dwg"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SheetResult result = plotOneSheet({"sheet", true, false, true, true}, [&](HostSim::PlotEngine& e) {
      for (VX_Plot_Device* device : {&e.pageDevice(), &e.plotDevice()}) {
        VX_Option_Value* value = row.value();
        device->option_table()->find(u"CurrentDwg")->set(value);
        // Gives up the reference obtained from the create call once the option has been set; the
        // null row has nothing to release.
        if (value != nullptr) value->release();
      }
    });
    EXPECT_EQ(result.currentDwg, (std::vector<std::u16string>{row.expected, row.expected}));
  }
}

// The number is reduced to an integer and compared with zero: 0.5 becomes 0 and counts as
// unmodified, 1.5 becomes 1 and counts as modified. Text is not converted, so "1" leaves the
// drawing unmodified.
TEST_F(PlotReactorsTest, TheDrawingCountsAsModifiedWhenDbmodIsNotZero) {
  struct Row {
    const char* name;
    std::function<void()> set;
    bool modified;
  };
  const Row rows[] = {
      {"absent", [] {}, false},
      {"real 0.5 truncates to 0", [] { HostSim::setRealVariable(u"DBMOD", 0.5); }, false},
      {"real 1.5", [] { HostSim::setRealVariable(u"DBMOD", 1.5); }, true},
      {"16-bit 4", [] { HostSim::setInt16Variable(u"DBMOD", 4); }, true},
      {"32-bit 0", [] { HostSim::setInt32Variable(u"DBMOD", 0); }, false},
      {"text", [] { HostSim::setTextVariable(u"DBMOD", u"1"); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Takes away the variable set by the row before, which could otherwise decide this one. The
    // reactor is added again after the reset, in the same order as in SetUp.
    HostSim::reset();
    QxGlobAddDMMReactor(&_dmm);
    row.set();
    plotOneSheet({"sheet", true, false, true, true});
    EXPECT_EQ(moduleLayoutReactor().layout().drawingModified, row.modified);
  }
}

// The first check relies on the fresh host having no PDFSHX entry, so it has to come before the
// loop. A stored -1 gives 1, just like an absent entry, while 0, 2 and even the negative -5 come
// back unchanged.
TEST_F(PlotReactorsTest, PdfShxIsOneWhenAbsent) {
  EXPECT_EQ(pdfShxValue(), 1);
  const std::pair<int16_t, int16_t> rows[] = {{-1, 1}, {0, 0}, {2, 2}, {-5, -5}};
  for (auto [stored, expected] : rows) {
    HostSim::setDictionaryInt16(u"PDFSHX", stored);
    EXPECT_EQ(pdfShxValue(), expected) << stored;
  }
}

// Only the low byte of the integer decides: 256 is 0x100, its low byte is 0, and hyperlinks are
// not omitted. An absent option or one without a value has the same outcome.
TEST_F(PlotReactorsTest, OmitHyperlinksFollowsTheOptionsFirstByte) {
  struct Row {
    const char* name;
    // A null pointer means that the option itself is left out, whereas a function returning null
    // adds the option without a value.
    VX_Option_Value* (*value)();
    bool omit;
  };
  const Row rows[] = {
      {"no option", nullptr, false},
      {"no value", [] { return static_cast<VX_Option_Value*>(nullptr); }, false},
      {"integer 1", [] { return VX_Option_Value::create_integer(1); }, true},
      {"integer 0", [] { return VX_Option_Value::create_integer(0); }, false},
      {"integer 256 (low byte 0)", [] { return VX_Option_Value::create_integer(256); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    plotOneSheet({"sheet", true, false, true, true}, [&](HostSim::PlotEngine& e) {
      e.pageDevice().option_table()->remove(u"Omit Hyperlinks");
      if (row.value == nullptr) return;
      VX_Option_Value* value = row.value();
      e.pageDevice().option_table()->add(u"Omit Hyperlinks")->set(value);
      if (value != nullptr) value->release();
    });
    EXPECT_EQ(moduleEntityReactor().hyperlinks().omitHyperlinks, row.omit);
  }
}

// Builds its own plot because plotOneSheet fixes the layout to the model one. The tab name is read
// from the plot device here and from the page device in the helper, so together they cover both
// tables.
TEST_F(PlotReactorsTest, APaperLayoutsTabIsItsOwnName) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbLayout* paper = drawing.addLayout(u"Sheet A1");
  PlotReactor reactor;
  HostSim::PlotEngine engine(drawing.database());
  std::u16string tab;
  engine.writeSheet = [&](HostSim::PlotEngine& e) {
    const VX_Option* option = e.plotDevice().option_table()->find(u"Tab Name");
    if (option != nullptr && option->has_value()) tab = option->value()->as_string();
  };
  HostSim::SheetSetup setup;
  setup.layout = paper;
  setup.hasFilePointerOption = false;
  engine.plot({setup});
  EXPECT_EQ(tab, u"Sheet A1");
  EXPECT_FALSE(moduleLayoutReactor().layout().isModelLayout);
  EXPECT_TRUE(engine.escapedExceptions().empty());
}

// The first sheet has no extension object and the second keeps the setup's default, yet both must
// hand over the release text and a file name property. The writer empties the list after each
// sheet, so the second line proves that it was filled again.
TEST_F(PlotReactorsTest, EachSheetHandsOverItsOwnRecord) {
  HostSim::setReleaseText(u"R 9.1");
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  PlotReactor reactor;
  HostSim::PlotEngine engine(drawing.database());
  std::vector<std::u16string> handed;
  engine.writeSheet = [&](HostSim::PlotEngine& e) {
    const VX_Option* option = e.pageDevice().option_table()->find(u"End Sheet Data");
    auto* data = option != nullptr && option->has_value() ? static_cast<CEndSheetData*>(option->value()->as_pointer())
                                                         : nullptr;
    std::u16string line = data != nullptr ? data->productText.text() : u"none";
    if (data != nullptr) {
      // Appends +file once per matching property: a property left over from the first sheet would
      // make the second line read "R 9.1 +file +file".
      for (DWFToolkit::DWFProperty* property : data->properties) {
        if (std::u16string(static_cast<const DWFCore::DWFWChar*>(property->getName())) == u"File Name") line += u" +file";
        delete property;  // the writer owns what it takes
      }
      // The properties were deleted just above; leaving their pointers in the module's record
      // would let later work on the list reach freed objects.
      data->properties.clear();
    }
    handed.push_back(line);
  };
  std::vector<HostSim::SheetSetup> setups(2);
  for (HostSim::SheetSetup& setup : setups) {
    setup.layout = drawing.modelLayout();
    setup.hasFilePointerOption = false;
  }
  setups[0].offersExtensionObject = false;
  engine.plot(setups);
  EXPECT_TRUE(engine.escapedExceptions().empty());
  EXPECT_EQ(_dmm.log, (std::vector<std::string>{"beginSheet", "endSheet", "beginSheet", "endSheet"}));
  EXPECT_EQ(handed, (std::vector<std::u16string>{u"R 9.1 +file", u"R 9.1 +file"}));
  // The end of the plot forgets the record's texts and lists.
  EXPECT_EQ(std::u16string(moduleEndSheetData().productText.text()), u"");
  EXPECT_TRUE(moduleEndSheetData().properties.empty());
}

}  // namespace
