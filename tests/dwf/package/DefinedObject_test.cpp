// DWFDefinedObject and DWFDefinedObjectInstance: their "Object" and "Instance" elements read
// and written, ids generated and kept, and the id-keyed map with its iterator.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/STDMap.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using package_test::utf8;

namespace {

// Writes through a base reference, so that instances, which derive from DWFDefinedObject, use the
// same helper and still write their own element. The object is not const because writing can store
// a generated id in it. A provider is passed when the output needs such an id.
std::string written(DWFDefinedObject& object, uint32_t flags = eObjectDefinitionDocument,
                    DWFCore::DWFUUID* provider = nullptr) {
  return render([&](DWFCore::DWFXMLSerializer& serializer) { object.serializeXML(serializer, flags); }, provider);
}

// Attributes are alternating names and values. The vector is taken by value so that the closing
// null can be appended here. An empty list thus becomes an array holding just the null, which is a
// valid list, unlike the null pointer that is refused further down.
template <class Element>
void parse(Element& element, std::vector<const char*> attributes) {
  attributes.push_back(nullptr);
  element.parseAttributeList(attributes.data());
}

TEST(DefinedObjectXML, WritesTheObjectElement) {
  // The two containers are referenced by the row below, so they are declared ahead of the rows and
  // outlive the objects built from them.
  DWFPropertyContainer general(u"General");
  DWFPropertyContainer layer(u"Layer");
  struct Row {
    const char* what;
    // Fills the object under test. The second argument takes ownership of helper objects that must
    // live until the document has been written.
    std::function<void(DWFDefinedObject&, std::vector<std::unique_ptr<DWFDefinedObject>>&)> build;
    uint32_t flags;
    std::string expected;
  };
  const Row rows[] = {
      {"an empty id writes no attribute", [](DWFDefinedObject&, auto&) {}, eObjectDefinitionDocument, "<Object/>"},
      {"the module's object: id and the referenced sets",
       [&](DWFDefinedObject& o, auto&) {
         // Each referenced container adds its id and a space, which gives "General Layer " with
         // the trailing space. The Properties element appears although the object has no property
         // of its own.
         o.setID(u"1");
         o.referencePropertyContainer(&general);
         o.referencePropertyContainer(&layer);
       },
       eObjectDefinitionDocument, R"(<Object id="1"><Properties id="G1" refs="General Layer "/></Object>)"},
      {"children, then own properties",
       [](DWFDefinedObject& o, auto& keep) {
         o.setID(u"p");
         // The children are handed to keep, and the object gets plain pointers. Their ids are
         // written like the references, as "c1 c2 " with a trailing space.
         for (const char16_t* id : {u"c1", u"c2"}) {
           keep.push_back(std::make_unique<DWFDefinedObject>(id));
           o.addChild(keep.back().get());
         }
         // A null child is ignored: the expected list has no gap or empty entry for it.
         o.addChild(nullptr);
         o.addProperty(u"n", u"v");
       },
       eObjectDefinitionDocument,
       R"(<Object id="p" children="c1 c2 "><Properties id="G1"><Property name="n" value="v"/></Properties></Object>)"},
      {"descriptor form takes the namespace prefix", [](DWFDefinedObject& o, auto&) { o.setID(u"x"); },
       eDescriptorForm | ePrefixEPlot, R"(<ePlot:Object id="x"/>)"},
  };
  for (const Row& row : rows) {
    // Declared before the object so that the children are destroyed after the parent that points
    // to them.
    std::vector<std::unique_ptr<DWFDefinedObject>> keep;
    DWFDefinedObject object;
    row.build(object, keep);
    // The replacement below matches ids of exactly 22 characters. Short ids such as "1" or "p"
    // pass through unchanged, so the object's own id is still checked literally.
    std::string document = written(object, row.flags);
    // The container's own id is generated; it is a separate value from the object's id.
    document = std::regex_replace(document, std::regex(R"(id="[A-Za-z0-9+_]{22}")"), R"(id="G1")");
    EXPECT_EQ(document, row.expected) << row.what;
    EXPECT_TRUE(package_test::xmllintAccepts(document)) << row.what;
  }
}

TEST(DefinedObjectXML, ReadsTheIdOnceAndNotesSetReferences) {
  DWFDefinedObject object;
  // "dwf:id" and "id" count as the same attribute and the first one wins, so "second" is dropped.
  // An Object element does not take its children from the attribute list either.
  parse(object, {"dwf:id", "first", "id", "second", "children", "ignored"});
  EXPECT_EQ(utf8(object.id()), "first");
  EXPECT_TRUE(object.children().empty());
  object.addPropertySetReference("General");
  // The null name is skipped, so three calls leave two entries and the UTF-8 name that follows
  // lands at index 1.
  object.addPropertySetReference(nullptr);
  object.addPropertySetReference("\xC3\xA9");
  ASSERT_EQ(object.propertySetReferences().size(), 2u);
  EXPECT_EQ(utf8(object.propertySetReferences()[1]), "\xC3\xA9");
  object.addProperty(u"n", u"v");
  // The qualified call names the container's own id, which the object's setID does not touch.
  object.DWFPropertyContainer::setID(u"own");
  EXPECT_EQ(written(object), R"(<Object id="first"><Properties id="own"><Property name="n" value="v"/></Properties></Object>)")
      << "references read are not written back; properties are";
  EXPECT_EQ(utf8(object.id()), "first") << "the object's id and its container's id are separate";

  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { object.parseAttributeList(nullptr); },
                                                                "No attributes provided",
                                                                "DWFToolkit::DWFDefinedObject::parseAttributeList"));
  // The instance reports the refusal under the base class's function name, so the expected text is
  // the same for both classes.
  DWFDefinedObjectInstance instance;
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { instance.parseAttributeList(nullptr); },
                                                                "No attributes provided",
                                                                "DWFToolkit::DWFDefinedObject::parseAttributeList"));
}

