// The node cache and the DMM entity information over a drawing of the host stand-in: next free
// node numbers, nodes per (entity, block-reference path), node names, property sets added and
// attached, the block-reference rule of node lookup, reset and clear, the unique entity id and
// the operations forwarded to the host and to the 3D DWF publisher.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extension/DMMEntityReactorInfoImp.h"
#include "extension/EntityNodeLookup.h"
#include "extension/ObjectNodeCache.h"
#include "platform/host/db/Entities.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"

namespace {

using DWFCore::DWFString;

// Ids keep the order given, and that order is part of a node's key: pathOf({R1, R2}) and
// pathOf({R2, R1}) name different nodes.
QxDbObjectIdArray pathOf(std::initializer_list<QxDbObjectId> ids) {
  QxDbObjectIdArray path;
  for (QxDbObjectId id : ids) path.append(id);
  return path;
}

// The empty path stands for an entity outside every block reference.
const QxDbObjectIdArray kTopLevel;

// A number the cache holds no names for gives an empty vector instead of a failure, so callers can
// compare the result directly with an expected list.
std::vector<std::u16string> namesOf(const CObjectNodeCache& cache, int32_t number) {
  std::vector<std::u16string> names;
  auto found = cache.propertySetNames().find(number);
  if (found == cache.propertySetNames().end()) return names;
  for (const DWFString& name : found->second) {
    const char16_t* units = name;  // the empty string gives no units at all
    // A std::u16string must not be built from a null pointer, so null units become the empty text
    // first.
    names.emplace_back(units != nullptr ? units : u"");
  }
  return names;
}

// A sheet in progress: a drawing, the host's entity information, the cache and the entity
// information wired as the DMM manager wires them.
class NodeCacheTest : public ::testing::Test {
 protected:
  // The host simulation is reached through free functions, not through a member of this fixture,
  // so its state is set before the drawing is built on it.
  void SetUp() override {
    HostSim::reset();
    HostSim::setRegenBlockRefStack(QxDbObjectIdArray());
    drawing = std::make_unique<HostSim::DrawingBuilder>(u"C:\\plans\\tower.dwg");
    // The first GUID is the one expected at the start of unique entity ids. The second differs in
    // its last digit, so taking the wrong one would show.
    drawing->setGuids(u"{0A1B2C3D-0000-4000-8000-000000000001}", u"{0A1B2C3D-0000-4000-8000-000000000002}");
    // What is added between beginBlock and endBlock is the block's content, which the tests
    // address through a path of block references. What follows is used with the empty path.
    block = drawing->beginBlock(u"Door");
    blockText = drawing->addText(u"D1", QxGePoint3d(0, 0, 0));
    blockLine = drawing->addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
    drawing->endBlock();
    line = drawing->addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(5, 5, 0));
    text = drawing->addText(u"Room 1", QxGePoint3d(1, 1, 0));
    reference = drawing->addBlockReference(block, QxGePoint3d(2, 2, 0));
    secondReference = drawing->addBlockReference(block, QxGePoint3d(4, 4, 0));
    minsert = drawing->addMInsert(block, QxGePoint3d(8, 8, 0), 2, 3, 1.0, 1.0);
    // One attribute belongs to the multiple insert and one to an ordinary block reference, because
    // node lookup treats the two owners differently.
    minsertAttribute = drawing->addAttribute(minsert, u"TAG", u"A-1");
    referenceAttribute = drawing->addAttribute(reference, u"TAG", u"B-1");
    // reset() and not clear(): after a clear there is no namespace registry, while a reset leaves
    // both a page resource and a registry.
    cache.reset();
    info.setNodeCache(&cache);
    info.setHostEntityInfo(&host);
  }
  // gtest runs this after each test body and before the fixture's members are destroyed, so the
  // drawing can still be asked for its open objects. A test that opens an object or takes a host
  // text must give it back before it ends.
  void TearDown() override {
    EXPECT_EQ(drawing->database()->openObjectCount(), 0) << "an object was left open";
    HostSim::Counters counters = HostSim::counters();
    EXPECT_EQ(counters.outBuffers, 0) << "a host text was not freed";
    EXPECT_EQ(counters.badDelBuffers, 0);
    EXPECT_EQ(counters.badCloses, 0);
  }

