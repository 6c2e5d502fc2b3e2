// DWFObjectDefinitionResource: the page's object definition document as the plot module fills
// it, byte for byte once the generated ids are masked, checked by xmllint and read back through
// the core's parser; the empty document, the orders of sort indexes and namespaces, kept ids,
// the resource's own descriptor form, and streams that outlive what made them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/IdList.h"
#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/Property.h"
#include "dwf/package/PropertySet.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::throwsWith;
using package_test::utf8;

namespace {

// The same text stands inside kPageDocument, so the two have to be changed together.
const char kNamespaceURI[] = "http://example.invalid/x";

// Reads to the end in pieces of the given size. Tests pass 1 or 7 to show that the bytes do not
// depend on how they are asked for.
std::string readAll(DWFCore::DWFInputStream& stream, std::size_t chunkBytes = 4096) {
  std::string bytes;
  std::vector<char> chunk(chunkBytes);
  while (stream.available() != 0) {
    const uint64_t got = stream.read(chunk.data(), chunk.size());
    // A stream that reports bytes as available but delivers none would otherwise keep this loop
    // running for ever.
    if (got == 0) break;
    bytes.append(chunk.data(), std::size_t(got));
  }
  return bytes;
}

// Asks for a new stream at each call, so calling it twice compares two requests to the resource
// and not two readings of one stream. The caller owns the stream.
std::string document(DWFObjectDefinitionResource& resource) {
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource.getInputStream());
  return readAll(*stream);
}

// Replaces the generated ids, in order of appearance, by G1, G2, ...; the ids are returned.
std::string masked(const std::string& text, std::vector<std::string>* generated = nullptr) {
  // Matches exactly 22 characters between the quotes, so given ids such as "General" stay as they
  // are. A given id of that length and alphabet would be masked too; test ids have to avoid this.
  static const std::regex id(R"re(id="([A-Za-z0-9+_]{22})")re");
  std::string result;
  std::size_t count = 0;
  auto last = text.cbegin();
  for (std::sregex_iterator match(text.begin(), text.end(), id), end; match != end; ++match) {
    // Copies what lies between the previous match and this one; the position after the last match
    // is kept so that nothing is lost or doubled.
    result.append(last, (*match)[0].first);
    // Numbers count occurrences of the id attribute. A generated id that is repeated in refs,
    // children or object is left as it is, and would show in a comparison.
    result += "id=\"G" + std::to_string(++count) + "\"";
    // Group 1 is the bare id without the attribute name and quotes. The ids are appended, so a
    // vector that is used again keeps its earlier ones.
    if (generated != nullptr) generated->push_back((*match)[1].str());
    last = (*match)[0].second;
  }
  result.append(last, text.cend());
  return result;
}

// Nodes 1 and 3; the sets "General" (two properties, one with a custom attribute in the
// namespace x) and "Layer" (one); node 1 uses both sets, node 3 only "Layer". The resource owns
// the sets, as the plot module's page does.
struct Page {
  // Declared before the container pointers and the instance list, all of which stay valid just as
  // long as this resource, because it deletes what was handed to it.
  DWFObjectDefinitionResource resource{u"PageObjectDefinition", u"object definition"};
  DWFPropertyContainer* general = new DWFPropertyContainer(u"General");
  DWFPropertyContainer* layer = new DWFPropertyContainer(u"Layer");

  Page() {
    resource.addNamespace(u"x", DWFString(kNamespaceURI));
    general->addProperty(u"Color", u"ByLayer", u"General");
    DWFProperty* handle = general->addProperty(u"Handle", u"2F");
    handle->addXMLAttribute(DWFXMLNamespace(u"x", DWFString(kNamespaceURI)), u"source", u"db");
    layer->addProperty(u"Name", u"0");
    resource.addPropertyContainer(general);
    resource.addPropertyContainer(layer);
    // The order given here is the order in refs: node 1 gets "General Layer ".
    addNode(u"1", {general, layer});
    addNode(u"3", {layer});
  }
  void addNode(const DWFString& number, std::initializer_list<DWFPropertyContainer*> sets) {
    auto* object = new DWFDefinedObject(number);
    for (DWFPropertyContainer* set : sets) object->referencePropertyContainer(set);
    resource.insertObject(object, 0);
    // Keeps a plain pointer for the tests, in insertion order: index 0 is the instance of node 1,
    // index 1 that of node 3. The resource deletes them.
    instances.push_back(new DWFDefinedObjectInstance(object, number));
    resource.insertInstance(instances.back(), 0);
  }
  std::vector<DWFDefinedObjectInstance*> instances;
};

