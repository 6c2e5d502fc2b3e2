// The DMM export API through the built module's own exported symbols, as a client module meets
// it: the module is loaded with dlopen and every export is found by its name in the module's
// dynamic symbol table. The tests run in the order written: the first one sees the module
// before anything made its DMM manager.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "dwf/package/Property.h"
#include "extension/DMMHelper.h"
#include "extension/DMMReactorManager.h"
#include "extension/DMMReactorManagerImp.h"
#include "platform/host/db/Entities.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "tests/support/TestSupport.h"

namespace {

// The module, loaded once for the whole program, and its exports by qualified name.
class Module {
 public:
  static Module& get() {
    static Module module;
    return module;
  }
  // The export of that qualified name (the demangled name up to its argument list).
  template <class Function>
  Function* function(const std::string& name) {
    auto found = _mangled.find(name);
    if (found == _mangled.end() || _handle == nullptr) return nullptr;
    return reinterpret_cast<Function*>(dlsym(_handle, found->second.c_str()));
  }
  bool loaded() const { return _handle != nullptr; }

 private:
  Module() {
    _handle = dlopen(EPLOTEXT_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    const std::string symbols =
        dwftest::runCommand(std::string("nm -D --defined-only --format=posix '") + EPLOTEXT_MODULE_PATH + "'");
    for (const std::string& line : dwftest::splitLines(symbols)) {
      const std::string mangled = line.substr(0, line.find(' '));
      int status = 0;
      std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                  std::free);
      const std::string readable = status == 0 && text ? std::string(text.get()) : mangled;
      _mangled[readable.substr(0, readable.find('('))] = mangled;
    }
  }
  void* _handle = nullptr;
  std::map<std::string, std::string> _mangled;
};

// The exports, typed.
struct Exports {
  QxDMMReactorManager* (*getManager)() = nullptr;
  Drfx::ErrorStatus (*addReactor)(QxDMMReactor*) = nullptr;
  Drfx::ErrorStatus (*removeReactor)(QxDMMReactor*) = nullptr;
  void (*clearCache)() = nullptr;
  void (*setPublisher)(Qx3dDwfPublisher*) = nullptr;
  const DMMHelper* (*getHelper)() = nullptr;
  void (*sendBeginSheet)() = nullptr;
  void (*sendBeginEntity)() = nullptr;
  void (*sendEndEntity)() = nullptr;
  void (*sendEndSheet)() = nullptr;
  void (*setUniqueLayoutId)(const DWFCore::DWFWChar*) = nullptr;
  void (*setSheetPlotLogger)(QxPlPlotLogger*) = nullptr;
  void (*setEntityPlotLogger)(QxPlPlotLogger*) = nullptr;
  Qx3dDwfNavTreeNode* (*navigationTreeNode)() = nullptr;
  void (*setSheetInfo)(QxApPlotSheetReactorInfo*) = nullptr;
  void (*setPublishing)(bool) = nullptr;
  void (*setEntityInfo)(QxApPlotEntityReactorInfo*) = nullptr;
  void (*setBlockRefPath)(const QxDbObjectIdArray&) = nullptr;
  void (*setGraphicIds)(QxArray<int32_t>) = nullptr;
  QxApPlotEntityReactorInfo* (*createInfo)() = nullptr;
  void (*destroyInfo)(QxApPlotEntityReactorInfo*) = nullptr;
  void (*setPlotStatus)(QxApPlotEntityReactorInfo*, QxApPlotReactorInfo::PlotStatus) = nullptr;
  void (*setEntity)(QxApPlotEntityReactorInfo*, QxDbEntity*) = nullptr;
  void (*setLayoutId)(QxApPlotEntityReactorInfo*, QxDbObjectId, bool) = nullptr;