TEST(DefinedObjectInstanceXML, ReadsAndWritesTheInstanceElement) {
  struct Row {
    std::vector<const char*> attributes;
    std::string object, nodes;
    std::vector<std::string> children;
  };
  // In the first row runs of spaces, leading and trailing ones included, separate ids without
  // making empty ones: "  a  b " gives "a" and "b". In the second row each attribute comes twice,
  // with or without a prefix, and the earlier one counts: object is "x", nodes is "n" and children
  // is "c".
  const Row rows[] = {
      {{"id", "i", "object", "1", "nodes", "1", "children", "  a  b "}, "1", "1", {"a", "b"}},
      {{"id", "i", "ePlot:object", "x", "object", "y", "nodes", "n", "eModel:nodes", "m", "children", "c",
        "children", "d"},
       "x", "n", {"c"}},
  };
  for (const Row& row : rows) {
    // The sequence number comes from the constructor and not from the attributes, so it must still
    // be 7 after parsing.
    DWFDefinedObjectInstance instance(7);
    parse(instance, row.attributes);
    EXPECT_EQ(instance.sequence(), 7);
    EXPECT_EQ(utf8(instance.id()), "i");
    EXPECT_EQ(utf8(instance.objectID()), row.object);
    EXPECT_EQ(utf8(instance.nodes()), row.nodes);
    std::vector<std::string> children;
    for (const DWFString& child : instance.childIDs()) children.push_back(utf8(child));
    EXPECT_EQ(children, row.children);
    // Reading stores the object's id as text; it does not look up the object, so the pointer stays
    // null.
    EXPECT_EQ(instance.object(), nullptr);
  }

  // Without an id: one made of hexadecimal digits, different for instances alive together.
  DWFDefinedObjectInstance first;
  DWFDefinedObjectInstance second;
  parse(first, {"nodes", "1"});
  parse(second, {});
  // An instance read without an id already has a usable one, 16 upper-case hexadecimal digits.
  // This form differs from the 22-character id taken from the provider when an instance is
  // written.
  EXPECT_TRUE(std::regex_match(utf8(first.id()), std::regex("[0-9A-F]{16}"))) << utf8(first.id());
  EXPECT_NE(utf8(first.id()), utf8(second.id()));
  // The id tells readers nothing of where the process keeps its objects.
  for (const DWFDefinedObjectInstance* instance : {&first, &second}) {
    // The address is printed in the same shape as the generated ids, 16 zero-padded upper-case
    // digits plus the terminator. An id made straight from the address would therefore compare
    // equal and fail the test.
    char address[17];
    std::snprintf(address, sizeof address, "%016" PRIXPTR, reinterpret_cast<uintptr_t>(instance));
    EXPECT_NE(utf8(instance->id()), address);
  }

  // Writing: a generated id is kept; the object id comes from the object and is kept.
  DWFCore::DWFUUID provider;
  // The object and the nodes both use "3", as the expected element shows. The instance holds a
  // pointer to the object, so the object is declared first.
  DWFDefinedObject object(u"3");
  DWFDefinedObjectInstance module(&object, u"3");
  const std::string document = written(module, eObjectDefinitionDocument, &provider);
  std::smatch match;
  // The id can't be known ahead, so the pattern captures it for the comparison with the one stored
  // in the instance. ASSERT is used because match holds nothing useful after a failed match.
  ASSERT_TRUE(std::regex_match(document, match,
                               std::regex(R"re(<Instance id="([A-Za-z0-9+_]{22})" object="3" nodes="3"/>)re")))
      << document;
  EXPECT_EQ(utf8(module.id()), match[1].str());
  EXPECT_EQ(utf8(module.objectID()), "3");
  // Writing has copied the object's id into the instance. A later change to the object must not
  // show, or the same instance would be written differently the second time.
  object.setID(u"changed");
  EXPECT_EQ(written(module, eObjectDefinitionDocument, &provider), document) << "the kept values are written again";

  // A null object and empty nodes are accepted here, and both attributes are then left out rather
  // than written empty.
  DWFDefinedObjectInstance lone(nullptr, DWFString());
  lone.setID(u"l");
  DWFDefinedObjectInstance child;
  child.setID(u"k");
  lone.addChildInstance(&child);
  lone.addChildInstance(nullptr);
  EXPECT_EQ(written(lone), R"(<Instance id="l" children="k "/>)") << "no object, no nodes";
  // In the descriptor form with no section prefix flag the element falls back to the "dwf:"
  // prefix.
  EXPECT_EQ(written(lone, eDescriptorForm), R"(<dwf:Instance id="l" children="k "/>)");
}

