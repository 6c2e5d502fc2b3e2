// DWFPropertyContainer: adding, replacing, removing and finding properties, the two iteration
// orders, child containers and their ownership (including the uses that would delete something
// twice), copying, and the "Properties" element with its generated ids, checked by xmllint and
// read back through the core's parser.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "dwf/package/Property.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/Owner.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFOwner;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using package_test::utf8;

namespace {

// Serializes the container through its getSerializable() and returns the text. With no provider
// given, the containers the tests write either carry ids already or have nothing to write; the
// test of generated ids passes a provider of its own.
std::string written(DWFPropertyContainer& container, uint32_t flags, DWFCore::DWFUUID* provider = nullptr) {
  return render([&](DWFCore::DWFXMLSerializer& serializer) { container.getSerializable().serializeXML(serializer, flags); },
                provider);
}

// Lists the properties as "category/name" in the order they are written, so one without a category
// shows as "/n". The default empty category stands for the walk over all categories here, not for
// the properties whose category is empty. The iterator is used without a null check because even
// an unknown category gives one, which then has no elements.
std::vector<std::string> inWriteOrder(DWFPropertyContainer& container, const DWFString& category = DWFString()) {
  std::vector<std::string> names;
  std::unique_ptr<DWFPropertyContainer::tOrderedIterator> walk(container.getPropertiesInWriteOrder(category));
  for (; walk->hasCurrent(); walk->advance()) names.push_back(utf8(walk->get()->getCategory()) + "/" + utf8(walk->get()->getName()));
  return names;
}

// Lists the index in the same "category/name" form, but unlike the write order a category that was
// never used gives a null iterator. That case becomes the single entry "(null)", so a test can
// tell it from a category that exists and has been emptied, which gives an empty list.
std::vector<std::string> sorted(DWFPropertyContainer& container, const DWFString& category = DWFString()) {
  std::vector<std::string> names;
  std::unique_ptr<DWFPropertyContainer::tSortedIterator> walk(container.getPropertiesSorted(category));
  if (!walk) return {"(null)"};
  for (; walk->hasCurrent(); walk->advance()) {
    // The name comes from the index key and the category from the property, so a property still
    // filed under an old name would show up in the list.
    names.push_back(utf8(walk->value()->getCategory()) + "/" + utf8(walk->key()));
  }
  return names;
}

// Hears of deletions, so a test can tell whether a property was deleted.
class DeletionWatcher : public DWFOwner {
 public:
  // Counts deletions of whatever the watcher was added to as an observer. It survives the
  // property, so a test reads this count instead of touching a pointer that may be gone.
  int deletions = 0;
  void onOwnableDeleted(DWFCore::IDWFOwnable&) override { ++deletions; }
};

TEST(PropertyContainerXML, WritesTheGoldenForms) {
  struct Row {
    const char* what;
    // Fills the container under test. Containers that are only referenced go into the second
    // argument, because a reference does not own its target and something else has to keep it
    // alive and free it.
    std::function<void(DWFPropertyContainer&, std::vector<std::unique_ptr<DWFPropertyContainer>>&)> build;
    uint32_t flags;
    std::string expected;
  };
  const Row rows[] = {
      {"one reference and one property",
       [](DWFPropertyContainer& c, auto& keep) {
         // The expected "refs" value ends in a space: an id is followed by one even when it is the
         // last, so "r1" is written as "r1 ".
         keep.push_back(std::make_unique<DWFPropertyContainer>(u"r1"));
         c.referencePropertyContainer(keep.back().get());
         c.addProperty(u"a", u"1");
       },
       eObjectDefinitionDocument, R"(<Properties id="c1" refs="r1 "><Property name="a" value="1"/></Properties>)"},
      {"references only, in order",
       [](DWFPropertyContainer& c, auto& keep) {
         // The ids are added in descending order, so a list sorted by id would give "r1 r2 " and
         // fail the row.
         for (const char16_t* id : {u"r2", u"r1"}) {
           keep.push_back(std::make_unique<DWFPropertyContainer>(id));
           c.referencePropertyContainer(keep.back().get());
         }
       },
       0, R"(<Properties id="c1" refs="r2 r1 "/>)"},
      {"empty container writes nothing", [](DWFPropertyContainer&, auto&) {}, 0, ""},
      {"owned children first, as siblings; no element of its own when otherwise empty",
       [](DWFPropertyContainer& c, auto&) {
         // The children are made with new because addPropertyContainer passes their ownership to
         // the parent. A container writes its owned children before itself, so k1 first brings out
         // its own child g, and the order is g, k1, k2. The outer c1 has neither properties nor
         // references and so adds no element.
         auto* first = new DWFPropertyContainer(u"k1");
         first->addProperty(u"x", u"1");
         auto* grandchild = new DWFPropertyContainer(u"g");
         grandchild->addProperty(u"z", u"3");
         first->addPropertyContainer(grandchild);
         auto* second = new DWFPropertyContainer(u"k2");
         second->addProperty(u"y", u"2");
         c.addPropertyContainer(first);
         c.addPropertyContainer(second);
       },
       0,
       R"(<Properties id="g"><Property name="z" value="3"/></Properties>)"
       R"(<Properties id="k1"><Property name="x" value="1"/></Properties>)"
       R"(<Properties id="k2"><Property name="y" value="2"/></Properties>)"},
      {"descriptor form prefixes both elements",
       [](DWFPropertyContainer& c, auto&) { c.addProperty(u"a", u"1", u"g"); }, eDescriptorForm | ePrefixEPlot,
       R"(<ePlot:Properties id="c1"><ePlot:Property name="a" value="1" category="g"/></ePlot:Properties>)"},
      {"content document", [](DWFPropertyContainer& c, auto&) { c.addProperty(u"a", u"1"); }, eContentDocument,
       R"(<dwf:Properties id="c1"><dwf:Property name="a" value="1"/></dwf:Properties>)"},
      {"manifest form prefixes only the property",
       [](DWFPropertyContainer& c, auto&) { c.addProperty(u"a", u"1"); }, eManifestForm,
       R"(<Properties id="c1"><dwf:Property name="a" value="1"/></Properties>)"},
      {"write order is add order, a replaced property goes last",
       [](DWFPropertyContainer& c, auto&) {
         // Both adds of "b" use the empty category and therefore the same key. The second drops
         // the first and is appended, which leaves a=2 followed by b=3.
         c.addProperty(u"b", u"1");
         c.addProperty(u"a", u"2");
         c.addProperty(u"b", u"3");
       },
       0, R"(<Properties id="c1"><Property name="a" value="2"/><Property name="b" value="3"/></Properties>)"},
  };
  for (const Row& row : rows) {
    // Declared before the container so that it is destroyed after it: the referenced containers
    // are still there while the container is written and when it goes.
    std::vector<std::unique_ptr<DWFPropertyContainer>> keep;
    DWFPropertyContainer container(u"c1");
    row.build(container, keep);
    const std::string document = written(container, row.flags);
    EXPECT_EQ(document, row.expected) << row.what;
    EXPECT_TRUE(package_test::xmllintAccepts(document)) << row.what;
  }
}

// Neither container is given an id, so the write has to make one for itself and one for the
// container it refers to. Both must be stored in their containers: otherwise a second write would
// differ, and the "refs" entry would not match the id the referenced container later writes for
// itself.
TEST(PropertyContainerXML, GeneratedIdsAreKeptAndReused) {
  DWFCore::DWFUUID provider;
  DWFPropertyContainer referenced;
  referenced.addProperty(u"r", u"1");
  DWFPropertyContainer container;
  container.referencePropertyContainer(&referenced);
  container.addProperty(u"a", u"1");
  const std::string first = written(container, 0, &provider);
  // Group 1 is the container's own id, group 2 the id it refers to. The raw string needs the
  // delimiter "re" because the pattern itself contains a closing parenthesis followed by a quote,
  // which would end a plain raw string.
  const std::regex shape(R"re(<Properties id="([A-Za-z0-9+_]{22})" refs="([A-Za-z0-9+_]{22}) "><Property name="a" value="1"/></Properties>)re");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(first, match, shape)) << first;
  EXPECT_NE(match[1].str(), match[2].str());
  EXPECT_EQ(utf8(container.id()), match[1].str());
  EXPECT_EQ(utf8(referenced.id()), match[2].str());
  EXPECT_EQ(written(container, 0, &provider), first) << "the second write repeats the ids";
  // Written on its own, the referenced container uses the id that the other container's "refs"
  // already gave it, which is what lets a reader match the two.
  EXPECT_EQ(written(referenced, 0, &provider),
            R"(<Properties id=")" + match[2].str() + R"("><Property name="r" value="1"/></Properties>)");
}

