// DWFPropertySet: nesting limited to property sets, the content passed down, the deep lookups
// and collections with their closed rules, walks over sets that reach themselves, and the
// "Properties" element written with nested sets and read back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "dwf/package/PropertySet.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using package_test::utf8;

namespace {

std::string written(DWFPropertySet& set, uint32_t flags, DWFCore::DWFUUID* provider = nullptr) {
  return render([&](DWFCore::DWFXMLSerializer& serializer) { set.getSerializable().serializeXML(serializer, flags); },
                provider);
}

// "category/name=value" of each property an iterator yields; "(null)" for a null iterator.
std::vector<std::string> listed(DWFPropertySet::tPropertyIterator* iterator) {
  std::unique_ptr<DWFPropertySet::tPropertyIterator> walk(iterator);
  if (!walk) return {"(null)"};
  std::vector<std::string> entries;
  for (; walk->hasCurrent(); walk->advance()) {
    DWFProperty* property = walk->get();
    entries.push_back(utf8(property->getCategory()) + "/" + utf8(property->getName()) + "=" +
                      utf8(property->getValue()));
  }
  return entries;
}

std::vector<std::string> labels(DWFPropertySet::tPropertySetIterator* iterator) {
  std::unique_ptr<DWFPropertySet::tPropertySetIterator> walk(iterator);
  if (!walk) return {"(null)"};
  std::vector<std::string> entries;
  for (; walk->hasCurrent(); walk->advance()) entries.push_back(utf8(walk->get()->getLabel()));
  return entries;
}

std::string found(DWFProperty* property) { return property != nullptr ? utf8(property->getValue()) : "(none)"; }

// root owns a (closed) and b; a owns a1, a1 owns a2; b owns b1; root references r, r owns r1.
// Each set holds one property "p" in category "c" whose value is its label, plus its own
// property named after it; root and b1 both hold "shared".
struct Tree {
  DWFPropertySet root{u"root"};
  DWFPropertySet r{u"r"};
  DWFPropertySet *a, *a1, *a2, *b, *b1, *r1;
  Tree() {
    a = root.addPropertySet(u"a");
    a->setClosed(true);
    a1 = a->addPropertySet(u"a1");
    a2 = a1->addPropertySet(u"a2");
    b = root.addPropertySet(u"b");
    b1 = b->addPropertySet(u"b1");
    root.referencePropertySet(&r);
    r1 = r.addPropertySet(u"r1");
    for (DWFPropertySet* set : {&root, a, a1, a2, b, b1, &r, r1}) {
      set->addProperty(u"p", set->getLabel(), u"c");
      set->addProperty(set->getLabel(), u"own", u"c");
    }
    root.addProperty(u"shared", u"root", u"s");
    b1->addProperty(u"shared", u"b1", u"s");
  }
};

TEST(PropertySetLookup, DeepLookupsFollowTheClosedRules) {
  Tree tree;
  struct Row {
    const char* name;
    bool includeClosed;
    const char* expected;
  };
  const Row rows[] = {
      {"p", false, "root"},     // the set's own property comes first
      {"a", false, "own"},      // a closed set's own properties are searched when reached
      {"a1", false, "(none)"},  // but nothing below it
      {"a1", true, "own"},      //   unless closed sets are included
      {"a2", true, "own"},
      {"b1", false, "own"},
      {"r", false, "own"},     // the referenced walk after the owned one
      {"r1", true, "(none)"},  // which follows only references (r1 is owned by r)
      {"missing", true, "(none)"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(found(tree.root.findPropertyDeep(DWFString(row.name), u"c", row.includeClosed)), row.expected)
        << row.name << " includeClosed=" << row.includeClosed;
  }
  EXPECT_EQ(found(tree.root.findPropertyDeep(u"p", u"other", true)), "(none)") << "the category is part of the key";

  // findPropertySet compares every identifier kind, closed sets included.
  tree.a1->setID(u"id-a1");
  tree.a2->setSchemaId(u"schema");
  tree.r1->setSetId(u"set");
  EXPECT_EQ(tree.root.findPropertySet(u"id-a1", DWFPropertySet::eUUID), tree.a1);
  EXPECT_EQ(tree.root.findPropertySet(u"schema", DWFPropertySet::eSchemaID), tree.a2);
  EXPECT_EQ(tree.root.findPropertySet(u"set", DWFPropertySet::eSetID), tree.r1);
  EXPECT_EQ(tree.root.findPropertySet(u"set", DWFPropertySet::eUUID), nullptr);
  EXPECT_EQ(tree.root.findPropertySet(u"set", 7), nullptr) << "an unknown kind matches nothing";
  // findPropertyInSet searches the found set without descending below closed sets: a's own
  // sets are searched although a is closed, but not those below its closed set a1.
  tree.a->setID(u"id-a");
  tree.a1->setClosed(true);
  EXPECT_EQ(found(tree.root.findPropertyInSet(u"id-a", u"a1", u"c", DWFPropertySet::eUUID)), "own");
  EXPECT_EQ(found(tree.root.findPropertyInSet(u"id-a", u"a2", u"c", DWFPropertySet::eUUID)), "(none)");
  EXPECT_EQ(found(tree.root.findPropertyInSet(u"nobody", u"p", u"c", DWFPropertySet::eUUID)), "(none)");
}

TEST(PropertySetLookup, CollectionsTakeTheFirstPropertyOfEachPairLevelByLevel) {
  Tree tree;
  EXPECT_EQ(listed(tree.root.getPropertiesDeep(u"s", false)), std::vector<std::string>{"s/shared=root"})
      << "the set's own property hides a nested one with the same pair";
  EXPECT_EQ(listed(tree.root.getPropertiesDeep(u"c", false)),
            (std::vector<std::string>{"c/p=root", "c/root=own", "c/b=own", "c/b1=own", "c/r=own", "c/r1=own"}))
      << "own in name order, then b (a is closed and skipped whole), b1, then the referenced walk";
  EXPECT_EQ(listed(tree.root.getPropertiesDeep(u"c", true)),
            (std::vector<std::string>{"c/p=root", "c/root=own", "c/a=own", "c/b=own", "c/a1=own", "c/b1=own",
                                      "c/a2=own", "c/r=own", "c/r1=own"}));
  EXPECT_EQ(listed(tree.root.getPropertiesDeep(u"nowhere", true)), std::vector<std::string>{"(null)"})
      << "a category found nowhere gives a null iterator";
  EXPECT_EQ(listed(tree.b->getAllPropertiesDeep(false)),
            (std::vector<std::string>{"c/p=b", "c/b=own", "c/b1=own", "s/shared=b1"}))
      << "all properties, each set's in write order";
  EXPECT_EQ(labels(tree.root.getPropertySets(false)), (std::vector<std::string>{"a", "b", "r", "b1", "r1"}))
      << "closed sets are listed, their nested sets are not";
  EXPECT_EQ(labels(tree.root.getPropertySets(true)), (std::vector<std::string>{"a", "b", "r", "a1", "b1", "r1", "a2"}));
  EXPECT_EQ(labels(tree.a2->getPropertySets(true)), std::vector<std::string>{"(null)"});

  // The empty category is a category of its own, not "every category".
  tree.b->addProperty(u"plain", u"1");
  EXPECT_EQ(listed(tree.root.getPropertiesDeep(DWFString(), false)), std::vector<std::string>{"/plain=1"});
}

TEST(PropertySetLookup, WalksOverSetsThatReachThemselvesEndAndVisitEachSetOnce) {
  // x references itself and y; y references x back and owns z; z references x. A file can make
  // such references through "refs".
  DWFPropertySet x(u"x");
  DWFPropertySet y(u"y");
  DWFPropertySet* z = y.addPropertySet(u"z");
  x.referencePropertySet(&x);
  x.referencePropertySet(&y);
  y.referencePropertySet(&x);
  z->referencePropertySet(&x);
  z->referencePropertySet(z);
  y.addProperty(u"in-y", u"1");
  z->addProperty(u"in-z", u"2");
  z->setSchemaId(u"schema-z");

  EXPECT_EQ(found(x.findPropertyDeep(u"in-z", DWFString(), true)), "(none)")
      << "the referenced walk follows only references; z is owned by y";
  EXPECT_EQ(found(y.findPropertyDeep(u"in-z", DWFString(), true)), "2");
  EXPECT_EQ(found(x.findPropertyDeep(u"missing", DWFString(), true)), "(none)");
  EXPECT_EQ(x.findPropertySet(u"schema-z", DWFPropertySet::eSchemaID), z);
  EXPECT_EQ(x.findPropertySet(u"nothing", DWFPropertySet::eSchemaID), nullptr);
  EXPECT_EQ(listed(x.getAllPropertiesDeep(true)), (std::vector<std::string>{"/in-y=1", "/in-z=2"}));
  EXPECT_EQ(labels(x.getPropertySets(true)), (std::vector<std::string>{"y", "z"})) << "each set listed once";
  EXPECT_EQ(labels(z->getPropertySets(true)), (std::vector<std::string>{"x", "y"}));

  // A diamond: two paths to one set list it once.
  DWFPropertySet top(u"top");
  DWFPropertySet shared(u"shared");
  top.addPropertySet(u"left")->referencePropertySet(&shared);
  top.addPropertySet(u"right")->referencePropertySet(&shared);
  EXPECT_EQ(labels(top.getPropertySets(false)), (std::vector<std::string>{"left", "right", "shared"}));
}

TEST(PropertySetNesting, AcceptsOnlyPropertySetsAndPassesTheContentDown) {
  DWFPropertySet set(u"s");
  DWFPropertyContainer plain;
  const char* const kAdd = "Property sets only accept property set derived classes as containers to add.";
  const char* const kReference = "Property sets only accept property set derived classes as containers to reference.";
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { set.addPropertyContainer(&plain); }, kAdd,
                                                                "DWFToolkit::DWFPropertySet::addPropertyContainer"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { set.addPropertyContainer(nullptr); }, kAdd,
                                                                "DWFToolkit::DWFPropertySet::addPropertyContainer"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { set.referencePropertyContainer(&plain); }, kReference, "DWFToolkit::DWFPropertySet::referencePropertyContainer"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { set.referencePropertyContainer(nullptr); }, kReference, "DWFToolkit::DWFPropertySet::referencePropertyContainer"));