// G1 and G2 are the ids of the Properties elements inside the two objects, which are written even
// though they hold nothing but references. G3 and G4 belong to the instances, which come after all
// objects. Each id in refs is followed by a blank, the last one too.
const char kPageDocument[] =
    R"(<PageObjectDefinition xmlns:x="http://example.invalid/x"><Properties id="General"><Property name="Color")"
    R"( value="ByLayer" category="General"/><Property name="Handle" value="2F" x:source="db"/></Properties>)"
    R"(<Properties id="Layer"><Property name="Name" value="0"/></Properties><Objects><Object id="1"><Properties)"
    R"( id="G1" refs="General Layer "/></Object><Object id="3"><Properties id="G2" refs="Layer "/></Object></Objects>)"
    R"(<Instances><Instance id="G3" object="1" nodes="1"/><Instance id="G4" object="3" nodes="3"/></Instances>)"
    R"(</PageObjectDefinition>)";

// Compares the masked text first and then looks at the ids themselves, because masking would hide
// two elements that were given the same id.
TEST(ObjectDefinitionDocument, ThePlottedPageWritesTheExactDocument) {
  Page page;
  const std::string first = document(page.resource);
  std::vector<std::string> generated;
  EXPECT_EQ(masked(first, &generated), kPageDocument);
  ASSERT_EQ(generated.size(), 4u);
  EXPECT_EQ(std::set<std::string>(generated.begin(), generated.end()).size(), 4u) << "four distinct ids";
  EXPECT_EQ(document(page.resource), first) << "the generated ids are kept: a second write is byte-identical";
  EXPECT_FALSE(std::regex_search(first, std::regex(">\\s+<"))) << "nothing between elements";
  // Read as unsigned char, since with a signed char a byte such as 0xC3 would be negative and pass
  // the test for being below 0x80.
  for (unsigned char byte : first) ASSERT_LT(byte, 0x80) << "the escaper makes the document ASCII";

  const std::string path = package_test::writeTempFile(first, "pageobjectdefinition");
  ASSERT_FALSE(path.empty());
  int status = 0;
  // The error output is joined to the standard output so that the messages land in the returned
  // string.
  const std::string messages = package_test::run("xmllint --noout '" + path + "' 2>&1", status);
  // Removed before the checks below, so a failed expectation leaves no file behind.
  unlink(path.c_str());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(messages, "") << "xmllint exits 0 on namespace errors, so its output must be empty";
}

TEST(ObjectDefinitionDocument, GeneratedIdsAskedForAreTheWrittenOnesAndStayUntilReplaced) {
  // The ids made at the first write (G1, G2 for the objects' "Properties", G3, G4 for the
  // instances) are what the objects and instances answer afterwards, however they are asked
  // for and whether asked before the next write or not; a new id given, or an id read, takes
  // their place, and an emptied id is made anew at the next write.
  Page page;
  std::vector<std::string> generated;
  const std::string first = masked(document(page.resource), &generated);
  ASSERT_EQ(generated.size(), 4u);
  DWFDefinedObject* node1 = page.resource.findObject(u"1");
  DWFDefinedObject* node3 = page.resource.findObject(u"3");
  ASSERT_TRUE(node1 != nullptr && node3 != nullptr);
  // Written a second time before any id has been asked for, so it can be compared with the
  // document written afterwards.
  const std::string before = document(page.resource);
  EXPECT_EQ(utf8(page.instances[1]->id()), generated[3]);
  // An object has two ids. Its own, "1", is what id() returns; the qualified call gives the one of
  // its inner Properties element, which was generated as G1. Without the qualifier the test would
  // compare the wrong id.
  EXPECT_EQ(utf8(node1->DWFPropertyContainer::id()), generated[0]);
  EXPECT_EQ(document(page.resource), before) << "asked for as strings, the ids are written as before";
  DWFCore::DWFUUID provider;
  DWFCore::DWFXMLSerializer serializer(provider);
  // This is the way a list such as children gets an instance's id. The serializer could supply a
  // new one, but this instance already has one from the first write, and that has to be used.
  EXPECT_EQ(utf8(DWFWrittenId(*page.instances[0], serializer)), generated[2]) << "as a list names it";
  EXPECT_EQ(utf8(node3->DWFPropertyContainer::id()), generated[1]);
  EXPECT_EQ(utf8(page.instances[1]->id()), generated[3]) << "asked again";

  // An id read without "id" keeps the generated one; one read with it replaces it.
  const char* withoutId[] = {"nodes", "1", nullptr};
  // The attributes are name and value in turn, ended by a null pointer, as Expat passes them. Here
  // only nodes is given, so the id is not touched.
  page.instances[1]->parseAttributeList(withoutId);
  EXPECT_EQ(utf8(page.instances[1]->id()), generated[3]);
  const char* withId[] = {"id", "read", "nodes", "3", nullptr};
  page.instances[1]->parseAttributeList(withId);
  EXPECT_EQ(utf8(page.instances[1]->id()), "read");

  // From here on the four generated ids go three ways: G3 is replaced by "given", G4 has already
  // become "read", and G2 is emptied and will be made again. G1 alone is left as it was.
  page.instances[0]->setID(u"given");
  node3->DWFPropertyContainer::setID(DWFString());
  std::vector<std::string> after;
  const std::string rewritten = document(page.resource);
  EXPECT_NE(rewritten.find(R"(<Instance id="given" object="1")"), std::string::npos) << rewritten;
  EXPECT_NE(rewritten.find(R"(<Instance id="read" object="3")"), std::string::npos) << rewritten;
  // Called just to collect the generated ids; the masked text is not needed.
  masked(rewritten, &after);
  // Two are left, in document order: the unchanged one of node 1 and the new one of node 3. The
  // instances now have given ids, which the mask does not match.
  ASSERT_EQ(after.size(), 2u) << rewritten;
  EXPECT_EQ(after[0], generated[0]);
  EXPECT_NE(after[1], generated[1]) << "an emptied id is made anew";
  EXPECT_EQ(utf8(node3->DWFPropertyContainer::id()), after[1]);
}

