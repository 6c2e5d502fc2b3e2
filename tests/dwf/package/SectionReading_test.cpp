// A section reading its resources through the tests' package reader (name to bytes,
// independent streams): the descriptor, object definitions, content definitions (into the
// content of a content manager, once, with a chained reader for one call), the resource content
// map and the content presentation operations, with their errors; every stream the section
// opens is gone afterwards, also when a parse throws.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/EPlotSection.h"
#include "dwf/package/ObjectDefinition.h"
#include "dwf/package/Section.h"
#include "dwf/package/reader/ContentResourceReader.h"
#include "dwf/presentation/ContentPresentation.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/XMLParser.h"
#include "tests/dwf/package/MemoryPackageReader.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::MemoryPackageReader;
using package_test::packageResource;
using package_test::utf8;

namespace {

// Expected exceptions name their origin by class and operation, so fn("readDescriptor") yields
// "DWFToolkit::DWFSection::readDescriptor". A renamed operation has to be followed in the fn calls
// that name it.
const char* kSection = "DWFToolkit::DWFSection::";

std::string fn(const char* operation) { return std::string(kSection) + operation; }

// The member order matters: section takes the address of package in its initializer, and since
// members are destroyed in reverse order, the section goes while the reader it points to still
// exists.
struct SectionFixture : ::testing::Test {
  MemoryPackageReader package;
  DWFSection section{u"t", u"s", u"S", &package};
  // Puts the bytes in the package under href and hands a resource of that href to the section.
  // Using an href again overwrites the earlier bytes. The returned pointer is borrowed; the tests
  // never delete it.
  DWFResource* add(const char* role, const char* href, const std::string& bytes, const char* objectId = nullptr) {
    package.entries[href] = bytes;
    DWFResource* resource = packageResource(package, role, href, objectId);
    section.addResource(resource, true);
    return resource;
  }
};

// ---------------------------------------------------------------------------------------------
// Descriptors

TEST_F(SectionFixture, ReadDescriptorNeedsAReaderAndADescriptor) {
  // The section has no descriptor at this point either, so getting the argument error shows that
  // the reader is checked before a descriptor is looked for.
  dwftest::expectThrow<DWFCore::DWFInvalidArgumentException>([&] { section.readDescriptor(nullptr); },
                                                             u"A section descriptor reader interface must be provided",
                                                             fn("readDescriptor").c_str());
  package_test::ElementCollector reader;
  dwftest::expectThrow<DWFCore::DWFDoesNotExistException>([&] { section.readDescriptor(&reader); },
                                                          u"This section does not have a descriptor",
                                                          fn("readDescriptor").c_str());
  // Both refusals come before a stream is asked for.
  EXPECT_EQ(package.opened, 0);
}

TEST_F(SectionFixture, TheFirstDescriptorAddedIsRead) {
  // The hrefs run against the order of adding: b.xml comes first and a.xml second. A lookup that
  // went by href order would return the second resource and fail here.
  DWFResource* first = add("descriptor", "b.xml", "<First/>");
  add("descriptor", "a.xml", "<Second/>");
  // The document is read once with the largest possible piece and once bytewise, so that the
  // result can't depend on how the stream cuts up the tags.
  for (std::size_t piece : {std::size_t(-1), std::size_t(1)}) {
    package.piece = piece;
    package_test::ElementCollector reader;
    EXPECT_EQ(section.readDescriptor(&reader), first);
    ASSERT_EQ(reader.elements.size(), 1u);
    EXPECT_EQ(reader.elements[0].name, "First");
  }
  // The two-argument form reads the resource it is given.
  package_test::ElementCollector reader;
  // The one-argument form would pick b.xml again, since that was added first; naming a.xml is the
  // way to reach the second descriptor.
  section.readDescriptor(reader, *section.findResourceByHREF(u"a.xml"));
  EXPECT_EQ(reader.elements.at(0).name, "Second");
  EXPECT_EQ(package.alive, 0);
}

TEST_F(SectionFixture, StreamsAreDeletedWhenTheParseThrows) {
  // Open is still open when the end tag of Broken arrives, so the document stops being well-formed
  // after two good start tags.
  add("descriptor", "d.xml", "<Broken><Open></Broken>");
  package_test::ElementCollector reader;
  EXPECT_THROW(section.readDescriptor(&reader), DWFCore::DWFIOException);
  // The count of opened streams gives the next check its meaning: one stream did exist, so none
  // alive means it was deleted, not that it was never made.
  EXPECT_EQ(package.opened, 1);
  EXPECT_EQ(package.alive, 0);
  // A callback's own exception passes as it is, and the stream goes too.
  struct Throwing : package_test::ElementCollector {
    // The same broken document is used, but this callback throws at the first start tag, before
    // the parser gets to the mismatched end tag. The exception type therefore tells the two
    // failures apart: DWFUnexpectedException from here, DWFIOException from the parse.
    void onStartElement(const char*, const char**) override {
      _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"reader says no");
    }
  } throwing;
  EXPECT_THROW(section.readDescriptor(&throwing), DWFCore::DWFUnexpectedException);
  EXPECT_EQ(package.alive, 0);
  // A resource whose entry the package does not have gives nothing to parse.
  section.addResource(packageResource(package, "descriptor", "missing.xml"), true);
  // The section's first descriptor is still d.xml, so the resource without an entry must be looked
  // up by href and given to the two-argument form.
  DWFResource* missing = section.findResourceByHREF(u"missing.xml");
  dwftest::expectThrow<DWFCore::DWFDoesNotExistException>([&] { section.readDescriptor(reader, *missing); },
                                                          u"The resource has no stream to read");
}