  // The content is only a pointer here; any address stands in for one.
  alignas(8) static char contentA[8];
  alignas(8) static char contentB[8];
  auto* a = reinterpret_cast<DWFContent*>(contentA);
  auto* b = reinterpret_cast<DWFContent*>(contentB);
  DWFPropertySet* child = set.addPropertySet(u"child");
  auto* viaContainer = new DWFPropertySet(u"via container");
  DWFPropertySet* grandchild = viaContainer->addPropertySet(u"grandchild");
  DWFPropertySet referenced(u"referenced");
  set.referencePropertySet(&referenced);
  set.attachToContent(a);
  set.addPropertyContainer(viaContainer);
  for (DWFPropertySet* each : {&set, child, viaContainer, grandchild}) EXPECT_EQ(each->getContent(), a);
  EXPECT_EQ(referenced.getContent(), nullptr) << "referenced sets are not attached";
  set.attachToContent(nullptr);
  EXPECT_EQ(grandchild->getContent(), a) << "a null content changes nothing";
  set.attachToContent(b);
  EXPECT_EQ(grandchild->getContent(), b);

  EXPECT_EQ(child->getParent(), &set);
  EXPECT_EQ(viaContainer->getParent(), nullptr) << "addPropertyContainer does not make a parent";
  EXPECT_EQ(grandchild->getParent(), viaContainer);
}