  std::unique_ptr<HostSim::DrawingBuilder> drawing;
  // These point to what the drawing builder made in SetUp. The tests borrow them and do not delete
  // them.
  QxDbBlockTableRecord* block = nullptr;
  QxDbText* blockText = nullptr;
  QxDbLine* blockLine = nullptr;
  QxDbLine* line = nullptr;
  QxDbText* text = nullptr;
  QxDbBlockReference* reference = nullptr;
  QxDbBlockReference* secondReference = nullptr;
  QxDbMInsertBlock* minsert = nullptr;
  QxDbAttribute* minsertAttribute = nullptr;
  QxDbAttribute* referenceAttribute = nullptr;
  QxApPlotReactorInfoImp host;
  CObjectNodeCache cache;
  // Declared after the host information and the cache it is given pointers to, so it is destroyed
  // before them.
  QxDMMEntityReactorInfoImp info;
};

// The free number is one above the largest number given since the last clear or reset, not the
// lowest gap: with 7 in use, giving 5 still leaves 8 as the next.
TEST_F(NodeCacheTest, NextFreeNodeNumbersStartAgainAfterEachClear) {
  struct Step {
    const char* what;
    std::function<void()> act;
    int32_t expected;
  };
  // The rows run in order on one cache, so each expected number depends on the rows above it.
  // Moving or removing a row changes the later results.
  const Step steps[] = {
      {"after a reset", [] {}, 1},
      {"after nodes 1 and 2",
       [&] {
         // The number is asked for again for each entity: the line takes 1, which makes the second
         // call return 2 for the text, and 3 is free afterwards.
         info.setNodeNumber(line->objectId(), kTopLevel, info.nextFreeNodeNumber());
         info.setNodeNumber(text->objectId(), kTopLevel, info.nextFreeNodeNumber());
       },
       3},
      {"after node 7 was given directly", [&] { info.setNodeNumber(reference->objectId(), kTopLevel, 7); }, 8},
      {"a smaller number does not lower it", [&] { info.setNodeNumber(minsert->objectId(), kTopLevel, 5); }, 8},
      {"after a clear", [&] { cache.clear(); }, 1},
      {"after a reset", [&] { cache.reset(); }, 1},
      {"the largest number leaves none free",
       [&] { info.setNodeNumber(line->objectId(), kTopLevel, 2147483647); }, 0},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(info.nextFreeNodeNumber(), step.expected) << step.what;
  }
  // Without a cache the answer is 0, the same as when the numbers have run out. Since
  // setNodeNumber refuses 0, it can't be mistaken for a usable number.
  QxDMMEntityReactorInfoImp withoutCache;
  EXPECT_EQ(withoutCache.nextFreeNodeNumber(), 0);
}

