// DWFObjectDefinitionReader's delivery: the element mask, filters that drop, replace or keep
// items, the builder it is given, documents read in turn by one definition and a fresh start
// after a failed one.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/ObjectDefinition.h"
#include "dwf/package/ObjectDefinitionReader.h"
#include "dwf/package/Property.h"
#include "dwf/package/XMLElementBuilder.h"
#include "tests/dwf/package/ObjectDefinitionTestSupport.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using namespace object_definition_test;
using DWFCore::DWFString;
using package_test::utf8;

namespace {

// The root here is Manifest, so its Object "m" is not delivered and the element mask drops to 0.
// The mask is not restored when another document starts: the demo page, which other tests read in
// full, then adds nothing, and the version stays at 0.
TEST(ObjectDefinitionReader, AnUnknownRootTurnsTheReaderOffForGood) {
  DWFObjectDefinition definition(nullptr);
  parse(definition, R"(<Manifest version="6"><Objects><Object id="m"/></Objects></Manifest>)");
  EXPECT_EQ(definition.elementMask(), 0);
  parse(definition, kDemoPage);
  EXPECT_EQ(describe(definition), std::vector<std::string>{"version 0"}) << "the next document delivers nothing";
}

// Sets and instances add up over both documents, while the version is replaced by the later one
// (1, then 2.5). Sequence numbers run on too: i1 and i2 take 1 and 2, and i3 takes 3 although it
// comes first in its own document.
TEST(ObjectDefinitionReader, AccumulatesDocumentsReadInTurn) {
  DWFObjectDefinition definition(nullptr);
  parse(definition,
        R"(<PageObjectDefinition version="1"><Properties id="A" refs="B"><Property name="a"/></Properties>)"
        R"(<Instances><Instance id="i1"/><Instance id="i2"/></Instances></PageObjectDefinition>)");
  // This pointer is taken between the two parses and used again after the second, so the test also
  // relies on a set's record staying at its address while more sets are added.
  const DWFObjectDefinition::_tPropertySet* a = definition.findPropertySet(u"A");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->references.size(), 1u);
  // A reference to a set not yet read is still a real record, not null, with an empty property
  // list.
  EXPECT_TRUE(a->references[0]->properties.empty()) << "B is named before it is read";
  parse(definition,
        R"(<PageObjectDefinition version="2.5"><Properties id="B"><Property name="b"/></Properties>)"
        R"(<Instances><Instance id="i3"/></Instances></PageObjectDefinition>)",
        1);
  EXPECT_EQ(describe(definition),
            (std::vector<std::string>{"version 2.5", "set A refs=B props=a||||", "set B refs= props=b||||",
                                      "instance i1 seq=1 object= nodes= children= refs= props=",
                                      "instance i2 seq=2 object= nodes= children= refs= props=",
                                      "instance i3 seq=3 object= nodes= children= refs= props="}));
  // Compares addresses, not contents: the record made for refs="B" must be the one that
  // findPropertySet returns once B is read. A second record for B would leave A pointing at an
  // empty one.
  EXPECT_EQ(a->references[0], definition.findPropertySet(u"B")) << "the earlier set's record is completed";
}

// The input ends with Object and Properties still open, which makes the parse throw. The same
// definition must then read a whole document and hold just that document's content.
TEST(ObjectDefinitionReader, StartsAfreshAfterAFailedDocumentWhenToldTo) {
  DWFObjectDefinition definition(nullptr);
  EXPECT_THROW(parse(definition, R"(<PageObjectDefinition><Objects><Object id="broken"><Properties>)"),
               DWFCore::DWFIOException);
  // Has to come between the failed parse and the next one, since it drops what the broken document
  // left half built. The lookup of "broken" below checks that none of it turns up among the demo
  // page's objects.
  definition.discardPendingDocument();
  parse(definition, kDemoPage);
  EXPECT_EQ(definition.objectCount(), 1u);
  EXPECT_NE(definition.findObject(u"1"), nullptr);
  EXPECT_EQ(definition.findObject(u"broken"), nullptr);
  EXPECT_EQ(definition.propertySetCount(), 2u);
}

