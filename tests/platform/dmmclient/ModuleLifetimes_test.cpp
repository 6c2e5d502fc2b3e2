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
#include "platform/driver/DwfDriver.h"
#include "platform/host/sim/DemoDrawing.h"
#include "platform/host/sim/HostSim.h"

namespace {

// A client of the DMM API beside the publisher (registered after it, so it is called after the
// publisher gave the entity its node), acting through hooks.
class ProbingClient : public QxDMMReactor {
 public:
  void onBeginSheet(QxDMMSheetReactorInfo* info) override {
    ++beginSheets;
    if (atBeginSheet) atBeginSheet(info);
  }
  void onBeginEntity(QxDMMEntityReactorInfo* info) override {
    ++beginEntities;
    if (atBeginEntity) atBeginEntity(info);
  }
  void onEndEntity(QxDMMEntityReactorInfo* info) override {
    if (atEndEntity) atEndEntity(info);
  }
  void onEndSheet(QxDMMSheetReactorInfo* info) override {
    if (atEndSheet) atEndSheet(info);
  }

  std::function<void(QxDMMSheetReactorInfo*)> atBeginSheet;
  std::function<void(QxDMMSheetReactorInfo*)> atEndSheet;
  std::function<void(QxDMMEntityReactorInfo*)> atBeginEntity;
  std::function<void(QxDMMEntityReactorInfo*)> atEndEntity;
  int beginSheets = 0;
  int beginEntities = 0;
};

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

// For each drawable of a trace, the node number in effect and, once per number, the name the
// stream gives it: what a reader of the stream makes of the nodes, whatever the serials.
std::vector<std::string> nodesPerDrawable(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  std::string current = "0";
  for (const std::string& line : lines) {
    if (line.rfind("node ", 0) == 0) {
      const size_t quote = line.find('"');
      const std::string number = line.substr(5, line.find(' ', 5) - 5);
      if (quote != std::string::npos) out.push_back("name " + number + " " + line.substr(quote));
      current = number;
    } else if (line.rfind("fill ", 0) != 0) {
      out.push_back(current + ": " + line);
    }
  }
  return out;
}

class ModuleLifetimes : public ::testing::Test {
 protected:
  // Plots the demo with both modules and, when given, the probing client registered; afterPlot
  // runs while the modules are still loaded.
  std::vector<HostSim::SheetOutput> plot(HostSim::DriverSettings settings, ProbingClient* client,
                                const std::function<void(HostSim::DemoDrawing&)>& afterPlot = nullptr) {
    HostSim::reset();
    HostSim::DemoDrawing::applyHostSettings();
    HostSim::DemoDrawing demo;
    HostSim::PlotEngine engine(demo.database());
    demo.configure(engine);
    HostSim::DwfDriver driver(engine, settings);
    std::string reason;
    EXPECT_TRUE(engine.loadModule(EPLOTEXT_MODULE, &reason)) << reason;
    EXPECT_TRUE(engine.loadModule(FACILITIES_PUBLISHER_MODULE, &reason)) << reason;
    if (client != nullptr) {
      EXPECT_EQ(QxGlobAddDMMReactor(client), Drfx::eOk);
    }
    engine.plot(demo.sheets());
    if (afterPlot) afterPlot(demo);
    if (client != nullptr) QxGlobRemoveDMMReactor(client);
    engine.unloadModules();
    for (const std::string& escaped : engine.escapedExceptions()) ADD_FAILURE() << "escaped: " << escaped;
    for (const HostSim::SheetOutput& sheet : driver.sheets()) {
      for (const std::string& problem : sheet.problems) ADD_FAILURE() << sheet.fileName << ": " << problem;
      EXPECT_TRUE(sheet.trace.reachedEnd) << sheet.trace.failure;
    }
    EXPECT_EQ(HostSim::counters().openObjects, 0);
    EXPECT_EQ(HostSim::counters().outBuffers, 0);
    return driver.sheets();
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