// A node is found by the pair of entity id and path. A number is accepted when it is above 0 and
// the pair has none yet; whether another pair already uses that number doesn't matter.
TEST_F(NodeCacheTest, NodesAreGivenPerEntityAndPath) {
  const QxDbObjectId L = line->objectId();
  const QxDbObjectId T = blockText->objectId();
  const QxDbObjectId R1 = reference->objectId();
  const QxDbObjectId R2 = secondReference->objectId();
  struct Row {
    const char* what;
    QxDbObjectId id;
    QxDbObjectIdArray path;
    int32_t number;
    bool given;
    int32_t lookedUp;  // findNode of (id, path) afterwards
  };
  // The rows share one cache and build on each other. L takes 4, so its later request for 6 is
  // refused and its lookup still gives 4; T under {R2} can then take 6, because the refused
  // request left nothing behind.
  const Row rows[] = {
      {"number 0 is refused", L, kTopLevel, 0, false, -1},
      {"a negative number is refused", L, kTopLevel, -5, false, -1},
      {"a first node", L, kTopLevel, 4, true, 4},
      {"the first node given to a key stays", L, kTopLevel, 6, false, 4},
      {"the same number for another key only adds the key", T, pathOf({R1}), 4, true, 4},
      {"the same entity under another path has its own node", T, pathOf({R2}), 6, true, 6},
      {"paths compare element by element", T, pathOf({R2, R1}), 8, true, 8},
      {"and by length", T, pathOf({R2, R1, R1}), 9, true, 9},
      {"the same path again is the same key", T, pathOf({R2, R1}), 10, false, 8},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(info.setNodeNumber(row.id, row.path, row.number), row.given) << row.what;
    EXPECT_EQ(cache.findNode(row.id, row.path), row.lookedUp) << row.what;
    // -7 is neither a node number nor the -1 that findNode gives for a missing key. Finding it
    // unchanged afterwards shows that a failed lookup leaves the caller's variable alone.
    int32_t found = -7;
    EXPECT_EQ(info.findNodeNumber(row.id, row.path, found), row.lookedUp != -1) << row.what;
    EXPECT_EQ(found, row.lookedUp != -1 ? row.lookedUp : -7) << row.what;
  }
  EXPECT_EQ(cache.findNode(T, pathOf({R1, R2})), -1) << "the reversed path is another key";
  const DMMNodeRecord* record = info.nodeRecord(4);
  ASSERT_NE(record, nullptr) << "one record for both keys of node 4";
  EXPECT_EQ(record->number, 4);
  EXPECT_EQ(std::u16string(record->name), u"") << "a new node's name is empty";
  EXPECT_EQ(info.nodeRecord(0), nullptr);
  EXPECT_EQ(info.nodeRecord(-1), nullptr);
  // The rows gave out 4, 6, 8 and 9, so 5 lies inside the used range and still has no record.
  EXPECT_EQ(info.nodeRecord(5), nullptr);

  // This second object shares the fixture's cache. A key written before the host check failed
  // would therefore be seen by the findNode call at the end of the test.
  QxDMMEntityReactorInfoImp withoutHost;
  withoutHost.setNodeCache(&cache);
  EXPECT_FALSE(withoutHost.setNodeNumber(text->objectId(), kTopLevel, 3)) << "no host information";
  QxDMMEntityReactorInfoImp withoutCache;
  withoutCache.setHostEntityInfo(&host);
  EXPECT_FALSE(withoutCache.setNodeNumber(text->objectId(), kTopLevel, 3)) << "no node cache";
  EXPECT_EQ(cache.findNode(text->objectId(), kTopLevel), -1);
}

// The calls for the current node take the id from the entity set on the host and the path from the
// caller, then follow the same rules as setNodeNumber: 0 is refused and the first number of a key
// stays.
TEST_F(NodeCacheTest, TheCurrentEntitysNodeAndItsName) {
  host.setEntity(text);
  DMMNodeRecord out(99, u"old");
  EXPECT_FALSE(info.currentNode(out, kTopLevel)) << "no node yet";
  EXPECT_FALSE(info.setCurrentNodeNumber(0, kTopLevel));
  EXPECT_TRUE(info.setCurrentNodeNumber(3, kTopLevel));
  EXPECT_FALSE(info.setCurrentNodeNumber(4, kTopLevel)) << "the first node stays";
  EXPECT_TRUE(info.setNodeName(3, u"Room 1"));
  ASSERT_TRUE(info.currentNode(out, kTopLevel));
  EXPECT_EQ(out.number, 3);
  EXPECT_EQ(std::u16string(out.name), u"Room 1");
  // This compares the two addresses, not the texts, which are both "Room 1".
  EXPECT_NE(out.name, info.nodeRecord(3)->name) << "a copy into the caller's record";
  // Here source and destination are the same record. A copy that dropped the old name before
  // reading the new one would lose the text.
  DMMNodeRecord* own = cache.nodeRecord(3);
  EXPECT_TRUE(info.currentNode(*own, kTopLevel)) << "the record itself is left alone";
  EXPECT_EQ(std::u16string(own->name), u"Room 1");

  struct NameRow {
    const char* what;
    int32_t number;
    const char16_t* name;
    bool named;
  };
  const NameRow names[] = {
      {"a node with a record", 3, u"Room 1b", true},
      {"a null name", 3, nullptr, true},
      {"number 0", 0, u"x", false},
      {"a number without a record", 8, u"x", false},
  };
  for (const NameRow& row : names) EXPECT_EQ(info.setNodeName(row.number, row.name), row.named) << row.what;
  // A null name is stored as null, which differs from the empty text a new node starts with. Code
  // that reads a record's name has to expect both.
  EXPECT_EQ(cache.nodeRecord(3)->name, nullptr);

  // A key whose number has no record is found but is no current node.
  host.setEntity(line);
  // addNodeKey enters the key alone, so the line leads to number 12 while no record 12 exists.
  // currentNode needs both to succeed.
  ASSERT_TRUE(cache.addNodeKey(12, line->objectId(), kTopLevel));
  EXPECT_FALSE(info.currentNode(out, kTopLevel));
  EXPECT_FALSE(cache.addNodeKey(0, text->objectId(), pathOf({reference->objectId()})));

  // Without an entity there is no id to form a key from, so both setting and reading the current
  // node fail, even for a valid number such as 5.
  host.setEntity(nullptr);
  EXPECT_FALSE(info.setCurrentNodeNumber(5, kTopLevel)) << "no current entity";
  EXPECT_FALSE(info.currentNode(out, kTopLevel));
}

