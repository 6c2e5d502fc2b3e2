// DWFContentPresentationDocument: the document element and its version in any locale, the
// indexes of what was read (never handing out what a same-id replacement or a removal deleted,
// descendants included; ASan watches), and the round trip: a document holding everything the
// presentation classes write passes xmllint, reads back whole and one byte per read, and is
// written again identically under xmllint --c14n.
#include <gtest/gtest.h>
#include <locale.h>

#include <memory>
#include <string>

#include "dwf/package/Resource.h"
#include "dwf/package/Section.h"
#include "dwf/presentation/ContentPresentationDocument.h"
#include "tests/dwf/presentation/PresentationTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using presentation_test::idsOf;
using presentation_test::parse;
using presentation_test::Attributes;
using presentation_test::utf8;

namespace {

std::string write(DWFContentPresentationDocument& document, uint32_t flags = ePresentationsDocument) {
  return render([&](DWFCore::DWFXMLSerializer& s) {
    DWFContentPresentationDocument::_Serializer(document).serializeXML(s, flags);
  });
}

std::string inView(const std::string& nodes, const char* presentation = "P") {
  return std::string("<Presentation id=\"") + presentation + "\"><Views><View id=\"V\"><Nodes>" + nodes +
         "</Nodes></View></Views></Presentation>";
}

std::string document(const std::string& presentations) {
  return "<ContentPresentation version=\"2.5\"><Presentations>" + presentations +
         "</Presentations></ContentPresentation>";
}

TEST(ContentPresentationDocument, WritesItsElementWithVersionOneInAnyLocale) {
  DWFContentPresentationDocument empty;
  EXPECT_EQ(write(empty), "<ContentPresentation version=\"1.0\"/>");
  EXPECT_EQ(write(empty, eDescriptorForm), "");
  const char* before = setlocale(LC_ALL, nullptr);
  const std::string saved = before != nullptr ? before : "C";
  if (setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
    EXPECT_EQ(write(empty), "<ContentPresentation version=\"1.0\"/>");
  }
  setlocale(LC_ALL, saved.c_str());
  // A version read is provided, not kept.
  DWFContentPresentationDocument read;
  parse(read, document("<Presentation id=\"P\"/>"));
  EXPECT_EQ(write(read, ePresentationsDocument | eDescriptorForm),
            "<dwf:ContentPresentation version=\"1.0\"><dwf:Presentations><Presentation id=\"P\"/></dwf:Presentations>"
            "</dwf:ContentPresentation>");
}

TEST(ContentPresentationDocument, IndexesNeverHandOutWhatWasDeleted) {
  for (std::size_t piece : {0, 1}) {
    DWFContentPresentationDocument doc;
    parse(doc, document(inView("<Node id=\"a\"><Nodes><Node id=\"b\"/></Nodes></Node><Node id=\"a\" label=\"2\"/>")),
          piece);
    EXPECT_EQ(idsOf(doc.getNodes()), "a");
    EXPECT_EQ(doc.findNode(u"b"), nullptr);
    ASSERT_NE(doc.findNode(u"a"), nullptr);
    EXPECT_EQ(utf8(doc.findNode(u"a")->label()), "2");
  }
  // Views: within one presentation the later replaces the earlier; across two, both stay and
  // the later is found.
  DWFContentPresentationDocument doc;
  parse(doc, document("<Presentation id=\"P\"><Views><View id=\"V\" label=\"1\"><Nodes><Node id=\"n1\"/></Nodes></View>"
                      "<View id=\"V\" label=\"2\"/></Views></Presentation>" +
                      inView("<Node id=\"n2\"><Nodes><ReferenceNode id=\"r\"/><ModelViewNode id=\"m\"/></Nodes></Node>",
                             "Q")));
  EXPECT_EQ(idsOf(doc.getNodes()), "r m n2");
  EXPECT_EQ(idsOf(doc.getPresentations()), "P Q");
  auto* presentations = doc.getPresentations();
  DWFContentPresentation* p = presentations->get();
  presentations->advance();
  DWFContentPresentation* q = presentations->get();
  delete presentations;
  EXPECT_EQ(idsOf(p->getViews()), "V");
  ASSERT_NE(doc.findView(u"V"), nullptr);
  EXPECT_EQ(doc.findView(u"V")->parent(), static_cast<DWFContentPresentationViewContainer*>(q));
  // Removing Q deletes its view and nodes: the indexes lose them, and P's view is not found
  // under V any more either (V was last provided in Q).
  doc.removePresentation(q, true);
  EXPECT_EQ(idsOf(doc.getNodes()), "");
  EXPECT_EQ(doc.findNode(u"m"), nullptr);
  EXPECT_EQ(doc.findView(u"V"), nullptr);
  // A presentation read again under the same id replaces the one held, and its nodes go too.
  parse(doc, document(inView("<Node id=\"x\"/>", "P")));
  EXPECT_EQ(idsOf(doc.getNodes()), "x");
  EXPECT_EQ(idsOf(doc.getPresentations()), "P");
  ASSERT_NE(doc.findView(u"V"), nullptr);
}

// Builds a presentation holding every kind of element the presentation classes write.
DWFContentPresentation* everything(DWFResource& icon, DWFSection& section) {
  auto* presentation = new DWFContentPresentation(u"Plan & <Section>", u"P");
  auto* view = new DWFContentPresentationView(u"By set", u"");
  view->setPropertySetID(u"S1", true);
  auto* width = new DWFPropertyReference;
  width->setReferenceWithSetID(u"S1", u"Width", u"Size", u"W \"quoted\"");
  view->addPropertyReference(width);
  auto* node = new DWFContentPresentationNode(u"Doors", u"");
  node->setExclusivity(true);
  node->setDefaultIconResource(&icon, &section);
  node->setExpandedIconURI(u"x.png");
  auto* reference = new DWFContentPresentationReferenceNode(u"Ref", u"R");
  reference->setURI(u"urn:u");
  reference->setResource(&icon);
  reference->setPropertyReferenceURI(u"other", u"by id");
  Attributes refs{"contentElementRefs", "e1 e2 "};
  reference->parseAttributeList(refs.get());
  node->addChildNode(reference);
  view->addNode(node);
  auto* model = new DWFContentPresentationModelViewNode(u"Model", u"M");
  model->addNamespace(u"p", u"urn:p");
  model->setResetFlags(6);
  model->setPropertyReferenceURI(u"w", u"mv");
  model->setCamera(W3DCamera(1, 2, 3, 0, 0, 0, 0, 1, 0, 10, 20, W3DCamera::ePerspective), true);
  model->setCurrentInstanceID(u"i1");
  TK_Color& color = model->getColorHandler();
  color.SetGeometryMask(0x10000);
  color.SetChannelColor(0, 1, 0.5f, 0.1f);
  color.SetChannels(1);
  color.SetChannelName(8, "env.png");
  dynamic_cast<DWFModelSceneChangeHandler&>(color).addUserAttribute(u"k", u"v", u"p:");
  color.notifyObserver(nullptr);
  TK_Cutting_Plane& planes = model->getCuttingPlaneHandler();
  const float values[8] = {1, 0, 0, -1, 0, 1, 0, 0.25f};
  planes.SetPlanes(2, values);
  planes.notifyObserver(nullptr);
  model->setVisibility(false);
  model->lockAttribute(DWFModelScene::eModellingMatrix);
  model->setDisplayMode(DWFModelScene::eEdges);
  model->close();
  view->addNode(model);
  presentation->addView(view);
  auto* second = new DWFContentPresentationView(u"", u"V2");
  second->setPropertySchemaID(u"C1", false);
  second->setHidden(true);
  presentation->addView(second);
  return presentation;
}

std::string c14n(const std::string& document) {
  const std::string path = package_test::writeTempFile(document, "c14n");
  int status = 0;
  const std::string canonical = package_test::run("xmllint --c14n '" + path + "' 2>&1", status);
  unlink(path.c_str());
  EXPECT_EQ(status, 0) << canonical;
  return canonical;
}

TEST(ContentPresentationDocument, ReadsBackAndWritesAgainIdentically) {
  DWFResource icon(u"icon", u"icon", u"image/png");
  DWFSection section(u"eModel", u"", u"", nullptr);
  DWFContentPresentationDocument original;
  original.addPresentation(everything(icon, section), true);
  original.addPresentation(new DWFContentPresentation(u"empty", u""), true);
  const std::string first = write(original);
  int status = 0;
  EXPECT_EQ(dwftest::xmllint(first, status), "") << first;
  EXPECT_EQ(write(original), first);
  for (std::size_t piece : {0, 1}) {
    DWFContentPresentationDocument copy;
    parse(copy, first, piece);
    const std::string again = write(copy);
    EXPECT_EQ(c14n(again), c14n(first)) << again;
    EXPECT_EQ(again, first);
  }
}

TEST(ContentPresentationDocument, BindingsByObjectComeBackByIDAndStayPut) {
  // A reader binds by id, and bindings by id are written after those by object: the first
  // write after reading may order them differently, every later one is the same.
  DWFContentPresentationDocument original;
  auto* presentation = new DWFContentPresentation(u"", u"P");
  auto* view = new DWFContentPresentationView(u"", u"V");
  auto* reference = new DWFPropertyReference(u"z");
  reference->setReference(u"n", DWFString(), DWFString());
  view->addPropertyReference(reference);
  auto* node = new DWFContentPresentationReferenceNode(u"", u"R");
  node->setPropertyReferenceURI(reference, u"by object");
  node->setPropertyReferenceURI(u"a", u"by id");
  view->addNode(node);
  presentation->addView(view);
  original.addPresentation(presentation, true);
  const std::string first = write(original);
  EXPECT_LT(first.find("\"z\" uri=\"by object\""), first.find("\"a\" uri=\"by id\"")) << first;
  DWFContentPresentationDocument copy;
  parse(copy, first);
  const std::string second = write(copy);
  EXPECT_LT(second.find("\"a\" uri=\"by id\""), second.find("\"z\" uri=\"by object\"")) << second;
  DWFContentPresentationDocument again;
  parse(again, second);
  EXPECT_EQ(c14n(write(again)), c14n(second));
}

}  // namespace
