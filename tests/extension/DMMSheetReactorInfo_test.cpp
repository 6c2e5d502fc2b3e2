// The DMM sheet information over the stand-in's programmable sheet information: every
// forwarding operation with no host, with the host (one call of the right position, its answer
// passed on), and while publishing to 3D DWF (the neutral answer without asking, or forwarded);
// the enumeration clamps; the page records; the navigation tree node.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "extension/DMMSheetReactorInfoImp.h"
#include "platform/host/db/Database.h"
#include "platform/host/plot/PlotInfo.h"

namespace {

using Info = QxDMMSheetReactorInfo;
using Answer = std::variant<double, int64_t, bool, std::u16string>;

// A null answer becomes "(null)" and so differs from an empty text. The rows that expect
// std::u16string() therefore also prove that the operation returned a non-null pointer.
Answer text(const DWFCore::DWFWChar* value) {
  return value != nullptr ? Answer(std::u16string(value)) : Answer(std::u16string(u"(null)"));
}

// The kind selects which setter program() uses on the host. kInt and kValue are set differently,
// but both come back as int64_t through ASK_INT.
enum class HostKind { kReal, kInt, kBool, kValue, kText };

// One forwarding operation and its expected answers. The position is the host slot that is
// programmed and whose calls are counted; op only labels the trace of a failure.
struct Row {
  int op;
  int position;
  HostKind kind;
  std::function<Answer(const Info&)> ask;
  Answer withoutHost;
  std::optional<Answer> whilePublishing;  // nullopt: forwards while publishing too
};

#define ASK_REAL(name) [](const Info& i) { return Answer(i.name()); }
// The cast settles the variant's alternative. Variants that hold different alternatives are
// unequal even when the numbers match, so the table writes int64_t{0} and not a plain 0.
#define ASK_INT(name) [](const Info& i) { return Answer(static_cast<int64_t>(i.name())); }
#define ASK_BOOL(name) [](const Info& i) { return Answer(i.name()); }
#define ASK_TEXT(name) [](const Info& i) { return text(i.name()); }

// The position cannot be computed from the operation by one rule: it is op + 1 up to operation 37,
// op + 7 for 38 to 41 (38 asks 45) and op + 16 from 42 on (42 asks 58). The two scale values have
// the neutral answer 1.0, while the other reals have 0.0. Positions 10 to 12 are left to the
// enumeration test, because their answers are clamped and not passed on as they are.
const Row kRows[] = {
    {8, 9, HostKind::kBool, ASK_BOOL(isPlottingToFile), false, std::nullopt},
    {12, 13, HostKind::kReal, ASK_REAL(scaleNumerator), 1.0, 1.0},
    {13, 14, HostKind::kReal, ASK_REAL(scaleDenominator), 1.0, 1.0},
    {14, 15, HostKind::kReal, ASK_REAL(paperWidth), 0.0, 0.0},
    {15, 16, HostKind::kReal, ASK_REAL(paperHeight), 0.0, 0.0},
    {16, 17, HostKind::kReal, ASK_REAL(printableLeft), 0.0, 0.0},
    {17, 18, HostKind::kReal, ASK_REAL(printableBottom), 0.0, 0.0},
    {18, 19, HostKind::kReal, ASK_REAL(printableRight), 0.0, 0.0},
    {19, 20, HostKind::kReal, ASK_REAL(printableTop), 0.0, 0.0},
    {20, 21, HostKind::kInt, ASK_INT(copyCount), int64_t{0}, int64_t{0}},
    {21, 22, HostKind::kBool, ASK_BOOL(isScaledToFit), false, false},
    {22, 23, HostKind::kBool, ASK_BOOL(isCentered), false, false},
    {23, 24, HostKind::kBool, ASK_BOOL(plotsLineweights), false, false},
    {24, 25, HostKind::kBool, ASK_BOOL(removesHiddenLines), false, false},
    {25, 26, HostKind::kReal, ASK_REAL(viewWindowX1), 0.0, std::nullopt},
    {26, 27, HostKind::kReal, ASK_REAL(viewWindowY1), 0.0, std::nullopt},
    {27, 28, HostKind::kReal, ASK_REAL(viewWindowX2), 0.0, std::nullopt},
    {28, 29, HostKind::kReal, ASK_REAL(viewWindowY2), 0.0, std::nullopt},
    {29, 30, HostKind::kReal, ASK_REAL(extentsMinX), 0.0, std::nullopt},
    {30, 31, HostKind::kReal, ASK_REAL(extentsMinY), 0.0, std::nullopt},
    {31, 32, HostKind::kReal, ASK_REAL(extentsMaxX), 0.0, std::nullopt},
    {32, 33, HostKind::kReal, ASK_REAL(extentsMaxY), 0.0, std::nullopt},
    {33, 34, HostKind::kReal, ASK_REAL(plotOriginX), 0.0, 0.0},
    {34, 35, HostKind::kReal, ASK_REAL(plotOriginY), 0.0, 0.0},
    {35, 36, HostKind::kReal, ASK_REAL(paperExtentX), 0.0, 0.0},
    {36, 37, HostKind::kReal, ASK_REAL(paperExtentY), 0.0, 0.0},
    {37, 38, HostKind::kReal, ASK_REAL(unitsPerInch), 0.0, 0.0},
    {38, 45, HostKind::kValue, ASK_INT(plotSettingsHandle), int64_t{0}, std::nullopt},
    {39, 46, HostKind::kText, ASK_TEXT(deviceName), std::u16string(), std::u16string()},
    {40, 47, HostKind::kText, ASK_TEXT(mediaName), std::u16string(), std::u16string()},
    {41, 48, HostKind::kValue, ASK_INT(styleSheetHandle), int64_t{0}, std::nullopt},
    {42, 58, HostKind::kReal, ASK_REAL(sheetWindowX1), 0.0, std::nullopt},
    {43, 59, HostKind::kReal, ASK_REAL(sheetWindowY1), 0.0, std::nullopt},
    {44, 60, HostKind::kReal, ASK_REAL(sheetWindowX2), 0.0, std::nullopt},
    {45, 61, HostKind::kReal, ASK_REAL(sheetWindowY2), 0.0, std::nullopt},
    {46, 62, HostKind::kReal, ASK_REAL(dwfOriginX), 0.0, std::nullopt},
    {47, 63, HostKind::kReal, ASK_REAL(dwfOriginY), 0.0, std::nullopt},
    {48, 64, HostKind::kReal, ASK_REAL(dwfScaleX), 0.0, std::nullopt},
    {49, 65, HostKind::kReal, ASK_REAL(dwfScaleY), 0.0, std::nullopt},
    {50, 66, HostKind::kReal, ASK_REAL(dwfExtentX), 0.0, std::nullopt},
    {51, 67, HostKind::kReal, ASK_REAL(dwfExtentY), 0.0, std::nullopt},
    {52, 68, HostKind::kValue, ASK_INT(plotterHandle), int64_t{0}, std::nullopt},
    {53, 69, HostKind::kValue, ASK_INT(mediaHandle), int64_t{0}, std::nullopt},
};

// Programs a distinct answer for the position and gives what the DMM operation passes on.
Answer program(QxApPlotReactorInfoImp& host, const Row& row) {
  switch (row.kind) {
    case HostKind::kReal:
      // Position 13 answers 113.25, for example. The quarter is exact in binary, so comparing with
      // == is reliable, and no result equals a neutral 0.0 or 1.0.
      host.setSheetReal(row.position, 100.25 + row.position);
      return 100.25 + row.position;
    case HostKind::kInt:
      host.setSheetInt(row.position, 40 + row.position);
      // The sum starts from an int64_t so that the returned Answer holds the same alternative as
      // ASK_INT gives; position 21 yields 61.
      return int64_t{40} + row.position;
    case HostKind::kBool:
      // A bool cannot be distinct for each position. True at least differs from the neutral false,
      // and the call count shows that the right position was asked.
      host.setSheetBool(row.position, true);
      return true;
    case HostKind::kValue:
      host.setSheetValue(row.position, 5000 + row.position);
      return int64_t{5000} + row.position;
    case HostKind::kText:
      host.setSheetText(row.position, u"host text");
      return std::u16string(u"host text");
  }
  // Reached only for a kind outside the enumeration, as each listed case returns.
  return false;
}

TEST(DMMSheetReactorInfoTest, OperationsForwardWithoutHostWithHostAndWhilePublishing) {
  for (const Row& row : kRows) {
    SCOPED_TRACE("operation " + std::to_string(row.op) + ", host " + std::to_string(row.position));
    // The information and the host are new for each row, so no publishing flag, programmed answer
    // or call count carries over.
    QxDMMSheetReactorInfoImp info;
    EXPECT_EQ(row.ask(info), row.withoutHost) << "without host information";

    QxApPlotReactorInfoImp host;
    Answer expected = program(host, row);
    info.setHostSheetInfo(&host);
    EXPECT_EQ(row.ask(info), expected) << "with the host";
    EXPECT_EQ(host.sheetCallCount(row.position), 1) << "one call of the host position";

    info.setPublishingTo3DDwf(true);
    // The call made before publishing left the count at 1. Without this reset, neither the 0 nor
    // the 1 expected below would describe the publishing call alone.
    host.resetSheetCallCounts();
    // This asks whether the optional holds an answer, not what the answer is. A row holding false
    // or 0.0 still takes this branch; only std::nullopt goes to the other.
    if (row.whilePublishing) {
      EXPECT_EQ(row.ask(info), *row.whilePublishing) << "while publishing";
      EXPECT_EQ(host.sheetCallCount(row.position), 0) << "the host is not asked while publishing";
    } else {
      EXPECT_EQ(row.ask(info), expected) << "while publishing";
      EXPECT_EQ(host.sheetCallCount(row.position), 1) << "forwarded while publishing";
    }
  }
}

TEST(DMMSheetReactorInfoTest, DatabaseLayoutAndOutputKindForward) {
  QxDMMSheetReactorInfoImp info;
  EXPECT_EQ(info.database(), nullptr);
  EXPECT_TRUE(info.layoutId().isNull());
  EXPECT_FALSE(info.outputKindIsNotOne());

  QxDbDatabase database;
  QxApPlotReactorInfoImp host;
  host.setDatabase(&database);
  host.setLayoutId(QxDbObjectId(17, &database), false);
  info.setHostSheetInfo(&host);
  info.setHostSheetInfo(nullptr);  // ignored: the host stays
  EXPECT_EQ(info.database(), &database);
  EXPECT_EQ(info.layoutId(), QxDbObjectId(17, &database));
  // The database and the layout id were each asked once since the host was attached; the calls at
  // the top had no host to reach.
  EXPECT_EQ(host.sheetCallCount(1), 1);
  EXPECT_EQ(host.sheetCallCount(8), 1);

  struct OutputRow {
    int32_t hostAnswer;
    bool expected;
  };
  // Only 1 gives false. Zero, a larger number and a negative one all give true, so the test is for
  // inequality and not for a range.
  for (OutputRow row : {OutputRow{1, false}, OutputRow{0, true}, OutputRow{2, true}, OutputRow{-1, true}}) {
    host.setSheetInt(4, row.hostAnswer);
    EXPECT_EQ(info.outputKindIsNotOne(), row.expected) << "output kind " << row.hostAnswer;
  }
  info.setPublishingTo3DDwf(true);
  host.resetSheetCallCounts();
  // The host still holds -1 from the last row, which would give true if it were asked, so false
  // can only be the neutral answer.
  EXPECT_FALSE(info.outputKindIsNotOne()) << "false while publishing";
  EXPECT_EQ(host.sheetCallCount(4), 0) << "without asking the host";
  EXPECT_EQ(info.database(), &database) << "forwarded while publishing";
  EXPECT_EQ(info.layoutId(), QxDbObjectId(17, &database)) << "forwarded while publishing";
}

TEST(DMMSheetReactorInfoTest, EnumerationsOutsideTheirRangeBecomeZero) {
  struct Row {
    int position;
    int32_t (Info::*ask)() const;
    int32_t hostAnswer;
    int32_t expected;
  };
  // Each enumeration is tried at its highest accepted value and one above: 5 and 6 at position 10,
  // 3 and 4 at position 11, 2 and 3 at position 12. The value above becomes 0 and is not lowered
  // to the limit, and -3 shows that negative answers become 0 too.
  const Row rows[] = {
      {10, &Info::plotAreaKind, 5, 5},     {10, &Info::plotAreaKind, 6, 0},    {10, &Info::plotAreaKind, 1, 1},
      {10, &Info::plotAreaKind, 0, 0},     {10, &Info::plotAreaKind, -3, 0},   {11, &Info::centeringKind, 3, 3},
      {11, &Info::centeringKind, 4, 0},    {11, &Info::centeringKind, 1, 1},   {12, &Info::orientationKind, 2, 2},
      {12, &Info::orientationKind, 3, 0},  {12, &Info::orientationKind, 1, 1}, {12, &Info::orientationKind, 0, 0},
  };
  for (const Row& row : rows) {
    QxDMMSheetReactorInfoImp info;
    EXPECT_EQ((info.*row.ask)(), 0) << "without host information";
    QxApPlotReactorInfoImp host;
    host.setSheetInt(row.position, row.hostAnswer);
    info.setHostSheetInfo(&host);
    EXPECT_EQ((info.*row.ask)(), row.expected) << "host " << row.position << " answering " << row.hostAnswer;
    info.setPublishingTo3DDwf(true);
    // Clamping applies in the same way while publishing: a host answer of 6 at position 10 is
    // still 0, and 5 is still 5.
    EXPECT_EQ((info.*row.ask)(), row.expected) << "forwarded while publishing";
  }
}

TEST(DMMSheetReactorInfoTest, ANullHostTextIsTheEmptyText) {
  QxDMMSheetReactorInfoImp info;
  QxApPlotReactorInfoImp host;
  // The host's null must not reach the caller, who may build a string from the result without
  // checking it.
  host.setSheetText(46, nullptr);
  host.setSheetText(47, u"A4");
  info.setHostSheetInfo(&host);
  ASSERT_NE(info.deviceName(), nullptr);
  EXPECT_EQ(std::u16string(info.deviceName()), u"");
  EXPECT_EQ(std::u16string(info.mediaName()), u"A4");
}

TEST(DMMSheetReactorInfoTest, PageRecordsAreCopiedInTheOrderAdded) {
  QxDMMSheetReactorInfoImp info;
  DMMPropertyRecordArray first;
  first.append(DMMPropertyRecord(u"Author", u"me"));
  first.append(DMMPropertyRecord(u"Project", u"Tower", nullptr, nullptr, u"Custom"));
  DMMPropertyRecordArray second;
  second.append(DMMPropertyRecord(u"Stage", u"3"));
  info.addPageProperties(first);
  // The second call appends to the records of the first, giving 2 + 1 = 3. The moved array is not
  // read again, while first is still needed for the pointer comparison below.
  info.addPageProperties(std::move(second));
  DMMResourceRecordArray resources;
  resources.append(DMMResourceRecord(u"r", nullptr, u"t"));
  info.addPageResources(resources);

  const DMMPropertyRecordArray& properties = info.pageProperties();
  ASSERT_EQ(properties.length(), 3);
  const char16_t* expected[] = {u"Author", u"Project", u"Stage"};
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(std::u16string(properties[i].name), expected[i]);
  EXPECT_NE(properties[0].name, first[0].name) << "a copy, not the caller's record";
  EXPECT_EQ(std::u16string(properties[1].category), u"Custom");
  ASSERT_EQ(info.pageResources().length(), 1);
  // The null second text survives the copy into the page's list and does not turn into an empty
  // text.
  EXPECT_EQ(info.pageResources()[0].second, nullptr);

  info.clearPageRecords();
  EXPECT_EQ(info.pageProperties().length(), 0);
  EXPECT_EQ(info.pageResources().length(), 0);
}

TEST(DMMSheetReactorInfoTest, LoggerLayoutIdAndPublishingFlagAreKept) {
  QxDMMSheetReactorInfoImp info;
  EXPECT_EQ(info.plotLogger(), nullptr);
  EXPECT_EQ(info.uniqueLayoutId(), nullptr);
  EXPECT_FALSE(info.isPublishingTo3DDwf());
  // A made-up address is enough, because the logger pointer is only stored and compared. Anything
  // that dereferenced it here would crash.
  auto* logger = reinterpret_cast<QxPlPlotLogger*>(0x1000);
  info.setPlotLogger(logger);
  EXPECT_EQ(info.plotLogger(), logger);
  const char16_t id[] = u"layout-1";
  info.setUniqueLayoutId(id);
  ASSERT_NE(info.uniqueLayoutId(), nullptr);
  // The id must be copied, so the caller's buffer need not outlive the call.
  EXPECT_NE(info.uniqueLayoutId(), id) << "a copy";
  EXPECT_EQ(std::u16string(info.uniqueLayoutId()), u"layout-1");
  info.setUniqueLayoutId(u"layout-2");
  EXPECT_EQ(std::u16string(info.uniqueLayoutId()), u"layout-2");
  // Null clears the id and reads back as null, unlike the device name, where a null from the host
  // reads as an empty text.
  info.setUniqueLayoutId(nullptr);
  EXPECT_EQ(info.uniqueLayoutId(), nullptr);
  info.setPublishingTo3DDwf(true);
  EXPECT_TRUE(info.isPublishingTo3DDwf());
}

// Hands out one fixed node, which lets the test tell the publisher's node from those set on the
// information itself.
class NodePublisher : public Qx3dDwfPublisher {
 public:
  explicit NodePublisher(Qx3dDwfNavTreeNode* node) : _node(node) {}
  Qx3dDwfNavTreeNode* navigationTreeNode() override { return _node; }
  bool forwardedRequest(intptr_t, intptr_t, intptr_t) override { return false; }
  bool forwardedReadyRequest(intptr_t, intptr_t, intptr_t) override { return false; }

