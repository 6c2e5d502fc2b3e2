// DWFContent reading its content document through a package reader (one held in memory and one
// over a zip made by Python's zipfile): the links each reference becomes, against an
// independent model in Python, read whole and one byte per read; loading once; the failures;
// the manifest's "Content" element; instances of section content documents; and hostile input
// (duplicate ids, a failed read half way, a dropping filter, reference cycles), which must
// leave nothing freed twice or leaked (the tests run under AddressSanitizer and LeakSanitizer).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/XMLElementBuilder.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/package/ContentModelTestSupport.h"
#include "tests/dwf/package/ContentTestSupport.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/dwf/package/reader/ZipTestPackageReader.h"
#include "tests/support/TestSupport.h"

using namespace DWFToolkit;
using namespace content_model_test;
using DWFCore::DWFString;
using package_test::throwsWith;

namespace {

// Blank runs and a tab inside ids, a foreign-prefixed element and collection, a feature naming
// a class of a later collection, a group naming a later group, "refs" naming a set that is both
// shared and nested (the shared one wins) and one only nested, a set naming itself, entity
// references forward and to itself, three levels of objects with sets before and after a
// child, and class ids that sort differently by code point and by UTF-16 unit.
constexpr char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<dwf:Content xmlns:dwf=\"DWF-Content:1.2\" xmlns:Foo=\"urn:foo\" version=\"1.2\">\n"
    " <dwf:SharedProperties>\n"
    "  <dwf:Properties id=\"S\" label=\"shared\"><Property name=\"p\" value=\"shared\"/></dwf:Properties>\n"
    "  <dwf:Properties id=\"S2\" refs=\"S2 S \"/>\n"
    " </dwf:SharedProperties>\n"
    " <dwf:Classes>\n"
    "  <dwf:Class id=\"c\" classRefs=\"  a  b \"><Foo:Class id=\"ignored\"/></dwf:Class>\n"
    "  <dwf:Class id=\"d\" classRefs=\"a&#9;b\"/>\n"
    "  <dwf:Class id=\"a\" refs=\"S\"/><dwf:Class id=\"b\"/><dwf:Class id=\"a&#9;b\"/>\n"
    "  <dwf:Class id=\"B\"/><dwf:Class id=\"\xC3\xA9\"/><dwf:Class id=\"\xEF\xBD\x9E\"/>"
    "<dwf:Class id=\"\xF0\x9F\x98\x80\" classRefs=\"c\"/>\n"
    " </dwf:Classes>\n"
    " <Foo:Classes><dwf:Class id=\"never\"/></Foo:Classes>\n"
    " <dwf:Features><dwf:Feature id=\"f\" classRefs=\"a late\"><dwf:Properties id=\"S\"><Properties id=\"N\""
    " refs=\"S2\"/></dwf:Properties></dwf:Feature><dwf:Feature id=\"f2\"/></dwf:Features>\n"
    " <dwf:Classes><dwf:Class id=\"late\" classRefs=\"a\"/></dwf:Classes>\n"
    " <dwf:Entities><dwf:Entity id=\"e1\" refs=\"S N\" classRefs=\"a late\" featureRefs=\"f missing f2\""
    " entityRefs=\"e2 e1 \"/><dwf:Entity id=\"e2\" entityRefs=\"e1\" featureRefs=\"f\"/></dwf:Entities>\n"
    " <dwf:Objects><dwf:Object id=\"o1\" entityRef=\"e1\" featureRefs=\"f2 f\"><dwf:Properties id=\"o1a\"/>"
    "<dwf:Object id=\"o2\" entityRef=\"e2\"><dwf:Properties id=\"os\" refs=\"os\"/><dwf:Object id=\"o3\""
    " entityRef=\"e1\"/></dwf:Object><dwf:Object id=\"o4\" entityRef=\"e2\" refs=\"o1a\"/>"
    "<dwf:Properties id=\"o1b\"/></dwf:Object><dwf:Object id=\"o5\" entityRef=\"e1\"/></dwf:Objects>\n"
    " <dwf:Groups><dwf:Group id=\"g1\" contentElementRefs=\"o2 g2 nothing c\"/><dwf:Group id=\"g2\""
    " contentElementRefs=\"  f  \" refs=\"S\"/></dwf:Groups>\n"
    "</dwf:Content>\n";

constexpr char kHref[] = "doc.content.xml";

std::unique_ptr<DWFContent> loaded(MemoryPackageReader& reader, const std::string& document, std::size_t piece = 0) {
  reader.entries[kHref] = document;
  reader.piece = piece;
  auto content = std::make_unique<DWFContent>(&reader, DWFString(u"doc"));
  content->load();
  return content;
}

// The links of the document, a few of them by hand and all of them against the Python model,
// whole and one byte per read; the second load opens nothing.
TEST(ContentLoading, ResolvesEveryReferenceAsTheModelDoes) {
  const std::vector<std::string> model = modelDescription(kDocument);
  for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
    MemoryPackageReader reader;
    std::unique_ptr<DWFContent> content = loaded(reader, kDocument, piece);
    const std::vector<std::string> description = describe(*content);
    EXPECT_EQ(description, model) << "piece " << piece;
    EXPECT_TRUE(content->isLoaded());
    content->load();
    EXPECT_EQ(reader.opens, 1);
    EXPECT_EQ(reader.opened, std::vector<std::string>{kHref});
    EXPECT_FALSE(reader.lastSkipDecompression);
    const auto has = [&](const std::string& line) {
      return std::find(description.begin(), description.end(), line) != description.end();
    };
    for (const char* line : {
             "version 1.2",
             "class c base 0 a", "class c base 1 b", "class d base 0 a\\tb",
             // The class of a later collection is not a feature's class; "late" names it only.
             "feature f class 0 a", "entity e1 class 1 late",
             "entity e1 refers e1", "entity e1 refers e2", "entity e2 refers e1", "entity e1 referredBy e2",
             "entity e1 feature 1 f2", "object o3 parent o2", "object o1 child 1 o4",
             "owns o1 0 o1a", "owns o1 1 o1b", "refs o4 0 o1a", "refs os 0 os",
             // The shared S, not the feature's S (which owns N).
             "refs e1 0 S", "refs e1 1 N", "refs g2 0 S", "refs S2 0 S2", "refs S2 1 S", "owns S 0 N",
             "group g1 member 0 object:o2", "group g1 member 1 class:c", "group g1 member 2 group:g2",
             "group g2 member 0 feature:f", "reverse elementGroup g2 <- g1", "reverse entityObject e2 <- o4",
             // UTF-16 order: U+1F600 (a surrogate pair) before U+FF5E.
             "map classes 8 \\ud83d\\ude00", "map classes 9 \\uff5e"}) {
      EXPECT_TRUE(has(line)) << line;
    }
    EXPECT_FALSE(has("map classes 0 never"));
    EXPECT_FALSE(has("map classes 0 ignored"));
  }
}

