// DWFObjectDefinitionReader and DWFObjectDefinition reading documents: the ones the object
// definition resource writes and one shaped like the plot module's page, read back whole and one
// byte per read and compared with each other and with an independent model in Python; malformed
// documents, skipped or refused, never a crash or a leak (the tests run under AddressSanitizer
// and LeakSanitizer); huge values.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/ObjectDefinition.h"
#include "dwf/package/ObjectDefinitionReader.h"
#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/Property.h"
#include "dwf/package/PropertySet.h"
#include "tests/dwf/package/ObjectDefinitionTestSupport.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace DWFToolkit;
using namespace object_definition_test;
using DWFCore::DWFString;
using package_test::utf8;

namespace {

// Checks the page twice: first as flat text lines, then through the pointers a client would
// follow, from the object to the ids it references and from each id to the recorded set. The lines
// alone would not show that the lookups by id work.
TEST(ObjectDefinitionReader, ReadsThePlotModulesPage) {
  const std::vector<std::string> lines = readBothWays(kDemoPage);
  // A property is written as name|value|category|type|units, with custom attributes after one more
  // bar, and properties are joined by semicolons. Width|0.9|Door|float|m therefore has the value
  // 0.9, the category Door, the type float and the unit m, while Department ends in a bar because
  // its units are empty.
  const std::vector<std::string> expected = {
      "version 0",
      "set Common refs= props=Department|Facilities|General|string|",
      "set Door refs= props=Fire Rating|30 min|Door|string||demo:source=door-schedule;Width|0.9|Door|float|m",
      "object 1 refs=Door,Common props=",
      "instance H21zmYeF7UKUKTrrMwXa8w seq=1 object=1 nodes=1 children= refs= props=",
  };
  EXPECT_EQ(lines, expected) << "the object's own Properties id is no set of its own";

  DWFObjectDefinition definition(nullptr);
  parse(definition, kDemoPage);
  DWFDefinedObject* object = definition.findObject(u"1");
  // The lookups answer with null for an unknown id, so each pointer is asserted before it is used;
  // an EXPECT would go on and dereference it.
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(object->propertySetReferences().size(), 2u);
  // The object keeps its references in the order Door, Common, although the lines above list the
  // sets as Common, Door. Index 0 is therefore Door; the two orders must not be mixed up.
  const DWFObjectDefinition::_tPropertySet* door = definition.findPropertySet(object->propertySetReferences()[0]);
  const DWFObjectDefinition::_tPropertySet* common = definition.findPropertySet(object->propertySetReferences()[1]);
  ASSERT_NE(door, nullptr);
  ASSERT_NE(common, nullptr);
  ASSERT_EQ(door->properties.size(), 2u);
  // Index 1 is Width, the second of Door's two properties, and the one that has units.
  EXPECT_EQ(utf8(door->properties[1]->getUnits()), "m");
  EXPECT_EQ(utf8(common->properties[0]->getValue()), "Facilities");
  DWFDefinedObjectInstance* instance = definition.findInstance(u"H21zmYeF7UKUKTrrMwXa8w");
  ASSERT_NE(instance, nullptr);
  // The line above still says object=1: reading keeps the object's id as text but sets no pointer.
  // A client that wants the object has to pass that id to findObject.
  EXPECT_EQ(instance->object(), nullptr) << "the instance is not linked to its object";
  EXPECT_EQ(definition.findPropertySet(u"G21zmYeF7UKUKTrrMwXa8w"), nullptr);
}

// Resources filled as the plot module and other writers fill them.
struct WrittenCase {
  const char* what;
  // Called once for its row, on a resource made just before. What it allocates with new has to end
  // up in the resource, because the table keeps no pointer to delete and the tests run under
  // LeakSanitizer.
  std::function<void(DWFObjectDefinitionResource&)> fill;
};

// Makes one node from one number: an object with that id, and an instance that points to the
// object and has the number as its nodes text. Both get the same sort index, so they take matching
// places in their two lists. The resource owns what is returned; the pointer lets a row add
// properties afterwards, as long as this happens before the document is written.
DWFDefinedObject* addNode(DWFObjectDefinitionResource& resource, const DWFString& number,
                          std::initializer_list<DWFPropertyContainer*> sets, uint32_t sortIndex = 0) {
  auto* object = new DWFDefinedObject(number);
  // The order of the list becomes the order of the ids in refs: {general, layer} gives "General
  // Layer ".
  for (DWFPropertyContainer* set : sets) object->referencePropertyContainer(set);
  resource.insertObject(object, sortIndex);
  resource.insertInstance(new DWFDefinedObjectInstance(object, number), sortIndex);
  return object;
}

// The rows have no expected lines. The comparison happens inside readBothWays, which reads the
// document whole and byte by byte and checks the results, so a new row needs just a label and a
// function that fills the resource.
TEST(ObjectDefinitionReader, ReadsBackWhatTheResourceWrites) {
  const WrittenCase cases[] = {
      {"an empty resource", [](DWFObjectDefinitionResource&) {}},
      {"the page: shared sets, a custom attribute, two nodes",
       [](DWFObjectDefinitionResource& r) {
         // Declares the prefix on the root element. The attribute x:source given to Handle needs
         // it, since an undeclared prefix is a namespace error in the written document.
         r.addNamespace(u"x", u"urn:test:x");
         auto* general = new DWFPropertyContainer(u"General");
         general->addProperty(u"Color", u"ByLayer", u"General");
         general->addProperty(u"Handle", u"2F")->addXMLAttribute(DWFXMLNamespace(u"x", u"urn:test:x"), u"source", u"db");
         auto* layer = new DWFPropertyContainer(u"Layer");
         layer->addProperty(u"Name", u"0");
         r.addPropertyContainer(general);
         r.addPropertyContainer(layer);
         addNode(r, u"1", {general, layer});
         addNode(r, u"3", {layer});
       }},
      {"a set without properties is named but not written: a placeholder record",
       [](DWFObjectDefinitionResource& r) {
         auto* empty = new DWFPropertyContainer(u"Empty");
         auto* full = new DWFPropertyContainer(u"Full");
         full->addProperty(u"a", u"1");
         // This reference is what brings the placeholder about: Full has a property and is
         // recorded, it names Empty, and so Empty gets a record without properties although no
         // element was written for it.
         full->referencePropertyContainer(empty);
         r.addPropertyContainer(empty);
         r.addPropertyContainer(full);
         addNode(r, u"4", {empty, full});
       }},
      {"sets with generated ids, objects with own properties, sort indexes",
       [](DWFObjectDefinitionResource& r) {
         // No id is given, so one is generated when the document is written; the reference from
         // node 9 has to carry the same one.
         auto* unnamed = new DWFPropertyContainer();
         unnamed->addProperty(u"Area", u"12.5", u"Geometry", u"double", u"m\u00b2");
         r.addPropertyContainer(unnamed);
         // Node 9 has sort index 5, node 2 has 1 and the last object 0, so the objects are written
         // as only-object, 2, 9, the reverse of the order of insertion.
         DWFDefinedObject* late = addNode(r, u"9", {unnamed}, 5);
         late->addProperty(u"Own", u"yes", u"Extra");
         late->addProperty(u"Own", u"replaced", u"Extra");
         addNode(r, u"2", {}, 1);
         auto* object = new DWFDefinedObject(u"only-object");
         // The value holds the characters that XML reserves, both kinds of quote and two
         // characters outside ASCII, so it comes back whole only if the writer escapes it and the
         // reader undoes that exactly.
         object->addProperty(u"Text", u"<&\"'> \u00e9\u4e2d", u"Quoting");
         // Inserted without an instance, so this document has three objects but two instances; the
         // two lists need not match.
         r.insertObject(object, 0);
       }},
      {"instances with children and properties of their own",
       [](DWFObjectDefinitionResource& r) {
         auto* set = new DWFPropertyContainer(u"S");
         set->addProperty(u"p", u"v");
         r.addPropertyContainer(set);
         // No object is passed, and the id set below, "o", belongs to no object in this resource.
         // An instance names its object by id, and that id may lead nowhere.
         auto* parent = new DWFDefinedObjectInstance(nullptr, u"10 11");
         parent->setID(u"parent");
         parent->setObjectID(u"o");
         parent->referencePropertyContainer(set);
         parent->addProperty(u"Mine", u"1");
         // The children have no ids yet. The parent has sort index 0 and is written first, naming
         // them in its children list, so the ids made at that moment must be the ones the
         // children's own elements carry later.
         auto* child1 = new DWFDefinedObjectInstance(nullptr, u"10");
         auto* child2 = new DWFDefinedObjectInstance(nullptr, u"11");
         parent->addChildInstance(child1);
         parent->addChildInstance(child2);
         // Linking a child to its parent does not write it. Each instance is inserted in the
         // resource as well, to get its own element in the list.
         r.insertInstance(parent, 0);
         r.insertInstance(child1, 1);
         r.insertInstance(child2, 2);
       }},
      {"a property set with nested sets: only its own properties are read",
       [](DWFObjectDefinitionResource& r) {
         auto* outer = new DWFPropertySet(u"outer");
         outer->setID(u"Outer");
         outer->addProperty(u"o", u"1");
         outer->addPropertySet(u"inner")->addProperty(u"i", u"2");
         r.addPropertyContainer(outer);
         addNode(r, u"5", {outer});
       }},
      {"many nodes",
       [](DWFObjectDefinitionResource& r) {
         auto* shared = new DWFPropertyContainer(u"Shared");
         shared->addProperty(u"Layer", u"0");
         r.addPropertyContainer(shared);
         // Each node refers to a set of its own and to the shared one: node 300 has refs "N300
         // Shared " and its set holds Handle 2100. That makes 301 sets, 300 objects and 300
         // instances in one document.
         for (int node = 1; node <= 300; ++node) {
           auto* own = new DWFPropertyContainer(DWFString(("N" + std::to_string(node)).c_str()));
           own->addProperty(u"Handle", DWFString(std::to_string(node * 7).c_str()));
           r.addPropertyContainer(own);
           addNode(r, DWFString(std::to_string(node).c_str()), {own, shared});
         }
       }},
  };
  for (const WrittenCase& row : cases) {
    SCOPED_TRACE(row.what);
    // The first argument becomes the name of the root element, which the reader must know to read
    // anything below it; the second is the role written in the descriptor.
    DWFObjectDefinitionResource resource(u"PageObjectDefinition", u"object definition");
    row.fill(resource);
    const std::string document = documentOf(resource);
    const std::vector<std::string> lines = readBothWays(document);
    ASSERT_FALSE(lines.empty());
  }
}

// Compares values directly as strings. The door character lies beyond 16 bits and takes two units
// in a DWFString, so a reader that handled one unit at a time without joining the pair would fail
// here.
TEST(ObjectDefinitionReader, ReadsTheWrittenValuesExactly) {
  DWFObjectDefinitionResource resource(u"PageObjectDefinition", u"object definition");
  auto* layer = new DWFPropertyContainer(u"Layer");
  layer->addProperty(u"Name", u"W\u00e4nde \U0001F6AA", u"General", u"string", u"");
  resource.addPropertyContainer(layer);
  addNode(resource, u"1", {layer});
  DWFObjectDefinition definition(nullptr);
  // The last argument gives the parser one byte per read, so every name, value and character
  // reference is split across reads and has to be put together again.
  parse(definition, documentOf(resource), 1);
  const DWFObjectDefinition::_tPropertySet* set = definition.findPropertySet(u"Layer");
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->properties.size(), 1u);
  EXPECT_EQ(set->properties[0]->getValue(), DWFString(u"W\u00e4nde \U0001F6AA")) << "escaped text comes back whole";
  ASSERT_EQ(definition.instanceCount(), 1u);
  // The instance's id was generated, so the test cannot look it up by a known text and goes
  // through the iterator instead. The caller owns that iterator, hence the unique_ptr.
  std::unique_ptr<tDefinedObjectInstanceMap::Iterator> instances(definition.getInstances());
  EXPECT_TRUE(std::regex_match(utf8(instances->get()->id()), std::regex("[A-Za-z0-9+_]{22}")))
      << "the generated id comes back as written";
}


