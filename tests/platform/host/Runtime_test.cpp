// Runtime classes, the system registry, services, commands, reactor lists and plot reactor
// registration of the host stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/host/Commands.h"
#include "platform/host/db/Fields.h"
#include "platform/host/db/Tables.h"
#include "platform/host/plot/Reactors.h"
#include "platform/host/sim/HostSim.h"

namespace {

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { HostSim::reset(); }
};

TEST_F(RuntimeTest, ClassDerivationFollowsTheHostTree) {
  struct Row {
    QxRxClass* objectClass;
    QxRxClass* testedClass;
    bool derived;
  };
  // The false rows matter as much as the true ones: they pin classes that sound related but are
  // not, such as QxDbMText and QxDbText, or QxDbCircle and QxDbArc. A class counts as derived from
  // itself, the relation does not run from parent to child, and a null class gives false.
  const Row rows[] = {
      {QxDbAttribute::desc(), QxDbText::desc(), true},
      {QxDbAttribute::desc(), QxDbEntity::desc(), true},
      {QxDbAttribute::desc(), QxRxObject::desc(), true},
      {QxDbText::desc(), QxDbAttribute::desc(), false},
      {QxDbMText::desc(), QxDbText::desc(), false},
      {QxDbMInsertBlock::desc(), QxDbBlockReference::desc(), true},
      {QxDbViewRepBlockReference::desc(), QxDbBlockReference::desc(), true},
      {QxDbDynamicBlockReference::desc(), QxDbBlockReference::desc(), true},
      {QxDbBlockReference::desc(), QxDbMInsertBlock::desc(), false},
      {QxDbBlockEnd::desc(), QxDbBlockReference::desc(), false},
      {QxDbCircle::desc(), QxDbArc::desc(), false},
      {QxDb3dSolid::desc(), QxDbEntity::desc(), true},
      {QxDbLayout::desc(), QxDbPlotSettings::desc(), true},
      {QxDbLayerTableRecord::desc(), QxDbSymbolTableRecord::desc(), true},
      {QxDbViewTable::desc(), QxDbSymbolTable::desc(), true},
      {QxDbField::desc(), QxDbEntity::desc(), false},
      {QxEdCommandStack::desc(), QxRxObject::desc(), true},
      {QxApSmartPlotReactor::desc(), QxApPlotReactor::desc(), true},
      {QxDbText::desc(), QxDbText::desc(), true},
      {QxRxObject::desc(), QxRxObject::desc(), true},
      {QxRxObject::desc(), QxDbEntity::desc(), false},
      {QxDbEntity::desc(), QxDbAttribute::desc(), false},
      {QxDbText::desc(), nullptr, false},
  };
  for (const Row& row : rows) {
    // Subtracting the start of the array gives the row's index, which names the failing pair
    // because the class pointers would say little.
    EXPECT_EQ(row.objectClass->isDerivedFrom(row.testedClass), row.derived)
        << "row " << (&row - rows);
  }
  EXPECT_FALSE(QxDbText::desc()->isDerivedFrom(nullptr));
  QxDbMInsertBlock insert;
  // An object reports the record of its own class, not that of a parent, while derivesFrom also
  // accepts the parents.
  EXPECT_EQ(insert.rxClass(), QxDbMInsertBlock::desc());
  EXPECT_TRUE(insert.derivesFrom(QxDbBlockReference::desc()));
}

TEST_F(RuntimeTest, SystemRegistryHoldsTheEntriesModulesLookUp) {
  QxRxDictionary* registry = qxrxSysRegistry();
  ASSERT_NE(registry, nullptr);
  struct Row {
    const QxWChar* name;
    QxRxClass* expected;
  };
  const Row rows[] = {{u"DynamicLinker", QxRxDynamicLinker::desc()},
                      {u"DRFX_REGISTERED_COMMANDS", QxEdCommandStack::desc()},
                      {u"ServiceDictionary", QxRxDictionary::desc()},
                      {u"ClassDictionary", QxRxDictionary::desc()}};
  for (const Row& row : rows) {
    // The entry must be known to be non-null before its class is asked for, so this check ends the
    // test where the next one lets it go on.
    QxRxObject* entry = registry->at(row.name);
    ASSERT_NE(entry, nullptr);
    // Derivation is tested rather than equality, so an entry may be of a more derived class than
    // the one listed.
    EXPECT_TRUE(entry->rxClass()->isDerivedFrom(row.expected));
  }
  // static_cast checks nothing at run time; it relies on the class of this entry, which the loop
  // above has tested.
  auto* services = static_cast<QxRxDictionary*>(registry->at(u"ServiceDictionary"));
  ASSERT_NE(services->at(u"KernelServices"), nullptr);
  EXPECT_TRUE(services->at(u"KernelServices")->derivesFrom(QxRxImpKernel::desc()));
  auto* classes = static_cast<QxRxDictionary*>(registry->at(u"ClassDictionary"));
  // The dictionary hands out the class record itself, so the pointer equals the one desc()
  // returns.
  EXPECT_EQ(classes->at(u"QxDbViewRepBlockReference"), QxDbViewRepBlockReference::desc());
  EXPECT_EQ(classes->at(u"QxDbText"), QxDbText::desc());
}

