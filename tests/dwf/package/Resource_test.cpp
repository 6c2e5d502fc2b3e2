// DWFResource and DWFResourceRelationship: reading the attributes (the enciphered-MIME suffix,
// content ids, href notices, sizes of 2 GiB and more), the manifest and descriptor forms, the
// package path, the sinks and the ownable side. The bytes read through a package reader are
// tested in reader/ResourceBytes_test.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Resource.h"
#include "dwf/package/ResourceRelationship.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/MIME.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using package_test::utf8;

namespace {

std::string written(DWFResource& resource, uint32_t flags) {
  return render([&](DWFCore::DWFXMLSerializer& serializer) { resource.serializeXML(serializer, flags); });
}

void parse(DWFResource& resource, std::vector<const char*> attributes) {
  attributes.push_back(nullptr);
  resource.parseAttributeList(attributes.data());
}

std::vector<std::string> ids(const DWFResource& resource) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < resource.contentIDs().size(); ++i) result.push_back(utf8(resource.contentIDs()[i]));
  return result;
}

class RecordingSink : public DWFResource::NotificationSink {
 public:
  std::vector<std::string> notices;
  void hrefChanging(DWFResource* resource) override { notices.push_back("changing " + utf8(resource->href())); }
  void hrefChanged(DWFResource* resource) override { notices.push_back("changed " + utf8(resource->href())); }
};

TEST(ResourceParse, ReadsEachAttributeOnce) {
  struct Row {
    const char* what;
    std::vector<const char*> attributes;
    std::string mime;
    bool encrypted;
    std::vector<std::string> contentIds;
  };
  const Row rows[] = {
      {"suffix marks an enciphered resource", {"mime", "application/x-w2d-p"}, "application/x-w2d", true, {}},
      {"a capital P is no suffix", {"mime", "application/x-w2d-P"}, "application/x-w2d-P", false, {}},
      {"the suffix alone", {"mime", "-p"}, "", true, {}},
      {"one character", {"mime", "p"}, "p", false, {}},
      {"the first mime wins", {"dwf:mime", "a/b", "mime", "c/d-p"}, "a/b", false, {}},
      {"runs of blanks separate, duplicates stay", {"contentIds", "a  b a"}, "", false, {"a", "b", "a"}},
      {"edges give no id", {"contentIds", "  a b  "}, "", false, {"a", "b"}},
      {"contentId is the same attribute", {"eModel:contentId", "x", "contentIds", "y"}, "", false, {"x"}},
  };
  for (const Row& row : rows) {
    DWFResource resource(nullptr);
    parse(resource, row.attributes);
    EXPECT_EQ(utf8(resource.mime()), row.mime) << row.what;
    EXPECT_EQ(resource.isEncrypted(), row.encrypted) << row.what;
    EXPECT_EQ(ids(resource), row.contentIds) << row.what;
  }

  DWFResource resource(nullptr);
  parse(resource, {"ePlot:role", "thumbnail", "title", "T\xC3\xA9", "objectId", "o", "eCommon:parentObjectId", "p",
                   "internalId", "i", "role", "ignored", "Signatures:title", "not stripped", "other", "x"});
  EXPECT_EQ(utf8(resource.role()), "thumbnail");
  EXPECT_EQ(utf8(resource.title()), "T\xC3\xA9");
  EXPECT_EQ(utf8(resource.objectID()), "o");
  EXPECT_EQ(utf8(resource.parentObjectID()), "p");
  EXPECT_EQ(utf8(resource.internalID()), "i");

  // Content ids read keep their duplicates, but addContentID refuses one that is there.
  DWFResource withIds(nullptr);
  parse(withIds, {"contentIds", "a  b a"});
  EXPECT_FALSE(withIds.addContentID(u"a"));
  EXPECT_TRUE(withIds.addContentID(u"c"));
  EXPECT_TRUE(withIds.removeContentID(u"a"));
  EXPECT_FALSE(withIds.removeContentID(u"z"));
  EXPECT_EQ(ids(withIds), (std::vector<std::string>{"b", "a", "c"}));

  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { resource.parseAttributeList(nullptr); },
                                                                "No attributes provided",
                                                                "DWFToolkit::DWFResource::parseAttributeList"));
}

TEST(ResourceParse, SizesOfTwoGibibytesAndMoreSurviveAndMalformedSizesCountAsNone) {
  struct Row {
    const char* text;
    uint64_t size;
  };
  const Row rows[] = {
      {"5", 5},
      {"2147483648", 2147483648ull},
      {"4294967296", 4294967296ull},
      {"18446744073709551615", 18446744073709551615ull},
      {"18446744073709551616", 0},  // does not fit
      {"-1", 0},
      {"+7", 0},
      {"12abc", 0},
      {" 12", 0},
      {"", 0},
  };
  for (const Row& row : rows) {
    DWFResource resource(nullptr);
    parse(resource, {"size", row.text, "size", "9"});
    EXPECT_EQ(resource.size(), row.size) << row.text;
    if (row.size == 0) continue;
    // Written back as the same unsigned decimal, and read again to the same value.
    parse(resource, {"role", "2d streaming graphics"});
    const std::string descriptor = written(resource, eDescriptorForm);
    EXPECT_NE(descriptor.find(std::string(" size=\"") + row.text + "\""), std::string::npos) << descriptor;
    DWFResource again(nullptr);
    parse(again, {"size", row.text});
    EXPECT_EQ(again.size(), row.size);
  }
}