// What a reader of the document finds, rebuilt through the element classes' own readers.
struct ReadBack {
  struct Set {
    std::vector<std::string> refs;
    std::vector<std::unique_ptr<DWFProperty>> properties;
  };
  // A vector of pairs and not a map, so the order of the sets in the document can be checked and a
  // repeated id would stay visible.
  std::vector<std::pair<std::string, Set>> sets;
  std::vector<std::unique_ptr<DWFDefinedObject>> objects;
  std::vector<std::unique_ptr<DWFDefinedObjectInstance>> instances;

  // Sorts the elements by depth: at 1 the sets and the two lists, at 2 a set's Property or an
  // Object or Instance, at 3 the Properties inside such an item and at 4 the item's own Property.
  // Names alone would not do, because Properties and Property each appear at two depths.
  explicit ReadBack(const std::string& text) {
    package_test::ElementCollector collector;
    std::string list;
    int sequence = 0;
    // The object or instance read last, to which the elements at depths 3 and 4 belong. It points
    // to the item and not into the vector, so it stays valid when the vectors grow.
    DWFDefinedObject* current = nullptr;
    collector.onElement = [&](const char* name, const char** attributes) {
      const std::string element = name;
      // Relies on the collector adding the element to its list before it makes this call, so the
      // last entry is the one being reported.
      const int depth = collector.elements.back().depth;
      // Remembers which part of the document is open. At depth 2 this tells a Property of a set
      // from the items of the other lists.
      if (depth == 1) list = element;
      if (depth == 1 && element == "Properties") {
        sets.emplace_back();
        for (const char** pair = attributes; *pair != nullptr; pair += 2) {
          if (std::string(pair[0]) == "id") sets.back().first = pair[1];
          if (std::string(pair[0]) == "refs") {
            // The id is a pointer into the attribute with a length, not a string that ends in
            // zero, so it is copied with n characters; without n it would run on through the rest
            // of the list.
            DWFForEachListedId(pair[1], [&](const char* id, std::size_t n) { sets.back().second.refs.emplace_back(id, n); });
          }
        }
      } else if (depth == 2 && list == "Properties") {
        sets.back().second.properties.push_back(std::make_unique<DWFProperty>());
        sets.back().second.properties.back()->parseAttributeList(attributes);
      } else if (depth == 2 && element == "Object") {
        objects.push_back(std::make_unique<DWFDefinedObject>());
        objects.back()->parseAttributeList(attributes);
        current = objects.back().get();
      } else if (depth == 2 && element == "Instance") {
        // Numbers the instances from 1 in document order, which the test on sequence() relies on.
        instances.push_back(std::make_unique<DWFDefinedObjectInstance>(++sequence));
        instances.back()->parseAttributeList(attributes);
        current = instances.back().get();
      } else if (depth == 3 && element == "Properties") {
        for (const char** pair = attributes; *pair != nullptr; pair += 2) {
          if (std::string(pair[0]) != "refs") continue;
          DWFForEachListedId(pair[1], [&](const char* id, std::size_t n) {
            // The temporary string cuts the id out of the list and gives it the closing zero that
            // the call needs.
            current->addPropertySetReference(std::string(id, n).c_str());
          });
        }
      } else if (depth == 4 && element == "Property") {
        auto* property = new DWFProperty;
        property->parseAttributeList(attributes);
        // Hands the new property to the current item; no pointer to it is kept here.
        current->addProperty(property, true);
      }
    };
    // Has to run inside the constructor, after the callback is set: the callback refers to the
    // local variables above, which end with it.
    package_test::parseDocument(text, collector);
  }
};