// ---------------------------------------------------------------------------------------------
// Object definitions

std::string fileBytes(const std::string& path) {
  // A file that can't be opened gives an empty string and no error, so a caller has to test for
  // empty. Binary mode keeps the line ends as they are on disk.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What an object definition holds, as written (instances by what they were read with).
std::string describe(DWFObjectDefinition& definition) {
  std::string text = std::to_string(definition.propertySetCount()) + " sets " +
                     std::to_string(definition.objectCount()) + " objects " +
                     std::to_string(definition.instanceCount()) + " instances\n";
  // The iterators come as raw pointers that the caller must delete, which is why both loops hold
  // theirs in a unique_ptr.
  std::unique_ptr<tDefinedObjectMap::Iterator> objects(definition.getObjects());
  for (; objects->hasCurrent(); objects->advance()) {
    DWFCore::DWFUUID ids;
    text += package_test::render(
        [&](DWFCore::DWFXMLSerializer& s) { objects->get()->serializeXML(s, eObjectDefinitionDocument); }, &ids);
  }
  std::unique_ptr<tDefinedObjectInstanceMap::Iterator> instances(definition.getInstances());
  for (; instances->hasCurrent(); instances->advance()) {
    // An instance is shown by the object it refers to and its nodes, not by its own serialized
    // form, so a difference elsewhere in an instance would not show in this text.
    text += "\n" + utf8(instances->get()->objectID()) + " " + utf8(instances->get()->nodes());
  }
  return text;
}

TEST_F(SectionFixture, ThePlotModulesPageObjectDefinitionReadsAsAResource) {
  // This is an expected output of the end-to-end tests, used here as input. Changing that file can
  // break this test, above all the object count asserted below.
  const std::string page = fileBytes(DWF_TEST_DATA_DIR "/../e2e/expected/A1.objdef.xml");
  ASSERT_FALSE(page.empty());
  // The reference result: the definition is itself the parser's callback and reads the bytes with
  // no section or package between. A difference from it must then come from the way the section
  // reads.
  DWFObjectDefinition direct(nullptr);
  {
    DWFCore::DWFBufferInputStream stream(page.data(), page.size());
    DWFCore::DWFXMLParser parser(direct);
    parser.parseDocument(stream);
  }
  // Without this, two definitions that both failed to take in the objects would compare equal and
  // the test would pass.
  ASSERT_EQ(direct.objectCount(), 4u);
  add("object definition", "page.xml", page);
  for (std::size_t piece : {std::size_t(-1), std::size_t(1)}) {
    package.piece = piece;
    // The section returns a newly made definition that belongs to the caller.
    std::unique_ptr<DWFObjectDefinition> read(section.getObjectDefinition());
    EXPECT_EQ(describe(*read), describe(direct));
    std::unique_ptr<DWFObjectDefinition> given(
        section.getObjectDefinition(nullptr, section.findResourceByHREF(u"page.xml")));
    EXPECT_EQ(describe(*given), describe(direct));
  }
  EXPECT_EQ(package.alive, 0);
}

TEST_F(SectionFixture, ObjectDefinitionsOfBothRolesAndNone) {
  // With no matching resource the result is an empty definition, not null, so a caller may use it
  // without a check.
  std::unique_ptr<DWFObjectDefinition> none(section.getObjectDefinition());
  EXPECT_EQ(describe(*none), "0 sets 0 objects 0 instances\n");
  add("object definition", "a.xml",
      R"(<PageObjectDefinition><Objects><Object id="a"/></Objects></PageObjectDefinition>)");
  add("markup object definition", "m.xml",
      R"(<PageObjectDefinition><Objects><Object id="m"/></Objects></PageObjectDefinition>)");
  DWFResource* other =
      add("thumbnail", "t.xml", R"(<PageObjectDefinition><Objects><Object id="t"/></Objects></PageObjectDefinition>)");
  std::unique_ptr<DWFObjectDefinition> both(section.getObjectDefinition());
  // The two are a from the object definition and m from the markup one, merged into one result.
  // The thumbnail holds a readable definition too, but its role keeps it out.
  EXPECT_EQ(both->objectCount(), 2u);
  // A given resource is read whatever its role.
  std::unique_ptr<DWFObjectDefinition> given(section.getObjectDefinition(nullptr, other));
  EXPECT_EQ(given->objectCount(), 1u);
  // A failed read frees the new definition and its stream; the exception passes.
  add("object definition", "z.xml", "<PageObjectDefinition><Objects>");
  // The well-formed a.xml and m.xml are still in the section, so one bad document fails the whole
  // merged read; it isn't skipped in favour of what the others give.
  EXPECT_THROW(section.getObjectDefinition(), DWFCore::DWFIOException);
  EXPECT_EQ(package.alive, 0);
}

// ---------------------------------------------------------------------------------------------
// Content definitions without content, and the resource content map

TEST_F(SectionFixture, ContentDefinitionLookupsThatNeedNoContent) {
  // No resource is answered with null, not with an exception.
  EXPECT_EQ(section.getContentDefinition(nullptr, nullptr, true), nullptr);
  DWFResource* descriptor = add("descriptor", "d.xml", "<x/>", "D");
  // The descriptor gets content ids in both ways, c0 on the resource itself and c1 through the
  // section, so that the null result below can't be put down to a missing id: it comes from the
  // role.
  descriptor->addContentID(u"c0");
  section.updateResourceContentMapping(descriptor, u"", u"c1");
  // Taken before the lookup to show that asking for a content doesn't add to the map.
  const std::size_t entries = section.resourceContentMap().size();
  EXPECT_EQ(section.getContentDefinition(descriptor, nullptr, true), nullptr);
  EXPECT_EQ(section.resourceContentMap().size(), entries);
  // With no content definition in the section the iterator itself is null, so callers must test it
  // before they loop.
  EXPECT_EQ(section.getContentDefinitions(nullptr, true), nullptr);

  DWFResource* definition = add("content definition", "c.xml", "<SectionContent/>", "C");
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>(
      [&] { section.getContentDefinition(definition, nullptr, true); },
      u"Could not determine the content ID associated with resource.", fn("getContentDefinition").c_str());
  // With a content id but no content manager: no content can be found.
  section.updateResourceContentMapping(definition, u"", u"content-1");
  // The fixture's section was never given a content manager, so the id now found leads nowhere and
  // the failure moves one step on, with another message.
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>(
      [&] { section.getContentDefinition(definition, nullptr, true); }, u"No content found for the content resource.",
      fn("getContentDefinition").c_str());
  // Here the listing meets the same dead end. It throws and does not leave the resource out.
  EXPECT_THROW(section.getContentDefinitions(nullptr, false), DWFCore::DWFUnexpectedException);
  // The resource lookups fail on ids and contents alone, before the package is asked for a stream.
  EXPECT_EQ(package.opened, 0);
}

TEST_F(SectionFixture, UpdatingTheResourceContentMapping) {
  DWFResource* resource = add("content definition", "c.xml", "", "R");
  resource->addContentID(u"a");
  // The id was put on the resource after add had handed it over, so it is handed over again with
  // the id in place. The first state below expects the map to hold R:a.
  section.addResource(resource, true);
  // Shows both sides that must stay in step: the ids the resource lists, then after the bar the
  // section's map as object id and content id. "a,b, | R:a R:b" means that both know a and b.
  const auto state = [&] {
    std::string text;
    for (std::size_t i = 0; i < resource->contentIDs().size(); ++i) text += utf8(resource->contentIDs()[i]) + ",";
    text += " |";
    // A new mapping for each call, because getResourceContentMapping adds to what it is given, as
    // the end of this test shows.
    DWFSection::tObjectContentMap mapping;
    section.getResourceContentMapping(mapping);
    for (const auto& entry : mapping) text += " " + utf8(entry.first) + ":" + utf8(entry.second);
    return text;
  };
  EXPECT_EQ(state(), "a, | R:a");
  struct Row {
    const char16_t* oldID;
    const char16_t* newID;
    const char* after;
  };
  // The rows share one resource and each starts from the state the row before left, so they can't
  // be reordered. The last starts at "b,c,": b goes, and c, already listed, is not added twice,
  // which leaves "c,".
  const Row rows[] = {
      {u"", u"a", "a, | R:a"},          // a new id the resource lists already changes nothing
      {u"", u"b", "a,b, | R:a R:b"},    // one it does not list is appended and mapped
      {u"a", u"", "b, | R:b"},          // an old id alone goes from both
      {u"zz", u"c", "b,c, | R:b R:c"},  // an old id it does not have is no obstacle
      {u"b", u"c", "c, | R:c"},
  };
  for (const Row& row : rows) {
    section.updateResourceContentMapping(DWFString(u"R"), row.oldID, row.newID);
    EXPECT_EQ(state(), row.after) << utf8(row.oldID) << " -> " << utf8(row.newID);
  }
  dwftest::expectThrow<DWFCore::DWFNullPointerException>(
      [&] { section.updateResourceContentMapping(static_cast<DWFResource*>(nullptr), u"", u"x"); },
      u"The resource should not be null.", fn("updateResourceContentMapping").c_str());
  // An unknown object id ends in the same exception type as a null resource; the message is what
  // tells them apart.
  dwftest::expectThrow<DWFCore::DWFNullPointerException>(
      [&] { section.updateResourceContentMapping(DWFString(u"nobody"), u"", u"x"); },
      u"A resource with the given object ID was not found.", fn("updateResourceContentMapping").c_str());
  // The caller's mapping keeps what it had.
  DWFSection::tObjectContentMap mapping{{u"X", u"y"}};
  section.getResourceContentMapping(mapping);
  // The two entries are X:y from the caller and R:c, which the last row left behind.
  EXPECT_EQ(mapping.size(), 2u);
}

// Records what a section content reader receives, with the resource object id it is told.
class InstanceRecorder : public DWFContentResourceReader {
 public:
  std::vector<std::string> seen;
  std::unique_ptr<DWFInstance> provideInstance(std::unique_ptr<DWFInstance> instance, const DWFString& reference,
                                               const DWFString& objectID) override {
    // An entry such as "i1@o1 in A" ties the instance to its renderableRef and to the resource
    // being read, so a wrong resource id shows at once.
    seen.push_back(utf8(instance->id()) + "@" + utf8(reference) + " in " + utf8(objectID));
    // The instance is passed on unchanged. The recorder keeps strings and no pointers, so it has
    // no share in the instance's lifetime.
    return instance;
  }
};

TEST_F(SectionFixture, ReadContentResourceTellsTheReaderEachResource) {
  add("content definition", "a.xml",
      R"(<dwf:SectionContent xmlns:dwf="x"><dwf:Instances><dwf:Instance id="i1" renderableRef="o1"/>)"
      R"(</dwf:Instances></dwf:SectionContent>)",
      "A");
  add("content definition", "b.xml",
      R"(<SectionContent><Instances><Instance id="i2" renderableRef="o2"/></Instances></SectionContent>)", "B");
  InstanceRecorder reader;
  section.readContentResource(reader);
  // The first document uses a dwf: prefix on its elements and the second uses none; both must be
  // understood, and the resource id must change from A to B between them.
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"i1@o1 in A", "i2@o2 in B"}));
  EXPECT_TRUE(reader.getResourceObjectID().empty());
  // Also after a failed parse the reader is told no resource any more.
  DWFResource* broken = add("content definition", "c.xml", "<SectionContent><Instances>", "C");
  // This document ends inside Instances, so the exception leaves the parse at a point where the
  // reader had already been told resource C.
  EXPECT_THROW(section.readContentResource(reader, broken), DWFCore::DWFIOException);
  EXPECT_TRUE(reader.getResourceObjectID().empty());
  EXPECT_EQ(package.alive, 0);
}

