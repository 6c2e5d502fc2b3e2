// DWFClass, DWFFeature, DWFEntity, DWFGroup and DWFObject: the unresolved entries their
// attribute readers leave (kinds, order, first occurrence, no prefix stripped), their elements
// in the content document (golden texts, attribute order as Python's minidom reads it, xmllint
// silent), the entity's address-ordered sets, and the errors with their function names.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Class.h"
#include "dwf/package/Entity.h"
#include "dwf/package/Feature.h"
#include "dwf/package/Group.h"
#include "dwf/package/Object.h"
#include "dwf/package/XMLElementBuilder.h"
#include "tests/dwf/package/ContentTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using content_test::Attributes;
using content_test::entries;
using package_test::throwsWith;
using package_test::utf8;

namespace {

// Checks how the five content element classes turn attributes into unresolved references and how
// they write themselves out again. The first tests feed attribute arrays straight to elements
// built here by kind name. The middle ones serialize a small linked model, compare the text with
// golden strings and a separate parser, then read it back through the element builder. The last
// ones cover generated ids, an object lacking its entity, and the two-way links between entities.
// Each test builds its own elements, so the tests share no state and can run in any order.
std::unique_ptr<DWFContentElement> make(const std::string& kind) {
  if (kind == "Class") return std::make_unique<DWFClass>(DWFString(), nullptr);
  if (kind == "Feature") return std::make_unique<DWFFeature>(DWFString(), nullptr);
  if (kind == "Entity") return std::make_unique<DWFEntity>(DWFString(), nullptr);
  if (kind == "Group") return std::make_unique<DWFGroup>(DWFString(), nullptr);
  // A kind that matches none of the names above ends up here, so a misspelled kind in a table
  // would silently test DWFObject.
  return std::make_unique<DWFObject>();
}

TEST(ContentElementClassesXML, EachClassLeavesItsReferencesInAttributeOrder) {
  // attributes is a flat run of names and values in turn; expected holds "kind:ids" strings; id is
  // what the element must report afterwards, empty when no plain "id" was given.
  struct Row {
    const char* kind;
    std::vector<const char*> attributes;
    std::vector<std::string> expected;
    const char* id;
  };
  // Kind numbers belong to the class being read: 1 is "classRefs" for a Class but "entityRefs" for
  // an Entity. Entries for "refs" come ahead of the others: the long Entity row gives "refs" last,
  // yet 0:r leads, followed by 3:f, 1:e and 2:c in attribute order, while the second "featureRefs"
  // (g) leaves nothing.
  const Row rows[] = {
      {"Class", {"id", "c2", "classRefs", "c1 c0", "refs", "s1"}, {"0:s1", "1:c1 c0"}, "c2"},
      {"Class", {"classRefs", "a", "classRefs", "b"}, {"1:a"}, ""},  // the first occurrence only
      {"Class", {"dwf:classRefs", "a", "entityRefs", "e", "dwf:id", "x"}, {}, ""},  // no prefix stripped
      {"Feature", {"classRefs", "  c  d ", "featureRefs", "f"}, {"1:  c  d "}, ""},  // kept unchanged
      {"Entity",
       {"featureRefs", "f", "entityRefs", "e", "label", "L", "classRefs", "c", "featureRefs", "g", "refs", "r"},
       {"0:r", "3:f", "1:e", "2:c"},
       ""},
      {"Entity", {"id", "e"}, {}, "e"},
      {"Group", {"contentElementRefs", "a b ", "classRefs", "c", "contentElementRefs", "z"}, {"1:a b "}, ""},
      {"Object", {"featureRefs", "f", "entityRef", "e", "refs", "r", "id", "o"}, {"0:r", "2:f", "1:e"}, "o"},
      {"Object", {"entityRef", "e1 e2", "entityRef", "x", "entityRefs", "y", "classRefs", "c"}, {"1:e1 e2"}, ""},
  };
  for (const Row& row : rows) {
    std::unique_ptr<DWFContentElement> element = make(row.kind);
    Attributes attributes(row.attributes);
    // The list starts with an entry no reader makes, so a reader that cleared or replaced the
    // caller's list instead of appending would lose "9:kept" and fail.
    DWFCore::DWFXMLBuildable::tUnresolvedList unresolved{{9, u"kept"}};
    element->parseAttributeList(attributes.get(), unresolved);
    std::vector<std::string> expected{"9:kept"};
    expected.insert(expected.end(), row.expected.begin(), row.expected.end());
    // The number in the failure message is the count of attribute pairs, which helps to find the
    // row: 6 strings print as 3.
    EXPECT_EQ(entries(unresolved), expected) << row.kind << " " << row.attributes.size() / 2;
    EXPECT_EQ(utf8(element->id()), row.id) << row.kind;
    // The one-argument form reads nothing.
    std::unique_ptr<DWFContentElement> other = make(row.kind);
    other->parseAttributeList(attributes.get());
    EXPECT_TRUE(other->id().empty()) << row.kind;
  }
}

TEST(ContentElementClassesXML, ANullListIsRefusedUnderEachClassName) {
  for (const std::string kind : {"Class", "Feature", "Entity", "Group", "Object"}) {
    std::unique_ptr<DWFContentElement> element = make(kind);
    DWFCore::DWFXMLBuildable::tUnresolvedList unresolved;
    // The function name is put together from the kind, so a class that left the check to a base
    // class reporting its own name would fail here.
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
        [&] { element->parseAttributeList(nullptr, unresolved); }, "No attributes provided",
        "DWFToolkit::DWF" + kind + "::parseAttributeList"));
    // The refusal has to come before anything is appended, leaving the caller's list as it was.
    EXPECT_TRUE(unresolved.empty());
  }
}