TEST(PropertyContainerXML, ReadsBackThroughTheCoreParser) {
  DWFPropertyContainer container(u"outer");
  DWFPropertyContainer referenced(u"ref");
  container.referencePropertyContainer(&referenced);
  auto* child = new DWFPropertyContainer(u"inner");
  // The value consists of characters that XML has to escape, and all five fields are set, so the
  // round trip covers the escaping and the optional attributes as well.
  child->addProperty(u"c", u"<&>", u"cat", u"t", u"u");
  container.addPropertyContainer(child);
  DWFProperty* custom = container.addProperty(u"a", u"1");
  // An attribute from a foreign namespace must survive the reading too, as the rebuilt text is
  // compared with the whole document at the end. Its prefix "x" is why the check and the wrapping
  // below are told about "x".
  custom->addXMLAttribute(DWFXMLNamespace(u"x", u"urn:x"), u"k", u"v");
  container.addProperty(u"b", u"\u00e9", u"cat");
  const std::string document = written(container, eDescriptorForm);
  ASSERT_TRUE(package_test::xmllintAccepts(document, {"x"}));

  // Each "Properties" element becomes a container with the same id, refs and properties.
  std::vector<std::string> seen;
  package_test::ElementCollector collector;
  std::vector<std::unique_ptr<DWFPropertyContainer>> rebuilt;
  // Rebuilds one container for each "Properties" start tag and adds the properties that follow to
  // the newest one. This works because owned children are written as siblings ahead of their
  // parent and not inside it, so the newest container is the enclosing one.
  collector.onElement = [&](const char* name, const char** attributes) {
    const std::string qualified = name;
    if (qualified == "dwf:Properties") {
      rebuilt.push_back(std::make_unique<DWFPropertyContainer>());
      // The attributes arrive as name and value in turn, ended by a null name, hence the step of
      // two.
      for (const char** pair = attributes; *pair != nullptr; pair += 2) {
        if (std::string(pair[0]) == "id") rebuilt.back()->setID(DWFString(pair[1]));
        // Uses the id just set on the container, so it relies on "id" being written before "refs".
        if (std::string(pair[0]) == "refs") seen.push_back(utf8(rebuilt.back()->id()) + " refs " + pair[1]);
      }
    } else if (qualified == "dwf:Property") {
      auto* property = new DWFProperty;
      property->parseAttributeList(attributes);
      // With true the container takes over the property made above and deletes it later.
      rebuilt.back()->addProperty(property, true);
    }
  };
  package_test::parseDocument(package_test::wrap(document, {"x"}), collector);
  // Fatal on failure, since both entries are accessed by index from here on. Entry 0 is "inner",
  // the child written first, and entry 1 is "outer".
  ASSERT_EQ(rebuilt.size(), 2u);
  EXPECT_EQ(seen, std::vector<std::string>{"outer refs ref "});
  EXPECT_EQ(utf8(rebuilt[0]->id()), "inner");
  EXPECT_EQ(inWriteOrder(*rebuilt[1]), (std::vector<std::string>{"/a", "cat/b"}));
  // The parse only noted the "refs" text and linked nothing, so the reference is restored by hand
  // before writing. The rebuilt outer container does not own the inner one either, which is why
  // the two are written separately and joined in document order.
  rebuilt[1]->referencePropertyContainer(&referenced);
  EXPECT_EQ(written(*rebuilt[0], eDescriptorForm) + written(*rebuilt[1], eDescriptorForm), document);
}