TEST(PropertySetXML, WritesTheGoldenForms) {
  struct Row {
    const char* what;
    std::function<void(DWFPropertySet&, std::vector<std::unique_ptr<DWFPropertySet>>&)> build;
    uint32_t flags;
    std::string expected;
  };
  const Row rows[] = {
      {"empty set: only its id", [](DWFPropertySet&, auto&) {}, 0, R"(<Properties id="s1"/>)"},
      {"all attributes, closed, two references (one given an id)",
       [](DWFPropertySet& s, auto& keep) {
         s.setLabel(u"L & M");
         s.setSchemaId(u"sch");
         s.setSetId(u"set");
         s.setClosed(true);
         keep.push_back(std::make_unique<DWFPropertySet>(u"r1"));
         keep.back()->setID(u"r1");
         s.referencePropertySet(keep.back().get());
         keep.push_back(std::make_unique<DWFPropertySet>(u"r2"));
         keep.back()->setID(u"r2");
         s.referencePropertySet(keep.back().get());
       },
       0, R"(<Properties id="s1" label="L &amp; M" schemaId="sch" setId="set" closed="true" refs="r1 r2 "/>)"},
      {"properties, then nested owned sets inside",
       [](DWFPropertySet& s, auto&) {
         DWFPropertySet* inner = s.addPropertySet(u"in");
         inner->setID(u"s2");
         inner->addProperty(u"b", u"2");
         s.addProperty(u"a", u"1");
       },
       0,
       R"(<Properties id="s1"><Property name="a" value="1"/>)"
       R"(<Properties id="s2" label="in"><Property name="b" value="2"/></Properties></Properties>)"},
      {"content document prefixes the elements",
       [](DWFPropertySet& s, auto&) { s.addProperty(u"a", u"1"); }, eContentDocument,
       R"(<dwf:Properties id="s1"><dwf:Property name="a" value="1"/></dwf:Properties>)"},
      {"attributes only: just the children, written without that flag",
       [](DWFPropertySet& s, auto&) {
         s.setLabel(u"hidden");
         s.addProperty(u"a", u"1");
         s.addPropertySet(u"in")->setID(u"s2");
       },
       eAttributesOnly | eContentDocument,
       R"(<dwf:Property name="a" value="1"/><dwf:Properties id="s2" label="in"/>)"},
  };
  for (const Row& row : rows) {
    std::vector<std::unique_ptr<DWFPropertySet>> keep;
    DWFPropertySet set;
    set.setID(u"s1");
    row.build(set, keep);
    const std::string document = written(set, row.flags);
    EXPECT_EQ(document, row.expected) << row.what;
    EXPECT_TRUE(package_test::xmllintAccepts(document)) << row.what;
  }
}