// c0, c1; c2 (bases c1, c0); feature f (class c1); entities e (classes c1 c2, feature f,
// referencing e2 and e3), e2, e3; group g (members c1, e, o); object o (entity e, features f,
// children o2 and, inside o2, o3).
struct Model {
  // The elements are plain members linked by address, so a Model must stay where it was built:
  // links in a copy would still lead to the elements of the first one.
  DWFClass c0{u"c0", nullptr}, c1{u"c1", nullptr}, c2{u"c2", nullptr};
  DWFFeature f{u"f", nullptr};
  DWFEntity e{u"e", nullptr}, e2{u"e2", nullptr}, e3{u"e3", nullptr};
  DWFGroup g{u"g", nullptr};
  DWFObject o, o2, o3;
  Model() {
    c2.addBaseClass(&c1);
    c2.addBaseClass(&c0);
    c2.setLabel(u"Doors & Windows");
    c2.addProperty(u"width", u"0.9", u"size");
    f.addClass(&c1);
    e.addClass(&c1);
    e.addClass(&c2);
    e.addFeature(&f);
    // e3 is added ahead of e2 so that insertion order and declaration order differ; the written
    // order must follow neither call order nor ids, but addresses.
    e.addReferencedEntity(&e3);
    e.addReferencedEntity(&e2);
    g.addMember(&c1);
    g.addMember(&e);
    g.addMember(&o);
    // The id doubles as the value of the "name" property, which ties each written property to its
    // object. The entity is set on all three because an object without one throws when it is
    // written.
    for (auto [object, id] : {std::pair{&o, u"o"}, {&o2, u"o2"}, {&o3, u"o3"}}) {
      object->setID(id);
      object->setEntity(&e);
      object->addProperty(u"name", id);
    }
    o.addFeature(&f);
    o.addChildObject(&o2);
    o2.addChildObject(&o3);
    // The argument becomes the set's label; the explicit id keeps the golden text fixed.
    o2.addPropertySet(u"inner")->setID(u"s1");
  }
  // e's "entityRefs" as written: address order.
  std::string entityRefs() const {
    // The blank after the last id belongs to the written value, so both forms end with one.
    return &e2 < &e3 ? "e2 e3 " : "e3 e2 ";
  }
};