TEST(ContentLoading, ReadsThroughAZipPackage) {
  dwftest::TempFolder folder("content-zip");
  folder.write("doc.xml", kDocument);
  int status = -1;
  dwftest::runPython(
      "import zipfile\n"
      "with zipfile.ZipFile('" + folder.file("package.dwf") + "', 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    z.write('" + folder.file("doc.xml") + "', 'doc.content.xml')\n",
      "", &status);
  ASSERT_EQ(status, 0);
  package_test::ZipTestPackageReader reader(folder.file("package.dwf"), DWFString());
  DWFContent content(&reader, DWFString(u"doc"));
  content.load();
  content.load();
  EXPECT_EQ(reader.opens, 1);
  EXPECT_EQ(describe(content), modelDescription(kDocument));

  // The reader returns null for an entry it does not have, and the content says which.
  DWFContent missing(&reader, DWFString(u"absent"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFDoesNotExistException>(
      [&] { missing.load(); }, "The content document is not in the package: absent.content.xml",
      "DWFToolkit::DWFContent::load"));
  EXPECT_FALSE(missing.isLoaded());
}

// The package reader's fields as a concrete reader sets them.
TEST(ContentLoading, PackageReaderKeepsItsPackageAndPassword) {
  struct Exposed : MemoryPackageReader {
    const DWFCore::DWFFile& file() const { return _packageFile; }
    DWFCore::DWFInputStream* stream() const { return _packageStream; }
  } reader;
  DWFString password;
  EXPECT_EQ(reader.getPackagePassword(nullptr, password), 0u);
  EXPECT_EQ(reader.stream(), nullptr);
  EXPECT_EQ(package_test::utf8(reader.file().name()), "memory");
  EXPECT_EQ(reader.openEntryStream(u"nothing", false), nullptr);
}

TEST(ContentLoading, LoadRefusesWithoutAPackageReaderUnlessLoaded) {
  DWFContentManager manager;
  DWFContent made(&manager, DWFString(u"m"));
  made.load();  // loaded from the start: nothing to read
  content_reader_test::RecordingReader recorder;
  EXPECT_TRUE(throwsWith<DWFCore::DWFIllegalStateException>(
      [&] { made.load(recorder); }, "If a package reader is not set load cannot be called on the content",
      "DWFToolkit::DWFContent::load"));
}

// load(reader) parses into another callback; the content itself stays empty and not loaded.
TEST(ContentLoading, LoadIntoAnotherReaderLeavesTheContentAlone) {
  MemoryPackageReader reader;
  reader.entries[kHref] = "<dwf:Content xmlns:dwf=\"x\"><dwf:Classes><dwf:Class id=\"a\"/></dwf:Classes></dwf:Content>";
  DWFContent content(&reader, DWFString(u"doc"));
  content_reader_test::RecordingReader recorder;
  content.load(recorder);
  EXPECT_EQ(recorder.record, (std::vector<std::string>{"class a [] props=", "endClasses", "endDocument"}));
  EXPECT_FALSE(content.isLoaded());
  EXPECT_EQ(content.classes().count(), 0u);
}

// A root that is not "Content" reads nothing and the content counts as loaded; the provider
// flags and the filter are installed for the read only.
TEST(ContentLoading, FlagsAndFilterHoldForOneRead) {
  MemoryPackageReader reader;
  reader.entries["other.content.xml"] = "<Other><Classes><Class id=\"a\"/></Classes></Other>";
  DWFContent other(&reader, DWFString(u"other"));
  other.load();
  EXPECT_TRUE(other.isLoaded());
  EXPECT_EQ(other.classes().count(), 0u);

  content_reader_test::RecordingReader filter;
  reader.entries[kHref] = kDocument;
  DWFContent content(&reader, DWFString(u"doc"));
  static_cast<DWFContentReader&>(content).setProviderFlags(0x7);
  // Skipped collections must not hold property sets (the reader fails on those), so only the
  // groups and shared sets are left out.
  content.load(&filter, 0xF);
  EXPECT_EQ(content.classes().count(), 10u);
  EXPECT_EQ(content.objects().count(), 5u);
  EXPECT_EQ(content.groups().count(), 0u);
  EXPECT_EQ(content.sharedPropertySets().count(), 0u);
  EXPECT_EQ(content.version(), DWFString(u"1.0"));  // eProvideVersion was not asked for
  EXPECT_EQ(filter.record.front(), "class c [1:  a  b ] props=");
  EXPECT_EQ(static_cast<DWFContentReader&>(content).getProviderFlags(), 0x7);
  EXPECT_EQ(static_cast<DWFContentReader&>(content).getFilter(), nullptr);
}

// The manifest's "Content" element, on a content made by the builder as the manifest reader
// makes it.
TEST(ContentLoading, ManifestReferenceGivesIdAndHref) {
  struct Row {
    std::vector<const char*> attributes;
    const char* id;
    const char* href;
  };
  const Row rows[] = {
      {{"href", "a.content.xml"}, "a", "a.content.xml"},
      {{"href", "a.content.xml.content.xml"}, "a", "a.content.xml.content.xml"},
      {{"href", ".content.xml"}, "", ".content.xml"},
      {{"dwf:href", "p/x.content.xml", "href", "q.content.xml"}, "p/x", "p/x.content.xml"},
      {{"contentId", "id1", "href", "z.xml", "contentId", "id2"}, "id1", "z.xml"},
      {{"mime", "text/xml", "dwf:contentId", "k"}, "k", "k.content.xml"},
      {{}, "", ".content.xml"},
  };
  MemoryPackageReader reader;
  DWFXMLElementBuilder builder;
  for (const Row& row : rows) {
    content_test::Attributes attributes(row.attributes);
    std::unique_ptr<DWFContent> content(builder.buildContent(attributes.get(), &reader));
    EXPECT_EQ(package_test::utf8(content->id()), row.id);
    EXPECT_EQ(package_test::utf8(content->href()), row.href);
    EXPECT_EQ(content->getPackageReader(), &reader);
    EXPECT_FALSE(content->isLoaded());
  }
  content_test::Attributes noSuffix{"href", "a.xml"};
  EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>([&] { delete builder.buildContent(noSuffix.get(), &reader); },
                                                          "The content ID could not be determined",
                                                          "DWFToolkit::DWFContent::parseAttributeList"));
  content_test::Attributes none{};
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { delete builder.buildContent(none.get(), nullptr); },
      "The package reader pointer cannot be NULL in the content constructor.", "DWFToolkit::DWFContent::DWFContent"));
}