  Exports() {
    Module& m = Module::get();
    const std::string wrapper = "QxDMMReactorManagerWrapper::";
    const std::string info = "QxDMMReactorManagerInfoWrapper::";
    find(m, getManager, "GetDMMReactorMgr");
    find(m, addReactor, "QxGlobAddDMMReactor");
    find(m, removeReactor, "QxGlobRemoveDMMReactor");
    find(m, clearCache, "QxGlobalClearCache");
    find(m, setPublisher, "Set3dDwfPublisher");
    find(m, getHelper, "GetDMMHelperObj");
    find(m, sendBeginSheet, wrapper + "SendOnBeginSheetNotification");
    find(m, sendBeginEntity, wrapper + "SendOnBeginEntityNotification");
    find(m, sendEndEntity, wrapper + "SendOnEndEntityNotification");
    find(m, sendEndSheet, wrapper + "SendOnEndSheetNotification");
    find(m, setUniqueLayoutId, wrapper + "setSheetUniqueLayoutId");
    find(m, setSheetPlotLogger, wrapper + "setSheetPlotLogger");
    find(m, setEntityPlotLogger, wrapper + "setEntityPlotLogger");
    find(m, navigationTreeNode, info + "get3dDwfNavigationTreeNode");
    find(m, setSheetInfo, info + "setSheetReactorInfo");
    find(m, setPublishing, info + "setPublishingTo3DDwf");
    find(m, setEntityInfo, info + "setEntityReactorInfo");
    find(m, setBlockRefPath, info + "setEntityBlockRefPath");
    find(m, setGraphicIds, info + "setGraphicIDs");
    find(m, createInfo, info + "CreatePlotReactorInfo");
    find(m, destroyInfo, info + "DestroyPlotReactorInfo");
    find(m, setPlotStatus, info + "SetPlotStatus");
    find(m, setEntity, info + "SetEntity");
    find(m, setLayoutId, info + "SetLayoutId");
  }

 private:
  template <class Function>
  static void find(Module& m, Function*& target, const std::string& name) {
    target = m.function<Function>(name);
    EXPECT_NE(target, nullptr) << "the module does not export " << name;
  }
};

// A client's reactor: logs each notification with the information object it was given, and
// can be told to fail.
class LoggingReactor : public QxDMMReactor {
 public:
  explicit LoggingReactor(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
  void onBeginSheet(QxDMMSheetReactorInfo* info) override { note("beginSheet", info); }
  void onBeginEntity(QxDMMEntityReactorInfo* info) override { note("beginEntity", info); }
  void onEndEntity(QxDMMEntityReactorInfo* info) override { note("endEntity", info); }
  void onEndSheet(QxDMMSheetReactorInfo* info) override { note("endSheet", info); }

  bool fails = false;
  const void* lastInfo = nullptr;
  int32_t iteratorsDuringCall = -1;

 private:
  void note(const char* what, const void* info) {
    _log.push_back(_name + " " + what);
    lastInfo = info;
    iteratorsDuringCall = HostSim::counters().reactorIterators;
    if (fails) throw std::runtime_error("a client's failure");
  }
  std::string _name;
  std::vector<std::string>& _log;
};

class FixedPublisher : public Qx3dDwfPublisher {
 public:
  explicit FixedPublisher(Qx3dDwfNavTreeNode* node) : _node(node) {}
  Qx3dDwfNavTreeNode* navigationTreeNode() override { return _node; }
  bool forwardedRequest(intptr_t, intptr_t, intptr_t) override { return true; }
  bool forwardedReadyRequest(intptr_t, intptr_t, intptr_t) override { return true; }

 private:
  Qx3dDwfNavTreeNode* _node;
};

// Stand-ins for host objects the module only passes on by address.
Qx3dDwfNavTreeNode* fakeNode(int which) { return reinterpret_cast<Qx3dDwfNavTreeNode*>(0x1000 + 0x10 * which); }
QxPlPlotLogger* fakeLogger(int which) { return reinterpret_cast<QxPlPlotLogger*>(0x2000 + 0x10 * which); }

class DMMExportsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Module::get().loaded()) << dlerror(); }
  Exports exports;
};