TEST(ContentElementClassesXML, ElementsAreWrittenAsTheContentDocumentHoldsThem) {
  Model m;
  const auto write = [](DWFContentElement& element) {
    return content_test::written(element.getSerializable(), eContentDocument);
  };
  struct Row {
    DWFContentElement* element;
    std::string expected;
  };
  // Reference lists carry a blank after every id, the last included, while the single "entityRef"
  // has none. Inside an object, properties come first, then property sets, then child objects,
  // which is why o3 closes within o2 and o2 within o.
  const Row rows[] = {
      {&m.c0, R"(<dwf:Class id="c0"/>)"},  // no base classes, no "classRefs"
      {&m.c2,
       R"(<dwf:Class id="c2" label="Doors &amp; Windows" classRefs="c1 c0 ">)"
       R"(<dwf:Property name="width" value="0.9" category="size"/></dwf:Class>)"},
      {&m.f, R"(<dwf:Feature id="f" classRefs="c1 "/>)"},
      {&m.e, R"(<dwf:Entity id="e" entityRefs=")" + m.entityRefs() + R"(" classRefs="c1 c2 " featureRefs="f "/>)"},
      {&m.e2, R"(<dwf:Entity id="e2"/>)"},
      {&m.g, R"(<dwf:Group id="g" contentElementRefs="c1 e o "/>)"},
      {&m.o,
       R"(<dwf:Object id="o" entityRef="e" featureRefs="f "><dwf:Property name="name" value="o"/>)"
       R"(<dwf:Object id="o2" entityRef="e"><dwf:Property name="name" value="o2"/>)"
       R"(<dwf:Properties id="s1" label="inner"/>)"
       R"(<dwf:Object id="o3" entityRef="e"><dwf:Property name="name" value="o3"/></dwf:Object>)"
       R"(</dwf:Object></dwf:Object>)"},
  };
  std::string all;
  for (const Row& row : rows) {
    const std::string document = write(*row.element);
    EXPECT_EQ(document, row.expected);
    all += document;
  }
  EXPECT_TRUE(package_test::xmllintAccepts(all));

  // An independent reading: each element's tag, attribute names in document order and values;
  // "entityRefs" as a set, since its order follows addresses.
  const std::string script = R"(
import sys, xml.dom.minidom
root = xml.dom.minidom.parseString(sys.stdin.read()).documentElement
for node in root.getElementsByTagName('*'):
    values = []
    for name, value in node.attributes.items():
        if name.startswith('xmlns'): continue
        if name == 'entityRefs':
            assert value.endswith(' ') and '  ' not in value, value
            value = ','.join(sorted(value.split()))
        values.append(name + '=' + value)
    parent = node.parentNode.getAttribute('id') if node.parentNode.nodeType == node.ELEMENT_NODE else ''
    print(node.tagName, parent, ' '.join(values))
)";
  // The elements are joined without a common root, so they are wrapped before parsing. Each line
  // is tag, parent id and attributes: top-level elements have an empty parent id, hence two blanks
  // in "dwf:Class  id=c0". A list's own trailing blank plus the separator gives the two blanks
  // after "c1 c2".
  const std::vector<std::string> lines = dwftest::pythonLines(script, package_test::wrap(all));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "dwf:Class  id=c0",
                       "dwf:Class  id=c2 label=Doors & Windows classRefs=c1 c0 ",
                       "dwf:Property c2 name=width value=0.9 category=size",
                       "dwf:Feature  id=f classRefs=c1 ",
                       "dwf:Entity  id=e entityRefs=e2,e3 classRefs=c1 c2  featureRefs=f ",
                       "dwf:Entity  id=e2",
                       "dwf:Group  id=g contentElementRefs=c1 e o ",
                       "dwf:Object  id=o entityRef=e featureRefs=f ",
                       "dwf:Property o name=name value=o",
                       "dwf:Object o id=o2 entityRef=e",
                       "dwf:Property o2 name=name value=o2",
                       "dwf:Properties o2 id=s1 label=inner",
                       "dwf:Object o2 id=o3 entityRef=e",
                       "dwf:Property o3 name=name value=o3",
                   }));

  // Only the content document form writes anything, and a section prefix replaces "dwf:".
  for (DWFContentElement* element : {static_cast<DWFContentElement*>(&m.c2), static_cast<DWFContentElement*>(&m.f),
                                     static_cast<DWFContentElement*>(&m.e), static_cast<DWFContentElement*>(&m.g),
                                     static_cast<DWFContentElement*>(&m.o)}) {
    // The casts give the braced list one element type; without them the mix of enumerators and
    // integers would not deduce.
    for (uint32_t flags : {0u, uint32_t(eSectionContentDocument), uint32_t(eManifestForm | eAttributesOnly),
                           uint32_t(eDescriptorForm | ePrefixEPlot)}) {
      EXPECT_EQ(content_test::written(element->getSerializable(), flags), "") << utf8(element->id()) << " " << flags;
    }
    // These classes differ here from a plain DWFContentElement, which under the same flags writes
    // just its children and leaves out its own tag.
    const std::string attributesOnly =
        content_test::written(element->getSerializable(), eContentDocument | eAttributesOnly);
    EXPECT_EQ(attributesOnly, write(*element)) << "the element opens its own tag whatever else the flags hold";
  }
  // The prefix flag takes effect only together with eContentDocument; joined to eDescriptorForm
  // above, it wrote nothing.
  EXPECT_EQ(content_test::written(m.f.getSerializable(), eContentDocument | ePrefixEPlot),
            R"(<ePlot:Feature id="f" classRefs="c1 "/>)");
}

