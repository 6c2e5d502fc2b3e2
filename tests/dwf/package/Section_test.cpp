// DWFSection: the manifest element's attributes, the name, the defaults, the factories, the
// manifest form and the descriptor contents (checked with xmllint), the resource content map,
// and the resource builders that replace a resource the section holds.
#include "dwf/package/Section.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dwf/package/Resource.h"
#include "dwf/package/Source.h"
#include "tests/dwf/package/ElementTestSupport.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::Attributes;
using package_test::render;
using package_test::throwsWith;
using package_test::utf8;
using package_test::xmllintAccepts;

namespace {

// The section is captured by reference and serialized while render runs, so the text reflects the
// flags and fields set at the moment of the call. A test that passes its own provider can have two
// renderings draw their identifiers from the same source.
std::string written(DWFSection& section, uint32_t flags, DWFCore::DWFUUID* provider = nullptr) {
  return render([&](DWFCore::DWFXMLSerializer& serializer) { section.serializeXML(serializer, flags); }, provider);
}

// Collects the addresses of the objects that report their deletion. The addresses serve only as
// keys for a lookup; an object behind one is already going away, so nothing reads through them
// later.
struct DeletionWatch : DWFCore::DWFOwner {
  std::set<const DWFCore::IDWFOwnable*> deleted;
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override { deleted.insert(&ownable); }
};

// An attribute name is matched with or without the dwf: prefix, and the first match holds. In the
// third row the list offers first, second and third for the name, and only "first" is kept. A
// different prefix, as in ePlot:name, makes the attribute a stranger and the name stays empty.
TEST(Section, ReadsTheManifestElementsAttributes) {
  struct Row {
    const char* what;
    Attributes attributes;
    const char* type;
    const char* name;
    const char* title;
  } rows[] = {
      {"plain names", {"type", "t", "name", "n", "title", "T"}, "t", "n", "T"},
      {"the dwf: prefix", {"dwf:type", "t", "dwf:name", "n", "dwf:title", "T"}, "t", "n", "T"},
      {"the first name wins, prefixed or not",
       {"name", "first", "dwf:name", "second", "name", "third"},
       "",
       "first",
       ""},
      {"other prefixes and names are not read", {"ePlot:name", "x", "label", "y", "title", "T"}, "", "", "T"},
      {"UTF-8 values", {"title", "\xc3\xa9t\xc3\xa9"}, "", "", "\xc3\xa9t\xc3\xa9"},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new section with empty texts for each row, so an expected "" shows that the attribute was
    // not read rather than that an old value survived.
    DWFSection section(u"", u"", u"", nullptr);
    section.parseAttributeList(row.attributes.get());
    EXPECT_EQ(utf8(section.type()), row.type);
    EXPECT_EQ(utf8(section.name()), row.name);
    EXPECT_EQ(utf8(section.title()), row.title);
  }
  // A null list is refused with an exception instead of being treated as an empty one; the two
  // texts are the message and the function it has to report.
  DWFSection section(u"", u"", u"", nullptr);
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { section.parseAttributeList(nullptr); },
                                                               "No attributes provided",
                                                               "DWFToolkit::DWFSection::parseAttributeList"));
}

TEST(Section, StartsWithItsDefaultsAndComposesItsName) {
  DWFSection section(u"com.example.dwf.ePlot", u"n", u"T", nullptr);
  EXPECT_EQ(section.version(), 0.0);
  // The plot order starts below zero while the version starts at zero, so the two defaults differ.
  EXPECT_EQ(section.plotOrder(), -1.0);
  const DWFSection::tSerializationFlags flags = section.serializationFlags();
  EXPECT_TRUE(flags.reserved && flags.descriptorContents && flags.manifestResources);
  EXPECT_EQ(section.buildInterface(), nullptr);
  EXPECT_EQ(section.contentManager(), nullptr);
  // The composed name is the type, an underscore and the given text. It replaces the name passed
  // to the constructor, so "n" is gone afterwards.
  section.composeName(u"7");
  EXPECT_EQ(utf8(section.name()), "com.example.dwf.ePlot_7");
  // The underscore is written even when there is no type in front of it: an empty type and "S"
  // give "_S", not "S".
  DWFSection untyped(u"", u"n", u"T", nullptr);
  untyped.composeName(u"S");
  EXPECT_EQ(utf8(untyped.name()), "_S");
}

