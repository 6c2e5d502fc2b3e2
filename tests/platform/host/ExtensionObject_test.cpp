// The recording DWF driver extension object of the host stand-in: every call is kept in order
// with copies of what it was given, and rendered as a line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/host/driver/RecordingExtensionObject.h"
#include "platform/host/graphics/Options.h"
#include "platform/host/sim/HostSim.h"

namespace {

class ExtensionObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { HostSim::reset(); }
};

TEST_F(ExtensionObjectTest, NameIsTheDriversUnlessConfigured) {
  RecordingExtensionObject standard;
  EPlotExtensionObject& base = standard;
  EXPECT_EQ(std::u16string(base.name()), u"DErur Extension Object");
  RecordingExtensionObject other(u"Other Extension Object");
  EXPECT_EQ(std::u16string(other.name()), u"Other Extension Object");
  other.setName(u"x");
  EXPECT_EQ(std::u16string(other.name()), u"x");
}

TEST_F(ExtensionObjectTest, EveryCallIsRecordedAsALine) {
  RecordingExtensionObject extension;
  EPlotExtensionObject& e = extension;
  QxDbObjectId layer(7, nullptr);
  e.setLayer(layer, u"WALLS");
  e.addNamedView(u"INITIAL", 1, -2, 3, 4);
  e.setInitialView(1, -2, 3, 4);
  e.beginHyperlinks();
  e.addHyperlink(u"http://a", u"say \"hi\"", nullptr);
  e.endHyperlinks();
  e.setViewExtents(0.5, 1, 2, 3, 4, 1e-7, 1);
  e.setColor(0x00FF8000);
  e.setFeedback(nullptr);
  e.setEmbeddedSource(u"image/vnd.dwg;", u"x", u"a.dwg", u"Draftix 22.0");
  e.setRotation(270);
  PlotTransform transform;
  transform.matrix[3][0] = 12.5;
  e.setTransform(&transform, true, u"meters", 0);
  e.beginObjectId(1, QxDbObjectId(12, nullptr), u"Room 101");
  e.setObjectText(u"Room 101");
  e.endObjectId(1, QxDbObjectId(12, nullptr));
  e.setArcOrCircle(false);
  e.setHeader(nullptr);
  e.setNamedViews(nullptr);

  const std::vector<std::string> expected = {
      "setLayer(#7, \"WALLS\")",
      "addNamedView(\"INITIAL\", 1, -2, 3, 4)",
      "setInitialView(1, -2, 3, 4)",
      "beginHyperlinks()",
      "addHyperlink(\"http://a\", \"say \\\"hi\\\"\", null)",
      "endHyperlinks()",
      "setViewExtents(0.5, 1, 2, 3, 4, 1e-07, 1)",
      "setColor(0xff8000)",
      "setFeedback(null)",
      "setEmbeddedSource(\"image/vnd.dwg;\", \"x\", \"a.dwg\", \"Draftix 22.0\")",
      "setRotation(270)",
      "setTransform([1 0 0 0 0 1 0 0 0 0 1 0 12.5 0 0 1], true, \"meters\", 0)",
      "beginObjectId(1, #12, \"Room 101\")",
      "setObjectText(\"Room 101\")",
      "endObjectId(1, #12)",
      "setArcOrCircle(false)",
      "setHeader(null)",
      "setNamedViews(null)",
  };
  EXPECT_EQ(extension.lines(), expected);
  EXPECT_EQ(extension.lines({"setRotation", "setColor"}),
            (std::vector<std::string>{"setColor(0xff8000)", "setRotation(270)"}));
  EXPECT_EQ(extension.openObjectIds(), 0);
  EXPECT_EQ(extension.unmatchedObjectIdEnds(), 0);
  extension.clear();
  EXPECT_TRUE(extension.calls().empty());
}

