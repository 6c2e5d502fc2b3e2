// DWFSectionContentResource: finding its content through the package reader's manifest (and
// the errors on the way), the section content document (xmllint; read back through the
// content resource reader to the same instances), the streams it hands out, which own their
// bytes, the stored part it prefers, rekeying, the descriptor form, and who deletes the content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/Instance.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/Property.h"
#include "dwf/package/SectionContentResource.h"
#include "dwf/package/XMLElementBuilder.h"
#include "dwf/package/reader/ContentResourceReader.h"
#include "dwfcore/Exception.h"
#include "dwfcore/Owner.h"
#include "dwfcore/XMLParser.h"
#include "tests/dwf/package/MemoryPackageReader.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/dwf/package/SectionContentTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::MemoryPackageReader;
using package_test::utf8;
using section_content_test::readAll;
using section_content_test::listed;

namespace {

// Each expectThrow call that passes one of these two names also passes the expected message, so a
// case is tied to the place that reports the error and not to its text alone.
const char* const kParse = "DWFToolkit::DWFSectionContentResource::parseAttributeList";
const char* const kStream = "DWFToolkit::DWFSectionContentResource::getInputStream";

// Entity e is shared by two objects, o1 and o2. The renderableRef values in kInstances name these
// two ids, so the documents must change together. The same text serves as content C and, in the
// ownership test, as content D.
const char* const kContentDocument =
    "<dwf:Content xmlns:dwf=\"x\"><dwf:Entities><dwf:Entity id=\"e\"/></dwf:Entities><dwf:Objects>"
    "<dwf:Object id=\"o1\" entityRef=\"e\"/><dwf:Object id=\"o2\" entityRef=\"e\"/></dwf:Objects></dwf:Content>";
// The two instances differ on purpose: i1 has no visible attribute and i2 says false, so a read
// covers the default as well as a given value. The node numbers 7 and 9 differ too, so swapped
// instances show up in listed(). The text names no resource; readInstances supplies that id.
const char* const kInstances =
    "<SectionContent><Instances><Instance id=\"i1\" renderableRef=\"o1\" node=\"7\"/>"
    "<Instance id=\"i2\" renderableRef=\"o2\" node=\"9\" visible=\"false\"/></Instances></SectionContent>";

// A package whose manifest is read from manifest text, or that has none to give.
class ManifestPackage : public MemoryPackageReader {
 public:
  // Hides a manifest that is already built without dropping it. Setting it back to false gives the
  // same manifest, and so the same manager, as before.
  bool noManifest = false;
  // Parses on the first call and returns the same object from then on, so a change to manifestText
  // after that has no effect. The caller gets a borrowed pointer; the package keeps ownership. The
  // reader argument is ignored.
  DWFManifest* getManifest(DWFManifestReader*) override {
    if (noManifest) return nullptr;
    if (!_manifest) {
      // The member is set before the parse starts, so a nested call to getManifest during the
      // parse would find this object and not begin another one.
      _manifest = std::make_unique<DWFManifest>(this);
      DWFCore::DWFXMLParser parser(*_manifest);
      // A piece one byte longer than the text lets one read return it all, and it stays above zero
      // even for an empty text.
      dwftest::PieceStream stream(manifestText, manifestText.size() + 1);
      parser.parseDocument(stream);
    }
    return _manifest.get();
  }
  std::string manifestText =
      "<dwf:Manifest xmlns:dwf=\"x\"><dwf:Contents><dwf:Content href=\"C.content.xml\" contentId=\"C\"/>"
      "</dwf:Contents></dwf:Manifest>";

