// The plot information objects of the host stand-in: the positions of the sheet information,
// the entity information and the host's own implementation of both.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/host/graphics/Options.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"

namespace {

// Resetting the host before each test keeps its state from one test out of the next; the totals
// checked below, such as the number of injected faults thrown, count from here.
class PlotInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { HostSim::reset(); }
};

TEST_F(PlotInfoTest, SheetPositionsAnswerWhatTheTestProgrammed) {
  QxApPlotReactorInfoImp imp;
  // Values are programmed through the implementation and read back through the interface, so the
  // checks cover the route a caller holding just the interface would take.
  QxApPlotSheetReactorInfo& sheet = imp;
  // Positions 13 and 14 start at 1.0, every other number at 0, texts at null.
  EXPECT_EQ(sheet.scaleNumerator(), 1.0);
  EXPECT_EQ(sheet.scaleDenominator(), 1.0);
  EXPECT_EQ(sheet.paperWidth(), 0.0);
  EXPECT_EQ(sheet.deviceName(), nullptr);
  EXPECT_NE(sheet.namedViewContext(), nullptr);
  // The default checks have already read positions 13 and 14, and the table below expects a count
  // of exactly 1 for each position, so the counts must go back to zero first.
  imp.resetSheetCallCounts();

  struct RealRow {
    int position;
    double (QxApPlotSheetReactorInfo::*get)() const;
  };
  const RealRow reals[] = {{13, &QxApPlotSheetReactorInfo::scaleNumerator},
                           {14, &QxApPlotSheetReactorInfo::scaleDenominator},
                           {26, &QxApPlotSheetReactorInfo::viewWindowX1},
                           {29, &QxApPlotSheetReactorInfo::viewWindowY2},
                           {30, &QxApPlotSheetReactorInfo::extentsMinX},
                           {33, &QxApPlotSheetReactorInfo::extentsMaxY},
                           {36, &QxApPlotSheetReactorInfo::paperExtentX},
                           {37, &QxApPlotSheetReactorInfo::paperExtentY},
                           {58, &QxApPlotSheetReactorInfo::sheetWindowX1},
                           {59, &QxApPlotSheetReactorInfo::sheetWindowY1},
                           {60, &QxApPlotSheetReactorInfo::sheetWindowX2},
                           {61, &QxApPlotSheetReactorInfo::sheetWindowY2},
                           {67, &QxApPlotSheetReactorInfo::dwfExtentY}};
  for (const RealRow& row : reals) {
    // Every position gets its own value, 113 for 13 and 114 for 14, so a getter wired to a
    // neighbouring position returns the wrong number instead of passing by chance.
    imp.setSheetReal(row.position, 100.0 + row.position);
    EXPECT_EQ((sheet.*row.get)(), 100.0 + row.position) << row.position;
    EXPECT_EQ(imp.sheetCallCount(row.position), 1) << row.position;
  }
  imp.setSheetInt(10, 6);
  EXPECT_EQ(sheet.plotAreaKind(), 6);
  imp.setSheetInt(52, 1);
  EXPECT_EQ(sheet.extentsKind(), 1);
  imp.setSheetBool(9, true);
  EXPECT_TRUE(sheet.isPlottingToFile());
  imp.setSheetValue(45, 0x1234);
  EXPECT_EQ(sheet.plotSettingsHandle(), 0x1234);
  imp.setSheetText(46, u"DWF6 ePlot.pc3");
  EXPECT_EQ(std::u16string(sheet.deviceName()), u"DWF6 ePlot.pc3");
  imp.setSheetText(46, nullptr);
  EXPECT_EQ(sheet.deviceName(), nullptr);

  // A position of another kind, or one out of range, is refused.
  EXPECT_THROW(imp.setSheetReal(10, 1.0), std::invalid_argument);
  EXPECT_THROW(imp.setSheetInt(13, 1), std::invalid_argument);
  EXPECT_THROW(imp.setSheetReal(84, 1.0), std::invalid_argument);
  EXPECT_THROW(imp.setSheetBool(1, true), std::invalid_argument);

  EXPECT_EQ(imp.sheetCallCount(4), 0);
  imp.resetSheetCallCounts();
  EXPECT_EQ(imp.sheetCallCount(13), 0);
}