TEST_F(DMMExportsTest, TheManagerIsMadeOnceOnFirstUse) {
  const int32_t listsBefore = HostSim::counters().reactorLists;
  // The publisher and the host's own plot reactor information need no manager.
  HostSim::DrawingBuilder drawing;
  QxDbLine* line = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  FixedPublisher publisher(fakeNode(1));
  exports.setPublisher(&publisher);
  QxApPlotEntityReactorInfo* info = exports.createInfo();
  ASSERT_NE(info, nullptr);
  auto* host = dynamic_cast<QxApPlotReactorInfoImp*>(info);
  ASSERT_NE(host, nullptr) << "the host's own implementation";
  exports.setPlotStatus(info, QxApPlotReactorInfo::kPublishing);
  host->setEntity(line, true);
  exports.setEntity(info, line);
  exports.setLayoutId(info, line->objectId(), true);
  EXPECT_EQ(host->plotStatus(), QxApPlotReactorInfo::kPublishing);
  EXPECT_EQ(host->entity(), line);
  EXPECT_FALSE(host->entityFlag()) << "storing the entity clears its flag";
  EXPECT_EQ(host->layoutId(), line->objectId());
  EXPECT_TRUE(host->layoutIdFlag());
  // Null information objects are ignored.
  exports.setPlotStatus(nullptr, QxApPlotReactorInfo::kPlotting);
  exports.setEntity(nullptr, line);
  exports.setLayoutId(nullptr, line->objectId(), false);
  exports.destroyInfo(nullptr);
  exports.destroyInfo(info);
  exports.setPublisher(nullptr);
  EXPECT_EQ(HostSim::counters().reactorLists, listsBefore) << "no manager was made";

  // Eight client threads ask at once: one manager, one reactor list from the host.
  std::vector<QxDMMReactorManager*> managers(8, nullptr);
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (size_t i = 0; i < managers.size(); ++i) {
    threads.emplace_back([&, i] {
      while (!go.load()) std::this_thread::yield();
      managers[i] = exports.getManager();
    });
  }
  go = true;
  for (std::thread& thread : threads) thread.join();
  ASSERT_NE(managers[0], nullptr);
  for (QxDMMReactorManager* manager : managers) EXPECT_EQ(manager, managers[0]);
  EXPECT_EQ(exports.getManager(), managers[0]);
  EXPECT_EQ(HostSim::counters().reactorLists, listsBefore + 1);
}