 private:
  // As a member of the derived class this is destroyed before the MemoryPackageReader base, so the
  // manifest, which was given a pointer to this reader, goes first.
  std::unique_ptr<DWFManifest> _manifest;
};

// Counts deletions it hears of as an observer, and can take ownership.
struct Watcher : DWFCore::DWFOwner {
  // A Watcher only counts. It does not delete what it is made the owner of, so a test that hands
  // it an object must delete that object itself.
  int deleted = 0;
  void onOwnableDeleted(DWFCore::IDWFOwnable&) override { ++deleted; }
};



// Reads the instances of document into content under resource.
void readInstances(DWFContent& content, const char* resource, const std::string& document) {
  // A DWFContent is itself a content resource reader. Through this base reference it receives the
  // parser's events, and the instances end up in the content without a separate reader object.
  DWFContentResourceReader& reader = content;
  // The id has to be set before the parse: the document does not say which resource its instances
  // belong to, and the same text can be read under any id.
  reader.setResourceObjectID(DWFString(resource));
  DWFCore::DWFXMLParser parser(reader);
  dwftest::PieceStream stream(document, document.size() + 1);
  parser.parseDocument(stream);
}

// Every test gets a new package, manifest and manager, so a test may delete the manager or a
// content without affecting the next one. Resources are locals of the tests and therefore die
// before the package they refer to.
class SectionContentResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    package.entries["C.content.xml"] = kContentDocument;
    // Asking for the manifest here forces the parse, so later lookups made by build() meet the
    // same manifest and the same manager as the tests hold.
    DWFManifest* manifest = package.getManifest(nullptr);
    manager = manifest != nullptr ? manifest->contentManager() : nullptr;
  }
  // A resource built as the element builder builds it from a descriptor.
  std::unique_ptr<DWFSectionContentResource> build(std::vector<const char*> attributes) {
    // The attribute list is a flat run of names and values ended by a null pointer. The vector is
    // taken by value, so adding the terminator does not touch the caller's list.
    attributes.push_back(nullptr);
    // The package goes along as the reader, because the resource reaches the manifest, its manager
    // and any stored part through it.
    return std::unique_ptr<DWFSectionContentResource>(builder.buildSectionContentResource(attributes.data(), &package));
  }
  // The content C loaded, with the instances of kInstances filed under r1.
  DWFContent* loadedContent() {
    // The order matters: the content is loaded first so that objects o1 and o2 exist when the
    // instances that refer to them are read.
    DWFContent* content = manager->getContent(u"C");
    content->load();
    readInstances(*content, "r1", kInstances);
    return content;
  }

  ManifestPackage package;
  DWFXMLElementBuilder builder;
  // Borrowed from the manifest that the package owns. It is null when there is no manifest or no
  // manager, and it dangles once a test has deleted the manager.
  DWFContentManager* manager = nullptr;
};

// ASSERT_NE returns from the function it stands in, so this belongs directly in a test body, ahead
// of the first use of manager. In a helper it would end only the helper.
#define ASSERT_CONTENT_MANAGER() ASSERT_NE(manager, nullptr) << "the manifest keeps its contents in its manager"

// The cases fail at successive steps of the lookup: no id to look up, no manifest, an id the
// manager does not know, and a manifest whose manager has been deleted. The last one must stay
// last, because it destroys the manager the others rely on.
TEST_F(SectionContentResourceTest, AttributeErrors) {
  // An empty contentIds value gives no ids at all, so taking the first one is already out of range
  // and the manifest plays no part in this failure.
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>(
      [&] { build({"role", "content definition", "href", "c.xml", "contentIds", ""}); },
      u"Vector index is past the end of range");
  package.noManifest = true;
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>(
      [&] { build({"contentIds", "C"}); }, u"The manifest did not return a valid content manager.", kParse);
  package.noManifest = false;
  ASSERT_CONTENT_MANAGER();
  // The manifest lists C but not D. With "D C" the lookup of D fails and the build ends there,
  // although C could have been found.
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>(
      [&] { build({"contentIds", "D C"}); }, u"A content with the given ID was not found in the content manager",
      kParse);
  // Taken away from the manifest by another owner and deleted there, the manager is gone.
  Watcher owner;
  // Ownership moves away first, so that the manifest will not delete the manager a second time.
  // The error expected below shows that the manifest also stops returning it. From the delete on,
  // the fixture's pointer must not be used.
  manager->setOwner(&owner);
  delete manager;
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>(
      [&] { build({"contentIds", "C"}); }, u"The manifest did not return a valid content manager.", kParse);
}

// This resource is made directly, without parsing attributes, so no content has been looked up.
// The delete around the call frees the stream should one be returned instead of the exception.
TEST_F(SectionContentResourceTest, WithoutAContentThereIsNoStream) {
  DWFSectionContentResource resource(&package);
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>([&] { delete resource.getInputStream(); },
                                                        u"Content object is null", kStream);
}

