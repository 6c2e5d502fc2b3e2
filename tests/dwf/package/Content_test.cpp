// DWFContent as an object: its two constructors and their refusals, ids drawn from the manager
// (checked with Python's uuid), the href, the manager's UUID provider, getElement's search
// order, the resource instance lists (rekeyed, merged, unloaded), unload, and the announcement
// of its deletion to observers other than its owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwfcore/Exception.h"
#include "dwfcore/Owner.h"
#include "tests/dwf/package/ContentModelTestSupport.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace DWFToolkit;
using namespace content_model_test;
using DWFCore::DWFString;
using package_test::throwsWith;
using package_test::utf8;

namespace {

// The refusals, the manager-built contents and the reader-built content are checked in turn, since
// the two constructors leave an object in different states: loaded with a generated id, or
// unloaded with the id exactly as given.
TEST(Content, ConstructorsRefuseNullAndMakeIdsAndHrefs) {
  // Both constructors take a pointer first, so a bare nullptr would be ambiguous; the cast picks
  // the one under test. The refusal text differs between the two, which shows that the intended
  // one ran.
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [] { DWFContent content(static_cast<DWFContentManager*>(nullptr), DWFString(u"a")); },
      "The content manager pointer cannot be NULL in the content constructor.", "DWFToolkit::DWFContent::DWFContent"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [] { DWFContent content(static_cast<DWFPackageReader*>(nullptr), DWFString(u"a")); },
      "The package reader pointer cannot be NULL in the content constructor.", "DWFToolkit::DWFContent::DWFContent"));

  // The manager is declared before the contents that hold its pointer, so it is destroyed after
  // them.
  DWFContentManager manager;
  DWFContent first(&manager, DWFString());
  DWFContent second(&manager, DWFString());
  DWFContent named(&manager, DWFString(u"n"));
  EXPECT_TRUE(first.isLoaded());
  EXPECT_EQ(first.getIDProvider(), manager.getUUIDProvider());
  // The href is the id followed by ".content.xml", so the id "n" gives "n.content.xml".
  EXPECT_EQ(utf8(named.href()), "n.content.xml");
  EXPECT_EQ(utf8(named.version()), "1.0");
  // An empty id passed with a manager is replaced by a generated one. Its value can't be known
  // ahead, so the href is compared with the id the object reports.
  EXPECT_EQ(utf8(first.href()), utf8(first.id()) + ".content.xml");
  EXPECT_NE(first.id(), second.id());
  // The script prints one line per id. The pattern demands upper-case hexadecimal digits grouped
  // 8-4-4-4-12, and the trip through uuid.UUID and back must give the same text. Two good ids
  // therefore give two lines of "True".
  const std::vector<std::string> checked = dwftest::pythonLines(
      "import sys, uuid, re\n"
      "for line in sys.stdin.read().split():\n"
      "    ok = re.fullmatch(r'[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}', line) is not None\n"
      "    print(ok and str(uuid.UUID(line)).upper() == line)\n",
      utf8(first.id()) + "\n" + utf8(second.id()) + "\n");
  EXPECT_EQ(checked, (std::vector<std::string>{"True", "True"}));

  // With a reader no id is made up: the empty id stays empty, the href is the bare suffix and the
  // content starts unloaded. Asking for the id provider throws as long as no manager is set.
  MemoryPackageReader reader;
  DWFContent unnamed(&reader, DWFString());
  EXPECT_FALSE(unnamed.isLoaded());
  EXPECT_TRUE(unnamed.id().empty());
  EXPECT_EQ(utf8(unnamed.href()), ".content.xml");
  EXPECT_TRUE(throwsWith<DWFCore::DWFNullPointerException>([&] { unnamed.getIDProvider(); },
                                                           "ContentManager was not set for Content",
                                                           "DWFToolkit::DWFContent::getIDProvider"));
  // Setting the manager afterwards is enough to make the same call succeed.
  unnamed.setContentManager(&manager);
  EXPECT_EQ(unnamed.getIDProvider(), manager.getUUIDProvider());
}

// A small content filled through the provide operations, as a reader fills it.
class Filled : public ::testing::Test {
 protected:
  // The id "x" is shared on purpose by a property set, a class, a feature, an entity and an
  // object, so that a lookup of "x" reveals which kind is searched first. The ids "k", "f", "o"
  // and "g" each belong to one kind and show that the search goes on past the kinds without a
  // match.
  void SetUp() override {
    reader.entries["doc.content.xml"] =
        "<dwf:Content xmlns:dwf=\"x\"><dwf:SharedProperties><dwf:Properties id=\"x\"/></dwf:SharedProperties>"
        "<dwf:Classes><dwf:Class id=\"x\"/><dwf:Class id=\"k\"/></dwf:Classes><dwf:Features><dwf:Feature id=\"x\"/>"
        "<dwf:Feature id=\"f\"/></dwf:Features><dwf:Entities><dwf:Entity id=\"x\"/></dwf:Entities><dwf:Objects>"
        "<dwf:Object id=\"x\" entityRef=\"x\"/><dwf:Object id=\"o\" entityRef=\"x\"/></dwf:Objects><dwf:Groups>"
        "<dwf:Group id=\"g\" contentElementRefs=\"x k\"/></dwf:Groups></dwf:Content>";
    content.load();
    // The instance documents name no resource, so the resource id has to be set before each parse;
    // it decides the list in which the instances are filed.
    DWFContentResourceReader& resources = content;
    // Each pass adds two instances named after the resource. For "r1" they are "r1o", which refers
    // to object "o", and "r1f", which refers to feature "f".
    for (const char* resource : {"r1", "r2"}) {
      resources.setResourceObjectID(DWFString(resource));
      content_reader_test::parse(resources, std::string("<SectionContent><Instances>") + "<Instance id=\"" + resource +
                                                "o\" renderableRef=\"o\"/><Instance id=\"" + resource +
                                                "f\" renderableRef=\"f\"/></Instances></SectionContent>");
    }
  }