// A content document with one object, and the section content resources that place it.
const char* const kContentDocument =
    R"(<dwf:Content xmlns:dwf="DWF-Content:1.0" version="1.0"><dwf:Entities><dwf:Entity id="e"/></dwf:Entities>)"
    R"(<dwf:Objects><dwf:Object id="o1" entityRef="e"/></dwf:Objects></dwf:Content>)";

// The instance refers to o1, the one object of kContentDocument, so the two texts must be changed
// together. The id goes in unescaped and has to be plain text.
std::string sectionContent(const char* instance) {
  return std::string(R"(<dwf:SectionContent xmlns:dwf="DWF-ContentResource:1.0" version="1.0"><dwf:Instances>)") +
         R"(<dwf:Instance id=")" + instance + R"(" renderableRef="o1" node="3"/></dwf:Instances></dwf:SectionContent>)";
}

struct ContentFixture : SectionFixture {
  DWFContentManager manager{&package};
  DWFContent* content = nullptr;
  void SetUp() override {
    package.entries["C1.content.xml"] = kContentDocument;
    // The entry name pairs with the content id: C1 is found as "C1.content.xml". The manager gives
    // the content here without loading it, and the pointer kept is borrowed.
    content = manager.getOrCreateContent(u"C1", &package);
    section.setContentManager(&manager);
  }
  DWFResource* definition(const char* href, const char* objectId, const std::string& bytes) {
    DWFResource* resource = add("content definition", href, bytes, objectId);
    // The resource has no content id when it is added. With an empty old id and C1 as the new one,
    // this call ties it to the fixture's content, so several definitions share one content.
    section.updateResourceContentMapping(resource, u"", u"C1");
    return resource;
  }
};