// Keeps order and repeats, so a comparison covers the order of the references as well as their
// names.
std::vector<std::string> utf8All(const std::vector<DWFString>& texts) {
  std::vector<std::string> result;
  for (const DWFString& text : texts) result.push_back(utf8(text));
  return result;
}

TEST(ObjectDefinitionDocument, ReadsBackToEqualObjects) {
  Page page;
  // A node's own property, as another module may add, travels inside its Object element.
  DWFDefinedObject* node5 = new DWFDefinedObject(u"5");
  node5->addProperty(u"Area", u"12.5", u"Geometry", u"double", u"m\u00b2");
  // Has the same sort index as nodes 1 and 3 and was inserted later, so it is the third object. It
  // gets no instance, which is why three objects but two instances are read back.
  page.resource.insertObject(node5, 0);
  const std::string text = document(page.resource);
  ReadBack read(text);

  ASSERT_EQ(read.sets.size(), 2u);
  EXPECT_EQ(read.sets[0].first, "General");
  ASSERT_EQ(read.sets[0].second.properties.size(), 2u);
  DWFProperty& handle = *read.sets[0].second.properties[1];
  EXPECT_EQ(utf8(handle.getName()), "Handle");
  EXPECT_EQ(utf8(handle.getValue()), "2F");
  // Custom attributes are grouped by prefix: each prefix leads to a list of name and value pairs.
  // For x:source="db" that is the key x with the single pair source, db.
  const DWFProperty::tAttributeMap custom = handle.getXMLAttributes();
  ASSERT_EQ(custom.count(DWFString(u"x")), 1u);
  ASSERT_EQ(custom.at(DWFString(u"x")).size(), 1u);
  EXPECT_EQ(utf8(custom.at(DWFString(u"x"))[0].first), "source");
  EXPECT_EQ(utf8(custom.at(DWFString(u"x"))[0].second), "db");
  EXPECT_EQ(utf8(read.sets[0].second.properties[0]->getCategory()), "General");
  EXPECT_EQ(read.sets[1].first, "Layer");
  EXPECT_EQ(read.sets[1].second.properties.size(), 1u);

  ASSERT_EQ(read.objects.size(), 3u);
  EXPECT_EQ(utf8(read.objects[0]->id()), "1");
  EXPECT_EQ(utf8All(read.objects[0]->propertySetReferences()), (std::vector<std::string>{"General", "Layer"}));
  EXPECT_EQ(utf8(read.objects[1]->id()), "3");
  EXPECT_EQ(utf8All(read.objects[1]->propertySetReferences()), std::vector<std::string>{"Layer"});
  DWFProperty* area = read.objects[2]->findProperty(u"Area", u"Geometry");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(utf8(area->getValue()), "12.5");
  // The square sign was written as a character reference and comes back as one character, which is
  // C2 B2 in UTF-8.
  EXPECT_EQ(utf8(area->getUnits()), "m\xC2\xB2");
  EXPECT_EQ(utf8(area->getType()), "double");

  ASSERT_EQ(read.instances.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    DWFDefinedObjectInstance& instance = *read.instances[i];
    EXPECT_EQ(instance.sequence(), int32_t(i + 1));
    // The instances were written with a pointer to their object; what is read back is the object's
    // id as text.
    EXPECT_EQ(utf8(instance.objectID()), i == 0 ? "1" : "3");
    EXPECT_EQ(utf8(instance.nodes()), i == 0 ? "1" : "3");
    EXPECT_EQ(instance.id().chars(), 22u);
  }
}