TEST(PropertyContainer, ReferencesKeepTheirOrderAtEveryCountAroundTheTwoKeptInPlace) {
  // Counts across the two references a container keeps in place, reached by each way of adding
  // references after one held already, then released and refilled: the order given is what
  // the list and "refs" show.
  std::vector<std::unique_ptr<DWFPropertyContainer>> sets;
  // Seven sets with the ids "0" to "6". Set 6 is the reference held from the start, the others are
  // added after it.
  for (char id = '0'; id <= '6'; ++id) sets.push_back(std::make_unique<DWFPropertyContainer>(DWFString(std::string(1, id).c_str())));
  const auto idsOf = [](const DWFPropertyContainer::tList& list) {
    std::string ids;
    for (DWFPropertyContainer* container : list) ids += utf8(container->id());
    return ids;
  };
  enum Way { kOneByOne, kCopied, kReleasedOwned };
  for (Way way : {kOneByOne, kCopied, kReleasedOwned}) {
    // With the one held already, the container ends up with one to seven references, so the counts
    // run below, at and above two. For count 2 the expected ids are "601" and the written list is
    // "6 0 1 ".
    for (std::size_t count = 0; count <= 6; ++count) {
      const std::string row = "way " + std::to_string(way) + ", count " + std::to_string(count);
      DWFPropertyContainer container(u"c");
      container.referencePropertyContainer(sets[6].get());
      std::string expected = "6";
      DWFPropertyContainer source(u"s");
      for (std::size_t i = 0; i < count; ++i) {
        expected += char('0' + i);
        if (way == kOneByOne) container.referencePropertyContainer(sets[i].get());
        if (way == kCopied) source.referencePropertyContainer(sets[i].get());
        // These are new containers with the same ids as the sets, owned by the container until the
        // release below turns them into references. The ids match, so one expected string serves
        // all three ways.
        if (way == kReleasedOwned) container.addPropertyContainer(new DWFPropertyContainer(DWFString(std::to_string(i).c_str())));
      }
      if (way == kCopied) container.copyProperties(source);
      DWFPropertyContainer::tList released;
      // True keeps the released containers as references, in the order they were owned, behind the
      // reference already held.
      if (way == kReleasedOwned) container.releaseOwnedContainers(released, true);
      // Release hands ownership to the caller, so these pointers free the containers at the end of
      // the pass. By then the container has dropped its references to them. For the other two ways
      // the list is empty.
      std::vector<std::unique_ptr<DWFPropertyContainer>> owned(released.begin(), released.end());
      DWFPropertyContainer::tList listed;
      container.collectReferencedContainers(listed);
      ASSERT_EQ(idsOf(listed), expected) << row;
      std::string refs;
      for (char id : expected) (refs += id) += ' ';
      EXPECT_NE(written(container, 0).find(" refs=\"" + refs + "\""), std::string::npos) << row;
      DWFPropertyContainer::tList dropped;
      container.releaseReferencedContainers(dropped);
      EXPECT_EQ(idsOf(dropped), expected) << row;
      // With its references gone and no properties the container is empty again, and an empty
      // container writes no element.
      EXPECT_EQ(written(container, 0), "") << row;
      // Three references go past the two places once more. They come in descending order, so that
      // entries left over from the first, ascending fill could not pass for them.
      for (std::size_t i : {5, 4, 3}) container.referencePropertyContainer(sets[i].get());
      listed.clear();
      container.collectReferencedContainers(listed);
      EXPECT_EQ(idsOf(listed), "543") << "refilled, " << row;
    }
  }
}