TEST_F(ContentFixture, AContentDefinitionReadsItsInstancesIntoTheContentOnce) {
  DWFResource* first = definition("c1.xml", "R1", sectionContent("i1"));
  // A precondition for the next steps: had the content been loaded by SetUp, the call without load
  // would have something to return.
  ASSERT_FALSE(content->isLoaded());
  // Without load a content not loaded yet gives nothing, and nothing is read.
  EXPECT_EQ(section.getContentDefinition(first, nullptr, false), nullptr);
  EXPECT_EQ(package.opened, 0);
  EXPECT_EQ(section.getContentDefinition(first, nullptr, true), content);
  EXPECT_TRUE(content->isLoaded());
  EXPECT_TRUE(content->hasResourceInstances(u"R1"));
  // One stream for the content's own document and one for the section content resource.
  EXPECT_EQ(package.opened, 2);
  EXPECT_EQ(section.getContentDefinition(first, nullptr, true), content);
  EXPECT_EQ(section.getContentDefinition(first, nullptr, false), content);
  // Neither repeat opens a stream, with or without load, because the content already holds the
  // instances of R1.
  EXPECT_EQ(package.opened, 2);
  EXPECT_EQ(package.alive, 0);

  // Two resources of one content: the content is listed once for each, by object id.
  definition("c2.xml", "R2", sectionContent("i2"));
  // Passing false is enough here, as the content was loaded above. The instances of R2 are still
  // read on the way, which the last check of this test relies on.
  std::unique_ptr<DWFSection::tContentIterator> listed(section.getContentDefinitions(nullptr, false));
  ASSERT_NE(listed, nullptr);
  int count = 0;
  for (; listed->hasCurrent(); listed->advance()) {
    EXPECT_EQ(listed->get(), content);
    ++count;
  }
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(content->hasResourceInstances(u"R2"));
}

