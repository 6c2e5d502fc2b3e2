// The demo's DMM client module, loaded as the host loads modules, against the plot module's DMM
// export API: its entry point registers one reactor and removes it again; driven through the
// exported notifications over the demo drawing's sheet A1 in plot order, it gives the entities
// the nodes, names and property sets the demo's table lists (an attribute its block's node under
// the path the module looks it up with); and a fault injected into one of its callbacks ends
// only that notification.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "extension/DMMReactorManager.h"
#include "platform/host/sim/DemoDrawing.h"
#include "platform/host/sim/HostSim.h"

namespace {

using HostSim::DemoDrawing;
using HostSim::PlotEngine;

typedef void (*InjectFault)(const char*, int32_t);
typedef int32_t (*CallCount)(const char*);

int32_t registeredReactors() {
  QxRxReactorIterator* iterator = GetDMMReactorMgr()->newReactorIterator();
  int32_t count = 0;
  for (; !iterator->done(); iterator->step()) ++count;
  delete iterator;
  return count;
}

QxDbObjectIdArray pathOf(std::initializer_list<QxDbObjectId> ids) {
  QxDbObjectIdArray path;
  for (QxDbObjectId id : ids) path.append(id);
  return path;
}

class FacilitiesPublisherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSim::reset();
    std::string reason;
    ASSERT_TRUE(_engine.loadModule(FACILITIES_PUBLISHER_MODULE, &reason)) << reason;
    _module = dlopen(FACILITIES_PUBLISHER_MODULE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(_module, nullptr);
    _inject = reinterpret_cast<InjectFault>(dlsym(_module, "facilitiesPublisherInjectFault"));
    _calls = reinterpret_cast<CallCount>(dlsym(_module, "facilitiesPublisherCalls"));
    ASSERT_NE(_inject, nullptr);
    ASSERT_NE(_calls, nullptr);
    QxGlobalClearCache();
    QxDMMReactorManagerInfoWrapper::setSheetReactorInfo(&_engine.info());
    QxDMMReactorManagerInfoWrapper::setEntityReactorInfo(&_engine.info());
  }
  void TearDown() override {
    if (_module != nullptr) dlclose(_module);
    _engine.unloadModules();
    EXPECT_EQ(registeredReactors(), 0);
    QxGlobalClearCache();
  }

  // What the plot module does around one entity: the host entity and its path, the notifications.
  void plotEntity(QxDbEntity* entity, const QxDbObjectIdArray& path) {
    _engine.info().setEntity(entity, true);
    QxDMMReactorManagerInfoWrapper::setEntityBlockRefPath(path);
    QxDMMReactorManagerWrapper::SendOnBeginEntityNotification();
    QxDMMReactorManagerWrapper::SendOnEndEntityNotification();
  }

  // The number the node cache holds for (entity, path), -1 for none, and its name.
  std::pair<int32_t, std::u16string> node(const QxDbObject* entity, const QxDbObjectIdArray& path) {
    QxDMMEntityReactorInfo* info = GetDMMReactorMgr()->entityReactorInfo();
    int32_t number = -1;
    if (!info->findNodeNumber(entity->objectId(), path, number)) return {-1, u""};
    const DMMNodeRecord* record = info->nodeRecord(number);
    return {number, record == nullptr || record->name == nullptr ? u"" : std::u16string(record->name)};
  }

  DemoDrawing _demo;
  PlotEngine _engine{_demo.database()};
  void* _module = nullptr;
  InjectFault _inject = nullptr;
  CallCount _calls = nullptr;
};

TEST_F(FacilitiesPublisherTest, ItsEntryPointRegistersOneReactorUntilItUnloads) {
  EXPECT_EQ(registeredReactors(), 1);
  EXPECT_EQ(_engine.callbacks(), std::vector<std::string>{"qxrxEntryPoint 1 libfacilities_publisher.so"});
}

TEST_F(FacilitiesPublisherTest, ItGivesTheDemoEntitiesTheirNodes) {
  const DemoDrawing::PaperEntities& p = _demo.paper();
  QxDMMReactorManagerWrapper::SendOnBeginSheetNotification();
  const QxDbObjectIdArray top;
  const QxDbObjectIdArray inDoor = pathOf({p.B1->objectId()});
  const QxDbObjectIdArray inWindow = pathOf({p.M1->objectId()});
  plotEntity(p.L1, top);
  plotEntity(p.B1, top);
  plotEntity(p.P1, inDoor);
  plotEntity(p.T1, inDoor);
  plotEntity(p.A1, top);
  plotEntity(p.T2, top);
  plotEntity(p.C1, top);
  plotEntity(p.H1, top);
  plotEntity(p.M1, top);
  plotEntity(p.WP, inWindow);
  plotEntity(p.WP, inWindow);
  plotEntity(p.B2, top);
  plotEntity(p.MT1, top);
  plotEntity(p.L2, top);
  QxDMMReactorManagerWrapper::SendOnEndSheetNotification();

  struct Row {
    const char* entity;
    const QxDbObject* object;
    QxDbObjectIdArray path;
    int32_t number;
    std::u16string name;
  };
  const std::vector<Row> rows = {
      {"L1", p.L1, top, -1, u""},
      {"B1", p.B1, top, 1, u"Door D1"},
      {"P1", p.P1, inDoor, 2, u"Door leaf"},
      {"T1", p.T1, inDoor, 3, u"Door tag"},
      // An attribute after an ordinary block reference is looked up under one null id.
      {"A1", p.A1, pathOf({QxDbObjectId()}), 1, u"Door D1"},
      {"A1 under its entity path", p.A1, top, -1, u""},
      {"T2", p.T2, top, 4, u"Room 101"},
      {"C1", p.C1, top, 5, u"Column C1"},
      {"H1", p.H1, top, -1, u""},
      {"M1", p.M1, top, 6, u"Window W1"},
      // Both instances of the pane share the one key, so the second keeps the first's node.
      {"WP", p.WP, inWindow, 7, u"Window pane"},
      {"B2", p.B2, top, 8, u"Desk 1"},
      {"MT1", p.MT1, top, 9, u"Notes"},
      {"L2", p.L2, top, -1, u""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entity);
    EXPECT_EQ(node(row.object, row.path), std::make_pair(row.number, row.name));
  }
  EXPECT_EQ(GetDMMReactorMgr()->entityReactorInfo()->nextFreeNodeNumber(), 10);
  EXPECT_EQ(_calls("onBeginSheet"), 1);
  EXPECT_EQ(_calls("onBeginEntity"), 14);
  EXPECT_EQ(_calls("onEndEntity"), 14);
  EXPECT_EQ(_calls("onEndSheet"), 1);
}

TEST_F(FacilitiesPublisherTest, AFaultInItsCallbackEndsOnlyThatNotification) {
  const DemoDrawing::PaperEntities& p = _demo.paper();
  _inject("onBeginEntity", 2);
  QxDMMReactorManagerWrapper::SendOnBeginSheetNotification();
  plotEntity(p.T2, QxDbObjectIdArray());
  plotEntity(p.C1, QxDbObjectIdArray());  // its begin-entity throws before the node is given
  plotEntity(p.MT1, QxDbObjectIdArray());
  EXPECT_EQ(node(p.T2, QxDbObjectIdArray()).first, 1);
  EXPECT_EQ(node(p.C1, QxDbObjectIdArray()).first, -1);
  EXPECT_EQ(node(p.MT1, QxDbObjectIdArray()).first, 2);
  EXPECT_EQ(_calls("onBeginEntity"), 3);
  EXPECT_EQ(_calls("onEndEntity"), 3);
}

}  // namespace