// Category and name together form the key. The test follows one key through add, replace and
// removal, and the watcher tells when the stored object itself is deleted.
TEST(PropertyContainer, AddsReplacesFindsAndRemovesByCategoryAndName) {
  DWFPropertyContainer container;
  DeletionWatcher watcher;
  DWFProperty* first = container.addProperty(u"n", u"1", u"c");
  first->addObserver(&watcher);
  DWFProperty* other = container.addProperty(u"n", u"2");
  EXPECT_EQ(container.findProperty(u"n", u"c"), first);
  EXPECT_EQ(container.findProperty(u"n"), other) << "the empty category is a category of its own";
  EXPECT_EQ(container.findProperty(u"m", u"c"), nullptr);

  // Same key as the first property, which is deleted by this call; the pointer to it must not be
  // used afterwards. The replacement goes to the end of the write order, behind the property
  // without a category.
  DWFProperty* replacement = container.addProperty(u"n", u"3", u"c");
  EXPECT_EQ(watcher.deletions, 1) << "the replaced owned property is deleted";
  EXPECT_EQ(container.findProperty(u"n", u"c"), replacement);
  EXPECT_EQ(inWriteOrder(container), (std::vector<std::string>{"/n", "c/n"}));
  EXPECT_EQ(container.propertyCount(), 2u);

  // Removal goes by key: another object with the same category and name removes the stored one.
  replacement->addObserver(&watcher);
  // Lives on the stack and is never owned by the container. Passing it with true must delete the
  // stored property and leave this one alone, as it only supplies the key.
  DWFProperty lookalike(u"n", u"other", u"c");
  container.removeProperty(&lookalike, true);
  EXPECT_EQ(watcher.deletions, 2);
  EXPECT_EQ(container.findProperty(u"n", u"c"), nullptr);
  EXPECT_EQ(lookalike.currentOwner(), nullptr);

  // Removal without deletion hands the property back unowned.
  container.removeProperty(other, false);
  EXPECT_EQ(other->currentOwner(), nullptr);
  EXPECT_EQ(container.propertyCount(), 0u);
  // The removal without deletion left the property with no owner, so the test has to free it.
  delete other;
  container.removeProperty(&lookalike, true);  // nothing stored: nothing happens
}

TEST(PropertyContainer, AddingWithoutOwnershipStoresAnOwnedCopy) {
  DWFPropertyContainer previousOwner;
  // Still owned by the first container throughout. The second one has to store a copy, since two
  // owners would both delete the same object.
  DWFProperty* original = previousOwner.addProperty(u"n", u"1", u"c");
  DWFPropertyContainer container;
  container.addProperty(original, false);
  DWFProperty* stored = container.findProperty(u"n", u"c");
  ASSERT_NE(stored, nullptr);
  EXPECT_NE(stored, original);
  EXPECT_EQ(stored->currentOwner(), &container);
  EXPECT_EQ(original->currentOwner(), &previousOwner);
  EXPECT_EQ(previousOwner.findProperty(u"n", u"c"), original);
}