TEST(ObjectDefinitionReader, InstancesWithoutIdsGetDistinctGeneratedIds) {
  DWFObjectDefinition definition(nullptr);
  parse(definition, R"(<PageObjectDefinition><Instances><Instance nodes="1"/><Instance nodes="2"/></Instances>)"
                    R"(</PageObjectDefinition>)");
  ASSERT_EQ(definition.instanceCount(), 2u) << "two instances alive together never share an id";
  // The caller owns the iterator that getInstances returns, so it is held in a unique_ptr.
  std::unique_ptr<tDefinedObjectInstanceMap::Iterator> instances(definition.getInstances());
  for (; instances->hasCurrent(); instances->advance()) {
    // regex_match must match the whole id and the pattern needs at least one digit, so an empty id
    // fails as well as one with lowercase letters or a prefix.
    EXPECT_TRUE(std::regex_match(utf8(instances->get()->id()), std::regex("[0-9A-F]+"))) << utf8(instances->get()->id());
  }
}

// A plain reader that writes down what it is handed and, like the placeholders, keeps nothing.
class Recorder : public DWFObjectDefinitionReader {
 public:
  explicit Recorder(uint8_t mask) : DWFObjectDefinitionReader(nullptr, mask) {}
  // Filled in call order, so comparing it with an expected list checks the order of delivery as
  // well as the content.
  std::vector<std::string> events;

  double provideVersion(double version) override {
    events.push_back("version " + number(version));
    return version;
  }
  // Either pointer may be null, which is written as "null" to keep it apart from an empty list:
  // set E, with no refs and no Property, gives refs=null props=null. Both are left in place, as
  // this method only looks at them.
  void provideProperties(const DWFString& setId, std::unique_ptr<tReferenceList>& references,
                         std::unique_ptr<tPropertyList>& properties) override {
    events.push_back("set " + utf8(setId) + " refs=" + (references ? joined(*references) : "null") +
                     " props=" + (properties ? std::to_string(properties->size()) : "null"));
  }
  // Ownership comes in with the argument and goes back with the return value. The text is built
  // first, because the object can't be read here once it has been handed back.
  std::unique_ptr<DWFDefinedObject> provideObject(std::unique_ptr<DWFDefinedObject> object) override {
    events.push_back("object " + utf8(object->id()) + " refs=" + joined(object->propertySetReferences()) +
                     " props=" + describeOwnProperties(*object));
    return object;
  }
  std::unique_ptr<DWFDefinedObjectInstance> provideInstance(std::unique_ptr<DWFDefinedObjectInstance> instance) override {
    events.push_back("instance " + utf8(instance->id()) + " seq=" + std::to_string(instance->sequence()) +
                     " refs=" + joined(instance->propertySetReferences()));
    return instance;
  }
};

TEST(ObjectDefinitionReader, TheElementMaskSelectsWhatIsDelivered) {
  const std::string document =
      R"(<PageObjectDefinition version="1.5"><Properties id="A" refs="B C"><Property name="a"/></Properties>)"
      R"(<Properties id="E"/><Objects><Object id="1"><Properties refs="A"><Property name="own"/></Properties>)"
      R"(</Object></Objects><Instances><Instance id="i"><Properties refs="A"/></Instance></Instances>)"
      R"(</PageObjectDefinition>)";
  struct Row {
    uint8_t mask;
    std::vector<std::string> expected;
  };
  // Each row pairs a mask with the exact events it lets through. The property bit also governs
  // references inside other items: object 1 has refs= under the object bit alone but refs=A under
  // eProvideAll. The instance is numbered 1 even when the object before it is not delivered.
  const Row rows[] = {
      {0, {}},
      {DWFObjectDefinitionReader::eProvideVersion, {"version 1.5"}},
      {DWFObjectDefinitionReader::eProvideProperties, {"set A refs=B,C props=1", "set E refs=null props=null"}},
      // Without the property bit an object's references are not read; its own properties are.
      {DWFObjectDefinitionReader::eProvideObjects, {"object 1 refs= props=own||||"}},
      {DWFObjectDefinitionReader::eProvideInstances | DWFObjectDefinitionReader::eProvideProperties,
       {"set A refs=B,C props=1", "set E refs=null props=null", "instance i seq=1 refs=A"}},
      {DWFObjectDefinitionReader::eProvideAll,
       {"version 1.5", "set A refs=B,C props=1", "set E refs=null props=null", "object 1 refs=A props=own||||",
        "instance i seq=1 refs=A"}},
  };
  for (const Row& row : rows) {
    for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
      Recorder recorder(row.mask);
      parse(recorder, document, piece);
      // The mask is cast to int because a uint8_t would be streamed as a character.
      EXPECT_EQ(recorder.events, row.expected) << "mask " << int(row.mask) << ", piece " << piece;
    }
  }
}