TEST_F(NodeCacheTest, PropertySetNamesAreAttachedInOrderWithoutNewRepeats) {
  // Only the name of each entry is set; the other fields keep their defaults.
  auto list = [](std::initializer_list<const char16_t*> names) {
    DMMNameListRecord record;
    for (const char16_t* name : names) {
      DMMNameListEntry entry;
      entry.name = name;
      record.append(entry);
    }
    return record;
  };
  struct Row {
    const char* what;
    DMMNameListRecord names;
    int32_t number;
    bool attached;
    std::vector<std::u16string> expected;  // the node's names afterwards
  };
  // The rows run in order on one cache. Node 1 first takes A, A unchecked; then the list A, B
  // meets existing names, so A is skipped and B appended, giving A, A, B. Node 40 was never given
  // a number, yet it takes names, so names do not depend on a node record.
  Row rows[] = {
      {"a new node takes every name, repeats included", list({u"A", u"A"}), 1, true, {u"A", u"A"}},
      {"a node with names appends only new ones", list({u"A", u"B"}), 1, true, {u"A", u"A", u"B"}},
      {"a null name counts as the empty name", list({nullptr, u"C"}), 2, true, {u"", u"C"}},
      {"no entries", list({}), 2, false, {u"", u"C"}},
      {"a node without a record may take names", list({u"D"}), 40, true, {u"D"}},
  };
  // The names are compared after refused calls too, which shows that the empty list left node 2
  // with what it had.
  for (Row& row : rows) {
    EXPECT_EQ(info.attachPropertySets(&row.names, &row.number), row.attached) << row.what;
    EXPECT_EQ(namesOf(cache, row.number), row.expected) << row.what;
  }
  DMMNameListRecord names = list({u"E"});
  int32_t number = 1;
  EXPECT_FALSE(info.attachPropertySets(nullptr, &number));
  EXPECT_FALSE(info.attachPropertySets(&names, nullptr));
}

// The name is passed on as it is, null included, so a test can build an unnamed set.
DMMPropertySetRecord setRecord(const char16_t* name, std::initializer_list<DMMPropertyRecord> properties) {
  DMMPropertySetRecord record;
  record.name = name;
  for (const DMMPropertyRecord& property : properties) record.properties.append(property);
  return record;
}

TEST_F(NodeCacheTest, PropertySetsAreBuiltAndTheFirstOfANameStays) {
  // The arguments are name, value, type, units and category, in the order the checks below read
  // them back.
  DMMPropertyRecord width(u"Width", u"900", u"double", u"mm", u"Size");
  DMMPropertyRecord bare(u"Fire rating", nullptr);
  DMMPropertySetRecord doors = setRecord(u"Doors", {width, bare});
  EXPECT_TRUE(info.addPropertySet(&doors));
  DWFToolkit::DWFPropertyContainer* stored = cache.propertySet(DWFString(u"Doors"));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->id(), DWFString(u"Doors"));
  ASSERT_EQ(stored->propertyCount(), 2u);
  // The category is part of the search: Width is looked up under Size, while the property made
  // without a category is found by its name alone.
  DWFToolkit::DWFProperty* made = stored->findProperty(DWFString(u"Width"), DWFString(u"Size"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getValue(), DWFString(u"900"));
  EXPECT_EQ(made->getType(), DWFString(u"double"));
  EXPECT_EQ(made->getUnits(), DWFString(u"mm"));
  DWFToolkit::DWFProperty* empty = stored->findProperty(DWFString(u"Fire rating"));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->getValue().empty()) << "a null value is the empty value";
  EXPECT_TRUE(empty->getCategory().empty());

  // True here does not mean that anything was stored. The second Doors set is accepted and
  // dropped: the container is still the same object with its two properties, and Other is not
  // merged into it.
  DMMPropertySetRecord again = setRecord(u"Doors", {DMMPropertyRecord(u"Other", u"1")});
  EXPECT_TRUE(info.addPropertySet(&again));
  EXPECT_EQ(cache.propertySet(DWFString(u"Doors")), stored) << "the first set of a name stays";
  EXPECT_EQ(stored->propertyCount(), 2u);

  DMMPropertySetRecord unnamed = setRecord(nullptr, {DMMPropertyRecord(u"P", u"v")});
  EXPECT_TRUE(info.addPropertySet(&unnamed));
  EXPECT_NE(cache.propertySet(DWFString()), nullptr) << "a null name is the empty name";
  EXPECT_FALSE(info.addPropertySet(nullptr));
}