// Parts that have no content leave no empty element behind. The parts that exist come in a fixed
// order, whatever the order of the calls: property sets, then Objects, then Instances.
TEST(ObjectDefinitionDocument, WritesThePartsThatAreThereInTheirOrders) {
  struct Row {
    const char* what;
    std::function<void(DWFObjectDefinitionResource&)> build;
    // Written in the masked form, with G1, G2 and so on for generated ids.
    std::string expected;
  };
  const Row rows[] = {
      {"an empty resource", [](DWFObjectDefinitionResource&) {}, "<PageObjectDefinition/>"},
      {"objects but no instances",
       [](DWFObjectDefinitionResource& r) { r.insertObject(new DWFDefinedObject(u"1")); },
       R"(<PageObjectDefinition><Objects><Object id="1"/></Objects></PageObjectDefinition>)"},
      {"instances but no objects",
       [](DWFObjectDefinitionResource& r) { r.insertInstance(new DWFDefinedObjectInstance(nullptr, u"7")); },
       R"(<PageObjectDefinition><Instances><Instance id="G1" nodes="7"/></Instances></PageObjectDefinition>)"},
      {"sort indexes 5, 1, 5, 0 (and the largest unsigned index last)",
       [](DWFObjectDefinitionResource& r) {
         // Given 5, 1, maximum, 5, 0, the objects come out as 0, 1, first 5, second 5, max. Equal
         // indexes keep the order of insertion. The maximum comes last because the comparison is
         // unsigned; as a signed number it would be -1 and come first.
         r.insertObject(new DWFDefinedObject(u"first 5"), 5);
         r.insertObject(new DWFDefinedObject(u"1"), 1);
         r.insertObject(new DWFDefinedObject(u"max"), 0xFFFFFFFFu);
         r.insertObject(new DWFDefinedObject(u"second 5"), 5);
         r.insertObject(new DWFDefinedObject(u"0"), 0);
         // Inserting null is accepted and adds nothing: the expected document has no further
         // object and no Instances element.
         r.insertObject(nullptr, 0);
         r.insertInstance(nullptr, 0);
       },
       R"(<PageObjectDefinition><Objects><Object id="0"/><Object id="1"/><Object id="first 5"/>)"
       R"(<Object id="second 5"/><Object id="max"/></Objects></PageObjectDefinition>)"},
      {"namespaces by prefix in 16-bit unit order",
       [](DWFObjectDefinitionResource& r) {
         // Sorted by code unit and not by alphabet: B is 0x42, a is 0x61 and b is 0x62, so the
         // capital comes before both small letters.
         r.addNamespace(u"b", u"urn:b");
         r.addNamespace(u"a", u"urn:a");
         r.addNamespace(u"B", u"urn:B");
       },
       R"(<PageObjectDefinition xmlns:B="urn:B" xmlns:a="urn:a" xmlns:b="urn:b"/>)"},
      {"an owned container without properties writes nothing; a set writes its own form",
       [](DWFObjectDefinitionResource& r) {
         auto* empty = new DWFPropertyContainer(u"empty");
         r.addPropertyContainer(empty);
         auto* set = new DWFPropertySet(u"label");
         // The constructor's argument is the label, so the id is set separately. Unlike the plain
         // container above, this set writes its element even with no properties in it, while refs
         // names both.
         set->setID(u"set");
         r.addPropertyContainer(set);
         auto* object = new DWFDefinedObject(u"1");
         object->referencePropertyContainer(empty);
         object->referencePropertyContainer(set);
         r.insertObject(object);
       },
       R"(<PageObjectDefinition><Properties id="set" label="label"/><Objects><Object id="1"><Properties id="G1")"
       R"( refs="empty set "/></Object></Objects></PageObjectDefinition>)"},
      {"a referenced container not owned by the resource appears only in refs; an object without id gets one",
       [](DWFObjectDefinitionResource& r) {
         // Static because the resource does not own it and the document is written after this
         // function has returned; a local container would be gone by the time its id is written.
         static DWFPropertyContainer outside(u"outside");
         outside.addProperty(u"n", u"v");
         auto* object = new DWFDefinedObject;
         object->referencePropertyContainer(&outside);
         r.insertObject(object);
         // The resource's own properties and its object properties become two separate Properties
         // elements, in this order, each with a generated id and both ahead of the objects.
         r.addProperty(u"own", u"1");
         r.getObjectProperties().addProperty(u"objects", u"2");
       },
       R"(<PageObjectDefinition><Properties id="G1"><Property name="own" value="1"/></Properties>)"
       R"(<Properties id="G2"><Property name="objects" value="2"/></Properties><Objects><Object id="G3">)"
       R"(<Properties id="G4" refs="outside "/></Object></Objects></PageObjectDefinition>)"},
  };
  for (const Row& row : rows) {
    DWFObjectDefinitionResource resource(u"PageObjectDefinition", u"object definition");
    row.build(resource);
    const std::string text = document(resource);
    EXPECT_EQ(masked(text), row.expected) << row.what;
    // Compares the text without masking, so the second write has to repeat the generated ids and
    // not make new ones.
    EXPECT_EQ(document(resource), text) << row.what;
    EXPECT_TRUE(package_test::xmllintAccepts(text)) << row.what;
  }
}