TEST(PropertyContainer, IteratesSortedAndInWriteOrder) {
  // A few properties, and as many again as a short index holds (category "zz"), so that both
  // forms of the index are walked; "grown" adds the padding only after category x was emptied.
  for (const char* form : {"few", "many", "grown"}) {
    SCOPED_TRACE(form);
    const std::string kind(form);
    DWFPropertyContainer container;
    std::vector<std::string> padding;
    const auto pad = [&] {
      // Category "zz" sorts after the other categories, and the names p0 to p9 have one digit, so
      // they sort in the order they are added. The expected lists can therefore simply append the
      // padding.
      for (int i = 0; i < 10; ++i) {
        const std::string name = "p" + std::to_string(i);
        container.addProperty(DWFString(name.c_str()), u"v", u"zz");
        padding.push_back("zz/" + name);
      }
    };
    const auto with = [&](std::vector<std::string> names) {
      names.insert(names.end(), padding.begin(), padding.end());
      return names;
    };
    if (kind == "many") pad();
    // Added out of order in both category and name, so that the sorted walk and the write order
    // differ: for category x the index gives a, c and the write order c, a.
    for (auto [name, category] : std::vector<std::pair<const char16_t*, const char16_t*>>{
             {u"b", u"y"}, {u"a", u"y"}, {u"z", u""}, {u"c", u"x"}, {u"a", u"x"}}) {
      container.addProperty(name, u"v", category);
    }
    EXPECT_EQ(sorted(container), with({"/z", "x/a", "x/c", "y/a", "y/b"}));
    EXPECT_EQ(sorted(container, u"y"), (std::vector<std::string>{"y/a", "y/b"}));
    EXPECT_EQ(sorted(container, u"never"), std::vector<std::string>{"(null)"});
    EXPECT_EQ(inWriteOrder(container, u"x"), (std::vector<std::string>{"x/c", "x/a"}));
    EXPECT_EQ(inWriteOrder(container, u"never"), std::vector<std::string>{});

    // A category emptied keeps its list, which the walk over everything skips.
    container.removeProperty(container.findProperty(u"c", u"x"), true);
    container.removeProperty(container.findProperty(u"a", u"x"), true);
    if (kind == "grown") pad();
    // An emptied category is still known to the index, so the result is an empty list and not
    // "(null)" as for the category never used.
    EXPECT_EQ(sorted(container, u"x"), std::vector<std::string>{});
    EXPECT_EQ(sorted(container), with({"/z", "y/a", "y/b"}));
    EXPECT_EQ(container.findProperty(u"a", u"y")->getCategory(), DWFString(u"y"));
    EXPECT_EQ(container.findProperty(u"a", u"x"), nullptr);

    // The emptied category takes properties again.
    container.addProperty(u"d", u"v", u"x");
    EXPECT_EQ(sorted(container, u"x"), std::vector<std::string>{"x/d"});
    EXPECT_EQ(inWriteOrder(container).back(), "x/d");
    // Five properties less the two removed plus the one added make 4, and the padding adds 10 in
    // the forms "many" and "grown".
    EXPECT_EQ(container.propertyCount(), 4u + padding.size());
  }
}

TEST(PropertyContainer, APropertyDeletedByItsOtherOwnerLeavesTheContainer) {
  DWFPropertyContainer observing;
  // A plain pointer, because the point of the test is to delete this container while the other one
  // still lists the property.
  auto* owning = new DWFPropertyContainer;
  auto* property = new DWFProperty(u"n", u"1");
  observing.addProperty(property, true);
  owning->addProperty(property, true);  // takes it over; observing stays an observer
  EXPECT_EQ(property->currentOwner(), owning);
  EXPECT_EQ(observing.findProperty(u"n"), property);
  // Deletes the property with its owner. The observing container has to drop it from both the
  // index and the write order on hearing of that, or the walk and the write below would read a
  // deleted object.
  delete owning;
  EXPECT_EQ(observing.findProperty(u"n"), nullptr);
  EXPECT_EQ(observing.propertyCount(), 0u);
  EXPECT_EQ(written(observing, 0), "");
}