TEST_F(ContentFixture, TheChainedReaderServesOneCallOnly) {
  DWFResource* resource = definition("c1.xml", "R1", sectionContent("i1"));
  InstanceRecorder chained;
  EXPECT_EQ(section.getContentDefinition(resource, &chained, true), content);
  EXPECT_EQ(chained.seen, std::vector<std::string>{"i1@o1 in R1"});
  DWFContentResourceReader& reader = *content;
  // The chained reader is a local of the caller. If the content kept the pointer after the call, a
  // later read would go through a reader that may no longer exist.
  EXPECT_EQ(reader.getChainedReader(), nullptr);
  EXPECT_TRUE(reader.getResourceObjectID().empty());
  // Also when the parse fails.
  DWFResource* broken = definition("c3.xml", "R3", "<dwf:SectionContent><dwf:Instances>");
  EXPECT_THROW(section.getContentDefinition(broken, &chained, true), DWFCore::DWFIOException);
  EXPECT_EQ(reader.getChainedReader(), nullptr);
  EXPECT_TRUE(reader.getResourceObjectID().empty());
  EXPECT_EQ(package.alive, 0);
  // The content reads the next resource as a whole document.
  DWFResource* next = definition("c4.xml", "R4", sectionContent("i4"));
  EXPECT_EQ(section.getContentDefinition(next, nullptr, true), content);
  // The parse of R3 stopped inside Instances. Finding the instances of R4 shows that no half-read
  // state was carried into this document.
  EXPECT_TRUE(content->hasResourceInstances(u"R4"));
}