TEST_F(RuntimeTest, ClassesRegisteredLaterJoinTheClassDictionary) {
  QxRxClass* record = qxrxRegisterClass(u"ProbeLateClass", QxDbEntity::desc());
  // Registering a name again returns the existing record instead of making a second one. Two
  // records for one class would break isDerivedFrom and every comparison by pointer.
  EXPECT_EQ(qxrxRegisterClass(u"ProbeLateClass", QxDbEntity::desc()), record);
  auto* classes = static_cast<QxRxDictionary*>(qxrxSysRegistry()->at(u"ClassDictionary"));
  EXPECT_EQ(classes->at(u"ProbeLateClass"), record);
  HostSim::reset();
  // The dictionary is fetched again after the reset, so the test does not depend on the old
  // dictionary object still being there.
  classes = static_cast<QxRxDictionary*>(qxrxSysRegistry()->at(u"ClassDictionary"));
  EXPECT_EQ(classes->at(u"ProbeLateClass"), record);
}

TEST_F(RuntimeTest, ProtocolExtensionsAreFoundThroughTheClassChain) {
  QxDbText text;
  // Nothing has been attached to QxDbText itself here. The answer comes from a parent class, which
  // is why a circle finds the same object further down.
  QxRxObject* extension = text.x(QxDbEntityHyperlinkPE::desc());
  ASSERT_NE(extension, nullptr);
  EXPECT_TRUE(extension->derivesFrom(QxDbEntityHyperlinkPE::desc()));
  EXPECT_NE(text.queryX(QxDbSubHyperlink::desc()), nullptr);

  // The nearest class wins; an extension of another class is handed out as it is, and the caller
  // tells it by its class.
  QxRxObject impostor;
  // This entry sits on QxDbText, nearer than the standard one, so it hides that one for texts but
  // not for circles.
  HostSim::attachExtension(QxDbText::desc(), QxDbEntityHyperlinkPE::desc(), &impostor);
  EXPECT_EQ(text.x(QxDbEntityHyperlinkPE::desc()), &impostor);
  EXPECT_FALSE(text.x(QxDbEntityHyperlinkPE::desc())->derivesFrom(QxDbEntityHyperlinkPE::desc()));
  QxDbCircle circle;
  EXPECT_EQ(circle.x(QxDbEntityHyperlinkPE::desc()), extension);

  // The reset also takes the pointer to the local impostor out of the tables before the object
  // goes out of scope.
  HostSim::reset();
  EXPECT_EQ(text.x(QxDbEntityHyperlinkPE::desc()), extension);
  QxDbLayout layout;
  // A layout is a database object but not an entity, so its class chain does not pass the place
  // where the standard extension is found.
  EXPECT_EQ(layout.x(QxDbEntityHyperlinkPE::desc()), nullptr);
}