// An attribute that cannot be written as valid XML makes addPropertySet return false, and the
// whole set is left out, not just the attribute. Each row breaks one part of prefix, URI, name and
// value and keeps the others valid.
TEST_F(NodeCacheTest, InvalidCustomAttributesRefuseTheSetWithoutAnException) {
  struct Row {
    const char* what;
    DMMAttributeRecord attribute;
  };
  const Row rows[] = {
      {"a reserved prefix", DMMAttributeRecord(u"xml", u"urn:x", u"a", u"1")},
      {"an empty prefix", DMMAttributeRecord(u"", u"urn:x", u"a", u"1")},
      {"a null URI", DMMAttributeRecord(u"p", nullptr, u"a", u"1")},
      {"an empty value", DMMAttributeRecord(u"p", u"urn:p", u"a", u"")},
      {"a name that is no XML name", DMMAttributeRecord(u"p", u"urn:p", u"a b", u"1")},
  };
  int index = 0;
  for (const Row& row : rows) {
    DMMPropertyRecord property(u"P", u"v");
    // The attribute goes in before setRecord is called, because the braces there copy the
    // property. A later change to the local variable would not reach the set.
    property.attributes.append(row.attribute);
    // The names run SetA, SetB and so on. With a name of its own, no row can be answered by a set
    // that an earlier row stored by mistake.
    std::u16string name = u"Set" + std::u16string(1, static_cast<char16_t>(u'A' + index++));
    DMMPropertySetRecord record = setRecord(name.c_str(), {property});
    // Starting from true makes the check below fail as well if the call throws before a result is
    // assigned.
    bool added = true;
    EXPECT_NO_THROW(added = info.addPropertySet(&record)) << row.what;
    EXPECT_FALSE(added) << row.what;
    EXPECT_EQ(cache.propertySet(DWFString(name.c_str())), nullptr) << row.what << ": nothing stored";
  }
}