TEST(ResourceParse, HrefChangesAreAnnouncedOnceAroundTheAssignment) {
  RecordingSink sink;
  RecordingSink second;
  DWFResource resource(nullptr);
  resource.setHref(u"old");
  resource.addNotificationSink(&sink);
  resource.addNotificationSink(&sink);
  resource.addNotificationSink(nullptr);
  resource.addNotificationSink(&second);
  parse(resource, {"href", "first", "dwf:href", "second"});
  EXPECT_EQ(utf8(resource.href()), "first");
  EXPECT_EQ(sink.notices, (std::vector<std::string>{"changing old", "changed first"})) << "registered once";
  EXPECT_EQ(second.notices, sink.notices);

  resource.removeNotificationSink(&sink);
  resource.notifyHrefChanging();
  EXPECT_EQ(sink.notices.size(), 2u);
  EXPECT_EQ(second.notices.size(), 3u);
  {
    // Destroying a resource tells no sink.
    RecordingSink watching;
    auto doomed = std::make_unique<DWFResource>(nullptr);
    doomed->addNotificationSink(&watching);
    doomed.reset();
    EXPECT_TRUE(watching.notices.empty());
  }
}

TEST(ResourceXML, WritesTheManifestAndDescriptorForms) {
  DWFResource target(u"", u"", u"");
  target.setObjectID(u"target");
  struct Row {
    const char* what;
    std::function<void(DWFResource&)> build;
    uint32_t flags;
    std::string expected;
  };
  const Row rows[] = {
      {"manifest form", [](DWFResource&) {}, eManifestForm,
       R"(<dwf:Resource role="2d streaming graphics" mime="application/x-w2d" href="h"/>)"},
      {"the manifest form wins, with the section prefix", [](DWFResource&) {},
       eManifestForm | eDescriptorForm | ePrefixEPlot,
       R"(<ePlot:Resource role="2d streaming graphics" mime="application/x-w2d" href="h"/>)"},
      {"the package path is the href written",
       [](DWFResource& r) { r.assignPackagePath(u"sec", u"id1"); }, eManifestForm,
       R"(<dwf:Resource role="2d streaming graphics" mime="application/x-w2d" href="sec\id1.w2d"/>)"},
      {"descriptor form: empty title, objectId and parentObjectId are written", [](DWFResource&) {},
       eDescriptorForm,
       R"(<dwf:Resource role="2d streaming graphics" mime="application/x-w2d" href="h" title="" objectId="")"
       R"( parentObjectId=""/>)"},
      {"descriptor form with everything",
       [](DWFResource& r) {
         r.setTitle(u"Sheet \"1\"");
         r.setInternalID(u"int");
         r.setObjectID(u"obj");
         DWFResource parent(u"", u"", u"");
         parent.setObjectID(u"par");
         r.setParentResource(&parent);
         r.addContentID(u"a");
         r.addContentID(u"b");
         r.setID(u"props");
         r.addProperty(u"n", u"v");
         r.addRelationship(new DWFResourceRelationship(u"t1", u"thumbnail"));
         r.setInputStream(new DWFCore::DWFBufferInputStream("12345", 5));
       },
       eDescriptorForm | ePrefixEPlot,
       R"(<ePlot:Resource role="2d streaming graphics" mime="application/x-w2d" href="h" title="Sheet &quot;1&quot;")"
       R"( size="5" internalId="int" objectId="obj" parentObjectId="par" contentIds="a b ">)"
       R"(<ePlot:Properties id="props"><ePlot:Property name="n" value="v"/></ePlot:Properties>)"
       R"(<ePlot:Relationships><ePlot:Relationship objectId="t1" type="thumbnail"/></ePlot:Relationships>)"
       R"(</ePlot:Resource>)"},
      {"an object definition writes no properties, but its relationships",
       [&target](DWFResource& r) {
         r.setRole(u"markup object definition");
         r.addProperty(u"n", u"v");
         // This relationship names its target through the target's objectId, taken when written.
         r.addRelationship(new DWFResourceRelationship(&target, u"t"));
         r.addRelationship(new DWFResourceRelationship(u"second", DWFString()));
         r.setInputStream(new DWFCore::DWFBufferInputStream("", 0));
       },
       eDescriptorForm,
       R"(<dwf:Resource role="markup object definition" mime="application/x-w2d" href="h" title="" objectId="")"
       R"( parentObjectId=""><dwf:Relationships><dwf:Relationship objectId="target" type="t"/>)"
       R"(<dwf:Relationship objectId="second"/></dwf:Relationships></dwf:Resource>)"},
      {"a descriptor resource writes nothing in the descriptor form",
       [](DWFResource& r) { r.setRole(u"descriptor"); }, eDescriptorForm, ""},
      {"attributes only", [](DWFResource& r) { r.addProperty(u"n", u"v"); }, eDescriptorForm | eAttributesOnly,
       R"( role="2d streaming graphics" mime="application/x-w2d" href="h" title="" objectId="" parentObjectId="")"},
      {"neither form", [](DWFResource&) {}, eContentDocument, ""},
  };
  for (const Row& row : rows) {
    DWFResource resource(u"", u"2d streaming graphics", u"application/x-w2d", u"h");
    row.build(resource);
    std::string document;
    if ((row.flags & eAttributesOnly) != 0) {
      // A subclass opens the element and ends it itself.
      document = render([&](DWFCore::DWFXMLSerializer& s) {
        s.startElement(u"Own", u"dwf:");
        resource.serializeXML(s, row.flags);
        s.endElement();
      });
      EXPECT_EQ(document, "<dwf:Own" + row.expected + "/>") << row.what;
      continue;
    }
    document = written(resource, row.flags);
    EXPECT_EQ(document, row.expected) << row.what;
    if (!document.empty()) {
      EXPECT_TRUE(package_test::xmllintAccepts(document)) << row.what;
    }
  }
}