// An object whose entity is unknown ends the read: what was filed stays (the object too), the
// sets and children waiting for the open object are dropped, the reader is reset and the
// content stays unloaded; a second load reads the document again.
TEST(ContentLoading, AFailedReadKeepsWhatWasFiledAndCanBeRepeated) {
  constexpr char kFailing[] =
      "<dwf:Content xmlns:dwf=\"x\"><dwf:Entities><dwf:Entity id=\"e\"/></dwf:Entities><dwf:Objects>"
      "<dwf:Object id=\"top\" entityRef=\"e\"><dwf:Properties id=\"waits\" refs=\"waits\"><Properties id=\"in\"/>"
      "</dwf:Properties><dwf:Object id=\"kid\" entityRef=\"e\"><dwf:Properties id=\"kidset\"/></dwf:Object>"
      "<dwf:Object id=\"bad\" entityRef=\"e nothing\"/></dwf:Object></dwf:Objects></dwf:Content>";
  for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
    MemoryPackageReader reader;
    reader.entries[kHref] = kFailing;
    reader.piece = piece;
    DWFContent content(&reader, DWFString(u"doc"));
    static_cast<DWFContentReader&>(content).setProviderFlags(0xFFF);
    EXPECT_TRUE(throwsWith<DWFCore::DWFIllegalStateException>([&] { content.load(nullptr, 0xF0F); },
                                                               "An entity could not be found for the object.",
                                                               "DWFToolkit::DWFContent::provideObject"));
    EXPECT_FALSE(content.isLoaded());
    EXPECT_EQ(static_cast<DWFContentReader&>(content).getProviderFlags(), 0xFFF);
    EXPECT_EQ(describe(content), (std::vector<std::string>{
                                     "map entities 0 e", "map objects 0 bad", "map objects 1 kid", "object kid entity e", "owns kid 0 kidset", "reverse entityObject e <- kid",
                                     "version 1.0"}));
    reader.entries[kHref] =
        "<dwf:Content xmlns:dwf=\"x\"><dwf:Entities><dwf:Entity id=\"e\"/></dwf:Entities></dwf:Content>";
    content.load();
    EXPECT_TRUE(content.isLoaded());
    EXPECT_EQ(reader.opens, 2);
    EXPECT_TRUE(content.unload(true));
    EXPECT_EQ(describe(content), std::vector<std::string>{"version 1.0"});
  }
}