// EntityNodeLookup carries state from one call to the next: the node of the last block reference
// and the id of the last multiple insert. The result for an entity therefore depends on which
// entities came before it.
TEST_F(NodeCacheTest, TheBlockReferenceRuleChoosesTheNodeToMark) {
  const QxDbObjectId R = reference->objectId();
  const QxDbObjectId R2 = secondReference->objectId();
  const QxDbObjectId M = minsert->objectId();
  info.setNodeNumber(line->objectId(), kTopLevel, 5);
  info.setNodeNumber(R, kTopLevel, 9);
  info.setNodeNumber(blockText->objectId(), pathOf({R}), 12);
  info.setNodeNumber(blockText->objectId(), pathOf({R2}), 13);
  info.setNodeNumber(M, kTopLevel, 30);
  info.setNodeNumber(minsertAttribute->objectId(), pathOf({M}), 31);
  // The key uses a path holding one null id, not the empty path. That is where the lookup searches
  // for an attribute when no multiple insert is current.
  info.setNodeNumber(referenceAttribute->objectId(), pathOf({QxDbObjectId::kNull}), 32);
  QxDbBlockEnd* blockEnd = drawing->addEntity<QxDbBlockEnd>();

  struct Step {
    const char* what;
    const QxDbEntity* entity;
    QxDbObjectIdArray path;
    int32_t node;
  };
  // The order is part of the test. After the reference with node 9, the text inside it gives 9
  // although its own node is 12. After the second reference, which has no node, the same text
  // gives its own 13. The line inside the first reference has no node and gives -1, so node 9
  // replaces an existing node but does not supply a missing one.
  const Step steps[] = {
      {"a top-level entity with a node", line, kTopLevel, 5},
      {"a block reference with a node", reference, kTopLevel, 9},
      {"a text with its own node inside it takes the block reference's", blockText, pathOf({R}), 9},
      {"a line without a node inside it has none", blockLine, pathOf({R}), -1},
      {"an ordinary block reference's attribute is looked up under a null id", referenceAttribute, kTopLevel, 32},
      {"a top-level entity without a node", text, kTopLevel, -1},
      {"a block reference without a node", secondReference, kTopLevel, -1},
      {"a text inside it keeps its own node", blockText, pathOf({R2}), 13},
      {"a multiple insert", minsert, kTopLevel, 30},
      {"the block end of its contents", blockEnd, pathOf({M}), -1},
      {"its attribute is looked up under the multiple insert", minsertAttribute, kTopLevel, 31},
      {"an ordinary block reference forgets the multiple insert", reference, kTopLevel, 9},
      {"so an attribute after it is looked up under a null id", referenceAttribute, kTopLevel, 32},
  };
  // One lookup object serves all the steps; a new one per step would lose the remembered block
  // reference and multiple insert.
  EntityNodeLookup lookup;
  lookup.reset();
  for (const Step& step : steps) {
    EXPECT_EQ(lookup.nodeFor(cache, *step.entity, step.path), step.node) << step.what;
    if (step.entity == minsertAttribute) {
      EXPECT_EQ(lookup.insertObjectId(), M) << "the multiple insert is the insert object";
    }
  }
  EXPECT_TRUE(lookup.insertObjectId().isNull());
  EXPECT_EQ(lookup.insertNodeNumber(), -1) << "a top-level attribute ends the block reference's node";
  // The returned node is ignored. The call is made for what it leaves behind, the remembered
  // number 9, which reset() then has to forget.
  lookup.nodeFor(cache, *reference, kTopLevel);
  EXPECT_EQ(lookup.insertNodeNumber(), 9);
  lookup.reset();
  EXPECT_EQ(lookup.insertNodeNumber(), -1);
}

TEST_F(NodeCacheTest, ClearForgetsTheSheetAndResetMakesANewResource) {
  host.setEntity(text);
  info.setCurrentNodeNumber(2, kTopLevel);
  DMMPropertySetRecord record = setRecord(u"Rooms", {DMMPropertyRecord(u"Area", u"20")});
  info.addPropertySet(&record);
  DMMNameListRecord names;
  // Rooms is the name of the property set added above, so the node refers to a set the cache
  // really holds before everything is cleared.
  names.append(DMMNameListEntry{nullptr, u"Rooms", nullptr});
  int32_t number = 2;
  info.attachPropertySets(&names, &number);
  // Kept to check that clear() leaves the same resource object in place. It is not used after
  // reset(), which makes a new one.
  DWFToolkit::DWFObjectDefinitionResource* resource = cache.pageResource();
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->rootElementName(), DWFString(u"PageObjectDefinition"));
  EXPECT_EQ(resource->role(), DWFString(u"object definition"));
  ASSERT_NE(cache.namespaceRegistry(), nullptr);

  cache.clear();
  EXPECT_EQ(cache.findNode(text->objectId(), kTopLevel), -1);
  EXPECT_EQ(cache.nodeRecord(2), nullptr);
  EXPECT_EQ(cache.largestNumber(), 0);
  EXPECT_FALSE(cache.hasNodeKeys());
  EXPECT_TRUE(cache.propertySetNames().empty());
  EXPECT_EQ(cache.propertySet(DWFString(u"Rooms")), nullptr);
  EXPECT_EQ(cache.namespaceRegistry(), nullptr);
  EXPECT_EQ(cache.pageResource(), resource) << "the page resource stays";

  cache.reset();
  ASSERT_NE(cache.pageResource(), nullptr);
  ASSERT_NE(cache.namespaceRegistry(), nullptr);
  // The registry works on the page resource itself, so the two come and go together: reset() makes
  // both, and releasing the resource leaves both null.
  EXPECT_EQ(&cache.namespaceRegistry()->resource(), cache.pageResource());

  // releaseResource hands ownership to the caller, and the unique_ptr deletes the resource at the
  // end of the test.
  std::unique_ptr<DWFToolkit::DWFObjectDefinitionResource> released(cache.releaseResource());
  EXPECT_NE(released, nullptr);
  EXPECT_EQ(cache.pageResource(), nullptr);
  EXPECT_EQ(cache.namespaceRegistry(), nullptr);
  EXPECT_FALSE(cache.buildDefinedObjects()) << "nothing to build into";
  DMMPropertySetRecord later = setRecord(u"Later", {});
  EXPECT_TRUE(info.addPropertySet(&later)) << "sets are still kept, without custom attributes";
}