TEST_F(DMMExportsTest, RegisteredReactorsHearTheFourNotificationsInOrder) {
  QxDMMReactorManager* manager = exports.getManager();
  std::vector<std::string> log;
  LoggingReactor first("first", log), second("second", log);
  EXPECT_EQ(exports.addReactor(&first), Drfx::eOk);
  EXPECT_EQ(exports.addReactor(&second), Drfx::eOk);
  EXPECT_EQ(exports.addReactor(&first), Drfx::eDuplicateKey);
  EXPECT_EQ(exports.addReactor(nullptr), Drfx::eInvalidInput);
  EXPECT_TRUE(manager->forwardToReactorList(&second));
  const int32_t iterators = HostSim::counters().reactorIterators;

  struct Row {
    void (*send)();
    const char* what;
    const void* info;
  };
  const Row rows[] = {
      {exports.sendBeginSheet, "beginSheet", manager->sheetReactorInfo()},
      {exports.sendBeginEntity, "beginEntity", manager->entityReactorInfo()},
      {exports.sendEndEntity, "endEntity", manager->entityReactorInfo()},
      {exports.sendEndSheet, "endSheet", manager->sheetReactorInfo()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    log.clear();
    row.send();
    EXPECT_EQ(log, (std::vector<std::string>{std::string("first ") + row.what, std::string("second ") + row.what}));
    EXPECT_EQ(first.lastInfo, row.info);
    EXPECT_EQ(second.lastInfo, row.info);
    EXPECT_EQ(first.iteratorsDuringCall, iterators + 1) << "one iterator per notification";
    EXPECT_EQ(HostSim::counters().reactorIterators, iterators) << "and it is deleted";

    // A reactor that fails ends the notification there, and the failure stays in the module.
    log.clear();
    first.fails = true;
    EXPECT_NO_THROW(row.send());
    first.fails = false;
    EXPECT_EQ(log, std::vector<std::string>{std::string("first ") + row.what});
    EXPECT_EQ(HostSim::counters().reactorIterators, iterators);
  }

  // The manager's own iterator walks the reactors in their order; the caller deletes it.
  std::unique_ptr<QxRxReactorIterator> iterator(manager->newReactorIterator());
  std::vector<QxRxObject*> walked;
  for (; !iterator->done(); iterator->step()) walked.push_back(iterator->reactor());
  EXPECT_EQ(walked, (std::vector<QxRxObject*>{&first, &second}));
  iterator.reset();

  EXPECT_EQ(exports.removeReactor(&first), Drfx::eOk);
  EXPECT_EQ(exports.removeReactor(&first), Drfx::eKeyNotFound);
  EXPECT_EQ(exports.removeReactor(&second), Drfx::eOk);
  EXPECT_FALSE(manager->forwardToReactorList(&second));
  log.clear();
  exports.sendBeginSheet();
  EXPECT_TRUE(log.empty());
}

TEST_F(DMMExportsTest, TheWrappersSetTheInformationObjectsInputs) {
  HostSim::reset();
  QxDMMReactorManager* manager = exports.getManager();
  QxDMMSheetReactorInfo* sheet = manager->sheetReactorInfo();
  QxDMMEntityReactorInfo* entity = manager->entityReactorInfo();

  exports.setUniqueLayoutId(u"layout-1");
  EXPECT_EQ(std::u16string(sheet->uniqueLayoutId()), u"layout-1");
  exports.setUniqueLayoutId(u"layout-2");
  EXPECT_EQ(std::u16string(sheet->uniqueLayoutId()), u"layout-2") << "a second id replaces the first";
  exports.setUniqueLayoutId(nullptr);
  EXPECT_EQ(sheet->uniqueLayoutId(), nullptr);

  exports.setSheetPlotLogger(fakeLogger(1));
  exports.setEntityPlotLogger(fakeLogger(2));
  EXPECT_EQ(sheet->plotLogger(), fakeLogger(1));
  EXPECT_EQ(entity->plotLogger(), fakeLogger(2));

  // The navigation tree node: the sheet's own, else the publisher's, else none.
  EXPECT_EQ(exports.navigationTreeNode(), nullptr);
  FixedPublisher publisher(fakeNode(2));
  exports.setPublisher(&publisher);
  EXPECT_EQ(exports.navigationTreeNode(), fakeNode(2));
  EXPECT_TRUE(entity->forwardToPublisher(1, 2, 3));
  EXPECT_TRUE(sheet->setNavigationTreeNode(fakeNode(3)));
  EXPECT_EQ(exports.navigationTreeNode(), fakeNode(3));
  exports.setPublisher(nullptr);
  EXPECT_FALSE(entity->forwardToPublisher(1, 2, 3));

  HostSim::DrawingBuilder drawing;
  QxDbLine* line = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  QxApPlotReactorInfoImp host;
  host.setLayoutId(line->objectId(), false);
  host.setEntity(line);
  exports.setSheetInfo(&host);
  exports.setSheetInfo(nullptr);
  EXPECT_EQ(sheet->layoutId(), line->objectId()) << "null is ignored";
  exports.setPublishing(true);
  EXPECT_TRUE(sheet->isPublishingTo3DDwf());
  exports.setPublishing(false);
  EXPECT_FALSE(sheet->isPublishingTo3DDwf());
  exports.setEntityInfo(&host);
  exports.setEntityInfo(nullptr);
  EXPECT_EQ(entity->entity(), line) << "null is ignored";

  QxDbObjectIdArray path;
  path.append(line->objectId());
  path.append(QxDbObjectId());
  exports.setBlockRefPath(path);
  ASSERT_EQ(entity->blockRefPath()->length(), 2);
  EXPECT_EQ((*entity->blockRefPath())[0], line->objectId());
  exports.setBlockRefPath(*entity->blockRefPath());
  EXPECT_EQ(entity->blockRefPath()->length(), 2) << "the info's own path changes nothing";

  QxArray<int32_t> ids;
  for (int32_t id : {7, -8, 9}) ids.append(id);
  exports.setGraphicIds(ids);
  ASSERT_EQ(entity->graphicIds()->length(), 3);
  EXPECT_EQ((*entity->graphicIds())[1], -8);
  exports.setGraphicIds(QxArray<int32_t>());
  EXPECT_TRUE(entity->graphicIds()->isEmpty());

  // A property made as page properties are; the caller owns it.
  std::unique_ptr<DWFToolkit::DWFProperty> property(
      manager->makeProperty(DMMPropertyRecord(u"Reviewed By", u"QA", nullptr, nullptr, u"Review")));
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(property->getName())), u"Reviewed By");
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(property->getCategory())), u"Review");

  manager->setBuildingObjectDefinitions(true);
  EXPECT_TRUE(manager->isBuildingObjectDefinitions());
  manager->setBuildingObjectDefinitions(false);

  // Clearing the cache forgets the sheet's nodes: numbering starts again at 1.
  EXPECT_TRUE(entity->setNodeNumber(line->objectId(), QxDbObjectIdArray(), 5));
  EXPECT_EQ(entity->nextFreeNodeNumber(), 6);
  exports.clearCache();
  EXPECT_EQ(entity->nextFreeNodeNumber(), 1);
  manager->clearCache();

  // The helper's entity information is the manager's; without a stream it sets no node.
  const DMMHelper* helper = exports.getHelper();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(exports.getHelper(), helper);
  EXPECT_EQ(helper->entityReactorInfo(), entity);
  helper->setCurrentObjectNode(3);
  helper->setCurrentObjectNode(-1);
  EXPECT_TRUE(host.touchedEntities().empty());
  // These were the module's own objects, not copies linked into this program.
  EXPECT_NE(manager, static_cast<QxDMMReactorManager*>(&QxDMMReactorManagerImp::instance()));
}

}  // namespace