// Whatever answers were asked before, an extension attached to or detached from the class or
// any of its parents is what the next question finds.
TEST_F(RuntimeTest, ExtensionsFoundFollowEveryAttachAndDetach) {
  QxDbLine line;
  QxDbLayout layout;
  QxRxObject onLine, onEntity, onObject;
  // The standard answers are kept for comparison: standard must come back after the reset, and
  // standardSub must stay the same through every step.
  QxRxObject* standard = line.x(QxDbEntityHyperlinkPE::desc());
  QxRxObject* standardSub = line.queryX(QxDbSubHyperlink::desc());
  ASSERT_NE(standard, nullptr);
  struct Step {
    QxRxClass* objectClass;
    QxRxObject* extension;  // null detaches
    QxRxObject* lineFinds;
    QxRxObject* layoutFinds;
  };
  // A line looks at QxDbLine, then QxDbEntity, then QxDbObject; a layout never passes QxDbEntity.
  // In the first step the line therefore keeps the standard extension, which is nearer than
  // onObject. Attaching onEntity replaces the standard one, so detaching it later uncovers
  // onObject, not the standard extension. After the last step neither object finds anything.
  const Step steps[] = {
      {QxDbObject::desc(), &onObject, standard, &onObject},
      {QxDbLine::desc(), &onLine, &onLine, &onObject},
      {QxDbEntity::desc(), &onEntity, &onLine, &onObject},
      {QxDbLine::desc(), nullptr, &onEntity, &onObject},
      {QxDbEntity::desc(), nullptr, &onObject, &onObject},
      {QxDbObject::desc(), nullptr, nullptr, nullptr},
  };
  for (const Step& step : steps) {
    // The answers before the change are asked first, so that a kept one would show; after it,
    // each is asked again around a question of another protocol.
    line.x(QxDbEntityHyperlinkPE::desc());
    layout.x(QxDbEntityHyperlinkPE::desc());
    HostSim::attachExtension(step.objectClass, QxDbEntityHyperlinkPE::desc(), step.extension);
    EXPECT_EQ(line.x(QxDbEntityHyperlinkPE::desc()), step.lineFinds);
    // Extensions are kept apart by protocol, so changing one protocol on a class must leave the
    // answer for another untouched.
    EXPECT_EQ(line.queryX(QxDbSubHyperlink::desc()), standardSub);
    EXPECT_EQ(line.x(QxDbEntityHyperlinkPE::desc()), step.lineFinds);
    EXPECT_EQ(layout.x(QxDbEntityHyperlinkPE::desc()), step.layoutFinds);
  }
  HostSim::reset();
  EXPECT_EQ(line.x(QxDbEntityHyperlinkPE::desc()), standard);
  EXPECT_EQ(layout.x(QxDbEntityHyperlinkPE::desc()), nullptr);
}

TEST_F(RuntimeTest, DictionaryRemoveHandsTheEntryToTheCaller) {
  QxRxDictionary dictionary;
  auto* first = new QxRxObject();
  // A null result means that the name was free. Otherwise put returns the object it displaced,
  // which the caller then has to delete, as done below.
  EXPECT_EQ(dictionary.put(u"a", first), nullptr);
  auto* second = new QxRxObject();
  QxRxObject* replaced = dictionary.put(u"a", second);
  EXPECT_EQ(replaced, first);
  delete replaced;
  EXPECT_EQ(dictionary.remove(u"missing"), nullptr);
  EXPECT_EQ(dictionary.remove(u"a"), second);
  delete second;
  EXPECT_EQ(dictionary.entryCount(), 0);
  dictionary.put(u"kept", new QxRxObject());  // deleted with the dictionary
}

TEST_F(RuntimeTest, ServicesAreRegisteredOnce) {
  QxRxService* service = qxrxRegisterService(u"QxEPlotExtService");
  ASSERT_NE(service, nullptr);
  // A taken name gives null, not the existing service, so a caller can tell that it did not create
  // the service.
  EXPECT_EQ(qxrxRegisterService(u"QxEPlotExtService"), nullptr);
  auto* services = static_cast<QxRxDictionary*>(qxrxSysRegistry()->at(u"ServiceDictionary"));
  QxRxObject* removed = services->remove(u"QxEPlotExtService");
  EXPECT_EQ(removed, service);
  // remove has handed the service over, so it is deleted here. The name is free again, and the
  // next registration succeeds.
  delete removed;
  EXPECT_NE(qxrxRegisterService(u"QxEPlotExtService"), nullptr);

  // Without its dictionary a service has nowhere to be registered, so the call returns null. Tests
  // that run later in the same process depend on reset to put the dictionary back.
  delete qxrxSysRegistry()->remove(u"ServiceDictionary");
  EXPECT_EQ(qxrxRegisterService(u"Other"), nullptr);
}

// Commands are given as plain functions without a context argument, so the count has to live in a
// global, which the test sets to zero itself because reset knows nothing of it.
int g_runs = 0;
void countRun() { ++g_runs; }