TEST(ContentElementClassesXML, WrittenElementsReadBackToTheirReferences) {
  Model m;
  std::string all;
  // Five elements are written but seven are read back, since o2 and o3 travel nested inside o.
  for (DWFContentElement* element : {static_cast<DWFContentElement*>(&m.c2), static_cast<DWFContentElement*>(&m.f),
                                     static_cast<DWFContentElement*>(&m.e), static_cast<DWFContentElement*>(&m.g),
                                     static_cast<DWFContentElement*>(&m.o)}) {
    all += content_test::written(element->getSerializable(), eContentDocument);
  }
  // Each element through the builder's row for its tag, whole and one byte per read.
  for (std::size_t piece : {0, 1}) {
    DWFXMLElementBuilder builder;
    std::vector<std::string> read;
    package_test::ElementCollector collector;
    collector.onElement = [&](const char* name, const char** attributes) {
      const std::string tag = name;
      DWFCore::DWFXMLBuildable::tUnresolvedList unresolved;
      std::unique_ptr<DWFContentElement> element;
      // The builder hands back a raw pointer that the caller must free, so it goes straight into
      // the unique_ptr.
      if (tag == "dwf:Class") element.reset(builder.buildClass(attributes, unresolved));
      if (tag == "dwf:Feature") element.reset(builder.buildFeature(attributes, unresolved));
      if (tag == "dwf:Entity") element.reset(builder.buildEntity(attributes, unresolved));
      if (tag == "dwf:Group") element.reset(builder.buildGroup(attributes, unresolved));
      if (tag == "dwf:Object") element.reset(builder.buildObject(attributes, unresolved));
      // The wrapping root, properties and property sets match none of the tags and are passed
      // over.
      if (!element) return;
      std::string text = tag + " " + utf8(element->id()) + " [" + utf8(element->getLabel()) + "]";
      for (const std::string& entry : entries(unresolved)) text += " " + entry;
      read.push_back(text);
    };
    content_test::parseInPieces(package_test::wrap(all), collector, piece);
    // Written lists come back byte for byte, trailing blank included: "2:c1 c2 " followed by the
    // separator and "3:f " shows two blanks in a row. Resolving the ids is left to whoever holds
    // the unresolved list.
    EXPECT_EQ(read, (std::vector<std::string>{
                        "dwf:Class c2 [Doors & Windows] 1:c1 c0 ",
                        "dwf:Feature f [] 1:c1 ",
                        "dwf:Entity e [] 1:" + m.entityRefs() + " 2:c1 c2  3:f ",
                        "dwf:Group g [] 1:c1 e o ",
                        "dwf:Object o [] 1:e 2:f ",
                        "dwf:Object o2 [] 1:e",
                        "dwf:Object o3 [] 1:e",
                    }))
        << "piece " << piece;
  }
}