TEST(Section, FactoriesBuildGeneralSections) {
  DWFSection::Factory& fallback = DWFSection::DefaultFactory();
  EXPECT_TRUE(fallback.type().empty());
  // The same object comes back from every call, so callers share it and must not delete it.
  EXPECT_EQ(&fallback, &DWFSection::DefaultFactory());
  // The overload with three arguments uses the type the factory was made with, here an empty one.
  // The overload with four arguments takes the type from the caller. In both cases the caller owns
  // the section returned.
  std::unique_ptr<DWFSection> untyped(fallback.build(u"n", u"T", nullptr));
  EXPECT_TRUE(untyped->type().empty());
  std::unique_ptr<DWFSection> typed(fallback.build(u"x.dwf.Other", u"n", u"T", nullptr));
  EXPECT_EQ(utf8(typed->type()), "x.dwf.Other");
  DWFSection::Factory own(u"x.dwf.Mine");
  std::unique_ptr<DWFSection> mine(own.build(u"n2", u"T2", nullptr));
  EXPECT_EQ(utf8(mine->type()), "x.dwf.Mine");
  EXPECT_EQ(utf8(mine->name()), "n2");
  EXPECT_EQ(utf8(mine->title()), "T2");
}

TEST(Section, WritesTheManifestForm) {
  DWFSection section(u"x.dwf.ePlot", u"x.dwf.ePlot_1", u"Sheet <1>", nullptr);
  DWFSource source(u"src.dwg", u"Publisher", u"S1");
  section.setSource(source);
  // The true passes ownership to the section, which is why nothing in this test deletes the
  // resource.
  section.addResource(new DWFResource(u"d", u"descriptor", u"text/xml", u"x.dwf.ePlot_1\\descriptor.xml"), true);
  // The title holds angle brackets on purpose: "Sheet <1>" has to be written as "Sheet &lt;1&gt;"
  // for the XML to be well formed.
  const std::string withResources = written(section, eManifestForm);
  EXPECT_EQ(withResources,
            R"(<dwf:Section type="x.dwf.ePlot" name="x.dwf.ePlot_1" title="Sheet &lt;1&gt;"><dwf:Source)"
            R"( provider="Publisher" href="src.dwg" objectId="S1"/><dwf:Toc><dwf:Resource role="descriptor")"
            R"( mime="text/xml" href="x.dwf.ePlot_1\descriptor.xml"/></dwf:Toc></dwf:Section>)");
  EXPECT_TRUE(xmllintAccepts(withResources));
  // Clearing the third flag drops the whole Toc element with its resources, while the source
  // element is still written.
  section.setSerializationFlags(true, true, false);
  EXPECT_EQ(written(section, eManifestForm),
            R"(<dwf:Section type="x.dwf.ePlot" name="x.dwf.ePlot_1" title="Sheet &lt;1&gt;"><dwf:Source)"
            R"( provider="Publisher" href="src.dwg" objectId="S1"/></dwf:Section>)");
  // The resources' package paths are named after the section.
  section.setSerializationFlags(true, true, true);
  // The resource is added as t.png but has to be written below the section's name, with a
  // 36-character identifier in place of "t". The identifier differs between runs, so the check
  // searches for a pattern instead of comparing the full text.
  section.addResource(new DWFResource(u"t", u"thumbnail", u"image/png", u"t.png"), true);
  EXPECT_TRUE(
      std::regex_search(written(section, eManifestForm), std::regex(R"(href="x.dwf.ePlot_1\\[0-9A-F-]{36}.png")")));
}