// Malformed documents that the reader reads past: what it skips and what it keeps.
TEST(ObjectDefinitionReader, SkipsWhatIsUnknownOrOutOfPlace) {
  // Expected lines are written out by hand here, so each row pins one rule about what is kept.
  struct Row {
    const char* what;
    std::string document;
    // In seq=3 for the instance j, the number counts the Instance elements read in their list,
    // including the repeated i that was dropped. Instances outside that list do not count: "first"
    // still has seq=1 after two misplaced ones.
    std::vector<std::string> expected;
  };
  // The object o encloses 20000 nested elements, with a Properties and a Property at the bottom.
  // The expected line shows o without refs or properties, so the reader has to go by position and
  // not by element name alone.
  std::string deep = "<PageObjectDefinition><Objects><Object id=\"o\">";
  // Far deeper than anything the reader acts on; a Property at the bottom is not the object's.
  constexpr int kNesting = 20000;
  for (int i = 0; i < kNesting; ++i) deep += "<n>";
  deep += "<Properties refs=\"A\"><Property name=\"deep\"/></Properties>";
  // Closes exactly as many elements as were opened, so that the tags of the object and its lists
  // match again and the document is well-formed.
  for (int i = 0; i < kNesting; ++i) deep += "</n>";
  deep += "</Object></Objects></PageObjectDefinition>";
  // Two rules about sets are easy to confuse. A set is recorded once it has a Property child, and
  // then each set it names gets at least a placeholder. A set without such a child leaves nothing:
  // in <Properties id="A" refs="B"/> neither A nor B is recorded. When an id is read again, the
  // properties are replaced but the references add up, so refs="B" followed by refs="C" gives B,C
  // with the second property list.
  const Row rows[] = {
      {"unknown elements at every depth",
       R"(<PageObjectDefinition><Note/><Properties id="A"><Comment><Property name="deep"/></Comment>)"
       R"(<Property name="a" value="1"/></Properties><Objects><Remark/><Object id="o"><Extra refs="A"/></Object>)"
       R"(</Objects><Trailer><Objects><Object id="t"/></Objects></Trailer></PageObjectDefinition>)",
       {"version 0", "set A refs= props=a|1|||", "object o refs= props="}},
      {"items outside their lists, and lists inside other lists",
       R"(<PageObjectDefinition><Property name="loose"/><Object id="loose"/><Instance id="loose"/><Objects>)"
       R"(<Instance id="i"/><Property name="p"/><Properties id="P"><Property name="q"/></Properties><Objects>)"
       R"(<Object id="deeper"/></Objects></Objects><Instances><Object id="x"/><Instance id="first"/></Instances>)"
       R"(<Properties id="S"><Objects><Object id="nested"/></Objects><Property name="s"/></Properties>)"
       R"(</PageObjectDefinition>)",
       {"version 0", "set S refs= props=s||||", "instance first seq=1 object= nodes= children= refs= props="}},
      {"missing ids: the set and the first object are kept under the empty id",
       R"(<PageObjectDefinition><Properties><Property name="a"/></Properties><Objects><Object/>)"
       R"(<Object><Properties refs="A"/></Object></Objects></PageObjectDefinition>)",
       {"version 0", "set  refs= props=a||||", "object  refs= props="}},
      {"repeated ids: the first object and instance stay; a set read again takes the new properties and adds refs",
       R"(<PageObjectDefinition><Properties id="A" refs="B"><Property name="first"/></Properties>)"
       R"(<Properties id="A" refs="C"><Property name="second"/></Properties><Objects><Object id="1">)"
       R"(<Properties refs="A"/></Object><Object id="1"><Properties refs="B"/></Object></Objects><Instances>)"
       R"(<Instance id="i" nodes="1"/><Instance id="i" nodes="2"/><Instance id="j"/></Instances>)"
       R"(</PageObjectDefinition>)",
       {"version 0", "set A refs=B,C props=second||||", "set B refs= props=", "set C refs= props=",
        "object 1 refs=A props=", "instance i seq=1 object= nodes=1 children= refs= props=",
        "instance j seq=3 object= nodes= children= refs= props="}},
      {"references to unknown sets, to the set itself and in a loop",
       R"(<PageObjectDefinition><Properties id="A" refs="A B Missing"><Property name="a"/></Properties>)"
       R"(<Properties id="B" refs="A"><Property name="b"/></Properties></PageObjectDefinition>)",
       {"version 0", "set A refs=A,B,Missing props=a||||", "set B refs=A props=b||||", "set Missing refs= props="}},
      {"a set without Property children is not recorded, nor are the sets it names",
       R"(<PageObjectDefinition><Properties id="A" refs="B"/><Properties id="C"><x/></Properties>)"
       R"(</PageObjectDefinition>)",
       {"version 0"}},
      {"runs of blanks in refs and children",
       "<PageObjectDefinition><Properties id=\"A\" refs=\"  B \t C  \"><Property name=\"a\"/></Properties><Instances>"
       "<Instance id=\"i\" children=\" c1   c2 \"><Properties refs=\"   \"/></Instance></Instances>"
       "</PageObjectDefinition>",
       // Expat normalises the tab in the attribute to a blank.
       {"version 0", "set A refs=B,C props=a||||", "set B refs= props=", "set C refs= props=",
        "instance i seq=1 object= nodes= children=c1,c2 refs= props="}},
      {"one package prefix on element and attribute names; the first of two spellings wins",
       R"(<dwf:GlobalObjectDefinition dwf:version="1.25" version="9"><eCommon:Properties dwf:id="A" id="x")"
       R"( refs="B"><ePlot:Property name="a"/></eCommon:Properties><eModel:Objects><dwf:Object dwf:id="o" id="x">)"
       R"(<Properties eModel:refs="A" refs="B"><eCommon:Property name="own"/></Properties></dwf:Object>)"
       R"(</eModel:Objects></dwf:GlobalObjectDefinition>)",
       {"version 1.25", "set A refs=B props=a||||", "set B refs= props=", "object o refs=A props=own||||"}},
      {"a foreign prefix makes the root unknown",
       R"(<Data:PageObjectDefinition version="3"><Properties id="A"><Property name="a"/></Properties>)"
       R"(</Data:PageObjectDefinition>)",
       {"version 0"}},
      {"the space and plain roots",
       R"(<SpaceObjectDefinition version="2.5E+1"><Objects><Object id="s"/></Objects></SpaceObjectDefinition>)",
       {"version 25", "object s refs= props="}},
      {"text, comments, processing instructions and the declaration",
       R"(<?xml version="1.0" encoding="UTF-8"?><!-- c --><ObjectDefinition version="2">text<?pi x?>)"
       R"(<Objects> <Object id="o">t<!-- d --></Object></Objects></ObjectDefinition>)",
       {"version 2", "object o refs= props="}},
      {"nesting far below an object", deep, {"version 0", "object o refs= props="}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A root the reader does not know is no error: everything below it is skipped and the version
    // stays 0. Known versions are read as numbers, so 2.5E+1 is shown as 25.
    EXPECT_EQ(readBothWays(row.document, false), row.expected);
  }
}

// Malformed documents that the reader refuses: the error of the parser or of the element class,
// whole and one byte per read alike; whatever was pending is freed.
TEST(ObjectDefinitionReader, RefusesBrokenDocumentsWithoutLeaking) {
  // Builds a chain of entities in which each stands for ten of the one before. Expanding a11 would
  // give 10 to the power of 11 copies of "laugh", about 500 GB, from a document of about a
  // kilobyte.
  std::string laughs = "<!DOCTYPE d [<!ENTITY a0 \"laugh\">";
  for (int i = 1; i < 12; ++i) {
    laughs += "<!ENTITY a" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += "&a" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  // The entity is used in an attribute value, which Expat expands in full before it reports the
  // element, so the guard has to act inside the parser, before the reader sees the property.
  laughs += "]><PageObjectDefinition><Properties id=\"A\"><Property name=\"n\" value=\"&a11;\"/></Properties>"
            "</PageObjectDefinition>";
  struct Row {
    const char* what;
    // A std::string and not a character pointer, because one row contains a zero byte and gives
    // its length, 6, explicitly; as a C string it would lose the last byte.
    std::string document;
    std::u16string message;
  };
  const Row rows[] = {
      {"an attribute given twice", R"(<PageObjectDefinition><Objects><Object id="1" id="2"/></Objects>)",
       u"duplicate attribute [line: 1]"},
      {"the end inside an object, with its own property and a set pending",
       R"(<PageObjectDefinition><Properties id="A"><Property name="a"/></Properties><Properties id="B">)"
       R"(<Property name="b"/></Properties><Objects><Object id="1"><Properties refs="A"><Property name="p"/>)",
       u"no element found [line: 1]"},
      {"the end inside a set with properties pending",
       R"(<PageObjectDefinition><Properties id="A" refs="B"><Property name="a"/><Property name="b"/>)",
       u"no element found [line: 1]"},
      {"an instance closed by the wrong tag",
       R"(<PageObjectDefinition><Instances><Instance id="i"><Properties refs="A"></Instance></Instances>)"
       R"(</PageObjectDefinition>)",
       u"mismatched tag [line: 1]"},
      {"an entity that is not declared", R"(<PageObjectDefinition version="&v;"/>)", u"undefined entity [line: 1]"},
      {"an empty document", "", u"no element found [line: 1]"},
      {"bytes that are not XML", std::string("PK\x03\x04\x14\x00", 6), u"not well-formed (invalid token) [line: 1]"},
      {"a second root", "<PageObjectDefinition/><PageObjectDefinition/>", u"junk after document element [line: 1]"},
  };
  for (const Row& row : rows) {
    // A piece of 0 hands the document over whole, 1 gives a byte per read. The message has to be
    // the same, including the line number.
    for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
      SCOPED_TRACE(std::string(row.what) + (piece == 0 ? ", whole" : ", one byte per read"));
      // Made anew for each parse and destroyed right after the exception, so items that were
      // pending and never freed show up as leaks.
      DWFObjectDefinition definition(nullptr);
      EXPECT_EQ(dwftest::thrownMessage<DWFCore::DWFIOException>([&] { parse(definition, row.document, piece); }),
                row.message);
    }
  }

  // Expat's guard against entity expansion stops the classic blow-up long before memory runs out.
  DWFObjectDefinition expanded(nullptr);
  const std::u16string message =
      dwftest::thrownMessage<DWFCore::DWFIOException>([&] { parse(expanded, laughs); });
  // Checks a single word of Expat's message; the rest of the text is left open.
  EXPECT_NE(message.find(u"amplification"), std::u16string::npos) << dwftest::ascii(message.c_str());

  // A property that refuses its attributes, in a set and inside an object.
  const char* const refusedProperties[] = {
      R"(<PageObjectDefinition><Properties id="A"><Property name="a"/><Property name="b" x:y=""/>)"
      R"(</Properties></PageObjectDefinition>)",
      R"(<PageObjectDefinition><Objects><Object id="1"><Properties refs="A"><Property name="a"/>)"
      R"(<Property name="b" x:y=""/></Properties></Object></Objects></PageObjectDefinition>)",
  };
  // The prefix x is not declared, yet the parser does not object: the error comes from the
  // property, which refuses the empty value. That is why the exception type differs from the rows
  // above.
  for (const char* document : refusedProperties) {
    for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
      // Declared outside the lambda so that its counts can still be read after the exception.
      DWFObjectDefinition definition(nullptr);
      EXPECT_EQ(
          dwftest::thrownMessage<DWFCore::DWFInvalidArgumentException>([&] { parse(definition, document, piece); }),
          u"Attribute name and value parameters must be provided.")
          << document;
      // The property a was accepted before b failed, but its set, or the object around it, had not
      // been closed. An item reaches the definition once it is complete, so both counts are 0.
      EXPECT_EQ(definition.propertySetCount(), 0u);
      EXPECT_EQ(definition.objectCount(), 0u) << "pending items are not delivered";
    }
  }
}

