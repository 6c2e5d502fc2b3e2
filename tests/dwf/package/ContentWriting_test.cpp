// DWFContent written in its three forms: the content document against xmllint, Python's
// minidom (which keeps attribute order) and the Python models of reading (which must find the
// same content in it), read back into a fresh content and written again identically; the small
// forms exactly; the instances inside a stand-in "SectionContent" root checked with xmllint's
// XPath; the extra namespaces; an element's exception ending the write.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/package/ContentModelTestSupport.h"
#include "tests/dwf/package/ContentTestSupport.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace DWFToolkit;
using namespace content_model_test;
using DWFCore::DWFString;
using package_test::throwsWith;

namespace {

// Class c2 with base c1, a feature with a set, entities with classes, feature and two entity
// references, an object with a child, a group, a shared set; version 1.2.
constexpr char kFixture[] =
    "<dwf:Content xmlns:dwf=\"DWF-Content:1.2\" version=\"1.2\"><dwf:SharedProperties><dwf:Properties id=\"s\""
    " label=\"shared\"><Property name=\"p\" value=\"1\"/></dwf:Properties></dwf:SharedProperties><dwf:Classes>"
    "<dwf:Class id=\"c2\" classRefs=\"c1\"/><dwf:Class id=\"c1\" refs=\"s\"/></dwf:Classes><dwf:Features>"
    "<dwf:Feature id=\"f\" classRefs=\"c1\"><dwf:Properties id=\"fs\" setId=\"k\"><Property name=\"q\" value=\"2\""
    " category=\"c\"/></dwf:Properties></dwf:Feature></dwf:Features><dwf:Entities><dwf:Entity id=\"e\""
    " classRefs=\"c1 c2\" featureRefs=\"f\" entityRefs=\"e3 e2\"/><dwf:Entity id=\"e2\"/><dwf:Entity id=\"e3\"/>"
    "</dwf:Entities><dwf:Objects><dwf:Object id=\"o\" entityRef=\"e\" featureRefs=\"f\"><dwf:Object id=\"o2\""
    " entityRef=\"e2\"/></dwf:Object></dwf:Objects><dwf:Groups><dwf:Group id=\"g\" contentElementRefs=\"o o2 f\"/>"
    "</dwf:Groups></dwf:Content>";

std::unique_ptr<DWFContent> loadedFrom(MemoryPackageReader& reader, const std::string& document) {
  reader.entries["doc.content.xml"] = document;
  auto content = std::make_unique<DWFContent>(&reader, DWFString(u"doc"));
  content->load();
  return content;
}

std::string written(DWFContent& content, uint32_t flags) { return content_test::written(content, flags); }

// "entityRefs" follows the entities' addresses: its ids are sorted so that writes compare.
std::string withSortedEntityRefs(const std::string& document) {
  static const std::regex kList("entityRefs=\"([^\"]*)\"");
  std::string result;
  auto last = document.cbegin();
  for (std::sregex_iterator match(document.begin(), document.end(), kList), end; match != end; ++match) {
    std::istringstream ids((*match)[1].str());
    std::vector<std::string> sorted{std::istream_iterator<std::string>(ids), std::istream_iterator<std::string>()};
    std::sort(sorted.begin(), sorted.end());
    std::string list;
    for (const std::string& id : sorted) list += id + " ";
    result.append(last, (*match)[0].first);
    result += "entityRefs=\"" + list + "\"";
    last = (*match)[0].second;
  }
  return result.append(last, document.cend());
}

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    content = loadedFrom(reader, kFixture);
    content->addNamespace(u"x", u"urn:x");
    content->addNamespace(u"a", u"urn:a");
    document = written(*content, eContentDocument);
  }
  MemoryPackageReader reader;
  std::unique_ptr<DWFContent> content;
  std::string document;
};

TEST_F(Fixture, DocumentPassesXmllintWithOnlyTheSchemaLocationWarning) {
  int status = -1;
  const std::string messages = dwftest::xmllint(document, status);
  EXPECT_EQ(status, 0) << messages;
  for (const std::string& line : dwftest::splitLines(messages)) {
    // xmllint reports the schema location's two words as a namespace URI that is not a URI, and
    // shows the line and a caret under it.
    const bool expected = line.find("xmlns:schemaLocation: 'DWF-Content:1.2 http://schemas.dwf-toolkit.invalid"
                                    "/global/dwf/content.xsd' is not a valid URI") != std::string::npos ||
                          document.find(line) != std::string::npos ||
                          line.find_first_not_of(" ^") == std::string::npos;
    EXPECT_TRUE(expected) << line;
  }
}