TEST_F(ContentFixture, AContentIdTheManagerDoesNotHave) {
  DWFResource* resource = add("content definition", "c.xml", sectionContent("i"), "R");
  // Unlike the earlier test without a manager, this section has one, and it knows C1. An id it
  // doesn't know is reported and no content is made for it.
  section.updateResourceContentMapping(resource, u"", u"elsewhere");
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>([&] { section.getContentDefinition(resource, nullptr, true); },
                                                        u"No content found for the content resource.");
}

// ---------------------------------------------------------------------------------------------
// Content presentations

TEST_F(SectionFixture, PresentationResourcesOfAnotherClassAreRefused) {
  // Nothing to load: loaded, and again.
  section.loadContentPresentations();
  section.loadContentPresentations();
  DWFSection other(u"t", u"o", u"O", &package);
  DWFResource* plain = packageResource(package, "content presentation", "p.xml");
  other.addResource(plain, true);
  // The manifest builds its entries as plain resources: not a bad_cast, and not loaded.
  for (int call = 0; call < 2; ++call) {
    // The second round matters: a failed load must not mark the section as loaded, or the repeat
    // would return quietly.
    EXPECT_THROW(other.loadContentPresentations(), DWFCore::DWFTypeMismatchException);
  }
  // Naming the wrong kind of resource is the caller's error and gives an argument exception,
  // whereas loading what the section itself holds gives a type mismatch. Null gets the same answer
  // as a wrong class.
  dwftest::expectThrow<DWFCore::DWFInvalidArgumentException>([&] { other.readContentPresentations(nullptr, plain); },
                                                             u"The resource must be a content presentation resource",
                                                             fn("readContentPresentations").c_str());
  dwftest::expectThrow<DWFCore::DWFInvalidArgumentException>([&] { other.readContentPresentations(nullptr, nullptr); },
                                                             u"The resource must be a content presentation resource");
  EXPECT_EQ(package.opened, 0);
}

// Counts the presentations it is handed.
class PresentationCounter : public DWFContentPresentationReader {
 public:
  int seen = 0;
  std::unique_ptr<DWFContentPresentation> provideContentPresentation(
      std::unique_ptr<DWFContentPresentation> presentation) override {
    ++seen;
    // Hands the presentation on untouched, so counting doesn't change what the next reader gets.
    return presentation;
  }
};

TEST(SectionPresentations, ReadOnceAndChainedForOneCall) {
  MemoryPackageReader package;
  package.entries["p.xml"] =
      "<ContentPresentation version=\"1.0\"><Presentations><Presentation id=\"P\"/></Presentations>"
      "</ContentPresentation>";
  package.entries["d.xml"] =
      "<ePlot:Page xmlns:ePlot=\"x\"><Resources><ContentPresentationResource role=\"content presentation\""
      " href=\"p.xml\"/></Resources></ePlot:Page>";
  DWFEPlotSection section(u"s", u"", &package);
  section.addResource(packageResource(package, "descriptor", "d.xml"), true);
  // With a null callback this typed section reads its descriptor with its own reader, where the
  // plain section in the first test refuses null. That read is what brings p.xml into the section;
  // it was not added by hand.
  section.readDescriptor(static_cast<DWFCore::DWFXMLCallback*>(nullptr));
  auto* resource = dynamic_cast<DWFContentPresentationResource*>(section.findResourceByHREF(u"p.xml"));
  ASSERT_NE(resource, nullptr);
  // Reading the descriptor has opened a stream already, so the loads are counted from here.
  const int before = package.opened;
  section.loadContentPresentations();
  section.loadContentPresentations();
  // One stream for two loads: the second finds the presentations loaded.
  EXPECT_EQ(package.opened, before + 1);
  PresentationCounter chained;
  // An explicit read isn't held back by the earlier load: it goes through the document again, and
  // the one Presentation in it reaches the chained reader.
  section.readContentPresentations(&chained, resource);
  EXPECT_EQ(chained.seen, 1);
  // The chained reader is not kept: the next read reaches it no more.
  section.readContentPresentations(nullptr, resource);
  EXPECT_EQ(chained.seen, 1);
  EXPECT_EQ(package.alive, 0);
}

}  // namespace