// The id is the drawing's GUID, then the handle of each block reference on the way in, each
// followed by an underscore, then the entity's own handle. A top-level entity has no separator
// between GUID and handle.
TEST_F(NodeCacheTest, UniqueEntityIdsJoinTheGuidAndTheHandles) {
  auto handle = [](const QxDbObject* object) {
    QxWChar buffer[32] = {};
    object->objectHandle().getIntoAsciiBuffer(buffer, 32);
    return std::u16string(buffer);
  };
  const std::u16string guid = u"{0A1B2C3D-0000-4000-8000-000000000001}";
  QxDbBlockEnd* end = drawing->addEntity<QxDbBlockEnd>();
  QxDbLine* erased = drawing->addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 1, 1));
  erased->setErased(true);
  // A second drawing that gets no GUIDs. TearDown checks the fixture's drawing alone, so this
  // one's open objects are counted at the end of the test.
  HostSim::DrawingBuilder unsaved;
  QxDbLine* noGuid = unsaved.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 1, 1));
  struct Row {
    const char* what;
    const QxDbEntity* entity;
    QxDbObjectIdArray regenPath;
    std::u16string expected;
  };
  // A missing part counts differently by its place: an erased entity makes the whole id empty,
  // while an erased block reference on the path loses its handle but keeps its underscore.
  const Row rows[] = {
      {"a top-level entity", line, kTopLevel, guid + handle(line)},
      {"an entity through two block references", blockText,
       pathOf({reference->objectId(), secondReference->objectId()}),
       guid + handle(reference) + u"_" + handle(secondReference) + u"_" + handle(blockText)},
      {"a block end's handle is marked", end, kTopLevel, guid + u"QxDbBlockEnd" + handle(end)},
      {"an entity whose handle cannot be read has none, GUID or not", erased, kTopLevel, u""},
      {"a path element that cannot be opened adds only its separator", line, pathOf({erased->objectId()}),
       guid + u"_" + handle(line)},
      {"a drawing without GUID gives none", noGuid, kTopLevel, u""},
  };
  for (const Row& row : rows) {
    // The path is not an argument of uniqueEntityIdText. It is read from the host's regeneration
    // stack, which must be set before each call.
    HostSim::setRegenBlockRefStack(row.regenPath);
    EXPECT_EQ(uniqueEntityIdText(*row.entity), row.expected) << row.what;
  }
  HostSim::setRegenBlockRefStack(kTopLevel);
  host.setEntity(text);
  QxWChar* id = info.uniqueEntityId();
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(std::u16string(id), guid + handle(text));
  // The text belongs to the caller and is released with std::free, not with delete.
  std::free(id);
  host.setEntity(nullptr);
  EXPECT_EQ(info.uniqueEntityId(), nullptr) << "no current entity";
  QxDMMEntityReactorInfoImp withoutHost;
  EXPECT_EQ(withoutHost.uniqueEntityId(), nullptr);
  EXPECT_EQ(unsaved.database()->openObjectCount(), 0);
}

// Records the last three arguments and counts the two kinds of request separately, so a test can
// tell which one was reached. The ready flag the test sets comes from the base class.
class CountingPublisher : public Qx3dDwfPublisher {
 public:
  Qx3dDwfNavTreeNode* navigationTreeNode() override { return nullptr; }
  bool forwardedRequest(intptr_t a, intptr_t b, intptr_t c) override {
    last = {a, b, c};
    ++requests;
    return true;
  }
  bool forwardedReadyRequest(intptr_t a, intptr_t b, intptr_t c) override {
    last = {a, b, c};
    ++readyRequests;
    return true;
  }
  std::vector<intptr_t> last;
  int requests = 0;
  int readyRequests = 0;
};

