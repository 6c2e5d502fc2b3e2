// The DMM reactor manager when the host offers no kernel services to make its reactor list: it
// keeps a list of its own and works the same. This program makes the manager only here, so the
// test sees its first use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extension/DMMReactorManagerImp.h"
#include "platform/host/sim/HostSim.h"

namespace {

class CountingReactor : public QxDMMReactor {
 public:
  void onBeginSheet(QxDMMSheetReactorInfo*) override { log.push_back("beginSheet"); }
  void onEndSheet(QxDMMSheetReactorInfo*) override { log.push_back("endSheet"); }
  std::vector<std::string> log;
};

TEST(DMMReactorManagerTest, WithoutTheHostsKernelServicesTheManagerKeepsAListOfItsOwn) {
  HostSim::reset();
  QxRxObject* services = qxrxSysRegistry()->at(u"ServiceDictionary");
  ASSERT_NE(services, nullptr);
  delete static_cast<QxRxDictionary*>(services)->remove(u"KernelServices");
  const int32_t lists = HostSim::counters().reactorLists;

  QxDMMReactorManagerImp& manager = QxDMMReactorManagerImp::instance();
  EXPECT_EQ(&QxDMMReactorManagerImp::instance(), &manager);
  EXPECT_EQ(HostSim::counters().reactorLists, lists + 1) << "one list, the manager's own";
  EXPECT_NE(manager.sheetInfo(), nullptr);
  EXPECT_NE(manager.entityInfo(), nullptr);
  EXPECT_EQ(manager.entityInfo()->nodeCache(), manager.nodeCache()) << "the entity info reaches the cache";
  EXPECT_FALSE(manager.isBuildingObjectDefinitions());

  // No reactor: the notification walks an empty list and leaves no iterator behind.
  manager.SendOnBeginSheetNotification();
  EXPECT_EQ(HostSim::counters().reactorIterators, 0);
  CountingReactor reactor;
  EXPECT_EQ(manager.addReactor(&reactor), Drfx::eOk);
  manager.SendOnBeginSheetNotification();
  manager.SendOnBeginEntityNotification();
  manager.SendOnEndEntityNotification();
  manager.SendOnEndSheetNotification();
  EXPECT_EQ(reactor.log, (std::vector<std::string>{"beginSheet", "endSheet"}));
  EXPECT_EQ(manager.removeReactor(&reactor), Drfx::eOk);
  EXPECT_EQ(HostSim::counters().reactorIterators, 0);
  HostSim::reset();
}

}  // namespace