// Elements and sets displaced by a later one of the same id stay alive for the links made to
// them; instances sharing an id stay in their resource's list. Freed once, at unload.
TEST(ContentLoading, DisplacedElementsAndInstancesAreKeptUntilUnload) {
  MemoryPackageReader reader;
  reader.entries[kHref] =
      "<dwf:Content xmlns:dwf=\"x\"><dwf:SharedProperties><dwf:Properties id=\"s\"/><dwf:Properties id=\"s\"/>"
      "</dwf:SharedProperties><dwf:Classes><dwf:Class id=\"c\"/></dwf:Classes><dwf:Features>"
      "<dwf:Feature id=\"f\" classRefs=\"c\"/></dwf:Features><dwf:Classes><dwf:Class id=\"c\"/></dwf:Classes>"
      "<dwf:Entities><dwf:Entity id=\"e\"/></dwf:Entities><dwf:Objects><dwf:Object id=\"o\" entityRef=\"e\" refs=\"s\">"
      "<dwf:Object id=\"o\" entityRef=\"e\"/></dwf:Object></dwf:Objects><dwf:Groups>"
      "<dwf:Group id=\"g\" contentElementRefs=\"o\"/><dwf:Group id=\"g\" contentElementRefs=\"g\"/></dwf:Groups>"
      "</dwf:Content>";
  DWFContent content(&reader, DWFString(u"doc"));
  content.load();
  EXPECT_EQ(content.classes().count(), 1u);
  DWFFeature* feature = *content.features().lookup(u"f");
  ASSERT_EQ(feature->classes().size(), 1u);
  EXPECT_NE(feature->classes()[0], *content.classes().lookup(u"c"));  // the displaced class
  DWFObject* object = *content.objects().lookup(u"o");
  ASSERT_EQ(object->childObjects().size(), 1u);  // the displaced child, whose id it shares
  DWFGroup* group = *content.groups().lookup(u"g");
  // A group is filed before its references resolve, so the later "g" names itself; the first
  // one, displaced, still names the object.
  ASSERT_EQ(group->members().size(), 1u);
  EXPECT_EQ(group->members()[0], group);
  DWFContentElement::tElementList groupsOfObject;
  content.getReferringElements(DWFContent::eElementToGroup, *content.objects().lookup(u"o"), groupsOfObject);
  ASSERT_EQ(groupsOfObject.size(), 1u);
  EXPECT_NE(groupsOfObject[0], group);
  DWFPropertyContainer::tList referenced;
  object->collectReferencedContainers(referenced);
  EXPECT_EQ(referenced.size(), 1u);

  constexpr char kInstances[] =
      "<dwf:SectionContent xmlns:dwf=\"x\"><dwf:Instances><dwf:Instance id=\"i\" renderableRef=\"o\"/>"
      "<dwf:Instance id=\"i\" renderableRef=\"f\" node=\"2\"/><dwf:Instance id=\"j\" renderableRef=\"o\"/>"
      "</dwf:Instances></dwf:SectionContent>";
  DWFContentResourceReader& resources = content;
  resources.setResourceObjectID(u"r1");
  content_reader_test::parse(resources, kInstances);
  resources.setResourceObjectID(u"r2");
  content_reader_test::parse(resources, "<dwf:SectionContent xmlns:dwf=\"x\"><dwf:Instances>"
                                        "<dwf:Instance id=\"i\" renderableRef=\"o\"/></dwf:Instances></dwf:SectionContent>");
  ASSERT_TRUE(content.hasResourceInstances(u"r1"));
  EXPECT_EQ(content.getResourceInstances(u"r1")->size(), 3u);
  EXPECT_EQ(content.getResourceInstances(u"r1")->count(object), 2u);
  EXPECT_EQ(content.instances().count(), 2u);
  // r1's instances go, but the id "i" stays r2's.
  EXPECT_TRUE(content.unloadResourceInstances(u"r1", true));
  EXPECT_FALSE(content.unloadResourceInstances(u"r1", true));
  ASSERT_EQ(content.instances().count(), 1u);
  EXPECT_EQ((*content.instances().lookup(u"i"))->getRenderedElement(), object);
  EXPECT_TRUE(content.unload(false));
}