TEST_F(NodeCacheTest, OperationsForwardToTheHostAndThePublisher) {
  QxDMMEntityReactorInfoImp bare;
  // A made-up address that is not null, so that the change to null can be seen. Nothing may follow
  // it; the same holds for the logger pointer below.
  QxRxObject* object = reinterpret_cast<QxRxObject*>(0x10);
  EXPECT_FALSE(bare.forwardStatus(0)) << "no host";
  EXPECT_EQ(bare.entity(), nullptr);
  EXPECT_EQ(bare.forwardIdQuery(object, 1, 2), nullptr);
  EXPECT_EQ(object, nullptr) << "the out value becomes null without a host";
  EXPECT_EQ(bare.forwardHostRequest(1, 2, 3), 0);

  host.setEntity(text);
  // The host's status is turned into a yes or no: 0 means success and gives true, 1 gives false.
  host.setEntityStatus(1);
  EXPECT_FALSE(info.forwardStatus(7)) << "the host answered 1";
  host.setEntityStatus(0);
  EXPECT_TRUE(info.forwardStatus(7));
  EXPECT_EQ(info.entity(), text);
  // The first argument is replaced and the other two pass through: 9, 5, 77 reaches the host as 3,
  // 5, 77.
  info.forwardHostRequest(9, 5, 77);
  EXPECT_EQ(host.lastHostRequest()[0], 3) << "request 3 in place of the reactor's";
  EXPECT_EQ(host.lastHostRequest()[1], 5);
  EXPECT_EQ(host.lastHostRequest()[2], 77);

  EXPECT_FALSE(info.isTouched());
  info.markTouched();
  EXPECT_TRUE(info.isTouched());
  info.clearTouched();
  EXPECT_FALSE(info.isTouched());

  EXPECT_EQ(info.plotLogger(), nullptr);
  auto* logger = reinterpret_cast<QxPlPlotLogger*>(0x20);
  info.setPlotLogger(logger);
  EXPECT_EQ(info.plotLogger(), logger);

  QxDbObjectIdArray path = pathOf({reference->objectId()});
  info.setBlockRefPath(path);
  ASSERT_EQ(info.blockRefPath()->length(), 1);
  // The argument is the object's own array. Emptying the target before copying would leave a
  // length of 0 here.
  info.setBlockRefPath(*info.blockRefPath());
  EXPECT_EQ(info.blockRefPath()->length(), 1) << "its own path given back changes nothing";
  EXPECT_EQ(info.blockRefPath()->growLength(), 8);
  QxArray<int32_t> ids;
  ids.append(11);
  ids.append(-4);
  info.setGraphicIds(ids);
  ASSERT_EQ(info.graphicIds()->length(), 2);
  EXPECT_EQ((*info.graphicIds())[1], -4);
  // Setting replaces the earlier ids and does not append to them, so an empty array clears the
  // list.
  info.setGraphicIds(QxArray<int32_t>());
  EXPECT_EQ(info.graphicIds()->length(), 0);

  EXPECT_FALSE(info.forwardToPublisher(1, 2, 3)) << "no publisher";
  CountingPublisher publisher;
  setCurrent3dDwfPublisher(&publisher);
  EXPECT_TRUE(info.forwardToPublisher(1, 2, 3));
  EXPECT_EQ(publisher.last, (std::vector<intptr_t>{1, 2, 3}));
  // The publisher is set but its ready flag is still false, so the request stops before reaching
  // it and the count stays 0.
  EXPECT_FALSE(info.forwardToPublisherIfReady(4, 5, 6)) << "not ready";
  EXPECT_EQ(publisher.readyRequests, 0);
  publisher.ready = true;
  EXPECT_TRUE(info.forwardToPublisherIfReady(4, 5, 6));
  EXPECT_EQ(publisher.last, (std::vector<intptr_t>{4, 5, 6}));
  // The current publisher is kept outside this test, while the object is a local variable. Without
  // this line the pointer would outlive it, so a check that returns early must not be placed
  // between setting and clearing it.
  setCurrent3dDwfPublisher(nullptr);
}

}  // namespace
