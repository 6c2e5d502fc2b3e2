// DWFContentPresentationResource and DWFPackageContentPresentations: the resource's stream
// (its own without presentations, the serialized document on the first call, the stored part
// after), streams that own their bytes, the descriptor form, namespaces; the package-level
// part loaded once, a missing part reported, and a new href on each manifest write.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "dwf/package/Class.h"
#include "dwf/package/Content.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "dwf/presentation/PackageContentPresentations.h"
#include "tests/dwf/presentation/PresentationTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using presentation_test::Attributes;
using presentation_test::idsOf;
using presentation_test::MapPackageReader;
using presentation_test::parse;
using presentation_test::utf8;

namespace {

// Takes ownership of the stream, reads it to the end and deletes it. A null stream gives "(null)",
// which no document can be mistaken for. The small buffer forces several reads: 20 bytes delivered
// in full chunks come as 7, 7 and 6, and a read of 0 ends the loop.
std::string drain(DWFCore::DWFInputStream* stream) {
  std::unique_ptr<DWFCore::DWFInputStream> owned(stream);
  if (!owned) return "(null)";
  std::string bytes;
  char chunk[7];
  while (uint64_t got = owned->read(chunk, sizeof chunk)) bytes.append(chunk, std::size_t(got));
  return bytes;
}

// The stored part holds the id S, while the tests add presentations with other ids, so the id in a
// result tells whether it came from the part or from memory.
const char kStored[] = "<ContentPresentation version=\"1.0\"><Presentations><Presentation id=\"S\"/></Presentations>"
                       "</ContentPresentation>";

TEST(ContentPresentationResource, GivesOutTheSerializedDocumentFirstAndTheStoredPartAfter) {
  MapPackageReader package;
  package.entries["p.xml"] = kStored;
  DWFContentPresentationResource resource(&package);
  // href names the part that the resource opens in the package when it gives out the stored bytes.
  Attributes attributes{"href", "p.xml", "role", "content presentation", "mime", "text/xml"};
  resource.parseAttributeList(attributes.get());
  EXPECT_EQ(drain(resource.getInputStream()), kStored);  // no presentations: the part
  resource.addPresentation(new DWFContentPresentation(u"", u"M"), true);
  // The first call after a presentation is added writes the document from memory. The part with S
  // is not mixed into it.
  EXPECT_EQ(drain(resource.getInputStream()),
            "<ContentPresentation version=\"1.0\"><Presentations><Presentation id=\"M\"/></Presentations>"
            "</ContentPresentation>");
  // The presentation M is still held, yet this call goes back to the part. A caller that needs the
  // serialized document must therefore keep the stream from the first call.
  EXPECT_EQ(drain(resource.getInputStream()), kStored);

  // Without a part every call serializes anew; a stream given out earlier keeps its bytes.
  DWFContentPresentationResource memory(nullptr);
  // With neither a package reader nor a presentation there is nothing to give out, and the result
  // is a null stream.
  EXPECT_EQ(drain(memory.getInputStream()), "(null)");
  memory.addPresentation(new DWFContentPresentation(u"", u"A"), true);
  // This stream is left unread until B has been added and a second stream drained. If the two
  // shared a buffer, or if serializing waited for the first read, B would show up in it.
  std::unique_ptr<DWFCore::DWFInputStream> early(memory.getInputStream());
  memory.addPresentation(new DWFContentPresentation(u"", u"B"), true);
  const std::string later = drain(memory.getInputStream());
  EXPECT_NE(later.find("id=\"B\""), std::string::npos);
  // release hands the stream to drain, which deletes it; passing get() instead would delete it
  // twice.
  EXPECT_EQ(drain(early.release()),
            "<ContentPresentation version=\"1.0\"><Presentations><Presentation id=\"A\"/></Presentations>"
            "</ContentPresentation>");
}

TEST(ContentPresentationResource, WritesTheDescriptorFormAfterWalkingItsPresentations) {
  DWFContentPresentationResource resource(nullptr);
  Attributes attributes{"href", "p.xml", "role", "content presentation", "mime", "text/xml", "objectId", "O"};
  // The objectId is given here so that the descriptor has a fixed one to compare.
  resource.parseAttributeList(attributes.get());
  auto* presentation = new DWFContentPresentation(u"", u"P");
  presentation->addView(new DWFContentPresentationView(u"", u"V"));
  resource.addPresentation(presentation, true);
  // The flags combine a form with a prefix: eDescriptorForm picks the element and ePrefixEPlot
  // puts ePlot: before its name. The size is matched as digits, and the missing title and parent
  // id are still written, as empty attributes.
  const std::string descriptor =
      render([&](DWFCore::DWFXMLSerializer& s) { resource.serializeXML(s, eDescriptorForm | ePrefixEPlot); });
  EXPECT_TRUE(std::regex_match(descriptor, std::regex("<ePlot:ContentPresentationResource role=\"content presentation\" "
                                                      "mime=\"text/xml\" href=\"p.xml\" title=\"\" size=\"[0-9]+\" "
                                                      "objectId=\"O\" parentObjectId=\"\"/>")))
      << descriptor;
  // The manifest form is shorter: role, mime and href, with no object id, title or size.
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { resource.serializeXML(s, eManifestForm); }),
            "<dwf:Resource role=\"content presentation\" mime=\"text/xml\" href=\"p.xml\"/>");
  // The same method also writes the presentation document itself, so the flag decides which of
  // three quite different texts a caller gets.
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { resource.serializeXML(s, ePresentationsDocument); }),
            "<ContentPresentation version=\"1.0\"><Presentations><Presentation id=\"P\"><Views><View id=\"V\"/></Views>"
            "</Presentation></Presentations></ContentPresentation>");
  // A prefix stands for one URI: once p means urn:p, giving it to urn:q is refused with an
  // exception and not taken as a replacement.
  resource.addNamespace(u"p", u"urn:p");
  EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>(
      [&] { resource.addNamespace(u"p", u"urn:q"); }, "This namespace has already been defined.",
      "DWFToolkit::DWFContentPresentationResource::addNamespace"));
}