// A held property whose category or name changes is keyed by its new name in every container
// that holds it: adding it again with ownership does not put it in the write order twice (its
// container would delete it twice), and when its other owner deletes it the observing container
// finds it under the new key and lets it go (it would otherwise keep a dangling pointer that
// the next add under the old key reads).
TEST(PropertyContainer, ARenamedPropertyKeepsItsPlaceUnderItsNewKey) {
  auto container = std::make_unique<DWFPropertyContainer>();
  DWFProperty* first = container->addProperty(u"n", u"1", u"old");
  container->addProperty(u"m", u"2", u"old");
  first->setCategory(u"new");
  EXPECT_EQ(container->findProperty(u"n", u"old"), nullptr);
  EXPECT_EQ(container->findProperty(u"n", u"new"), first);
  // The property is looked up under its present key "new/n" and found to be held already, so the
  // count stays 2 and its place at the front of the write order is kept.
  container->addProperty(first, true);
  EXPECT_EQ(container->propertyCount(), 2u);
  EXPECT_EQ(inWriteOrder(*container), (std::vector<std::string>{"new/n", "old/m"}));
  EXPECT_EQ(sorted(*container), (std::vector<std::string>{"new/n", "old/m"}));
  // Destroyed here, while the test still runs, so that a property listed twice would be deleted
  // twice at this point.
  container.reset();

  DWFPropertyContainer observing;
  auto* owning = new DWFPropertyContainer;
  auto* property = new DWFProperty(u"n", u"1", u"old");
  observing.addProperty(property, true);
  owning->addProperty(property, true);
  // Renamed through the reader's path, the name this time.
  const char* attributes[] = {"name", "renamed", nullptr};
  // Only the name is given, so the category "old" stays. Both containers must move the property to
  // its new key, the one that owns it and the one that merely observes it.
  property->parseAttributeList(attributes);
  EXPECT_EQ(observing.findProperty(u"renamed", u"old"), property);
  EXPECT_EQ(owning->findProperty(u"renamed", u"old"), property);
  delete owning;
  EXPECT_EQ(observing.propertyCount(), 0u);
  EXPECT_EQ(observing.findProperty(u"renamed", u"old"), nullptr);
  observing.addProperty(u"n", u"again", u"old");
  EXPECT_EQ(inWriteOrder(observing), std::vector<std::string>{"old/n"});
}

// Renamed onto the key of another property of the same container, the renamed one stays in its
// place and the other is replaced as an add replaces it: deleted when owned there, else only
// no longer observed.
TEST(PropertyContainer, ARenameOntoAnotherKeyReplacesThatProperty) {
  DeletionWatcher watcher;
  DWFPropertyContainer container;
  DWFProperty* renamed = container.addProperty(u"a", u"1", u"x");
  DWFProperty* displaced = container.addProperty(u"a", u"2", u"y");
  container.addProperty(u"b", u"3", u"y");
  displaced->addObserver(&watcher);
  // Moves "x/a" onto "y/a". The property already there is owned by this container and is deleted,
  // while the renamed one keeps the first place in the write order.
  renamed->setCategory(u"y");
  EXPECT_EQ(watcher.deletions, 1);
  EXPECT_EQ(container.findProperty(u"a", u"y"), renamed);
  EXPECT_EQ(inWriteOrder(container), (std::vector<std::string>{"y/a", "y/b"}));

  DWFOwner client;
  auto* kept = new DWFProperty(u"b", u"4", u"z");
  kept->setOwner(&client);
  container.addProperty(kept, true);  // taken over; the client stays an observer
  DWFPropertyContainer other;
  // The third owner in a row: the client gave the property up to the first container, which now
  // gives it up to this one and goes on observing it. This container is declared last and so is
  // destroyed first, deleting the property while the client and the first container still exist.
  other.addProperty(kept, true);
  EXPECT_EQ(kept->currentOwner(), &other);
  // Moves "y/a" to "z/a", a free key, so nothing is displaced. The units set next are not part of
  // the key and must not disturb the index.
  container.findProperty(u"a", u"y")->setCategory(u"z");
  renamed->setUnits(u"m");
  EXPECT_EQ(container.findProperty(u"b", u"z"), kept);
  // Renaming "a" onto nothing and "b"/"y" onto the observed "b"/"z": the observed one leaves
  // this container but lives on in its owner.
  container.findProperty(u"b", u"y")->setCategory(u"z");
  EXPECT_EQ(other.findProperty(u"b", u"z"), kept);
  EXPECT_NE(container.findProperty(u"b", u"z"), kept);
  EXPECT_EQ(inWriteOrder(container), (std::vector<std::string>{"z/a", "z/b"}));
}

