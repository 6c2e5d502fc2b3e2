// What the package objects of a large document cost: a property container, a defined object
// and an instance made empty allocate nothing, and neither do the queries and the write of an
// empty container; the lists come with their first use; an object and its instance as the plot
// module makes them cost three blocks. Namespace prefixes that many objects carry are stored
// once. Allocations are counted by this program's own operator new.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"
#include "tests/support/CountedAllocations.h"

namespace {

using namespace DWFToolkit;
using DWFCore::DWFString;

// The allocations that body makes.
template <class Body>
long allocationsOf(Body&& body) {
  dwftest::AllocationWatch watch;
  body();
  watch.stop();
  return long(watch.count());
}

// A serializable with nothing to write, to reach the namespace a serializable keeps.
class Prefixed : public DWFXMLSerializable {
 public:
  using DWFXMLSerializable::DWFXMLSerializable;
  void serializeXML(DWFCore::DWFXMLSerializer&, uint32_t) override {}
};

TEST(ContainerFootprint, EmptyObjectsAndTheirQueriesAllocateNothing) {
  const DWFString empty;
  std::unique_ptr<DWFPropertyContainer> container;
  std::unique_ptr<DWFDefinedObject> object;
  std::unique_ptr<DWFDefinedObjectInstance> instance;
  EXPECT_EQ(allocationsOf([&] {
              // The objects themselves are the only blocks.
              container.reset(new DWFPropertyContainer());
              object.reset(new DWFDefinedObject());
              instance.reset(new DWFDefinedObjectInstance(object.get(), empty));
            }),
            3);
  DWFCore::DWFUUID provider;
  DWFCore::DWFXMLSerializer serializer(provider);
  DWFCore::DWFBufferOutputStream sink(1024, 0);
  serializer.attach(sink);
  DWFPropertyContainer::tList children;
  EXPECT_EQ(allocationsOf([&] {
              EXPECT_EQ(container->findProperty(DWFString(), DWFString()), nullptr);
              EXPECT_EQ(container->propertyCount(), 0u);
              EXPECT_EQ(container->getPropertiesSorted(DWFString(u"General")), nullptr);
              container->collectAllContainers(children);
              container->releaseAllContainers(children);
              EXPECT_TRUE(object->children().empty());
              EXPECT_TRUE(object->propertySetReferences().empty());
              EXPECT_TRUE(instance->childIDs().empty());
              EXPECT_TRUE(instance->childInstances().empty());
              // An empty container writes no element.
              container->serializeProperties(serializer, 0);
            }),
            0);
  EXPECT_TRUE(children.empty());
  // The first two references are kept in place; the third brings a block, with room for the
  // fourth.
  DWFPropertyContainer set(DWFString(u"Doors"));
  for (long expected : {0, 0, 1, 0}) {
    EXPECT_EQ(allocationsOf([&] { object->referencePropertyContainer(&set); }), expected);
  }
  DWFPropertyContainer::tList referenced;
  object->collectReferencedContainers(referenced);
  EXPECT_EQ(referenced.size(), 4u);
  serializer.detachOutput();
}

TEST(ContainerFootprint, AnObjectAndItsInstanceAsTheModuleMakesThemCostTwoBlocks) {
  // One object per node, named by its number, referring to one or two of a few shared sets,
  // and its instance: the object and the instance are the pair's only allocations (the
  // references are kept in the object, the lists of the resource and its index grow by
  // doubling), and the numbers are kept in the strings themselves.
  constexpr int kPairs = 4000;
  DWFObjectDefinitionResource resource(u"PageObjectDefinition", u"object definition");
  std::vector<DWFPropertyContainer*> sets;
  for (int i = 0; i < 5; ++i) {
    sets.push_back(new DWFPropertyContainer(DWFString(("set" + std::to_string(i)).c_str())));
    sets.back()->addProperty(u"name", u"value");
    resource.addPropertyContainer(sets.back());
  }
  std::vector<DWFDefinedObjectInstance*> instances;
  const long allocations = allocationsOf([&] {
    char number[16];
    for (int node = 1; node <= kPairs; ++node) {
      std::snprintf(number, sizeof number, "%d", node * 13);
      const DWFString id(number);
      auto* object = new DWFDefinedObject(id);
      object->referencePropertyContainer(sets[std::size_t(node % 5)]);
      if (node % 3 != 0) object->referencePropertyContainer(sets[std::size_t((node + 2) % 5)]);
      auto* instance = new DWFDefinedObjectInstance(object, id);
      resource.insertObject(object, 0);
      resource.insertInstance(instance, 0);
      instances.push_back(instance);
    }
  });
  EXPECT_LE(allocations, 2 * kPairs + 64);
  EXPECT_GE(allocations, 2 * kPairs);
  for (DWFDefinedObjectInstance* instance : instances) {
    ASSERT_TRUE(instance->nodes().isInline());
    ASSERT_TRUE(instance->object()->id().isInline());
    ASSERT_EQ(resource.findObject(instance->nodes()), instance->object());
  }
  // Written, each object's "Properties" names its sets. The write makes no allocation per
  // pair, the first (which makes every id and keeps it in place) nor a repeat.
  std::string document;
  for (int write = 0; write < 2; ++write) {
    EXPECT_LE(allocationsOf([&] {
                std::unique_ptr<DWFCore::DWFInputStream> stream(resource.getInputStream());
                document.assign(std::size_t(stream->available()), '\0');
                EXPECT_EQ(stream->read(document.data(), document.size()), document.size());
              }),
              64)
        << "write " << write;
  }
  EXPECT_NE(document.find(R"(<Object id="13"><Properties id=")"), std::string::npos);
  EXPECT_NE(document.find(R"(" refs="set1 set3 "/></Object>)"), std::string::npos);
  EXPECT_NE(document.find(R"(" object="39" nodes="39"/>)"), std::string::npos);
}

TEST(ContainerFootprint, ReservedRoomTakesThePairsWithoutMovingTheLists) {
  // Room reserved after some pairs are in: the pairs that follow cost their two blocks and the
  // index's key text, whose array still doubles; every object is found by its id, and both
  // parts are written in insertion order.
  constexpr int kBefore = 100;
  constexpr int kPairs = 4000;
  DWFObjectDefinitionResource resource(u"PageObjectDefinition", u"object definition");
  std::vector<DWFDefinedObject*> objects;
  const auto insert = [&](int node) {
    const DWFString id(std::to_string(node).c_str());
    objects.push_back(new DWFDefinedObject(id));
    resource.insertObject(objects.back(), 0);
    resource.insertInstance(new DWFDefinedObjectInstance(objects.back(), id), 0);
  };
  for (int node = 1; node <= kBefore; ++node) insert(node);
  resource.reserveObjects(kPairs);
  resource.reserveInstances(kPairs);
  objects.reserve(kBefore + kPairs);
  const long allocations = allocationsOf([&] {
    for (int node = kBefore + 1; node <= kBefore + kPairs; ++node) insert(node);
  });
  EXPECT_LE(allocations, 2 * kPairs + 20);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    ASSERT_EQ(resource.findObject(DWFString(std::to_string(i + 1).c_str())), objects[i]) << i;
  }
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource.getInputStream());
  std::string document(std::size_t(stream->available()), '\0');
  EXPECT_EQ(stream->read(document.data(), document.size()), document.size());
  std::size_t objectAt = 0;
  std::size_t instanceAt = 0;
  for (int node : {1, kBefore, kBefore + 1, kBefore + kPairs}) {
    const std::size_t object = document.find("<Object id=\"" + std::to_string(node) + "\"");
    const std::size_t instance = document.find("nodes=\"" + std::to_string(node) + "\"");
    ASSERT_TRUE(object != std::string::npos && instance != std::string::npos) << node;
    EXPECT_GT(object + 1, objectAt) << node;
    EXPECT_GT(instance + 1, instanceAt) << node;
    objectAt = object;
    instanceAt = instance;
  }
}

TEST(ContainerFootprint, NamespacePrefixesAreStoredOnce) {
  Prefixed first(DWFString(u"ns:"));
  Prefixed second(DWFString(u"ns:"));
  Prefixed other(DWFString(u"other:"));
  Prefixed none;
  // setNamespace answers with the string the object now keeps.
  const DWFString& kept = first.setNamespace(DWFString(u"ns:"));
  EXPECT_EQ(&kept, &second.setNamespace(DWFString(u"ns:")));
  EXPECT_NE(&kept, &other.setNamespace(DWFString(u"other:")));
  EXPECT_TRUE(kept == DWFString(u"ns:"));
  EXPECT_TRUE(none.namespacePrefix(0) == DWFString(u"dwf:")) << "no own namespace gives the package prefix";
  EXPECT_TRUE(first.namespacePrefix(0) == DWFString(u"ns:"));
  // Making objects without a namespace asks nothing of the pool.
  EXPECT_EQ(allocationsOf([&] { Prefixed another; }), 0);
}

}  // namespace