TEST_F(SectionContentResourceTest, TheDocumentReadsBackToTheSameInstances) {
  ASSERT_CONTENT_MANAGER();
  DWFContent* content = loadedContent();
  auto resource = build({"role", "content definition", "href", "r1.xml", "objectId", "r1", "contentIds", "C"});
  // The resource refers to the very object the manager holds, so the instances read by
  // loadedContent are the ones it writes.
  ASSERT_EQ(resource->content(), content);
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource->getInputStream());
  ASSERT_TRUE(stream);
  const std::string document = readAll(*stream);
  // Writing goes through the content with a resource id selected; by the time the stream is handed
  // out that selection must be empty again.
  EXPECT_TRUE(content->serializedResourceID().empty());
  // rfind with position 0 can match only at the very start, so a result of 0 means the document
  // begins with this text.
  EXPECT_EQ(document.rfind("<dwf:SectionContent xmlns:dwf=\"DWF-ContentResource:1.0\" "
                           "xmlns:schemaLocation=\"DWF-ContentResource:1.0 http://schemas.dwf-toolkit.invalid"
                           "/global/dwf/sectioncontent.xsd\" version=\"1.0\"><dwf:Instances>",
                           0),
            0u)
      << document;
  int status = -1;
  // The exit status and the messages are checked separately, because xmllint can print a warning
  // and still return 0.
  const std::string messages = dwftest::xmllint(document, status);
  EXPECT_EQ(status, 0) << messages;
  for (const std::string& line : dwftest::splitLines(messages)) {
    // Three kinds of line are accepted: the complaint about the schema location not being a URI,
    // an echo of the document's own text, and the marker line made of spaces and carets. An empty
    // line passes too, since find on an empty string succeeds.
    const bool expected = line.find("xmlns:schemaLocation: 'DWF-ContentResource:1.0 http://schemas.dwf-toolkit.invalid"
                                    "/global/dwf/sectioncontent.xsd' is not a valid URI") != std::string::npos ||
                          document.find(line) != std::string::npos ||
                          line.find_first_not_of(" ^") == std::string::npos;
    EXPECT_TRUE(expected) << line;
  }
  // A second content of the same document reads the written instances as the first holds them.
  DWFContent copy(&package, DWFString(u"C"));
  // This copy is outside the manager. It is loaded first, like the original, so that the written
  // renderableRef values find its own o1 and o2.
  copy.load();
  readInstances(copy, "r1", document);
  EXPECT_EQ(listed(copy, u"r1"), listed(*content, u"r1"));
  // Comparing with literal values as well keeps two equally wrong lists from passing as equal.
  EXPECT_EQ(listed(copy, u"r1"), (std::vector<std::string>{"i1 o1 7 1", "i2 o2 9 0"}));
}

TEST_F(SectionContentResourceTest, NoInstancesForTheResourceWriteAnEmptyElementOrGiveTheStoredPart) {
  ASSERT_CONTENT_MANAGER();
  DWFContent* content = loadedContent();
  auto resource = build({"href", "r2.xml", "objectId", "r2", "contentIds", "C"});
  // The content is found and does have instances, but under r1 only, so there is nothing to write
  // for r2. The answer is a null stream and not an exception, unlike the case without a content.
  EXPECT_EQ(resource->getInputStream(), nullptr) << "no instances and no stored part";
  package.entries["r2.xml"] = "stored";
  // The same resource answers differently once the part is in the package, so the lookup is made
  // on each call and the earlier null is not remembered.
  std::unique_ptr<DWFCore::DWFInputStream> stored(resource->getInputStream());
  ASSERT_TRUE(stored);
  EXPECT_EQ(readAll(*stored), "stored");
  // Serializing directly still gives a well-formed document: the root closes itself right after
  // its version and has no Instances element.
  const std::string empty = package_test::render([&](DWFCore::DWFXMLSerializer& serializer) {
    resource->serializeXML(serializer, eSectionContentDocument);
  });
  EXPECT_EQ(empty.find("<dwf:Instances"), std::string::npos) << empty;
  EXPECT_NE(empty.find("version=\"1.0\"/>"), std::string::npos) << empty;
  (void)content;
}

TEST_F(SectionContentResourceTest, StreamsOwnTheirBytesAndTheStoredPartComesOnceWritten) {
  ASSERT_CONTENT_MANAGER();
  loadedContent();
  auto resource = build({"href", "r1.xml", "objectId", "r1", "contentIds", "C"});
  package.entries["r1.xml"] = "stored";
  // Not written yet: the stored part is passed over and closed.
  std::unique_ptr<DWFCore::DWFInputStream> first(resource->getInputStream());
  // No package stream is left open here, although a stored part exists; the first stream therefore
  // reads the written bytes and not the part.
  EXPECT_EQ(package.alive, 0);
  // Written once and stored: the part.
  std::unique_ptr<DWFCore::DWFInputStream> second(resource->getInputStream());
  EXPECT_EQ(readAll(*second), "stored");
  // Written once, no part: written again, while the first stream still reads its own write.
  package.entries.erase("r1.xml");
  std::unique_ptr<DWFCore::DWFInputStream> third(resource->getInputStream());
  // The resource goes away before either stream is read. Both must still give the full document,
  // so neither may point into a buffer held by the resource or by the content.
  resource.reset();
  const std::string a = readAll(*first), b = readAll(*third);
  EXPECT_NE(a.find("<dwf:Instance "), std::string::npos) << a;
  EXPECT_EQ(a, b);
}