// minidom is built without namespace processing: the schema location's value (two words, as
// the format writes it) is no namespace URI, which a namespace-aware Expat refuses.
TEST_F(Fixture, DocumentShowsTheOrderToMinidom) {
  const std::vector<std::string> lines = dwftest::pythonLines(R"(
import sys, xml.dom.expatbuilder, xml.dom.minidom
root = xml.dom.expatbuilder.parseString(sys.stdin.buffer.read(), namespaces=False).documentElement
assert isinstance(root, xml.dom.minidom.Element)
print(root.tagName)
attributes = root.attributes
print(' '.join(attributes.item(i).name + '=' + attributes.item(i).value for i in range(attributes.length)))
elements = lambda node: [c for c in node.childNodes if c.nodeType == c.ELEMENT_NODE]
print(' '.join(c.tagName for c in elements(root)))
for collection in elements(root):
    print(collection.tagName, ' '.join(c.tagName + ':' + c.getAttribute('id') for c in elements(collection)))
classes = elements(elements(root)[1])
print(repr(classes[1].getAttribute('classRefs')), classes[0].hasAttribute('classRefs'))
objects = elements(elements(root)[4])
print(' '.join(c.getAttribute('id') for c in elements(objects[0]) if c.tagName == 'dwf:Object'))
)",
                                                              document);
  const std::vector<std::string> expected = {
      "dwf:Content",
      "xmlns:dwf=DWF-Content:1.2 xmlns:schemaLocation=DWF-Content:1.2 "
      "http://schemas.dwf-toolkit.invalid/global/dwf/content.xsd xmlns:a=urn:a xmlns:x=urn:x version=1.2",
      "dwf:SharedProperties dwf:Classes dwf:Features dwf:Entities dwf:Objects dwf:Groups",
      "dwf:SharedProperties dwf:Properties:s",
      "dwf:Classes dwf:Class:c1 dwf:Class:c2",
      "dwf:Features dwf:Feature:f",
      "dwf:Entities dwf:Entity:e dwf:Entity:e2 dwf:Entity:e3",
      "dwf:Objects dwf:Object:o",
      "dwf:Groups dwf:Group:g",
      "'c1 ' False",
      "o2",
  };
  EXPECT_EQ(lines, expected);
}

// The Python models read the written document into the same content; a fresh content reads it
// whole and one byte per read and writes it again identically.
TEST_F(Fixture, DocumentReadsBackIntoTheSameContent) {
  EXPECT_EQ(modelDescription(document), describe(*content));
  for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
    MemoryPackageReader again;
    again.piece = piece;
    std::unique_ptr<DWFContent> copy = loadedFrom(again, document);
    EXPECT_EQ(describe(*copy), describe(*content));
    copy->addNamespace(u"a", u"urn:a");
    copy->addNamespace(u"x", u"urn:x");
    EXPECT_EQ(withSortedEntityRefs(written(*copy, eContentDocument)), withSortedEntityRefs(document));
  }
}

// Instances inside a root standing in for the section content resource's own.
TEST_F(Fixture, InstancesAreWrittenForTheSerializedResource) {
  DWFContentResourceReader& resources = *content;
  resources.setResourceObjectID(u"r");
  content_reader_test::parse(resources,
                             "<dwf:SectionContent xmlns:dwf=\"x\"><dwf:Instances><dwf:Instance id=\"i1\""
                             " renderableRef=\"o\"/><dwf:Instance id=\"i2\" renderableRef=\"f\" node=\"7\" visible=\"false\""
                             " transparent=\"true\" geometricVariation=\"3\"/><dwf:Instance id=\"i3\" renderableRef=\"o2\"/>"
                             "</dwf:Instances></dwf:SectionContent>");
  const std::string section = package_test::render([&](DWFCore::DWFXMLSerializer& serializer) {
    serializer.startElement(u"SectionContent", u"dwf:");
    serializer.addAttribute(u"dwf", u"DWF-ContentResource:1.0", u"xmlns:");
    serializer.addAttribute(u"version", u"1.0");
    content->setSerializedResourceID(u"r");
    content->serializeXML(serializer, eSectionContentDocument);
    content->setSerializedResourceID(DWFString());
    serializer.endElement();
  });
  EXPECT_TRUE(content->serializedResourceID().empty());
  dwftest::TempFolder folder("content-instances");
  const std::string path = folder.write("section.xml", section);
  const auto xpath = [&](const std::string& expression, int& status) {
    return dwftest::runCommand("xmllint --xpath '" + expression + "' '" + path + "' 2>/dev/null", &status);
  };
  int status = -1;
  EXPECT_EQ(xpath("count(/*[name()=\"dwf:SectionContent\"]/*[name()=\"dwf:Instances\"]/*[name()=\"dwf:Instance\"])",
                  status),
            "3\n");
  EXPECT_EQ(xpath("string(//*[@id=\"i2\"]/@renderableRef)", status), "f\n");
  EXPECT_EQ(xpath("concat(//*[@id=\"i2\"]/@node, //*[@id=\"i2\"]/@visible, //*[@id=\"i2\"]/@transparent, "
                  "//*[@id=\"i2\"]/@geometricVariation)",
                  status),
            "7falsetrue3\n");
  // A default instance has three attributes only.
  EXPECT_EQ(xpath("count(//*[@id=\"i1\"]/@*)", status), "3\n");
  EXPECT_EQ(xpath("name(//*[@id=\"i1\"]/@*[3])", status), "node\n");

  // Read back into a fresh content, the instances write again the same, in the order of their
  // rendered elements' addresses, so compared as a set.
  MemoryPackageReader again;
  std::unique_ptr<DWFContent> copy = loadedFrom(again, document);
  DWFContentResourceReader& copyResources = *copy;
  copyResources.setResourceObjectID(u"r");
  content_reader_test::parse(copyResources, section);
  const auto instanceElements = [](DWFContent& from) {
    from.setSerializedResourceID(u"r");
    const std::string instances = written(from, eSectionContentDocument);
    from.setSerializedResourceID(DWFString());
    static const std::regex kInstance("<dwf:Instance [^>]*/>");
    std::vector<std::string> elements;
    for (std::sregex_iterator match(instances.begin(), instances.end(), kInstance), end; match != end; ++match) {
      elements.push_back(match->str());
    }
    std::sort(elements.begin(), elements.end());
    return elements;
  };
  EXPECT_EQ(instanceElements(*copy), instanceElements(*content));
  EXPECT_EQ(instanceElements(*copy).size(), 3u);

  // Nothing for an empty or unknown resource ID.
  EXPECT_EQ(written(*content, eSectionContentDocument), "");
  content->setSerializedResourceID(u"other");
  EXPECT_EQ(written(*content, eSectionContentDocument), "");
}