// Sees every item first: adds one to the version, takes the set "Secret" away, drops objects
// whose id begins with "drop", puts a new object in place of "swap" and counts instances.
class Filter : public DWFObjectDefinitionReader {
 public:
  // The filter's own mask is 0, yet its methods are still called: the reader it is attached to
  // hands items to it directly, so this mask does not hold them back.
  Filter() : DWFObjectDefinitionReader(nullptr, 0) {}
  int instancesSeen = 0;
  std::vector<std::string> setsSeen;

  double provideVersion(double version) override { return version + 1; }
  // Resetting the properties pointer frees the list and leaves nothing to pass on, so "Secret"
  // never appears in the definition, though its name has been noted here.
  void provideProperties(const DWFString& setId, std::unique_ptr<tReferenceList>&,
                         std::unique_ptr<tPropertyList>& properties) override {
    setsSeen.push_back(utf8(setId));
    if (setId == DWFString(u"Secret")) properties.reset();
  }
  std::unique_ptr<DWFDefinedObject> provideObject(std::unique_ptr<DWFDefinedObject> object) override {
    const std::string id = utf8(object->id());
    // rfind with position 0 can match only at the start, so this is a prefix test: "drop1" and
    // "drop2" match. Returning null destroys the object, as the parameter still owns it.
    if (id.rfind("drop", 0) == 0) return nullptr;
    if (id == "swap") return std::make_unique<DWFDefinedObject>(u"swapped");
    return object;
  }
  std::unique_ptr<DWFDefinedObjectInstance> provideInstance(std::unique_ptr<DWFDefinedObjectInstance> instance) override {
    ++instancesSeen;
    return instance;
  }
};

const char kFilteredDocument[] =
    R"(<PageObjectDefinition version="1"><Properties id="Open"><Property name="o"/></Properties>)"
    R"(<Properties id="Secret"><Property name="s"/></Properties><Objects><Object id="keep"/><Object id="drop1"/>)"
    R"(<Object id="swap"/><Object id="drop2"/></Objects><Instances><Instance id="i1"/><Instance id="i2"/>)"
    R"(</Instances></PageObjectDefinition>)";

TEST(ObjectDefinitionReader, AFilterSeesEveryItemFirstAndDecidesWhatGoesOn) {
  for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
    // Declared before the definition, which is given only its address, so the filter outlives it.
    Filter filter;
    DWFObjectDefinition definition(nullptr);
    definition.setFilterReader(&filter);
    parse(definition, kFilteredDocument, piece);
    // Version 1 arrives as 2, "Secret" and both "drop" objects are missing, and "swapped" stands
    // where "swap" was.
    EXPECT_EQ(describe(definition),
              (std::vector<std::string>{"version 2", "set Open refs= props=o||||", "object keep refs= props=",
                                        "object swapped refs= props=",
                                        "instance i1 seq=1 object= nodes= children= refs= props=",
                                        "instance i2 seq=2 object= nodes= children= refs= props="}));
    EXPECT_EQ(filter.setsSeen, (std::vector<std::string>{"Open", "Secret"}));
    EXPECT_EQ(filter.instancesSeen, 2);
  }
}

