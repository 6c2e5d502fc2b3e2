// DWFContentElement: property lookups and collections that fall back to the inheritance list
// level by level (object, its entity, the entity's classes, their base classes), and walks
// over lists from a file that form cycles and stacked diamonds.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Class.h"
#include "dwf/package/ContentElement.h"
#include "dwf/package/Entity.h"
#include "dwf/package/IdList.h"
#include "dwf/package/Object.h"
#include "dwf/package/XMLElementBuilder.h"
#include "tests/dwf/package/ContentTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using content_test::found;
using content_test::labels;
using content_test::listed;

namespace {

// object o (entity e) -> e (classes c1, c2) -> c1 and c2 (base class b). Category "c" throughout.
//   color:    o, c1, b       shared: c1, c2      onlyBase: b      onlyC2: c2      entity: e
// c1 owns the set "c1-set" (schemaId S, setId T) with "inSet"; c1 and c2 both reference the
// set "common"; b owns "b-set".
struct Fixture {
  DWFObject o;
  DWFEntity e{u"e", nullptr};
  DWFClass c1{u"c1", nullptr};
  DWFClass c2{u"c2", nullptr};
  DWFClass b{u"b", nullptr};
  DWFPropertySet common{u"common"};
  DWFPropertySet* c1Set;
  Fixture() {
    o.setID(u"o");
    o.setEntity(&e);
    e.addClass(&c1);
    e.addClass(&c2);
    c1.addBaseClass(&b);
    c2.addBaseClass(&b);
    o.addProperty(u"color", u"o", u"c");
    c1.addProperty(u"color", u"c1", u"c");
    b.addProperty(u"color", u"b", u"c");
    c1.addProperty(u"shared", u"c1", u"c");
    c2.addProperty(u"shared", u"c2", u"c");
    b.addProperty(u"onlyBase", u"b", u"c");
    c2.addProperty(u"onlyC2", u"c2", u"c");
    e.addProperty(u"entity", u"e", u"c");
    c1Set = c1.addPropertySet(u"c1-set");
    c1Set->setSchemaId(u"S");
    c1Set->setSetId(u"T");
    c1Set->addProperty(u"inSet", u"1", u"c");
    c1.referencePropertySet(&common);
    c2.referencePropertySet(&common);
    common.addProperty(u"inCommon", u"2", u"c");
    b.addPropertySet(u"b-set");
  }
};

TEST(ContentElementInheritance, TheNearestDefinitionWinsAndTheFirstClassWithinALevel) {
  Fixture f;
  struct Row {
    const char* name;
    const char* expected;
  };
  const Row rows[] = {
      {"color", "o"},        // the object's own property shadows the classes'
      {"shared", "c1"},      // both classes of the entity define it: the first one in the list
      {"onlyC2", "c2"},      // the second class is searched in the same level
      {"onlyBase", "b"},     // two levels up
      {"entity", "e"},       // the entity itself
      {"inSet", "1"},        // c1's owned set, searched as the property set searches it
      {"inCommon", "2"},     // c1's referenced set
      {"missing", "(none)"},
  };
  for (const Row& row : rows) EXPECT_EQ(found(f.o.findPropertyDeep(DWFString(row.name), u"c", false)), row.expected);
  EXPECT_EQ(found(f.o.findPropertyDeep(u"color", u"other", true)), "(none)") << "the category is part of the key";

  DWFProperty* own = f.o.findProperty(u"color", u"c");
  f.o.removeProperty(own, true);
  EXPECT_EQ(found(f.o.findPropertyDeep(u"color", u"c", false)), "c1") << "removed from the object, the class shows";

  EXPECT_EQ(listed(f.o.getAllPropertiesDeep(false)),
            (std::vector<std::string>{"c/entity=e", "c/color=c1", "c/shared=c1", "c/inSet=1", "c/inCommon=2",
                                      "c/onlyC2=c2", "c/onlyBase=b"}))
      << "one seen-list for the whole walk: each pair from its nearest element";
  EXPECT_EQ(listed(f.c2.getPropertiesDeep(u"c", false)),
            (std::vector<std::string>{"c/onlyC2=c2", "c/shared=c2", "c/inCommon=2", "c/color=b", "c/onlyBase=b"}))
      << "a class collects in category order, then its base class";
  EXPECT_EQ(listed(f.o.getPropertiesDeep(u"other", false)), std::vector<std::string>{"(null)"});

  EXPECT_EQ(labels(f.o.getPropertySets(false)), (std::vector<std::string>{"c1-set", "common", "b-set"}))
      << "the set both classes reference is listed once (a plain walk lists it once per path)";
  DWFClass bare(u"bare", nullptr);
  EXPECT_EQ(labels(bare.getPropertySets(true)), std::vector<std::string>{"(null)"});
}

TEST(ContentElementInheritance, SchemaAndSetLookupsDifferInWhereTheyLook) {
  Fixture f;
  // The lookups by set key search the element's own sets only.
  EXPECT_EQ(f.o.findPropertyBySchemaID(u"S", u"inSet", u"c"), nullptr);
  EXPECT_EQ(f.o.findPropertyBySetID(u"T", u"inSet", u"c"), nullptr);
  EXPECT_EQ(found(f.c1.findPropertyBySchemaID(u"S", u"inSet", u"c")), "1");
  EXPECT_EQ(found(f.c1.findPropertyBySetID(u"T", u"inSet", u"c")), "1");
  // The collections by set key follow the inheritance list.
  EXPECT_EQ(listed(f.o.getPropertiesBySchemaID(u"S")), std::vector<std::string>{"c/inSet=1"});
  EXPECT_EQ(listed(f.o.getPropertiesBySetID(u"T")), std::vector<std::string>{"c/inSet=1"});
  EXPECT_EQ(listed(f.o.getPropertiesBySchemaID(u"T")), std::vector<std::string>{"(null)"});
  EXPECT_EQ(f.o.findPropertyInClasses(u"c1-set-id", DWFPropertySet::eUUID), nullptr);
  f.c1Set->setID(u"c1-set-id");
  EXPECT_EQ(f.o.findPropertyInClasses(u"c1-set-id", DWFPropertySet::eUUID), f.c1Set);
}

TEST(ContentElementInheritance, AnObjectWithoutEntityAnswersFromItselfOnly) {
  DWFObject lone;
  lone.addProperty(u"p", u"own");
  std::vector<DWFContentElement*> list;
  lone.getInheritanceList(list);
  EXPECT_EQ(list, std::vector<DWFContentElement*>{nullptr}) << "the unknown entity is one null entry";
  EXPECT_EQ(found(lone.findPropertyDeep(u"p", DWFString(), false)), "own");
  EXPECT_EQ(found(lone.findPropertyDeep(u"q", DWFString(), false)), "(none)");
  EXPECT_EQ(listed(lone.getAllPropertiesDeep(false)), std::vector<std::string>{"/p=own"});
  EXPECT_EQ(labels(lone.getPropertySets(false)), std::vector<std::string>{"(null)"});
  EXPECT_EQ(lone.getPropertiesBySchemaID(u"x"), nullptr);

  // A plain element answers exactly as its property set does.
  DWFContentElement plain(u"p", nullptr);
  plain.addPropertySet(u"inner")->addProperty(u"deep", u"1");
  EXPECT_EQ(found(plain.findPropertyDeep(u"deep", DWFString(), false)), "1");
  EXPECT_EQ(labels(plain.getPropertySets(false)), std::vector<std::string>{"inner"});
}

// A class that counts how often the walks ask for its inheritance list.
class CountingClass : public DWFClass {
 public:
  CountingClass() : DWFClass(DWFString(), nullptr) {}
  int asked = 0;
  void getInheritanceList(tElementList& list) override {
    ++asked;
    DWFClass::getInheritanceList(list);
  }
};

// Classes read from a content document's "Class" elements, their "classRefs" resolved by id
// as the content resolves them.
std::map<std::string, std::unique_ptr<CountingClass>> readClasses(const std::string& document, std::size_t piece) {
  std::map<std::string, std::unique_ptr<CountingClass>> classes;
  std::vector<std::pair<CountingClass*, std::string>> pending;
  package_test::ElementCollector collector;
  collector.onElement = [&](const char* name, const char** attributes) {
    if (std::string(name) != "dwf:Class") return;
    auto element = std::make_unique<CountingClass>();
    DWFCore::DWFXMLBuildable::tUnresolvedList unresolved;
    element->parseAttributeList(attributes, unresolved);
    for (const auto& entry : unresolved) {
      if (entry.kind == 1) pending.emplace_back(element.get(), package_test::utf8(entry.ids));
    }
    classes[package_test::utf8(element->id())] = std::move(element);
  };
  content_test::parseInPieces(document, collector, piece);
  for (const auto& [element, ids] : pending) {
    DWFForEachListedId(ids.c_str(), [&, element = element](const char* first, std::size_t bytes) {
      element->addBaseClass(classes.at(std::string(first, bytes)).get());
    });
  }
  return classes;
}

TEST(ContentElementInheritance, CyclesAndStackedDiamondsFromAFileEndWithEachElementVisitedOnce) {
  // Read whole and one byte per read.
  for (std::size_t piece : {0, 1}) {
    // a names itself; x and y name each other.
    auto loops = readClasses(
        R"(<dwf:Content xmlns:dwf="urn:dwf"><dwf:Class id="a" classRefs="a "/>)"
        R"(<dwf:Class id="x" classRefs="y "/><dwf:Class id="y" classRefs="x y "/></dwf:Content>)",
        piece);
    loops.at("y")->addProperty(u"inY", u"y");
    EXPECT_EQ(found(loops.at("a")->findPropertyDeep(u"missing", DWFString(), true)), "(none)");
    EXPECT_EQ(found(loops.at("x")->findPropertyDeep(u"inY", DWFString(), true)), "y");
    EXPECT_EQ(listed(loops.at("x")->getAllPropertiesDeep(true)), std::vector<std::string>{"/inY=y"});
    EXPECT_EQ(loops.at("x")->findPropertyInClasses(u"none", DWFPropertySet::eUUID), nullptr);

    // 40 stacked diamonds: top_k names left_k and right_k, both name top_(k+1). A walk that takes
    // an element once per path would reach the bottom 2^40 times.
    constexpr int kLayers = 40;
    std::string document = R"(<dwf:Content xmlns:dwf="urn:dwf">)";
    for (int k = 0; k < kLayers; ++k) {
      const std::string next = "t" + std::to_string(k + 1);
      document += "<dwf:Class id=\"t" + std::to_string(k) + "\" classRefs=\"l" + std::to_string(k) + " r" +
                  std::to_string(k) + " \"/>";
      document += "<dwf:Class id=\"l" + std::to_string(k) + "\" classRefs=\"" + next + " \"/>";
      document += "<dwf:Class id=\"r" + std::to_string(k) + "\" classRefs=\"" + next + " \"/>";
    }
    document += "<dwf:Class id=\"t" + std::to_string(kLayers) + "\"/></dwf:Content>";
    auto diamonds = readClasses(document, piece);
    CountingClass& top = *diamonds.at("t0");
    CountingClass& bottom = *diamonds.at("t" + std::to_string(kLayers));
    DWFPropertySet shared(u"shared");
    bottom.referencePropertySet(&shared);
    diamonds.at("l7")->referencePropertySet(&shared);
    bottom.addProperty(u"deepest", u"bottom");

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(found(top.findPropertyDeep(u"deepest", DWFString(), false)), "bottom");
    EXPECT_EQ(listed(top.getAllPropertiesDeep(false)), std::vector<std::string>{"/deepest=bottom"});
    EXPECT_EQ(labels(top.getPropertySets(false)), std::vector<std::string>{"shared"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    for (const auto& [id, element] : diamonds) {
      EXPECT_LE(element->asked, 3) << id << ": asked once per walk at most";
    }
  }
}

TEST(ContentElementXML, APlainElementWritesOnlyIntoAContentDocument) {
  DWFContentElement element(u"e1", nullptr);
  element.setLabel(u"L");
  element.addProperty(u"p", u"1");
  element.addPropertySet(u"inner")->setID(u"s1");
  const auto written = [&](uint32_t flags) { return content_test::written(element.getSerializable(), flags); };
  EXPECT_EQ(written(eContentDocument),
            R"(<dwf:ContentElement id="e1" label="L"><dwf:Property name="p" value="1"/>)"
            R"(<dwf:Properties id="s1" label="inner"/></dwf:ContentElement>)");
  EXPECT_EQ(written(eContentDocument | eAttributesOnly),
            R"(<dwf:Property name="p" value="1"/><dwf:Properties id="s1" label="inner"/>)")
      << "with the element already open, only its children";
  EXPECT_EQ(written(eContentDocument | ePrefixEModel).substr(0, 22), "<eModel:ContentElement");
  for (uint32_t flags : {0u, uint32_t(eSectionContentDocument), uint32_t(eDescriptorForm | eAttributesOnly),
                         uint32_t(eManifestForm)}) {
    EXPECT_EQ(written(flags), "") << "flags " << flags;
  }
  EXPECT_TRUE(package_test::xmllintAccepts(written(eContentDocument)));
}

}  // namespace