 private:
  Qx3dDwfNavTreeNode* _node;
};

TEST(DMMSheetReactorInfoTest, TheFirstNavigationTreeNodeStaysAndThePublisherIsTheFallback) {
  // These addresses stand for three different nodes. They are only compared and must never be
  // dereferenced.
  auto* first = reinterpret_cast<Qx3dDwfNavTreeNode*>(0x10);
  auto* second = reinterpret_cast<Qx3dDwfNavTreeNode*>(0x20);
  auto* publishers = reinterpret_cast<Qx3dDwfNavTreeNode*>(0x30);
  QxDMMSheetReactorInfoImp info;
  EXPECT_EQ(info.navigationTreeNode(), nullptr) << "no node and no publisher";
  NodePublisher publisher(publishers);
  setCurrent3dDwfPublisher(&publisher);
  EXPECT_EQ(info.navigationTreeNode(), publishers) << "the publisher's node";
  // Returning the publisher's node did not store it, so the information still has no node of its
  // own and accepts this one. The next call is refused with false and leaves the first in place.
  EXPECT_TRUE(info.setNavigationTreeNode(first));
  EXPECT_FALSE(info.setNavigationTreeNode(second));
  EXPECT_EQ(info.navigationTreeNode(), first);
  // Clearing the publisher shows that the node no longer depends on it. It also keeps the
  // process-wide pointer from outliving the local publisher and reaching later tests.
  setCurrent3dDwfPublisher(nullptr);
  EXPECT_EQ(info.navigationTreeNode(), first);
}

}  // namespace