TEST(PropertyContainer, CopiesPropertiesAndChildren) {
  struct Row {
    const char* what;
    // Whether the target takes over the source's owned children, and, in the next field, whether
    // the source then keeps references to those it gave away. The four lists are the ids expected
    // afterwards. With both set, o1 and o2 also appear among the target's references, behind r1.
    bool take;
    bool keep;
    std::vector<std::string> ownedHere, referencedHere, ownedInSource, referencedInSource;
  };
  const Row rows[] = {
      {"nothing taken: all children become references", false, false, {}, {"o1", "o2", "r1"}, {"o1", "o2"}, {"r1"}},
      {"owned ones taken", true, false, {"o1", "o2"}, {"r1"}, {}, {"r1"}},
      {"taken and kept as references in the source", true, true, {"o1", "o2"}, {"r1", "o1", "o2"}, {}, {"r1", "o1", "o2"}},
  };
  auto ids = [](const DWFPropertyContainer::tList& list) {
    std::vector<std::string> names;
    for (auto* container : list) names.push_back(utf8(container->id()));
    return names;
  };
  for (const Row& row : rows) {
    DWFPropertyContainer referenced(u"r1");
    auto source = std::make_unique<DWFPropertyContainer>(u"s");
    source->addProperty(u"b", u"1", u"c");
    DWFProperty* sourceProperty = source->addProperty(u"a", u"2");
    source->addPropertyContainer(new DWFPropertyContainer(u"o1"));
    source->addPropertyContainer(new DWFPropertyContainer(u"o2"));
    source->referencePropertyContainer(&referenced);

    DWFPropertyContainer target(u"t");
    target.addProperty(u"a", u"old");
    // The target's own "a" is replaced by a copy with the value "2". Properties are copied in all
    // rows, also when the children are taken, so the source keeps its own objects.
    target.copyProperties(*source, row.take, row.keep);
    EXPECT_EQ(sorted(target), (std::vector<std::string>{"/a", "c/b"})) << row.what;
    EXPECT_EQ(utf8(target.findProperty(u"a")->getValue()), "2") << row.what;
    EXPECT_NE(target.findProperty(u"a"), sourceProperty) << row.what;
    EXPECT_EQ(source->findProperty(u"a"), sourceProperty) << row.what;

    DWFPropertyContainer::tList list;
    target.collectOwnedContainers(list);
    EXPECT_EQ(ids(list), row.ownedHere) << row.what;
    list.clear();
    target.collectReferencedContainers(list);
    EXPECT_EQ(ids(list), row.referencedHere) << row.what;
    list.clear();
    source->collectOwnedContainers(list);
    EXPECT_EQ(ids(list), row.ownedInSource) << row.what;
    list.clear();
    source->collectReferencedContainers(list);
    EXPECT_EQ(ids(list), row.referencedInSource) << row.what;
    // The source goes before the target. In the first row its children are deleted with it
    // although the target referred to them; in the other two the target owns them and they must
    // outlive the source.
    source.reset();
  }
}

TEST(PropertyContainer, ReleasesAndCollectsChildren) {
  DWFPropertyContainer container;
  DWFPropertyContainer referenced(u"r");
  auto* owned = new DWFPropertyContainer(u"o");
  container.addPropertyContainer(owned);
  container.referencePropertyContainer(&referenced);
  DWFPropertyContainer::tList all;
  container.collectAllContainers(all);
  EXPECT_EQ(all, (DWFPropertyContainer::tList{owned, &referenced}));

  DWFPropertyContainer::tList released;
  // True turns the released child into a reference, appended after "r". That is why the next
  // release returns "r" first and the child second, although collecting had listed the owned child
  // first.
  container.releaseOwnedContainers(released, true);
  EXPECT_EQ(released, DWFPropertyContainer::tList{owned});
  released.clear();
  container.releaseAllContainers(released);
  EXPECT_EQ(released, (DWFPropertyContainer::tList{&referenced, owned}));
  all.clear();
  container.collectAllContainers(all);
  EXPECT_TRUE(all.empty());
  // Released, the child can be owned elsewhere.
  DWFPropertyContainer newOwner;
  // Would throw if the child still counted as owned by the first container. The new owner also
  // frees it at the end of the test.
  newOwner.addPropertyContainer(owned);
}

// Each of these would delete something twice or own itself as the plain rules stand; ASan
// would report a double delete at the end of the test.
TEST(PropertyContainer, UsesThatWouldDeleteTwiceAreMended) {
  const std::string function = "DWFToolkit::DWFPropertyContainer::addPropertyContainer";
  auto container = std::make_unique<DWFPropertyContainer>(u"c");
  auto* child = new DWFPropertyContainer(u"k");
  container->addPropertyContainer(child);
  container->addPropertyContainer(child);
  DWFPropertyContainer::tList owned;
  container->collectOwnedContainers(owned);
  EXPECT_EQ(owned.size(), 1u) << "a container added twice is owned once";

  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { container->addPropertyContainer(container.get()); },
      "A property container cannot own itself or a container that owns it.", function));
  // The child is owned by the container, so this would close a circle in which each deletes the
  // other.
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { child->addPropertyContainer(container.get()); },
      "A property container cannot own itself or a container that owns it.", function));
  DWFPropertyContainer other;
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { other.addPropertyContainer(child); }, "The property container is owned by another container.", function));
  // Taking the container's owned children would include the child itself, making it its own owner.
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { child->copyProperties(*container, true, false); },
      "A property container cannot own itself or a container that owns it.",
      "DWFToolkit::DWFPropertyContainer::copyProperties"));

  // Adding, with ownership, a property already held under its key keeps it.
  DWFProperty* property = container->addProperty(u"n", u"1");
  container->addProperty(property, true);
  EXPECT_EQ(container->findProperty(u"n"), property);
  EXPECT_EQ(container->propertyCount(), 1u);
  EXPECT_EQ(utf8(property->getValue()), "1");

  // Copying from itself changes nothing.
  container->copyProperties(*container, true, true);
  EXPECT_EQ(container->propertyCount(), 1u);
  owned.clear();
  container->collectAllContainers(owned);
  EXPECT_EQ(owned, DWFPropertyContainer::tList{child});

  // A child deleted directly leaves its owner's list.
  auto* doomed = new DWFPropertyContainer(u"d");
  container->addPropertyContainer(doomed);
  delete doomed;
  owned.clear();
  container->collectOwnedContainers(owned);
  EXPECT_EQ(owned, DWFPropertyContainer::tList{child});
  container.reset();
}

