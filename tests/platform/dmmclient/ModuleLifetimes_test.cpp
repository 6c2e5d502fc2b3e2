// What the plot module keeps of what the host and the driver lend it, tried as client modules use
// it: the plot module and the facilities publisher loaded as the host loads them, the demo drawing
// plotted through the stand-in's DWF driver (which deletes each sheet's streams once the sheet is
// written, and a replaced stream at once), and a second client that calls the DMM helper and the
// information objects at the moments a test chooses. Every call made after its object has gone
// gets the neutral answer; the sanitizers see no freed memory read, and the sheets' streams are
// those of the same plot without the second client.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "extension/DMMHelper.h"
#include "extension/DMMReactorManager.h"
#include "platform/host/sim/DemoDrawing.h"
#include "tests/platform/dmmclient/ClientHarness.h"

namespace {

using client_test::nodesPerDrawable;
using client_test::PlotRun;
using client_test::plotWithModules;
using client_test::ProbingClient;

// The helper's every kind of choice for the current entity: back to the saved node, the entity's
// own node under its path, and a number without a record.
void useHelper(QxDMMEntityReactorInfo* info) {
  const DMMHelper* helper = GetDMMHelperObj();
  helper->setCurrentObjectNode(-1);
  if (info != nullptr) {
    QxDbEntity* entity = info->entity();
    int32_t number = -1;
    if (entity != nullptr && info->findNodeNumber(entity->objectId(), *info->blockRefPath(), number))
      helper->setCurrentObjectNode(number);
    helper->setCurrentObjectNode(info->nextFreeNodeNumber() + 5);
  }
  helper->setCurrentObjectNode(-1);
  helper->setCurrentObjectNode(1);
}

// One 3D publication by a client after the plot, through the exports in their calling order; the
// client uses the helper and the information during its own notifications.
void publishAfterThePlot(QxDbEntity* entity) {
  QxApPlotEntityReactorInfo* info = QxDMMReactorManagerInfoWrapper::CreatePlotReactorInfo();
  ASSERT_NE(info, nullptr);
  QxDMMReactorManagerInfoWrapper::setPublishingTo3DDwf(true);
  QxDMMReactorManagerInfoWrapper::setSheetReactorInfo(dynamic_cast<QxApPlotSheetReactorInfo*>(info));
  QxDMMReactorManagerWrapper::SendOnBeginSheetNotification();
  QxDMMReactorManagerInfoWrapper::SetEntity(info, entity);
  QxDMMReactorManagerInfoWrapper::setEntityReactorInfo(info);
  QxDMMReactorManagerInfoWrapper::setEntityBlockRefPath(QxDbObjectIdArray());
  QxDMMReactorManagerWrapper::SendOnBeginEntityNotification();
  QxDMMReactorManagerWrapper::SendOnEndEntityNotification();
  QxDMMReactorManagerWrapper::SendOnEndSheetNotification();
  QxGlobalClearCache();
  QxDMMReactorManagerInfoWrapper::DestroyPlotReactorInfo(info);
  QxDMMReactorManagerInfoWrapper::setPublishingTo3DDwf(false);
}

class ModuleLifetimes : public ::testing::Test {
 protected:
  // Plots the demo with both modules and, when given, the probing client registered; afterPlot
  // runs while the modules are still loaded.
  std::vector<HostSim::SheetOutput> plot(const HostSim::DriverSettings& settings, ProbingClient* client,
                                         const std::function<void(HostSim::DemoDrawing&)>& afterPlot = nullptr) {
    HostSim::reset();
    HostSim::DemoDrawing::applyHostSettings();
    HostSim::DemoDrawing demo;
    PlotRun run = plotWithModules(demo, settings, client, nullptr, [&] {
      if (afterPlot) afterPlot(demo);
    });
    for (const std::string& escaped : run.escaped) ADD_FAILURE() << "escaped: " << escaped;
    return run.sheets;
  }

  // The sheets carry what the same plot without the probing client carries, object by object.
  void expectSameStreams(const std::vector<HostSim::SheetOutput>& got, const std::vector<HostSim::SheetOutput>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(got[i].fileName);
      EXPECT_EQ(got[i].trace.lines, want[i].trace.lines);
      EXPECT_EQ(got[i].firstTrace.lines, want[i].firstTrace.lines);
      EXPECT_EQ(got[i].objectDefinition.empty(), want[i].objectDefinition.empty());
    }
  }
};

// The helper called at each sheet's begin, before the sheet's first entity: the stream of the
// sheet before (deleted by the driver when that sheet was written) is never written; without a
// stream of this sheet yet, the helper writes nothing.
TEST_F(ModuleLifetimes, TheHelperAtTheNextSheetsBeginWritesNothing) {
  const std::vector<HostSim::SheetOutput> baseline = plot(HostSim::DriverSettings(), nullptr);
  ProbingClient client;
  client.atBeginSheet = [](QxDMMSheetReactorInfo*) { useHelper(nullptr); };
  client.atEndSheet = [](QxDMMSheetReactorInfo*) { useHelper(nullptr); };
  expectSameStreams(plot(HostSim::DriverSettings(), &client), baseline);
  EXPECT_EQ(client.beginSheets, 2);
}