TEST(ContentElementClassesXML, MissingIdsAreMadeOnceAndNamedAlikeEverywhere) {
  DWFCore::DWFUUID provider;
  DWFClass base(DWFString(), nullptr);
  DWFClass derived(u"d", nullptr);
  derived.addBaseClass(&base);
  // Only derived is written, yet base must receive its id now, because "classRefs" has to name it.
  // The id is therefore stored on base as a side effect of writing another element.
  const std::string first = content_test::written(derived.getSerializable(), eContentDocument, &provider);
  // An assertion rather than an expectation, since the texts below are built from this id and
  // would mean little if it were empty.
  ASSERT_EQ(base.id().chars(), 22u) << first;
  EXPECT_EQ(first, R"(<dwf:Class id="d" classRefs=")" + utf8(base.id()) + R"( "/>)");
  // Writing base itself must reuse the stored id; a fresh one would break the reference already
  // written by derived.
  EXPECT_EQ(content_test::written(base.getSerializable(), eContentDocument, &provider),
            R"(<dwf:Class id=")" + utf8(base.id()) + R"("/>)");
}

TEST(ContentElementClassesXML, AnObjectWithoutEntityFailsAfterItsStartTag) {
  DWFObject o;
  o.setID(u"o");
  o.setLabel(u"L");
  const std::string before = content_test::writtenBeforeThrow<DWFCore::DWFNullPointerException>(
      [&](DWFCore::DWFXMLSerializer& serializer) { o.getSerializable().serializeXML(serializer, eContentDocument); },
      "The entity reference in object should not be NULL", "DWFToolkit::DWFObject::_serializeAttributes");
  // The id and label are out before the missing entity is noticed, so the tag is left without its
  // closing bracket and the output cannot be used after the exception.
  EXPECT_EQ(before, R"(<dwf:Object id="o" label="L")");
}

TEST(ContentElementClassesXML, EntityLinksAreKeptOnceInAddressOrder) {
  std::vector<std::unique_ptr<DWFEntity>> entities;
  // Separate allocations, so the address order need not match the index order and the expected
  // list has to be sorted.
  for (int i = 0; i < 6; ++i) entities.push_back(std::make_unique<DWFEntity>(DWFString(), nullptr));
  DWFEntity& e = *entities[0];
  // Seven calls make five links: 2 and 4 appear twice and must be kept once. The null that follows
  // must add nothing.
  for (int i : {4, 2, 5, 2, 1, 4, 3}) e.addReferencedEntity(entities[i].get());
  e.addReferencedEntity(nullptr);
  std::vector<DWFEntity*> expected;
  for (int i = 1; i < 6; ++i) expected.push_back(entities[i].get());
  // std::less gives a total order even for pointers into unrelated allocations, which the built-in
  // comparison does not promise.
  std::sort(expected.begin(), expected.end(), std::less<DWFEntity*>());
  EXPECT_EQ(e.referencedEntities(), expected);
  for (int i = 1; i < 6; ++i) {
    // One back link is expected even for entities 2 and 4, so a repeated call must not add a
    // second one on the far side.
    EXPECT_EQ(entities[i]->referringEntities(), DWFEntity::tList{&e}) << "once, linked both ways";
    EXPECT_TRUE(entities[i]->referencedEntities().empty());
  }
  // The link in the opposite direction makes a mutual pair; e gains one referrer, which shows that
  // the earlier calls had recorded none on e itself.
  entities[1]->addReferencedEntity(&e);
  EXPECT_EQ(e.referringEntities(), DWFEntity::tList{entities[1].get()});

}

}  // namespace