// An instance naming no object or feature is refused and freed; the resource gets no list.
TEST(ContentLoading, AnInstanceWithoutRenderableIsRefusedAndFreed) {
  DWFContentManager manager;
  DWFContent content(&manager, DWFString(u"m"));
  DWFContentResourceReader& resources = content;
  resources.setResourceObjectID(u"r");
  EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>(
      [&] {
        content_reader_test::parse(resources, "<SectionContent><Instances><Instance id=\"i\" renderableRef=\"x\"/>"
                                              "</Instances></SectionContent>");
      },
      "The renderable element for the instance could not be determined.", "DWFToolkit::DWFContent::provideInstance"));
  resources.discardPendingDocument();
  EXPECT_FALSE(content.hasResourceInstances(u"r"));
  EXPECT_EQ(content.instances().count(), 0u);
}

// A filter that drops (and frees) some elements: a dropped object's children stay top-level, a
// dropped element's sets are freed and forgotten, and "refs" to them reach nothing.
class DroppingFilter : public DWFContentReader {
 public:
  template <class Element>
  static std::unique_ptr<Element> pass(std::unique_ptr<Element> element) {
    if (element && !element->id().empty() && element->id()[0] == u'd') return nullptr;
    return element;
  }
  std::unique_ptr<DWFClass> provideClass(std::unique_ptr<DWFClass> e, tUnresolvedList&) override {
    return pass(std::move(e));
  }
  std::unique_ptr<DWFObject> provideObject(std::unique_ptr<DWFObject> e, tUnresolvedList&) override {
    return pass(std::move(e));
  }
  std::unique_ptr<DWFObject> provideChildObject(std::unique_ptr<DWFObject> e, DWFObject*, tUnresolvedList&) override {
    return pass(std::move(e));
  }
  std::unique_ptr<DWFPropertySet> providePropertySet(std::unique_ptr<DWFPropertySet> e, DWFPropertyContainer*,
                                                     tUnresolvedList&) override {
    return pass(std::move(e));
  }
};