// A client that publishes after the plot uses the helper and its own plot information: the
// plot's last stream is gone, and nothing is written or touched.
TEST_F(ModuleLifetimes, TheHelperAfterThePlotWritesNothing) {
  const std::vector<HostSim::SheetOutput> baseline = plot(HostSim::DriverSettings(), nullptr);
  ProbingClient client;
  bool publishing = false;
  QxDbEntity* published = nullptr;
  client.atBeginEntity = [&](QxDMMEntityReactorInfo* info) {
    if (!publishing) return;
    // The publisher gave the room text its node; the stream of the plot is gone.
    EXPECT_EQ(info->entity(), published);
    useHelper(info);
  };
  client.atEndEntity = [&](QxDMMEntityReactorInfo* info) {
    if (publishing) useHelper(info);
  };
  const std::vector<HostSim::SheetOutput> sheets = plot(HostSim::DriverSettings(), &client, [&](HostSim::DemoDrawing& demo) {
    publishing = true;
    published = demo.paper().T2;
    publishAfterThePlot(published);
    useHelper(GetDMMHelperObj()->entityReactorInfo());
    publishing = false;
  });
  expectSameStreams(sheets, baseline);
  EXPECT_EQ(client.beginSheets, 3);
}

// The driver replaces the stream between the first and the second entity and deletes the first
// one at once: a client choosing nodes at every entity's begin writes only into the stream the
// driver writes at that moment. Its choices may give a number a new serial (and so a repeated
// opcode), but every drawable carries the node it carries without the client.
TEST_F(ModuleLifetimes, TheHelperBetweenEntitiesFollowsTheReplacedStream) {
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    HostSim::DriverSettings settings;
    settings.binary = binary;
    settings.replaceFileAfterFirstEntity = true;
    const std::vector<HostSim::SheetOutput> baseline = plot(settings, nullptr);
    ProbingClient client;
    client.atBeginEntity = useHelper;
    const std::vector<HostSim::SheetOutput> sheets = plot(settings, &client);
    ASSERT_EQ(sheets.size(), baseline.size());
    for (size_t i = 0; i < sheets.size(); ++i) {
      EXPECT_EQ(nodesPerDrawable(sheets[i].trace.lines), nodesPerDrawable(baseline[i].trace.lines));
      EXPECT_EQ(sheets[i].firstTrace.lines, baseline[i].firstTrace.lines);
    }
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_TRUE(sheets[0].firstTrace.nodes.empty());
    EXPECT_EQ(sheets[0].firstTrace.drawableCount, 1);
    EXPECT_GT(client.beginEntities, 0);
  }
}

// DestroyPlotReactorInfo after setEntityReactorInfo and setSheetReactorInfo (the order of a
// publishing client): neither information object goes on forwarding to the destroyed object.
TEST_F(ModuleLifetimes, DestroyedPlotInformationIsNotAskedAgain) {
  const auto probe = [](QxDbEntity* entity) {
    QxDMMReactorManager* manager = GetDMMReactorMgr();
    QxDMMEntityReactorInfo* entityInfo = manager->entityReactorInfo();
    QxDMMSheetReactorInfo* sheetInfo = manager->sheetReactorInfo();
    QxApPlotEntityReactorInfo* info = QxDMMReactorManagerInfoWrapper::CreatePlotReactorInfo();
    ASSERT_NE(info, nullptr);
    QxDMMReactorManagerInfoWrapper::SetEntity(info, entity);
    QxDMMReactorManagerInfoWrapper::setEntityReactorInfo(info);
    QxDMMReactorManagerInfoWrapper::setSheetReactorInfo(dynamic_cast<QxApPlotSheetReactorInfo*>(info));
    EXPECT_EQ(entityInfo->entity(), entity);
    QxDMMReactorManagerInfoWrapper::DestroyPlotReactorInfo(info);

    EXPECT_EQ(entityInfo->entity(), nullptr);
    EXPECT_EQ(entityInfo->uniqueEntityId(), nullptr);
    EXPECT_FALSE(entityInfo->forwardStatus(0));
    QxRxObject* found = entity;
    EXPECT_EQ(entityInfo->forwardIdQuery(found, 1, 0), nullptr);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(entityInfo->forwardHostRequest(7, 1, 0), 0);
    EXPECT_FALSE(entityInfo->setCurrentNodeNumber(1, QxDbObjectIdArray()));
    DMMNodeRecord node;
    EXPECT_FALSE(entityInfo->currentNode(node, QxDbObjectIdArray()));
    EXPECT_EQ(sheetInfo->database(), nullptr);
    EXPECT_EQ(sheetInfo->paperWidth(), 0.0);
    EXPECT_EQ(sheetInfo->scaleNumerator(), 1.0);
    useHelper(entityInfo);
  };
  ProbingClient client;
  const std::vector<HostSim::SheetOutput> sheets =
      plot(HostSim::DriverSettings(), &client, [&](HostSim::DemoDrawing& demo) { probe(demo.paper().T2); });
  EXPECT_EQ(sheets.size(), 2u);
  // Also with no plot before: the manager made by the first export forwards to nothing after.
  probe(nullptr);
}

}  // namespace