TEST(PropertySetXML, GeneratedIdsAreKeptForTheSetAndItsReferences) {
  DWFCore::DWFUUID provider;
  DWFPropertySet set;
  DWFPropertySet referenced;
  set.referencePropertySet(&referenced);
  const std::string first = written(set, 0, &provider);
  const std::regex shape(R"re(<Properties id="([A-Za-z0-9+_]{22})" refs="([A-Za-z0-9+_]{22}) "/>)re");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(first, match, shape)) << first;
  EXPECT_EQ(utf8(set.id()), match[1].str());
  EXPECT_EQ(utf8(referenced.id()), match[2].str());
  EXPECT_EQ(written(set, 0, &provider), first);
}

TEST(PropertySetXML, ReadsItsAttributesOnceEachAndLeavesRefsUnresolved) {
  struct Row {
    std::vector<const char*> attributes;
    std::string id, label, schemaId, setId;
    bool closed;
    std::vector<std::string> unresolved;
  };
  const Row rows[] = {
      {{"id", "i", "label", "\xC3\xA9t\xC3\xA9", "schemaId", "sc", "setId", "st", "closed", "true", "refs", "a  b "},
       "i", "\xC3\xA9t\xC3\xA9", "sc", "st", true, {"a  b "}},
      {{"closed", "True"}, "", "", "", "", false, {}},
      {{"closed", "1"}, "", "", "", "", false, {}},
      {{"closed", "false", "closed", "true"}, "", "", "", "", false, {}},  // the first occurrence wins
      {{"refs", "x", "refs", "y", "id", "1", "id", "2"}, "1", "", "", "", false, {"x"}},
      {{"dwf:id", "p", "unknown", "u"}, "", "", "", "", false, {}},  // no prefix is stripped
  };
  for (const Row& row : rows) {
    std::vector<const char*> list = row.attributes;
    list.push_back(nullptr);
    DWFPropertySet set;
    DWFCore::DWFXMLBuildable::tUnresolvedList unresolved;
    set.parseAttributeList(list.data(), unresolved);
    EXPECT_EQ(utf8(set.id()), row.id);
    EXPECT_EQ(utf8(set.getLabel()), row.label);
    EXPECT_EQ(utf8(set.getSchemaId()), row.schemaId);
    EXPECT_EQ(utf8(set.getSetId()), row.setId);
    EXPECT_EQ(set.isClosed(), row.closed);
    std::vector<std::string> refs;
    for (const auto& entry : unresolved) {
      EXPECT_EQ(entry.kind, 0);
      refs.push_back(utf8(entry.ids));
    }
    EXPECT_EQ(refs, row.unresolved);
  }
  DWFPropertySet set;
  DWFCore::DWFXMLBuildable::tUnresolvedList unresolved;
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { set.parseAttributeList(nullptr, unresolved); },
                                                                "No attributes provided",
                                                                "DWFToolkit::DWFPropertySet::parseAttributeList"));
  const char* ignored[] = {"id", "x", nullptr};
  set.parseAttributeList(ignored);
  EXPECT_TRUE(set.id().empty()) << "the one-argument read reads nothing";
}

TEST(PropertySetXML, WrittenSetsReadBackToTheSameTree) {
  DWFPropertySet root(u"root");
  root.setID(u"root-id");
  root.setClosed(true);
  root.addProperty(u"a", u"<1>", u"cat");
  DWFPropertySet* inner = root.addPropertySet(u"inner");
  inner->setSchemaId(u"sch");
  inner->addProperty(u"b", u"2");
  const std::string document = written(root, 0);

  // Rebuild: each "Properties" start becomes a set nested in the one open around it.
  std::vector<DWFPropertySet*> open;
  std::unique_ptr<DWFPropertySet> rebuilt;
  package_test::ElementCollector collector;
  collector.onElement = [&](const char* name, const char** attributes) {
    const std::string element = name;
    const int depth = collector.elements.back().depth;
    open.resize(std::size_t(depth));
    if (element == "Properties") {
      auto* set = new DWFPropertySet;
      DWFCore::DWFXMLBuildable::tUnresolvedList unresolved;
      set->parseAttributeList(attributes, unresolved);
      if (open.empty()) {
        rebuilt.reset(set);
      } else {
        open.back()->addPropertySet(set);
      }
      open.push_back(set);
    } else {
      auto* property = new DWFProperty;
      property->parseAttributeList(attributes);
      open.back()->addProperty(property, true);
      open.push_back(nullptr);
    }
  };
  package_test::parseDocument(document, collector);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(written(*rebuilt, 0), document);
}

}  // namespace