TEST_F(ExtensionObjectTest, TextsAndRecordsAreCopiedBecauseTheyLiveOnlyForTheCall) {
  RecordingExtensionObject extension;
  QxWChar buffer[16];
  std::memcpy(buffer, u"Door D1", sizeof(u"Door D1"));
  extension.beginObjectId(1, QxDbObjectId(3, nullptr), buffer);
  buffer[0] = u'X';

  QxApNamedViewList list;
  list.append(QxApNamedViewEntry(u"C:\\tower.dwg", u"North", true));
  list.append(QxApNamedViewEntry(u"C:\\tower.dwg", u"Detail", false));
  extension.setNamedViews(&list);
  list.removeAll();

  auto transform = std::make_unique<PlotTransform>();
  transform->matrix[0][0] = 2.0;
  std::u16string title = u"Tower";
  QxApPlotExtensionHeader header;
  header.sheetTitle = title.c_str();
  header.drawingName = u"tower.dwg";
  header.createdTime = 86400;
  header.sheetY1 = -5.5;
  header.scaleNumerator = 48;
  header.transform = transform.get();
  extension.setHeader(&header);
  title = u"changed";
  transform.reset();

  const auto& calls = extension.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].texts[0], std::u16string(u"Door D1"));
  ASSERT_EQ(calls[1].namedViews.size(), 2u);
  EXPECT_EQ(calls[1].namedViews[0].viewName, u"North");
  EXPECT_TRUE(calls[1].namedViews[0].modelView);
  EXPECT_EQ(calls[1].namedViews[1].drawingText, u"C:\\tower.dwg");
  EXPECT_EQ(calls[1].line, "setNamedViews(\"North\" model, \"Detail\" paper)");
  ASSERT_TRUE(calls[2].header.has_value());
  const RecordedHeader& copy = *calls[2].header;
  EXPECT_EQ(copy.recordSize, 216);
  EXPECT_EQ(copy.sheetTitle, std::u16string(u"Tower"));
  EXPECT_EQ(copy.drawingName, std::u16string(u"tower.dwg"));
  EXPECT_FALSE(copy.subject.has_value());
  EXPECT_EQ(copy.createdTime, 86400);
  EXPECT_EQ(copy.sheetY1, -5.5);
  EXPECT_EQ(copy.scaleNumerator, 48);
  EXPECT_EQ(copy.scaleDenominator, 1.0);
  ASSERT_TRUE(copy.hasTransform);
  EXPECT_EQ(copy.transform[0][0], 2.0);
  EXPECT_EQ(copy.transform[3][3], 1.0);
  EXPECT_EQ(calls[2].line,
            "setHeader(size=216, sheetTitle=\"Tower\", drawingName=\"tower.dwg\", product=null, units=null)");
}

TEST_F(ExtensionObjectTest, HyperlinksCarryTheFlagsOptionOfTheirMoment) {
  VX_Plot_Device device;
  RecordingExtensionObject extension;
  extension.setHyperlinkFlagsDevice(&device);
  extension.addHyperlink(u"a", u"b", u"c");
  VX_Option* flags = device.option_table()->add(u"Hyperlink Flags");
  extension.addHyperlink(u"a", u"b", u"c");
  VX_Option_Value* value = VX_Option_Value::create_integer(5);
  flags->set(value);
  value->release();
  extension.addHyperlink(u"d", u"", u"");
  EXPECT_EQ(extension.lines(), (std::vector<std::string>{"addHyperlink(\"a\", \"b\", \"c\") flags=none",
                                                         "addHyperlink(\"a\", \"b\", \"c\") flags=none",
                                                         "addHyperlink(\"d\", \"\", \"\") flags=5"}));
  EXPECT_EQ(extension.calls()[2].hyperlinkFlags, 5);
  EXPECT_FALSE(extension.calls()[0].hyperlinkFlags.has_value());
}

class AnsweringFeedback : public QxApPlotFeedbackObject {
 public:
  bool readStringSetting(const QxWChar* subKey, const QxWChar* valueName, QxWChar* buffer,
                         int32_t bufferLength) override {
    asked.push_back(subKey == nullptr ? u"(null)" : subKey);
    if (std::u16string(valueName) != u".dwf" || bufferLength < 1) return false;
    std::u16string text = u"%1?namedview=%2";
    size_t count = std::min<size_t>(text.size(), static_cast<size_t>(bufferLength - 1));
    text.copy(buffer, count);
    buffer[count] = 0;
    return true;
  }
  bool readDwordSetting(const QxWChar*, const QxWChar* valueName, uint32_t* value) override {
    if (std::u16string(valueName) != u"Flag") return false;
    *value = 42;
    return true;
  }
  std::vector<std::u16string> asked;
};

TEST_F(ExtensionObjectTest, FeedbackIsAskedForTheConfiguredSettings) {
  RecordingExtensionObject extension;
  extension.addStringSettingQuery(u"Hyperlink Extensions", u".dwf", 64);
  extension.addStringSettingQuery(std::nullopt, u".dwf", 5);
  extension.addStringSettingQuery(std::nullopt, u"Missing", 64);
  extension.addDwordSettingQuery(std::nullopt, u"Flag");
  extension.addDwordSettingQuery(std::nullopt, u"Other");
  AnsweringFeedback feedback;
  extension.setFeedback(&feedback);
  EXPECT_EQ(extension.feedback(), &feedback);
  EXPECT_EQ(extension.lines(),
            (std::vector<std::string>{"setFeedback(object)",
                                      "readStringSetting(\"Hyperlink Extensions\", \".dwf\", 64) -> true "
                                      "\"%1?namedview=%2\"",
                                      "readStringSetting(null, \".dwf\", 5) -> true \"%1?n\"",
                                      "readStringSetting(null, \"Missing\", 64) -> false",
                                      "readDwordSetting(null, \"Flag\") -> true 42",
                                      "readDwordSetting(null, \"Other\") -> false"}));
  EXPECT_EQ(feedback.asked, (std::vector<std::u16string>{u"Hyperlink Extensions", u"(null)", u"(null)"}));

  // The host's own base answers nothing.
  QxApPlotFeedbackObject base;
  QxWChar buffer[4];
  uint32_t value = 0;
  EXPECT_FALSE(base.readStringSetting(nullptr, u".dwf", buffer, 4));
  EXPECT_FALSE(base.readDwordSetting(nullptr, u"Flag", &value));
}