  // A resource without a list gives "(none)", which keeps a missing list apart from an empty one.
  // The ids are sorted so that the expectations don't depend on the order of the list.
  std::vector<std::string> instanceIds(const char* resource) {
    std::vector<std::string> ids;
    const DWFContent::tResourceInstances* list = content.getResourceInstances(DWFString(resource));
    if (list == nullptr) return {"(none)"};
    for (const auto& entry : *list) ids.push_back(utf8(entry.second->id()));
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // The content is built with the reader's address, so the reader must stay declared first:
  // members are constructed in this order and destroyed in reverse.
  MemoryPackageReader reader;
  DWFContent content{&reader, DWFString(u"doc")};
};

TEST_F(Filled, GetElementSearchesObjectsGroupsEntitiesFeaturesClasses) {
  // Five kinds carry the id "x"; getting a DWFObject back shows that objects are searched before
  // the others.
  EXPECT_NE(dynamic_cast<DWFObject*>(content.getElement(u"x")), nullptr);
  EXPECT_NE(dynamic_cast<DWFGroup*>(content.getElement(u"g")), nullptr);
  EXPECT_NE(dynamic_cast<DWFFeature*>(content.getElement(u"f")), nullptr);
  EXPECT_NE(dynamic_cast<DWFClass*>(content.getElement(u"k")), nullptr);
  EXPECT_EQ(content.getElement(u"r1o"), nullptr);  // an instance
  EXPECT_EQ(content.getElement(u"nothing"), nullptr);
}

TEST_F(Filled, RekeyMovesOrMergesInstanceLists) {
  // Rekeying a resource that has no list must not leave an empty list under the new key.
  content.rekeyResourceInstances(u"none", u"r3");
  EXPECT_FALSE(content.hasResourceInstances(u"r3"));
  content.rekeyResourceInstances(u"r1", u"r3");
  EXPECT_FALSE(content.hasResourceInstances(u"r1"));
  // The key of the list changed but the instances did not: they keep the "r1" in their own ids.
  EXPECT_EQ(instanceIds("r3"), (std::vector<std::string>{"r1f", "r1o"}));
  EXPECT_FALSE(content.unloadResourceInstances(u"r1", false));
  // Onto a resource that has a list: one list with all four, none lost.
  content.rekeyResourceInstances(u"r3", u"r2");
  EXPECT_FALSE(content.hasResourceInstances(u"r3"));
  EXPECT_EQ(instanceIds("r2"), (std::vector<std::string>{"r1f", "r1o", "r2f", "r2o"}));
  // Neither parsing nor rekeying has counted as a reference to the resource.
  EXPECT_EQ(content.resourceReferenceCount(u"r2"), 0u);
  EXPECT_TRUE(content.unloadResourceInstances(u"r2", true));
  // The count covers the whole content, so zero means that the instances that came from "r1" went
  // with the merged list too.
  EXPECT_EQ(content.instances().count(), 0u);
}

TEST_F(Filled, UnloadEmptiesEverythingAndKeepsTheIdentity) {
  EXPECT_TRUE(content.unload(true));
  EXPECT_FALSE(content.isLoaded());
  // Nothing but the version line is left in the description; the id and href are checked
  // separately below.
  EXPECT_EQ(describe(content), std::vector<std::string>{"version 1.0"});
  EXPECT_FALSE(content.hasResourceInstances(u"r1"));
  EXPECT_EQ(content.instances().count(), 0u);
  EXPECT_EQ(content.getElement(u"x"), nullptr);
  EXPECT_EQ(utf8(content.id()), "doc");
  EXPECT_EQ(utf8(content.href()), "doc.content.xml");
  // The same object can be loaded again from its reader. The entry holds objects "x" and "o",
  // hence a count of 2, and the second open follows the one made in SetUp.
  content.load();
  EXPECT_EQ(content.objects().count(), 2u);
  EXPECT_EQ(reader.opens, 2);
}

// Observers hear of the deletion; the owner does not.
TEST(Content, DestructionIsAnnouncedToObserversButNotTheOwner) {
  // Both counters live outside the inner block, so they are still there when the content is
  // destroyed at its end and can be read afterwards.
  DeletionCounter owner, observer;
  DWFContentManager manager;
  {
    DWFContent content(&manager, DWFString(u"a"));
    content.setOwner(&owner);
    content.addObserver(&observer);
  }
  EXPECT_EQ(owner.deleted, 0);
  EXPECT_EQ(observer.deleted, 1);
}

}  // namespace