// The index and the document are separate views. Both objects with the id 7 are counted and
// written, but a lookup finds the one inserted last, whatever its sort index.
TEST(ObjectDefinitionResource, IndexesObjectsByIdWithTheLatestTakingTheEntryOver) {
  DWFObjectDefinitionResource resource(u"PageObjectDefinition", u"object definition");
  auto* first = new DWFDefinedObject(u"7");
  auto* second = new DWFDefinedObject(u"7");
  second->addProperty(u"n", u"second");
  resource.insertObject(first, 3);
  resource.insertObject(second, 1);
  resource.insertObject(new DWFDefinedObject, 0);
  EXPECT_EQ(resource.findObject(u"7"), second);
  // An object without an id is not entered in the index, so looking for the empty id finds nothing
  // although such an object is present.
  EXPECT_EQ(resource.findObject(u""), nullptr);
  EXPECT_EQ(resource.objectCount(), 3u);
  // The key is the index's own copy: the object's later id change leaves it intact.
  second->setID(u"8");
  EXPECT_EQ(resource.findObject(u"7"), second);
  // The document shows the present ids and the sort order: the object without an id at index 0,
  // the renamed one, now 8, at index 1, and the first object at index 3. A lookup of 7 still leads
  // to the element that is written as 8.
  EXPECT_EQ(masked(document(resource)),
            R"(<PageObjectDefinition><Objects><Object id="G1"/><Object id="8"><Properties id="G2"><Property)"
            R"( name="n" value="second"/></Properties></Object><Object id="7"/></Objects></PageObjectDefinition>)");
}

// Two kinds of refusal with two exception types: a prefix already in use is unexpected, while a
// reserved or malformed prefix or an empty URI is an invalid argument.
TEST(ObjectDefinitionResource, RefusesARepeatedOrReservedNamespace) {
  DWFObjectDefinitionResource resource(u"PageObjectDefinition", u"object definition");
  DWFXMLNamespace& stored = resource.addNamespace(u"x", u"urn:first");
  EXPECT_EQ(utf8(stored.uriString()), "urn:first");
  // The URI is a different one, so it is the prefix alone that decides whether a namespace counts
  // as repeated.
  EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>([&] { resource.addNamespace(u"x", u"urn:second"); },
                                                           "This namespace has already been defined.",
                                                           "DWFToolkit::DWFObjectDefinitionResource::addNamespace"));
  for (const char16_t* prefix : {u"dwf:", u"ePlot:", u"", u"x:y", u"xmlns"}) {
    EXPECT_THROW(resource.addNamespace(prefix, u"urn:z"), DWFCore::DWFInvalidArgumentException) << package_test::ascii(prefix);
  }
  EXPECT_THROW(resource.addNamespace(u"y", u""), DWFCore::DWFInvalidArgumentException);
  // Written after all the refused calls: the first URI is still in place and none of the others
  // left a trace.
  EXPECT_EQ(document(resource), R"(<PageObjectDefinition xmlns:x="urn:first"/>)");
}

TEST(ObjectDefinitionResource, WritesItsOwnDescriptorAndManifestEntries) {
  Page page;
  page.resource.setObjectID(u"od");
  // Writing the document here also fixes the generated ids, which are then kept, so the size
  // computed for the descriptor is that of the same text.
  const std::size_t bytes = document(page.resource).size();
  const std::string descriptor = package_test::render(
      [&](DWFCore::DWFXMLSerializer& s) { page.resource.serializeXML(s, eDescriptorForm | ePrefixEPlot); });
  EXPECT_EQ(descriptor, R"(<ePlot:Resource role="object definition" mime="text/xml" title="" size=")" +
                            std::to_string(bytes) + R"(" objectId="od" parentObjectId=""/>)")
      << "the size is the document's; its properties are in the document, not here";
  // Has to come before the manifest form, whose href is made from this path: the section, a
  // backslash, the id and the extension xml.
  page.resource.assignPackagePath(u"sec", u"id1");
  const std::string manifest =
      package_test::render([&](DWFCore::DWFXMLSerializer& s) { page.resource.serializeXML(s, eManifestForm); });
  EXPECT_EQ(manifest, R"(<dwf:Resource role="object definition" mime="text/xml" href="sec\id1.xml"/>)");
}

// A stream must neither share its position with another one nor depend on the resource that made
// it. Both are tested at once by leaving the first stream half read while the resource is used and
// then deleted.
TEST(ObjectDefinitionResource, StreamsStayReadableWhateverHappensToTheResource) {
  auto page = std::make_unique<Page>();
  std::unique_ptr<DWFCore::DWFInputStream> first(page->resource.getInputStream());
  char head[40];
  ASSERT_EQ(first->read(head, sizeof head), sizeof head);
  // Asked for its bytes again, directly and by the descriptor form's size computation, while
  // the first stream is half read.
  std::unique_ptr<DWFCore::DWFInputStream> second(page->resource.getInputStream());
  package_test::render([&](DWFCore::DWFXMLSerializer& s) { page->resource.serializeXML(s, eDescriptorForm); });
  // Taken before the resource is deleted, since afterwards there is nothing left to ask for the
  // expected text.
  const std::string expected = document(page->resource);
  // And then deleted, while both streams are still being read.
  page.reset();
  // The 40 bytes read at the start and the rest together have to give the whole document, so
  // neither the later requests nor the deletion moved or changed the first stream.
  EXPECT_EQ(std::string(head, sizeof head) + readAll(*first, 7), expected);
  EXPECT_EQ(readAll(*second, 1), expected);
  EXPECT_EQ(second->available(), 0u);
}

}  // namespace