TEST_F(PlotInfoTest, PointConversionMapsAndClampsToInt32) {
  QxApPlotReactorInfoImp imp;
  // Each coordinate is origin plus scale times value, rounded. For 1.26 that is 1000 + 12.6 =
  // 1012.6, giving 1013, and for 2.5 it is 2000 - 25 = 1975. The negative y scale turns -1e12 into
  // a large positive number, so it clamps to the maximum, and a NaN becomes 0.
  imp.setDwfMapping(1000, 2000, 10, -10);
  struct Row {
    QxGePoint3d point;
    int32_t x, y;
  };
  const Row rows[] = {{{0, 0, 0}, 1000, 2000},
                      {{1.26, 2.5, 0}, 1013, 1975},
                      {{1e12, -1e12, 0}, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
                      {{-1e12, std::nan(""), 0}, std::numeric_limits<int32_t>::min(), 0}};
  for (const Row& row : rows) {
    int32_t x = 0, y = 0;
    EXPECT_EQ(imp.toDwfPoint(row.point, x, y), Drfx::eOk);
    EXPECT_EQ(x, row.x);
    EXPECT_EQ(y, row.y);
  }
  EXPECT_EQ(imp.sheetCallCount(76), 4);
}

TEST_F(PlotInfoTest, ImplementationKeepsEntityTextStatusAndLayout) {
  HostSim::DrawingBuilder builder;
  QxDbText* text = builder.addText(u"Room", QxGePoint3d());
  // The caller owns the object and deletes it at the end through this entity interface, which
  // needs a virtual destructor there.
  QxApPlotEntityReactorInfo* info = createPlotReactorInfo();
  auto* imp = dynamic_cast<QxApPlotReactorInfoImp*>(info);
  ASSERT_NE(imp, nullptr);

  imp->setEntity(text, true);
  EXPECT_EQ(info->entity(), text);
  EXPECT_TRUE(imp->entityFlag());
  imp->setEntity(text);  // the module's store clears the flag
  EXPECT_FALSE(imp->entityFlag());

  imp->setCollectedText(u"Room 101");
  EXPECT_EQ(std::u16string(imp->collectedText()), u"Room 101");
  imp->clearCollectedText();
  EXPECT_EQ(std::u16string(imp->collectedText()), u"");

  imp->setPlotStatus(QxApPlotReactorInfo::kPublishing);
  EXPECT_EQ(imp->plotStatus(), QxApPlotReactorInfo::kPublishing);
  imp->setLayoutId(text->objectId(), true);
  EXPECT_EQ(static_cast<QxApPlotSheetReactorInfo*>(imp)->layoutId(), text->objectId());
  EXPECT_TRUE(imp->layoutIdFlag());

  info->touched(true);
  info->touched(false);
  EXPECT_EQ(imp->touchedEntities(), std::vector<QxDbEntity*>{text});
  // Unlisted, the calls are still counted.
  imp->setKeepsTouchedEntities(false);
  info->touched(true);
  EXPECT_EQ(imp->touchedEntities(), std::vector<QxDbEntity*>{text});
  // Two, because touched(true) has been called twice, once listed and once not; touched(false)
  // adds to neither the list nor this count.
  EXPECT_EQ(imp->touchedCount(), 2);
  // An injected fault fires at its call, counting touched(false) too, listed or not.
  for (const bool listed : {true, false}) {
    imp->setKeepsTouchedEntities(listed);
    imp->clearTouched();
    // Taken after the clearing, so the check below holds whether or not clearTouched() also resets
    // the count.
    const int64_t countBefore = imp->touchedCount();
    // The first call, touched(false), uses up one of the two. The second throws before it is
    // counted or listed, and the third goes through, so the count rises by exactly 1 and the list
    // holds one entity if listing is on.
    HostSim::injectFault("touched", 2);
    info->touched(false);
    EXPECT_THROW(info->touched(true), HostSim::InjectedFault);
    info->touched(true);
    EXPECT_EQ(imp->touchedCount(), countBefore + 1);
    EXPECT_EQ(imp->touchedEntities().size(), listed ? 1u : 0u);
  }
  EXPECT_EQ(HostSim::injectedFaultsThrown(), 2);
  EXPECT_EQ(info->hostRequest(3, 4, 5), 0);
  EXPECT_EQ(imp->lastHostRequest(), (std::array<intptr_t, 3>{3, 4, 5}));
  // Starts non-null so that the null seen afterwards proves that the call wrote to it.
  QxRxObject* out = text;
  EXPECT_EQ(info->lookupObject(out, 1, 2), nullptr);
  EXPECT_EQ(out, nullptr);
  delete info;
}

TEST_F(PlotInfoTest, DevicesAndEntityReactorsOfTheSheet) {
  QxApPlotReactorInfoImp imp;
  VX_Plot_Device page(u"page"), plot(u"plot"), links(u"links");
  imp.setDevices(&page, &plot);
  QxApPlotSheetReactorInfo& sheet = imp;
  QxApPlotEntityReactorInfo& entity = imp;
  EXPECT_EQ(sheet.pageDevice(), &page);
  EXPECT_EQ(sheet.plotDevice(), &plot);
  EXPECT_EQ(entity.pageDevice(), &page);
  // Until an entity plot device is set, the entity side answers with the page device and not with
  // the plot device passed beside it.
  EXPECT_EQ(entity.plotDeviceObject(), &page);
  imp.setEntityPlotDevice(&links);
  EXPECT_EQ(entity.plotDeviceObject(), &links);

  QxApPlotEntityReactor first, second;
  EXPECT_EQ(sheet.addEntityReactor(&first), Drfx::eOk);
  // A reactor can be listed once: a second add is refused without adding an entry, so a single
  // removal takes it off and the next one finds nothing.
  EXPECT_EQ(sheet.addEntityReactor(&first), Drfx::eDuplicateKey);
  EXPECT_EQ(sheet.addEntityReactor(&second), Drfx::eOk);
  EXPECT_EQ(sheet.removeEntityReactor(&first), Drfx::eOk);
  EXPECT_EQ(sheet.removeEntityReactor(&first), Drfx::eKeyNotFound);
  EXPECT_EQ(imp.entityReactors(), std::vector<QxApPlotEntityReactor*>{&second});

  EXPECT_FALSE(sheet.isSheetSkipped());
  imp.setSkipped(true);
  EXPECT_TRUE(sheet.isSheetSkipped());
  EXPECT_EQ(sheet.extensionObject(), nullptr);
}

TEST_F(PlotInfoTest, RegenerationPathAndPlotObjects) {
  HostSim::DrawingBuilder builder;
  QxDbBlockReference* outer = builder.addBlockReference(nullptr, QxGePoint3d());
  QxDbBlockReference* inner = builder.addBlockReference(nullptr, QxGePoint3d());
  QxArray<QxDbObjectId> path;
  path.append(outer->objectId());
  path.append(inner->objectId());
  HostSim::setRegenBlockRefStack(path);
  QxArray<QxDbObjectId> read;
  // The array starts with one null id, so a length of 2 afterwards shows that the query replaces
  // the contents; appending would give 3. The path runs from the outermost reference inward.
  read.append(QxDbObjectId());
  ASSERT_EQ(qxgiGetRegenBlockRefStack(read), Drfx::eOk);
  ASSERT_EQ(read.length(), 2);
  EXPECT_EQ(read[0], outer->objectId());
  EXPECT_EQ(read[1], inner->objectId());

  QxApPlot plot;
  QxApPlotLayoutReactor layoutReactor;
  EXPECT_EQ(plot.addLayoutReactor(&layoutReactor), Drfx::eOk);
  EXPECT_EQ(plot.addLayoutReactor(&layoutReactor), Drfx::eDuplicateKey);
  EXPECT_EQ(plot.removeLayoutReactor(&layoutReactor), Drfx::eOk);
  EXPECT_TRUE(plot.layoutReactors().empty());

  QxApPlotLayoutInfo layout;
  layout.setRotationCode(5);
  EXPECT_EQ(layout.rotationCode(), 5);
  EXPECT_TRUE(layout.layoutId().isNull());
}

TEST_F(PlotInfoTest, HostArrayKeepsTheHostLayoutAndCopiesDeeply) {
  EXPECT_EQ(sizeof(QxArray<QxDbObjectId>), 24u);
  QxArray<int32_t> ids;
  EXPECT_EQ(ids.growLength(), 8);
  // Eight elements fill the first block of storage and the ninth makes it grow by another eight,
  // to 16. Setting the length to 0 afterwards keeps that storage for reuse.
  for (int32_t i = 0; i < 9; ++i) ids.append(i);
  EXPECT_EQ(ids.physicalLength(), 16);
  ids.setLength(0);
  EXPECT_TRUE(ids.isEmpty());
  EXPECT_EQ(ids.physicalLength(), 16);

  // A std::u16string is not trivially copyable, so this array has to copy element by element;
  // copying raw bytes would leave two strings claiming the same text.
  QxArray<std::u16string, QxArrayObjectCopyReallocator<std::u16string>> texts;
  texts.append(u"a");
  texts.append(u"b");
  auto copy = texts;
  copy[0] = u"changed";
  EXPECT_EQ(texts[0], u"a");
  EXPECT_TRUE(copy.contains(u"b"));
  copy.removeAt(0);
  EXPECT_EQ(copy.length(), 1);
  EXPECT_EQ(copy[0], u"b");
  const auto& same = copy;
  // Both names refer to one array, so an assignment that dropped its storage before copying would
  // lose the remaining element.
  copy = same;  // self-assignment changes nothing
  EXPECT_EQ(copy[0], u"b");
}

}  // namespace