TEST_F(RuntimeTest, CommandsAreAddedReplacedRunAndRemovedByGroup) {
  g_runs = 0;
  QxEdCommandStack* stack = HostSim::commandStack();
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->addCommand(u"DRFX_EPLOTEXT", u"EPLOTEXT", u"eplotext", 0, countRun), Drfx::eOk);
  // The same group and name replace the earlier command: the count stays at 1 and the local name
  // changes from "eplotext" to "again".
  EXPECT_EQ(stack->addCommand(u"DRFX_EPLOTEXT", u"EPLOTEXT", u"again", 0, countRun), Drfx::eOk);
  EXPECT_EQ(stack->commandCount(), 1);
  EXPECT_EQ(std::u16string(stack->localName(u"DRFX_EPLOTEXT", u"EPLOTEXT")), u"again");
  EXPECT_TRUE(HostSim::invokeCommand(u"EPLOTEXT"));
  EXPECT_FALSE(HostSim::invokeCommand(u"OTHER"));
  EXPECT_EQ(g_runs, 1);
  // A command without a function is refused when it is added, so running a command never meets a
  // null function.
  EXPECT_EQ(stack->addCommand(u"G", u"NOACTION", u"", 0, nullptr), Drfx::eInvalidInput);
  EXPECT_EQ(stack->removeGroup(u"DRFX_EPLOTEXT"), Drfx::eOk);
  // A group disappears with its commands, so removing it a second time finds no such key.
  EXPECT_EQ(stack->removeGroup(u"DRFX_EPLOTEXT"), Drfx::eKeyNotFound);
  EXPECT_FALSE(HostSim::invokeCommand(u"EPLOTEXT"));
}

TEST_F(RuntimeTest, DynamicLinkerCallsAreRecordedInOrder) {
  auto* linker = static_cast<QxRxDynamicLinker*>(qxrxSysRegistry()->at(u"DynamicLinker"));
  // Only the address of this variable is used, as a handle that can be recognised in the recorded
  // calls.
  int handle = 0;
  linker->registerModuleHandle(&handle);
  linker->registerModuleDocumentAware(&handle);
  qxrxBuildClassHierarchy();
  auto calls = HostSim::dynamicLinkerCalls();
  // The size is checked before the entries are read. Building the class hierarchy is counted
  // separately and adds no entry, which leaves two calls: 1 for the handle and 2 for the
  // document-aware mark.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::make_pair(1, static_cast<void*>(&handle)));
  EXPECT_EQ(calls[1], std::make_pair(2, static_cast<void*>(&handle)));
  EXPECT_EQ(HostSim::buildClassHierarchyCalls(), 1);
}

class SelfRemovingReactor : public QxRxObject {
 public:
  QxRxReactorList* list = nullptr;
};

TEST_F(RuntimeTest, ReactorListsIterateASnapshotAndCountTheirIterators) {
  auto* kernel = static_cast<QxRxImpKernel*>(
      static_cast<QxRxDictionary*>(qxrxSysRegistry()->at(u"ServiceDictionary"))->at(u"KernelServices"));
  // Iterators are counted against this starting value, not against zero, so ones alive elsewhere
  // would not upset the test.
  int32_t iteratorsBefore = HostSim::counters().reactorIterators;
  QxRxReactorList* list = kernel->newReactorList();
  QxRxObject a, b, c;
  EXPECT_EQ(list->addReactor(&a), Drfx::eOk);
  EXPECT_EQ(list->addReactor(&b), Drfx::eOk);
  EXPECT_EQ(list->addReactor(&a), Drfx::eDuplicateKey);
  EXPECT_EQ(list->addReactor(nullptr), Drfx::eInvalidInput);
  EXPECT_EQ(list->addReactor(&c), Drfx::eOk);
  EXPECT_TRUE(list->hasReactor(&b));

  std::vector<QxRxObject*> seen;
  QxRxReactorIterator* iterator = list->newIterator();
  EXPECT_EQ(HostSim::counters().reactorIterators, iteratorsBefore + 1);
  for (; !iterator->done(); iterator->step()) {
    seen.push_back(iterator->reactor());
    // A reactor removing itself and another one while it is called does not disturb the walk.
    if (iterator->reactor() == &a) {
      list->removeReactor(&a);
      list->removeReactor(&c);
    }
  }
  delete iterator;
  // c is still visited although it was removed while a was being handled, because the iterator
  // walks a copy. Whoever removes a reactor during a walk must therefore keep it alive until the
  // walk ends.
  EXPECT_EQ(seen, (std::vector<QxRxObject*>{&a, &b, &c}));
  EXPECT_EQ(HostSim::counters().reactorIterators, iteratorsBefore);
  EXPECT_EQ(list->removeReactor(&a), Drfx::eKeyNotFound);
  EXPECT_FALSE(list->hasReactor(&c));
  // The caller owns the list but the list does not own its reactors: b is still in it here and
  // lives on the stack.
  delete list;
}