TEST(ObjectDefinitionResource, FindsEveryObjectOfALargeSheetByItsId) {
  // Ids as a sheet has them (numbers, of every length from one digit up, and text), far past
  // the index's first room so that it grows many times; equal ids of different lengths and
  // texts that differ in one unit only must not meet.
  DWFObjectDefinitionResource resource(u"PageObjectDefinition", u"object definition");
  constexpr int kObjects = 20000;
  std::vector<DWFDefinedObject*> objects;
  for (int i = 0; i < kObjects; ++i) {
    // Every fifth id is text: 4 becomes "node-4", 9 becomes "node-9", the others are plain
    // numbers. The lookup loop below builds its ids by the same rule and must be changed along
    // with this one.
    const std::string id = i % 5 == 4 ? "node-" + std::to_string(i) : std::to_string(i);
    objects.push_back(new DWFDefinedObject(DWFString(id.c_str())));
    // Spreads the objects over three sort indexes, which must make no difference to a lookup by
    // id.
    resource.insertObject(objects.back(), uint32_t(i % 3));
  }
  EXPECT_EQ(resource.objectCount(), std::size_t(kObjects));
  for (int i = 0; i < kObjects; ++i) {
    const std::string id = i % 5 == 4 ? "node-" + std::to_string(i) : std::to_string(i);
    ASSERT_EQ(resource.findObject(DWFString(id.c_str())), objects[std::size_t(i)]) << id;
  }
  // Near misses of ids that exist: 4 was inserted as "node-4" and 3 as "3", so "4" and "node-3"
  // are both absent. 20000 is one past the last number, and the last row shows that a blank at the
  // end is not trimmed.
  struct Absent {
    const char16_t* id;
  } absent[] = {{u"node-3"}, {u"4"}, {u"00"}, {u"020000"}, {u"20000"}, {u"node-"}, {u"-1"}, {u"1 "}};
  for (const Absent& row : absent) EXPECT_EQ(resource.findObject(row.id), nullptr) << utf8(DWFString(row.id));
  // A text with a zero unit is looked up, as it is indexed, by the units before the zero.
  const DWFCore::DWFWChar withZero[] = {u'1', u'2', 0, u'9'};
  // The length is given in bytes, so the string holds all four units, including the zero and the
  // 9. The lookup stops at the zero and finds object 12.
  EXPECT_EQ(resource.findObject(DWFString(withZero, sizeof withZero)), objects[12]);
  // A later object with a taken id takes the entry over; renaming it keeps the entry's key.
  auto* later = new DWFDefinedObject(u"17");
  resource.insertObject(later, 0);
  EXPECT_EQ(resource.findObject(u"17"), later);
  later->setID(u"renamed");
  // Object 18 is renamed without any later object taking its id, so its entry still leads to it
  // under 18. The new names are not entered in the index, as the lookup of "renamed" shows.
  objects[18]->setID(u"also renamed");
  EXPECT_EQ(resource.findObject(u"17"), later);
  EXPECT_EQ(resource.findObject(u"18"), objects[18]);
  EXPECT_EQ(resource.findObject(u"renamed"), nullptr);
  // The replaced object 17 is no longer found by its id but still belongs to the resource, so the
  // count is 20001.
  EXPECT_EQ(resource.objectCount(), std::size_t(kObjects) + 1);
}