TEST(STDMap, KeepsCopiesOfItsKeysInWideOrder) {
  tDefinedObjectMap map;
  DWFDefinedObject a(u"a");
  DWFDefinedObject b(u"B");
  DWFDefinedObject ab(u"ab");
  // The caller owns the iterator that the map returns, hence the unique_ptr. On an empty map
  // hasCurrent and advance answer false, while get throws.
  std::unique_ptr<tDefinedObjectMap::Iterator> empty(map.iterator());
  EXPECT_FALSE(empty->hasCurrent());
  EXPECT_FALSE(empty->advance());
  EXPECT_TRUE(throwsWith<DWFCore::DWFDoesNotExistException>([&] { empty->get(); }, "No more elements",
                                                             "DWFToolkit::DWFSTDMap<K, V, Less>::Iterator::get"));

  for (DWFDefinedObject* object : {&ab, &a, &b}) {
    // This key is a local string that is gone after each pass, so the map works afterwards just
    // because it has copied the characters.
    DWFString key = object->id();
    EXPECT_TRUE(map.insert(static_cast<const DWFCore::DWFWChar*>(key), object));
  }
  EXPECT_FALSE(map.insert(u"a", &b, false)) << "without replace the entry stays";
  // find returns a pointer to the stored value, or null for an unknown key, so the result is
  // dereferenced to reach the object pointer.
  EXPECT_EQ(*map.find(u"a"), &a);
  // The keys are the map's own: changing the objects' ids changes nothing in the map.
  a.setID(u"zzz");
  EXPECT_EQ(*map.find(u"a"), &a);
  EXPECT_EQ(map.find(u"zzz"), nullptr);

  std::unique_ptr<tDefinedObjectMap::Iterator> walk(map.iterator());
  std::vector<std::string> order;
  // The entries went in as "ab", "a", "B" and come out by code unit: "B" is 0x42 and sorts before
  // "a", which is 0x61. "a" is a prefix of "ab" and so precedes it.
  for (; walk->hasCurrent(); walk->advance()) order.push_back(package_test::ascii(walk->key()));
  EXPECT_EQ(order, (std::vector<std::string>{"B", "a", "ab"})) << "16-bit unit order, a prefix first";
  walk->restart();
  EXPECT_EQ(walk->get(), &b);
  // The restarted iterator stands on this very entry, so it must not be used after the erase. One
  // of three entries goes, which leaves two.
  EXPECT_TRUE(map.erase(u"B"));
  EXPECT_EQ(map.size(), 2u);
}

}  // namespace