TEST(Section, WritesTheDescriptorContents) {
  DWFSection section(u"x.dwf.ePlot", u"n", u"T", nullptr);
  EXPECT_EQ(written(section, eDescriptorForm), "") << "nothing to write";
  section.setLabel(u"Label");
  section.setInitialURI(u"#view");
  auto* icon = new DWFResource(u"icon", u"icon", u"image/png", u"i.png");
  section.addResource(icon, true);
  // The icon is a resource the section already holds, so it is written twice over: its identifier
  // as a hidden property, and the resource itself in the resource list.
  section.setLabelIconResource(icon);
  section.setSerializationFlags(true, false, true);
  EXPECT_EQ(written(section, eDescriptorForm), "") << "the second flag cleared";
  section.setSerializationFlags(true, true, true);
  // With no form chosen in the flags nothing is written, although the section has contents and its
  // own flags allow them.
  EXPECT_EQ(written(section, 0), "");

  DWFCore::DWFUUID provider;
  std::string first = written(section, eDescriptorForm | ePrefixEPlot, &provider);
  const std::string id = utf8(icon->objectID());
  // The property container names its element with an identifier of its own.
  std::smatch setId;
  // The group takes in the space before id as well as the attribute, so that cutting it out leaves
  // exactly <ePlot:Properties>.
  ASSERT_TRUE(std::regex_search(first, setId, std::regex(R"(<ePlot:Properties( id="[^"]{22}")>)")));
  EXPECT_TRUE(xmllintAccepts(first));
  first.erase(std::size_t(setId.position(1)), std::size_t(setId.length(1)));
  EXPECT_EQ(id.size(), 22u) << "a squashed identifier";
  // The order of the properties is fixed by the writer and not by the setters: the URI was set
  // before the icon, yet _InitialURI comes last. The icon's identifier must be the same in the
  // property and in the resource's objectId.
  EXPECT_EQ(first,
            R"(<ePlot:Properties><ePlot:Property name="_Label" value="Label" category="hidden"/>)"
            R"(<ePlot:Property name="_LabelIconResourceID" value=")" +
                id +
                R"(" category="hidden"/><ePlot:Property name="_InitialURI" value="#view" category="hidden"/>)"
                R"(</ePlot:Properties><ePlot:Resources><ePlot:Resource role="icon" mime="image/png" href="i.png")"
                R"( title="icon" objectId=")" +
                id + R"(" parentObjectId=""/></ePlot:Resources>)");
  // The container's own id is cut out here too, so the comparison is about the icon's identifier,
  // which must not change when the section is written again.
  std::string second = written(section, eDescriptorForm | ePrefixEPlot, &provider);
  second.erase(std::size_t(setId.position(1)), std::size_t(setId.length(1)));
  EXPECT_EQ(second, first) << "the identifier is made once";

  // Without the resource, the id text travels instead.
  DWFSection other(u"x.dwf.Data", u"n", u"T", nullptr);
  other.setLabelIconResourceID(u"ICON");
  // The whole text has to match, so a Resources element after the properties would fail the test;
  // a section without resources writes none.
  EXPECT_TRUE(std::regex_match(
      written(other, eDescriptorForm | ePrefixData),
      std::regex(
          R"(<Data:Properties id="[^"]{22}"><Data:Property name="_LabelIconResourceID" value="ICON" category="hidden"/>)"
          R"(</Data:Properties>)")));
}