// One document carries an id and a value of 262144 characters and two lists of 20000 references.
// Any fixed buffer or length limit on the way would cut them short.
TEST(ObjectDefinitionReader, KeepsHugeValuesAndManyReferencesWhole) {
  const std::string longId(1 << 18, 'i');
  std::string refs;
  constexpr int kReferences = 20000;
  // Gives "r0 r1 ... r19999 " with a blank at the end, which must not produce an empty last
  // reference.
  for (int i = 0; i < kReferences; ++i) refs += "r" + std::to_string(i) + " ";
  const std::string document = "<PageObjectDefinition><Properties id=\"" + longId + "\" refs=\"" + refs +
                               "\"><Property name=\"n\" value=\"" + longId + "\"/></Properties><Objects><Object id=\"" +
                               longId + "\"><Properties refs=\"" + refs + "\"/></Object></Objects>"
                               "</PageObjectDefinition>";
  DWFObjectDefinition definition(nullptr);
  parse(definition, document);
  const DWFString id(longId.c_str());
  const DWFObjectDefinition::_tPropertySet* set = definition.findPropertySet(id);
  ASSERT_NE(set, nullptr);
  // The text is ASCII, so one byte of the document is one unit of the string and the two lengths
  // can be compared directly.
  EXPECT_EQ(set->properties[0]->getValue().chars(), longId.size());
  EXPECT_EQ(set->references.size(), std::size_t(kReferences));
  // The set itself and 20000 placeholders make 20001. The object names the same sets again, which
  // adds no further records.
  EXPECT_EQ(definition.propertySetCount(), std::size_t(kReferences) + 1) << "one placeholder per named set";
  DWFDefinedObject* object = definition.findObject(id);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->propertySetReferences().size(), std::size_t(kReferences));
  EXPECT_EQ(utf8(object->propertySetReferences().back()), "r" + std::to_string(kReferences - 1));
}

}  // namespace