// The small forms, exactly.
TEST(ContentWriting, SmallFormsAreExact) {
  DWFContentManager manager;
  DWFContent content(&manager, DWFString(u"c"));
  const std::string root =
      "<dwf:Content xmlns:dwf=\"DWF-Content:1.0\" xmlns:schemaLocation=\"DWF-Content:1.0 "
      "http://schemas.dwf-toolkit.invalid/global/dwf/content.xsd\" version=\"1.0\"/>";
  EXPECT_EQ(written(content, eContentDocument), root);
  EXPECT_EQ(written(content, eContentDocument | ePrefixEPlot),
            "<ePlot:Content" + root.substr(std::string("<dwf:Content").size()));
  const std::string manifest = "<dwf:Content href=\"c.content.xml\" contentId=\"c\" mime=\"text/xml\"/>";
  EXPECT_EQ(written(content, eManifestForm), manifest);
  EXPECT_EQ(written(content, eManifestForm | eContentDocument), manifest);
  EXPECT_EQ(written(content, 0), "");
  EXPECT_EQ(written(content, eDescriptorForm), "");

  MemoryPackageReader reader;
  DWFContent unnamed(&reader, DWFString());
  content_test::Attributes attributes{"contentId", "k"};
  unnamed.parseAttributeList(attributes.get());
  EXPECT_EQ(written(unnamed, eManifestForm), "<dwf:Content href=\"k.content.xml\" contentId=\"k\" mime=\"text/xml\"/>");
}

TEST(ContentWriting, NamespacesAreDeclaredOnceAndNeverOverTheRoot) {
  DWFContentManager manager;
  DWFContent content(&manager, DWFString(u"c"));
  DWFXMLNamespace& stored = content.addNamespace(u"p", u"urn:first");
  EXPECT_EQ(package_test::utf8(stored.prefixString()), "p");
  EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>([&] { content.addNamespace(u"p", u"urn:second"); },
                                                          "This namespace has already been defined.",
                                                          "DWFToolkit::DWFContent::addNamespace"));
  for (const char16_t* prefix : {u"dwf", u"schemaLocation"}) {
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
        [&] { content.addNamespace(prefix, u"urn:x"); },
        "The content document declares this prefix itself; it cannot be added.", "DWFToolkit::DWFContent::addNamespace"));
  }
  for (const char16_t* prefix : {u"dwf:", u"p:", u"xmlns", u""}) {
    EXPECT_THROW(content.addNamespace(prefix, u"urn:x"), DWFCore::DWFInvalidArgumentException);
  }
  const std::string document = written(content, eContentDocument);
  EXPECT_NE(document.find(" xmlns:p=\"urn:first\" version"), std::string::npos) << document;
  EXPECT_EQ(document.find("urn:x"), std::string::npos);
  EXPECT_TRUE(dwftest::xmllintAccepts(document));
}

// An object without entity ends the write inside its element; what was written stays.
TEST(ContentWriting, AnObjectWithoutEntityEndsTheWrite) {
  MemoryPackageReader reader;
  std::unique_ptr<DWFContent> content = loadedFrom(
      reader, "<dwf:Content xmlns:dwf=\"x\"><dwf:Classes><dwf:Class id=\"c\"/></dwf:Classes><dwf:Objects>"
              "<dwf:Object id=\"o\"/></dwf:Objects></dwf:Content>");
  const std::string before = content_test::writtenBeforeThrow<DWFCore::DWFNullPointerException>(
      [&](DWFCore::DWFXMLSerializer& serializer) { content->serializeXML(serializer, eContentDocument); },
      "The entity reference in object should not be NULL", "DWFToolkit::DWFObject::_serializeAttributes");
  EXPECT_NE(before.find("<dwf:Classes><dwf:Class id=\"c\"/></dwf:Classes><dwf:Objects><dwf:Object id=\"o\""),
            std::string::npos)
      << before;
}

}  // namespace