// The map has one entry for each content id of each resource held, and must follow every way a
// resource can come or go: adding, adding again, removing, and deletion from outside.
TEST(Section, KeepsTheResourceContentMapInStep) {
  DWFSection section(u"t", u"n", u"T", nullptr);
  auto* resource = new DWFResource(u"c", u"content definition", u"text/xml", u"c.xml");
  resource->addContentID(u"A");
  resource->addContentID(u"B");
  section.addResource(resource, true);
  ASSERT_EQ(section.resourceContentMap().size(), 2u);
  EXPECT_EQ(utf8(section.resourceContentMap().begin()->second), "A");
  EXPECT_EQ(utf8(std::next(section.resourceContentMap().begin())->second), "B");
  section.addResource(resource, true);
  EXPECT_EQ(section.resourceContentMap().size(), 2u) << "added again, still one entry per id";
  // The false asks for the resource back undeleted. The test owns it from here and uses it again
  // below.
  EXPECT_EQ(section.removeResource(*resource, false), resource);
  EXPECT_TRUE(section.resourceContentMap().empty());
  // Deleted elsewhere while observed: its entries go too.
  section.addResource(resource, false);
  EXPECT_EQ(section.resourceContentMap().size(), 2u);
  // The section was told not to own the resource, so the test deletes it. The notice of that
  // deletion must clear both the map and the resource list, or the section would keep a dangling
  // pointer.
  delete resource;
  EXPECT_TRUE(section.resourceContentMap().empty());
  EXPECT_EQ(section.resourceCount(), 0u);
}

TEST(Section, ADescriptorResourceReplacesTheManifestsOne) {
  DWFSection section(u"t", u"n", u"T", nullptr);
  DeletionWatch watch;
  auto* fromManifest = new DWFResource(u"g", u"2d streaming graphics", u"application/x-w2d", u"g.w2d");
  fromManifest->addObserver(&watch);
  section.addResource(fromManifest, true);
  struct Row {
    const char* what;
    // The builder is taken as the base class, so the calls reach the section's replacements
    // through virtual dispatch, as a reader that knows only the builder would.
    std::function<DWFResource*(DWFXMLElementBuilder&, const char**)> build;
  } rows[] = {
      {"buildResource", [](DWFXMLElementBuilder& b, const char** a) { return b.buildResource(a, nullptr); }},
      {"buildFontResource", [](DWFXMLElementBuilder& b, const char** a) { return b.buildFontResource(a, nullptr); }},
      {"buildImageResource", [](DWFXMLElementBuilder& b, const char** a) { return b.buildImageResource(a, nullptr); }},
      {"buildGraphicResource",
       [](DWFXMLElementBuilder& b, const char** a) { return b.buildGraphicResource(a, nullptr); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The first round finds the manifest's resource; each later round finds the one added at the
    // end of the round before.
    DWFResource* held = section.findResourceByHREF(u"g.w2d");
    ASSERT_NE(held, nullptr);
    held->addObserver(&watch);
    Attributes attributes{"href", "g.w2d", "role", "2d streaming graphics", "contentIds", "C1 C2"};
    // The section drops its old resource but does not take the new one, so the caller owns the
    // result until it adds it.
    std::unique_ptr<DWFResource> built(row.build(section, attributes.get()));
    EXPECT_EQ(watch.deleted.count(held), 1u) << "the held resource is deleted";
    EXPECT_EQ(section.findResourceByHREF(u"g.w2d"), nullptr) << "the new one is not added";
    // From the second round on this has something to prove: the held resource came with two
    // content ids, and both entries must have left with it.
    EXPECT_TRUE(section.resourceContentMap().empty());
    // Ownership moves to the section here, and "C1 C2" becomes two entries in the map. The
    // resource added in the last round never gets the observer, which matters because watch is
    // destroyed before section.
    section.addResource(built.release(), true, true, true);
    EXPECT_EQ(section.resourceContentMap().size(), 2u);
  }
  // A resource of another href leaves the held one alone.
  Attributes attributes{"href", "other.png"};
  std::unique_ptr<DWFResource> unrelated(section.buildResource(attributes.get(), nullptr));
  EXPECT_NE(section.findResourceByHREF(u"g.w2d"), nullptr);
}

TEST(Section, TellsItsObserversWhenItGoes) {
  DeletionWatch watch;
  auto* section = new DWFSection(u"t", u"n", u"T", nullptr);
  section->addObserver(&watch);
  // Converted while the section is still alive, since the set holds base class pointers and the
  // conversion should not be made from a deleted object.
  const DWFCore::IDWFOwnable* ownable = section;
  delete section;
  EXPECT_EQ(watch.deleted.count(ownable), 1u);
}

}  // namespace