TEST(ContentPresentationResource, ItsReferenceNodesNameTheirContentsInItsDescriptorForm) {
  MapPackageReader package;
  DWFContent content(&package, u"C1");
  DWFClass element(u"e1", &content);
  // The resource has no package reader. The content ids come from the nodes' elements in memory,
  // so none is needed.
  DWFContentPresentationResource resource(nullptr);
  Attributes attributes{"href", "p.xml", "role", "content presentation", "mime", "text/xml"};
  resource.parseAttributeList(attributes.get());
  auto* presentation = new DWFContentPresentation(u"", u"P");
  auto* view = new DWFContentPresentationView(u"", u"V");
  auto* node = new DWFContentPresentationReferenceNode(u"", u"R");
  // The path to the id runs from node to element to content: R points to e1, whose content is C1.
  node->setContentElement(&element);
  view->addNode(node);
  presentation->addView(view);
  resource.addPresentation(presentation, true);
  const std::string descriptor = render([&](DWFCore::DWFXMLSerializer& s) {
    s.startElement(u"Open");
    // One call does both steps, and their order matters: the presentations are walked first, so
    // that the nodes can register their contents, and then contentIds is written from what was
    // gathered.
    resource.serializeXML(s, eDescriptorForm | eAttributesOnly);
    s.endElement();
  });
  // Each id is followed by a space, the last one too, so a single content gives "C1 " and not
  // "C1".
  EXPECT_NE(descriptor.find(" contentIds=\"C1 \""), std::string::npos) << descriptor;
  EXPECT_EQ(descriptor.find("ContentPresentationResource"), std::string::npos) << descriptor;
}