TEST_F(ExtensionObjectTest, ObjectIdsArePairedByKindAndId) {
  RecordingExtensionObject extension;
  extension.beginObjectId(1, QxDbObjectId(1, nullptr), u"a");
  extension.beginObjectId(2, QxDbObjectId(2, nullptr), nullptr);
  extension.endObjectId(1, QxDbObjectId(2, nullptr));  // no text begun for #2
  extension.endObjectId(2, QxDbObjectId(2, nullptr));
  EXPECT_EQ(extension.openObjectIds(), 1);
  EXPECT_EQ(extension.unmatchedObjectIdEnds(), 1);
  EXPECT_EQ(extension.calls()[1].line, "beginObjectId(2, #2, null)");
}

// Calls that are not kept are still counted, and what the object does besides recording (the
// feedback's settings asked, object ids paired, the feedback kept) happens all the same.
TEST_F(ExtensionObjectTest, CallsNotKeptAreCountedAndStillTakeEffect) {
  RecordingExtensionObject extension;
  extension.setKeepsCalls(false);
  extension.addDwordSettingQuery(std::nullopt, u"Flag");
  extension.addStringSettingQuery(u"Hyperlink Extensions", u".dwf", 64);
  AnsweringFeedback feedback;
  EPlotExtensionObject& e = extension;
  e.setFeedback(&feedback);
  e.beginObjectId(1, QxDbObjectId(1, nullptr), u"a");
  e.beginObjectId(2, QxDbObjectId(2, nullptr), nullptr);
  e.endObjectId(1, QxDbObjectId(2, nullptr));
  e.endObjectId(2, QxDbObjectId(2, nullptr));
  e.beginHyperlinks();
  e.addHyperlink(u"http://a", nullptr, nullptr);
  e.endHyperlinks();
  e.setLayer(QxDbObjectId(7, nullptr), u"WALLS");
  e.setNamedViews(nullptr);
  e.setNamedViews(nullptr);
  EXPECT_TRUE(extension.calls().empty());
  // setFeedback and its two answers, four object-id calls, three of hyperlinks, the layer and
  // the two named-view lists.
  EXPECT_EQ(extension.callCount(), 13);
  EXPECT_EQ(extension.feedback(), &feedback);
  EXPECT_EQ(feedback.asked, (std::vector<std::u16string>{u"Hyperlink Extensions"}));
  EXPECT_EQ(extension.openObjectIds(), 1);
  EXPECT_EQ(extension.unmatchedObjectIdEnds(), 1);
}

}  // namespace

// An injected fault fires at the same call whether calls are kept or only counted, and while a
// fault waits for another operation: the failing call is not counted, the ones after it are.
TEST_F(ExtensionObjectTest, InjectedFaultsFireAtTheirCallWhetherCallsAreKeptOrNot) {
  struct Row {
    bool keepsCalls;
    bool otherFaultWaits;
  };
  for (const Row row : {Row{true, false}, Row{false, false}, Row{false, true}, Row{true, true}}) {
    SCOPED_TRACE(std::to_string(row.keepsCalls) + std::to_string(row.otherFaultWaits));
    HostSim::reset();
    RecordingExtensionObject extension;
    extension.setKeepsCalls(row.keepsCalls);
    EPlotExtensionObject& e = extension;
    HostSim::injectFault("setLayer", 3);
    if (row.otherFaultWaits) HostSim::injectFault("setColor", 100);
    int32_t thrownAt = 0;
    for (int32_t call = 1; call <= 5; ++call) {
      try {
        e.setLayer(QxDbObjectId(call, nullptr), u"L");
        e.setArcOrCircle(true);
      } catch (const HostSim::InjectedFault&) {
        EXPECT_EQ(thrownAt, 0);
        thrownAt = call;
      }
    }
    EXPECT_EQ(thrownAt, 3);
    EXPECT_EQ(HostSim::injectedFaultsThrown(), 1);
    // Four layers and four arcs: the third call's pair never happened.
    EXPECT_EQ(extension.callCount(), 8);
    EXPECT_EQ(extension.calls().size(), row.keepsCalls ? 8u : 0u);
  }
}