TEST(ObjectDefinitionResource, LookupsBetweenInsertionsAndRenamesFindWhatWasIndexedLast) {
  // Clients insert, rename and look up in any order: every lookup answers with the object
  // inserted last under the id it had when inserted, however many insertions came since the
  // last lookup (none, one, or long runs), whatever became of the objects' ids since.
  std::mt19937 random(46);
  // The run length sets how many insertions come between lookups on average. Of runLength + 2
  // equally likely picks, one renames, one looks up and the rest insert: with 1 each happens a
  // third of the time, with 700 about four lookups fall in 3000 steps.
  for (const int runLength : {1, 3, 40, 700}) {
    DWFObjectDefinitionResource resource(u"PageObjectDefinition", u"object definition");
    // The expected index: keyed by the id at insertion, with a later insertion overwriting an
    // earlier one. Renames leave it alone on purpose, since they must not change what a lookup
    // finds.
    std::map<std::u16string, DWFDefinedObject*> model;
    std::vector<DWFDefinedObject*> inserted;
    const auto idOf = [](uint32_t n) {
      const std::string text = "n" + std::to_string(n);
      return std::u16string(text.begin(), text.end());
    };
    for (int step = 0; step < 3000; ++step) {
      const uint32_t pick = random() % uint32_t(runLength + 2);
      if (pick < uint32_t(runLength)) {
        // Draws from 500 ids, so in long runs most of them are inserted repeatedly and the rule
        // that the latest wins is put to use.
        const std::u16string id = idOf(random() % 500);
        auto* object = new DWFDefinedObject(DWFString(id.c_str()));
        resource.insertObject(object, random() % 3);
        model[id] = object;
        inserted.push_back(object);
      } else if (pick == uint32_t(runLength) && !inserted.empty()) {
        // New ids come from 1000 to 1499, which are never inserted. If a rename reached the index,
        // the old id would stop being found.
        inserted[random() % inserted.size()]->setID(DWFString(idOf(1000 + random() % 500).c_str()));
      } else {
        // Ids from 500 to 599 are looked up but never inserted, so the null answer is tested along
        // with the others.
        const std::u16string id = idOf(random() % 600);
        const auto known = model.find(id);
        ASSERT_EQ(resource.findObject(DWFString(id.c_str())), known == model.end() ? nullptr : known->second)
            << "run " << runLength << " step " << step;
      }
    }
    // Looks up each id that was ever inserted, which makes up for the few lookups of the longest
    // runs.
    for (const auto& [id, object] : model) ASSERT_EQ(resource.findObject(DWFString(id.c_str())), object);
    EXPECT_EQ(resource.findObject(DWFString(idOf(1000).c_str())), nullptr);
  }
}

TEST(ObjectDefinitionResource, WritesInStableSortIndexOrderWhenIndexesComeAfterManyZeros) {
  // Indexes of 0 only, then others among them: objects and instances alike are written by
  // ascending index, equal indexes in insertion order, and a later insertion after a write
  // takes its place in the next one.
  std::mt19937 random(46);
  DWFObjectDefinitionResource resource(u"PageObjectDefinition", u"object definition");
  std::vector<std::pair<uint32_t, int>> model;
  // Gives the object and its instance the same index and number, so one model describes the order
  // of both lists.
  auto insert = [&](int n, uint32_t index) {
    const std::string id = std::to_string(n);
    auto* object = new DWFDefinedObject(DWFString(id.c_str()));
    resource.insertObject(object, index);
    resource.insertInstance(new DWFDefinedObjectInstance(object, DWFString(id.c_str())), index);
    model.emplace_back(index, n);
  };
  auto expected = [&] {
    std::vector<std::pair<uint32_t, int>> sorted = model;
    // Compares the index alone. The stable sort keeps equal indexes in insertion order, which is
    // the rule the resource has to follow.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    for (const auto& entry : sorted) order.push_back(entry.second);
    return order;
  };
  auto written = [&](const char* element, const char* attribute) {
    const std::string text = document(resource);
    // The pattern cannot run past the end of a tag, so <Objects> and <Instances> do not match in
    // place of their items. Instances are found by nodes, as their ids are generated and are not
    // plain numbers.
    const std::regex item(std::string("<") + element + "[^>]* " + attribute + "=\"([0-9]+)\"");
    std::vector<int> order;
    for (std::sregex_iterator match(text.begin(), text.end(), item), end; match != end; ++match) {
      order.push_back(std::stoi((*match)[1].str()));
    }
    return order;
  };
  int n = 0;
  for (; n < 100; ++n) insert(n, 0);
  // Written while all indexes are still 0, so the later insertions meet a resource that has
  // already been written once.
  EXPECT_EQ(written("Object", "id"), expected());
  for (; n < 400; ++n) insert(n, uint32_t(random() % 4));
  EXPECT_EQ(written("Object", "id"), expected());
  EXPECT_EQ(written("Instance", "nodes"), expected());
  // After the writes above, 400 must go behind the last object with index 0, well inside the list,
  // and 401 to the very end.
  insert(n++, 0);
  insert(n++, 3);
  EXPECT_EQ(written("Object", "id"), expected());
  EXPECT_EQ(written("Instance", "nodes"), expected());
  EXPECT_EQ(resource.objectCount(), model.size());
  EXPECT_EQ(resource.instanceCount(), model.size());
}