TEST(PackageContentPresentations, LoadsItsPartOnceAndReportsAMissingOne) {
  MapPackageReader package;
  package.entries["a.presentations.xml"] = kStored;
  {
    // Without a package reader the two overloads differ: load() quietly does nothing, while
    // load(reader) throws.
    DWFPackageContentPresentations without(nullptr);
    without.load();  // nothing, no exception
    DWFContentPresentationReader reader;
    EXPECT_TRUE(throwsWith<DWFCore::DWFIllegalStateException>(
        [&] { without.load(reader); }, "If a package reader is not set load cannot be called on the content",
        "DWFToolkit::DWFPackageContentPresentations::load"));
  }
  DWFPackageContentPresentations missing(&package);
  Attributes wrong{"href", "b.presentations.xml"};
  missing.parseAttributeList(wrong.get());
  // Written out as try and catch because the message is searched as well: it must name the missing
  // part.
  try {
    missing.load();
    ADD_FAILURE() << "no exception";
  } catch (const DWFCore::DWFDoesNotExistException& e) {
    EXPECT_NE(package_test::ascii(e.message()).find("b.presentations.xml"), std::string::npos);
  }
  EXPECT_FALSE(missing.loaded());

  DWFPackageContentPresentations presentations(&package);
  // The prefixed dwf:href wins over the plain href. Were "other" taken, the load below would fail,
  // as the package holds no such part.
  Attributes attributes{"dwf:href", "a.presentations.xml", "href", "other"};
  presentations.parseAttributeList(attributes.get());
  // The reader counts opened parts across the whole test, so just the difference is compared.
  const int before = package.opened;
  presentations.load();
  presentations.load();
  // Two loads open the part once, because the second sees that it is already loaded.
  EXPECT_EQ(package.opened, before + 1);
  EXPECT_TRUE(presentations.loaded());
  EXPECT_EQ(idsOf(presentations.getPresentations()), "S");
  // Into another reader as often as asked, never into this object.
  DWFContentPresentationDocument elsewhere;
  presentations.load(elsewhere);
  presentations.load(elsewhere);
  // Reading the same part twice into one document still leaves a single S.
  EXPECT_EQ(idsOf(elsewhere.getPresentations()), "S");
  EXPECT_EQ(idsOf(presentations.getPresentations()), "S");
  // A damaged part fails the load, which may then be tried again.
  package.entries["broken.xml"] = "<ContentPresentation><Presentations><Presentation id=\"X\">";
  DWFPackageContentPresentations broken(&package);
  Attributes brokenHref{"href", "broken.xml"};
  broken.parseAttributeList(brokenHref.get());
  // The text breaks off inside a Presentation, so parsing fails after X has been met. The object
  // stays unloaded, which is what lets the next load open the part again.
  EXPECT_THROW(broken.load(), DWFCore::DWFIOException);
  EXPECT_FALSE(broken.loaded());
  package.entries["broken.xml"] = kStored;
  broken.load();
  // Just S is there: nothing of X was kept from the failed attempt.
  EXPECT_EQ(idsOf(broken.getPresentations()), "S");
}

TEST(PackageContentPresentations, NamesItsPartAnewOnEachManifestWrite) {
  DWFPackageContentPresentations presentations(nullptr);
  // With no presentations there is no part to name, so the manifest write produces nothing and
  // leaves href empty.
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { presentations.serializeXML(s, eManifestForm); }), "");
  EXPECT_TRUE(presentations.href().empty());
  presentations.addPresentation(new DWFContentPresentation(u"", u"P"), true);
  DWFCore::DWFUUID provider;
  // Writing the manifest changes the object: it makes a new href from an id and stores it, so href
  // must be read after the write it belongs to.
  const std::string first =
      render([&](DWFCore::DWFXMLSerializer& s) { presentations.serializeXML(s, eManifestForm); }, &provider);
  const std::string href = utf8(presentations.href());
  // The name is a 22-character id followed by .presentations.xml; the dots are escaped so that
  // they match dots alone.
  EXPECT_TRUE(std::regex_match(href, std::regex("[A-Za-z0-9+_]{22}\\.presentations\\.xml"))) << href;
  EXPECT_EQ(first, "<dwf:Presentations href=\"" + href + "\"/>");
  render([&](DWFCore::DWFXMLSerializer& s) { presentations.serializeXML(s, eManifestForm); }, &provider);
  // A name kept from an earlier manifest write no longer matches the object after the next one.
  EXPECT_NE(utf8(presentations.href()), href);
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { presentations.serializeXML(s, ePresentationsDocument); }),
            "<ContentPresentation version=\"1.0\"><Presentations><Presentation id=\"P\"/></Presentations>"
            "</ContentPresentation>");
  // The descriptor form has nothing for presentations held at package level, although P is
  // present.
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { presentations.serializeXML(s, eDescriptorForm); }), "");
  presentations.addNamespace(u"p", u"urn:p");
  EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>(
      [&] { presentations.addNamespace(u"p", u"urn:q"); }, "This namespace has already been defined.",
      "DWFToolkit::DWFPackageContentPresentations::addNamespace"));
}

}  // namespace