TEST(ObjectDefinitionReader, AReaderThatKeepsItemsServesAsAFilterWithoutSharingThem) {
  // The filter keeps every set, object and instance, so nothing but the version reaches the
  // reader behind it, and each item has one owner.
  DWFObjectDefinition keeper(nullptr);
  DWFObjectDefinition definition(nullptr);
  definition.setFilterReader(&keeper);
  parse(definition, kDemoPage);
  EXPECT_EQ(describe(keeper), readBothWays(kDemoPage, false));
  EXPECT_EQ(describe(definition), std::vector<std::string>{"version 0"});

  // A definition set as its own filter is handed each item once: it keeps it on the first call.
  DWFObjectDefinition itself(nullptr);
  itself.setFilterReader(&itself);
  parse(itself, kDemoPage);
  // Equality with the keeper shows that serving as its own filter neither loses nor repeats an
  // item.
  EXPECT_EQ(describe(itself), describe(keeper));
}

// Builds through the base and notes each object; refuses to build the property named "skip".
class NotingBuilder : public DWFXMLElementBuilder {
 public:
  // Observing pointers only; the built items belong to whoever asked for them. Instances go into
  // the same list as objects.
  std::vector<const DWFDefinedObject*> built;
  DWFDefinedObject* buildDefinedObject(const char** attributes) override {
    DWFDefinedObject* object = DWFXMLElementBuilder::buildDefinedObject(attributes);
    built.push_back(object);
    return object;
  }
  DWFDefinedObjectInstance* buildDefinedObjectInstance(const char** attributes, int32_t sequence) override {
    // Multiplying the sequence leaves a visible mark of this builder: the first instance is stored
    // with seq=10 instead of 1.
    DWFDefinedObjectInstance* instance = DWFXMLElementBuilder::buildDefinedObjectInstance(attributes, sequence * 10);
    built.push_back(instance);
    return instance;
  }
  DWFProperty* buildProperty(const char** attributes) override {
    // The property has to be built before its name can be tested. The unique_ptr frees it when it
    // is refused, and release gives it to the caller otherwise.
    std::unique_ptr<DWFProperty> property(DWFXMLElementBuilder::buildProperty(attributes));
    return property->getName() == DWFString(u"skip") ? nullptr : property.release();
  }
};

// A null from buildProperty leaves out that property alone: set A keeps "a", while set B and
// object 1 are still recorded with no properties.
TEST(ObjectDefinitionReader, BuildsThroughTheBuilderItIsGiven) {
  NotingBuilder builder;
  DWFObjectDefinition definition(nullptr);
  definition.setElementBuilder(&builder);
  parse(definition,
        R"(<PageObjectDefinition><Properties id="A"><Property name="skip"/><Property name="a"/></Properties>)"
        R"(<Properties id="B"><Property name="skip"/></Properties><Objects><Object id="1"><Properties>)"
        R"(<Property name="skip"/></Properties></Object></Objects><Instances><Instance id="i"/></Instances>)"
        R"(</PageObjectDefinition>)");
  EXPECT_EQ(describe(definition),
            (std::vector<std::string>{"version 0", "set A refs= props=a||||", "set B refs= props=",
                                      "object 1 refs= props=", "instance i seq=10 object= nodes= children= refs= props="}))
      << "a set whose only Property was not built is still recorded, empty";
  ASSERT_EQ(builder.built.size(), 2u);
  // Address equality shows that the definition keeps the very items the builder returned, not
  // copies. The object comes first because its section is read before the instances.
  EXPECT_EQ(builder.built[0], definition.findObject(u"1"));
  EXPECT_EQ(builder.built[1], definition.findInstance(u"i"));
  definition.setElementBuilder(nullptr);
  parse(definition, R"(<PageObjectDefinition><Objects><Object id="2"/></Objects></PageObjectDefinition>)");
  EXPECT_EQ(builder.built.size(), 2u) << "null returns to the reader's own builder";
  EXPECT_NE(definition.findObject(u"2"), nullptr);
}

}  // namespace