TEST_F(SectionContentResourceTest, SetObjectIDMovesTheInstances) {
  ASSERT_CONTENT_MANAGER();
  DWFContent* content = loadedContent();
  auto resource = build({"objectId", "r1", "contentIds", "C"});
  // Changing the id also refiles the content's instances from r1 to r5. Had they stayed under r1,
  // the resource would find none under its new id and the stream below would be null.
  resource->setObjectID(u"r5");
  EXPECT_EQ(utf8(resource->objectID()), "r5");
  EXPECT_FALSE(content->hasResourceInstances(u"r1"));
  EXPECT_EQ(listed(*content, u"r5").size(), 2u);
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource->getInputStream());
  ASSERT_TRUE(stream);
  EXPECT_NE(readAll(*stream).find("id=\"i2\""), std::string::npos);
}

TEST_F(SectionContentResourceTest, DescriptorFormHasTheAttributesOnlyAndManifestFormIsTheResources) {
  ASSERT_CONTENT_MANAGER();
  loadedContent();
  auto resource = build({"role", "content definition", "mime", "text/xml", "href", "r1.xml", "objectId", "r1",
                         "contentIds", "C", "size", "12"});
  resource->addProperty(u"p", u"v", u"", u"", u"");
  auto render = [&](uint32_t flags) {
    return package_test::render([&](DWFCore::DWFXMLSerializer& serializer) { resource->serializeXML(serializer, flags); });
  };
  const std::string descriptor = render(eDescriptorForm);
  EXPECT_EQ(descriptor.rfind("<dwf:Resource ", 0), 0u) << descriptor;
  EXPECT_NE(descriptor.find("role=\"content definition\""), std::string::npos) << descriptor;
  // The closing quote is left out of the search, so the check accepts anything written after the C
  // within the value.
  EXPECT_NE(descriptor.find("contentIds=\"C"), std::string::npos) << descriptor;
  // The shortened word matches both Property and Properties, so this rules out the element and its
  // container together, although a property was added above.
  EXPECT_EQ(descriptor.find("Propert"), std::string::npos) << descriptor;
  EXPECT_EQ(descriptor.substr(descriptor.size() - 2), "/>") << descriptor;
  // The comparison is exact: objectId, contentIds and size, all given to build(), must not appear
  // in the manifest form. With no form flag set, nothing is written at all.
  EXPECT_EQ(render(eManifestForm), "<dwf:Resource role=\"content definition\" mime=\"text/xml\" href=\"r1.xml\"/>");
  EXPECT_EQ(render(0), "");
}

// Ownership decides who deletes. Building a resource takes the content over from the manager, and
// the resource's destructor deletes it only if no other owner has taken it since. The inner blocks
// end a resource's life at a known point.
TEST_F(SectionContentResourceTest, TheResourceDeletesTheContentItOwnsOnly) {
  ASSERT_CONTENT_MANAGER();
  Watcher watcher;
  {
    DWFContent* content = loadedContent();
    content->addObserver(&watcher);
    auto resource = build({"objectId", "r1", "contentIds", "C"});
    // The cast makes both sides DWFOwner pointers, the type in which the content reports its
    // owner.
    EXPECT_NE(content->currentOwner(), static_cast<DWFCore::DWFOwner*>(manager));
    EXPECT_EQ(manager->getContent(u"C"), content) << "the manager still files it";
  }
  EXPECT_EQ(watcher.deleted, 1) << "deleted with the resource";

  // Another content, taken by another owner after the resource found it: left alive.
  package.entries["D.content.xml"] = kContentDocument;
  DWFContent* other = manager->getOrCreateContent(u"D", nullptr);
  Watcher owner;
  {
    auto resource = build({"objectId", "r1", "contentIds", "D"});
    // Here the content changes hands after the build, so the end of the block destroys the
    // resource and must leave D alive for the lines that follow.
    other->setOwner(&owner);
  }
  other->addObserver(&watcher);
  // The resource no longer observes it; deleting it now tells nobody but the watcher.
  delete other;
  // One deletion is C's, with its resource, and the second is D's, by hand.
  EXPECT_EQ(watcher.deleted, 2);
}

TEST_F(SectionContentResourceTest, ADeletedContentLeavesTheResource) {
  ASSERT_CONTENT_MANAGER();
  DWFContent* content = loadedContent();
  auto resource = build({"objectId", "r1", "contentIds", "C"});
  Watcher owner;
  // Taking ownership away does not make the resource forget the content; it is the deletion that
  // clears its pointer. After that it behaves like a resource that never had a content, with the
  // same message from the same function.
  content->setOwner(&owner);
  delete content;
  EXPECT_EQ(resource->content(), nullptr);
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>([&] { delete resource->getInputStream(); },
                                                        u"Content object is null", kStream);
}

}  // namespace