TEST(PropertyContainer, RefusesNullArguments) {
  DWFPropertyContainer container;
  struct Row {
    // The calls are held as functions so that one loop can check the type of the exception, its
    // message and the function it names.
    std::function<void()> call;
    const char* message;
    const char* function;
  };
  const Row rows[] = {
      {[&] { container.addProperty(nullptr, true); }, "Property was null",
       "DWFToolkit::DWFPropertyContainer::addProperty"},
      {[&] { container.removeProperty(nullptr, true); }, "Property was null",
       "DWFToolkit::DWFPropertyContainer::removeProperty"},
      {[&] { container.addPropertyContainer(nullptr); }, "Property container was null",
       "DWFToolkit::DWFPropertyContainer::addPropertyContainer"},
      {[&] { container.referencePropertyContainer(nullptr); }, "Property container was null",
       "DWFToolkit::DWFPropertyContainer::referencePropertyContainer"},
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(throwsWith<DWFCore::DWFNullPointerException>(row.call, row.message, row.function)) << row.function;
  }
}

}  // namespace

TEST(PropertyContainer, ReferencesKeepTheirOrderThroughEveryWayOfAddingThem) {
  // References come one by one, from released owned containers kept as references, and from
  // copied containers, past the first room for two; each way keeps the order, and the "refs"
  // of the written element list them in it.
  std::vector<std::unique_ptr<DWFPropertyContainer>> sets;
  for (int i = 0; i < 9; ++i) sets.push_back(std::make_unique<DWFPropertyContainer>(DWFString(("s" + std::to_string(i)).c_str())));
  DWFPropertyContainer container(u"c");
  DWFPropertyContainer::tList expected;
  // Three references, one more than the two kept in place, so the later additions start from a
  // list that has already grown.
  for (int i = 0; i < 3; ++i) {
    container.referencePropertyContainer(sets[std::size_t(i)].get());
    expected.push_back(sets[std::size_t(i)].get());
  }
  auto* owned = new DWFPropertyContainer(u"owned");
  container.addPropertyContainer(owned);
  DWFPropertyContainer::tList released;
  container.releaseOwnedContainers(released, true);
  EXPECT_EQ(released, DWFPropertyContainer::tList{owned});
  // The release made the caller responsible for this container, while the one under test goes on
  // referring to it. It has to stay alive until the writing below is done, as its id is read
  // there.
  std::unique_ptr<DWFPropertyContainer> ownedNow(owned);
  expected.push_back(owned);
  DWFPropertyContainer source(u"source");
  for (int i = 3; i < 9; ++i) source.referencePropertyContainer(sets[std::size_t(i)].get());
  // Adds six references in one call. With the default arguments the source keeps its own list, and
  // the copies land behind "owned".
  container.copyProperties(source);
  for (int i = 3; i < 9; ++i) expected.push_back(sets[std::size_t(i)].get());
  DWFPropertyContainer::tList referenced;
  container.collectReferencedContainers(referenced);
  EXPECT_EQ(referenced, expected);

  EXPECT_EQ(written(container, 0), R"(<Properties id="c" refs="s0 s1 s2 owned s3 s4 s5 s6 s7 s8 "/>)");

  // Released, they are gone; the next reference starts a new list.
  released.clear();
  container.releaseReferencedContainers(released);
  EXPECT_EQ(released, expected);
  referenced.clear();
  container.collectReferencedContainers(referenced);
  EXPECT_TRUE(referenced.empty());
  container.referencePropertyContainer(sets[8].get());
  referenced.clear();
  container.collectReferencedContainers(referenced);
  EXPECT_EQ(referenced, DWFPropertyContainer::tList{sets[8].get()});
}