// Iterators made while the list stands still share its copy; a change gives the next iterator a
// new one and leaves the walks in progress on theirs, whichever iterator was made first or
// deleted first.
TEST_F(RuntimeTest, ReactorIteratorsWalkTheListAsItWasWhenEachWasMade) {
  auto* kernel = static_cast<QxRxImpKernel*>(
      static_cast<QxRxDictionary*>(qxrxSysRegistry()->at(u"ServiceDictionary"))->at(u"KernelServices"));
  std::unique_ptr<QxRxReactorList> list(kernel->newReactorList());
  QxRxObject a, b, c;
  // The lambda uses up the iterator it is given: it walks from the current position, checks that
  // reactor() is null past the end, and deletes it.
  const auto walk = [](QxRxReactorIterator* iterator) {
    std::vector<QxRxObject*> seen;
    for (; !iterator->done(); iterator->step()) seen.push_back(iterator->reactor());
    EXPECT_EQ(iterator->reactor(), nullptr);
    delete iterator;
    return seen;
  };
  list->addReactor(&a);
  list->addReactor(&b);
  QxRxReactorIterator* first = list->newIterator();
  QxRxReactorIterator* second = list->newIterator();
  // Position belongs to each iterator even where the copy is shared: first goes on at b, while
  // second still starts at a.
  first->step();
  list->addReactor(&c);
  QxRxReactorIterator* third = list->newIterator();
  list->removeReactor(&a);
  QxRxReactorIterator* fourth = list->newIterator();
  EXPECT_EQ(walk(second), (std::vector<QxRxObject*>{&a, &b}));
  EXPECT_EQ(walk(first), (std::vector<QxRxObject*>{&b}));
  EXPECT_EQ(walk(fourth), (std::vector<QxRxObject*>{&b, &c}));
  EXPECT_EQ(walk(third), (std::vector<QxRxObject*>{&a, &b, &c}));
  // Many iterators made and deleted in turn (their blocks used again) each walk the list whole.
  for (int i = 0; i < 200; ++i) {
    // In round 100 c is removed after kept was made, so kept still walks b and c. From round 101
    // on only b is listed.
    const std::vector<QxRxObject*> listed = i <= 100 ? std::vector<QxRxObject*>{&b, &c} : std::vector<QxRxObject*>{&b};
    QxRxReactorIterator* kept = list->newIterator();
    EXPECT_EQ(walk(list->newIterator()), listed);
    if (i == 100) list->removeReactor(&c);
    EXPECT_EQ(walk(kept), listed);
  }
  // An iterator of a list already gone still walks its copy.
  QxRxReactorIterator* orphan = list->newIterator();
  list.reset();
  EXPECT_EQ(walk(orphan), std::vector<QxRxObject*>{&b});
  // An iterator can also be built without a list, from a vector or from an empty snapshot, which
  // is done at once.
  EXPECT_EQ(walk(new QxRxReactorIterator(std::vector<QxRxObject*>{&c, &a})), (std::vector<QxRxObject*>{&c, &a}));
  EXPECT_TRUE(walk(new QxRxReactorIterator(QxRxReactorIterator::Snapshot())).empty());
}

// Adds nothing to its base, so what is tested is the registration done by the base's constructor
// and destructor.
class CountingPlotReactor : public QxApSmartPlotReactor {};

TEST_F(RuntimeTest, SmartPlotReactorsRegisterForTheirLifetime) {
  EXPECT_TRUE(qxDocManagerPtr()->plotReactors().empty());
  {
    CountingPlotReactor reactor;
    ASSERT_EQ(qxDocManagerPtr()->plotReactors().size(), 1u);
    EXPECT_EQ(qxDocManagerPtr()->plotReactors()[0], &reactor);
    // The constructor has already registered the reactor, so adding it by hand is a duplicate.
    EXPECT_EQ(qxAddPlotReactor(qxDocManagerPtr(), &reactor), Drfx::eDuplicateKey);
  }
  EXPECT_TRUE(qxDocManagerPtr()->plotReactors().empty());
  QxApPlotReactor plain;
  // A plain QxApPlotReactor does not register itself, so there is nothing to remove.
  EXPECT_EQ(qxRemovePlotReactor(qxDocManagerPtr(), &plain), Drfx::eKeyNotFound);
  EXPECT_EQ(qxAddPlotReactor(nullptr, &plain), Drfx::eInvalidInput);
}

}  // namespace