TEST(ContentLoading, ADroppingFilterLeavesNothingDangling) {
  MemoryPackageReader reader;
  reader.entries[kHref] =
      "<dwf:Content xmlns:dwf=\"x\"><dwf:Classes><dwf:Class id=\"dc\"><dwf:Properties id=\"s1\"/></dwf:Class>"
      "<dwf:Class id=\"c\" refs=\"s1 s2 s3\"><dwf:Properties id=\"ds\"><Properties id=\"s3\"/></dwf:Properties>"
      "</dwf:Class></dwf:Classes><dwf:Entities><dwf:Entity id=\"e\"/></dwf:Entities><dwf:Objects>"
      "<dwf:Object id=\"do\" entityRef=\"e\"><dwf:Properties id=\"s2\"/><dwf:Object id=\"kid\" entityRef=\"e\">"
      "<dwf:Object id=\"grandkid\" entityRef=\"e\"/></dwf:Object></dwf:Object></dwf:Objects></dwf:Content>";
  DroppingFilter filter;
  DWFContent content(&reader, DWFString(u"doc"));
  content.load(&filter);
  EXPECT_EQ(describe(content),
            (std::vector<std::string>{"map classes 0 c", "map entities 0 e", "map objects 0 grandkid", "map objects 1 kid",
                                      "object grandkid entity e", "object grandkid parent kid", "object kid child 0 grandkid",
                                      "object kid entity e", "reverse entityObject e <- grandkid",
                                      "reverse entityObject e <- kid", "version 1.0"}));
}

// "refs" cycles load, and the lookups over them end.
TEST(ContentLoading, ReferenceCyclesLoadAndLookupsEnd) {
  MemoryPackageReader reader;
  reader.entries[kHref] =
      "<dwf:Content xmlns:dwf=\"x\"><dwf:SharedProperties><dwf:Properties id=\"s\" refs=\"t s\"/>"
      "<dwf:Properties id=\"t\" refs=\"s\"><Property name=\"p\" value=\"t\"/></dwf:Properties>"
      "</dwf:SharedProperties><dwf:Classes><dwf:Class id=\"a\" classRefs=\"b a\" refs=\"s\"/>"
      "<dwf:Class id=\"b\" classRefs=\"a\"/></dwf:Classes></dwf:Content>";
  DWFContent content(&reader, DWFString(u"doc"));
  content.load();
  DWFClass* a = *content.classes().lookup(u"a");
  EXPECT_EQ(content_test::found(a->findPropertyDeep(u"p", DWFString(), false)), "t");
  EXPECT_EQ(content_test::found(a->findPropertyDeep(u"q", DWFString(), true)), "(none)");
  EXPECT_EQ(content_test::listed(a->getAllPropertiesDeep(false)), std::vector<std::string>{"/p=t"});
}

}  // namespace