TEST(ResourceXML, ARelationshipWithoutIdOrTargetFailsTheDescriptorForm) {
  DWFResource resource(u"", u"thumbnail", u"image/png", u"t.png");
  resource.addRelationship(new DWFResourceRelationship(nullptr, u"t"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { written(resource, eDescriptorForm); },
                                                                "No ObjectID or resource provided",
                                                                "DWFToolkit::DWFResourceRelationship::resourceID"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { resource.addRelationship(nullptr); },
                                                                "No resource relationship object provided",
                                                                "DWFToolkit::DWFResource::addRelationship"));

  DWFResourceRelationship read;
  const char* attributes[] = {"dwf:objectId", "o1", "objectId", "o2", "type", "ty", nullptr};
  read.parseAttributeList(attributes);
  EXPECT_EQ(utf8(read.resourceID()), "o1");
  EXPECT_EQ(utf8(read.type()), "ty");
  EXPECT_EQ(read.target(), nullptr);
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { read.parseAttributeList(nullptr); },
                                                                "No attributes provided",
                                                                "DWFToolkit::DWFResourceRelationship::parseAttributeList"));
}

TEST(Resource, PackagePathParentAndPendingStream) {
  const std::string png = utf8(DWFCore::DWFMIME::LookupExtension(u"image/png"));
  ASSERT_FALSE(png.empty());
  struct Row {
    const char* mime;
    const char* objectId;
    const char* fixedPath;
    std::string objectIdAfter;
    std::string packagePath;
  };
  const Row rows[] = {
      {"image/png", "", "", "id1", "sec\\id1." + png},
      {"image/png", "mine", "", "mine", "sec\\id1." + png},  // the identifier, not the objectId
      {"no/such-type", "", "", "id1", "sec\\id1"},
      {"image/png", "", "fixed", "id1", ""},  // a fixed path keeps only the objectId rule
  };
  for (const Row& row : rows) {
    DWFResource resource(u"", u"thumbnail", DWFString(row.mime));
    resource.setObjectID(DWFString(row.objectId));
    resource.setFixedPath(DWFString(row.fixedPath));
    resource.assignPackagePath(u"sec", u"id1");
    EXPECT_EQ(utf8(resource.objectID()), row.objectIdAfter) << row.mime;
    EXPECT_EQ(utf8(resource.packagePath()), row.packagePath) << row.mime;
  }

  DWFResource resource(u"", u"thumbnail", u"image/png");
  resource.setParentResource(nullptr);
  EXPECT_TRUE(resource.parentObjectID().empty());
  EXPECT_EQ(resource.getInputStream(), nullptr) << "no stream and no package reader";
  auto* pending = new DWFCore::DWFBufferInputStream("abc", 3);
  resource.setInputStream(pending);
  resource.setInputStream(pending);
  std::unique_ptr<DWFCore::DWFInputStream> given(resource.getInputStream());
  EXPECT_EQ(given.get(), pending) << "handed over once";
  EXPECT_EQ(resource.getInputStream(), nullptr);
  // A stream never given out is deleted with the resource (the sanitizer checks the leak).
  DWFResource other(u"", u"", u"");
  other.setInputStream(new DWFCore::DWFBufferInputStream("abc", 3));
  other.setInputStream(new DWFCore::DWFBufferInputStream("de", 2));
}

TEST(Resource, ObserversHearOfTheDeletion) {
  class Watcher : public DWFCore::DWFOwner {
   public:
    int deletions = 0;
    void onOwnableDeleted(DWFCore::IDWFOwnable&) override { ++deletions; }
  };
  Watcher owner;
  Watcher observer;
  {
    DWFResource resource(u"", u"", u"");
    resource.setOwner(&owner);
    resource.addObserver(&observer);
  }
  EXPECT_EQ(owner.deletions, 0) << "the owner is not told";
  EXPECT_EQ(observer.deletions, 1);
}

}  // namespace
