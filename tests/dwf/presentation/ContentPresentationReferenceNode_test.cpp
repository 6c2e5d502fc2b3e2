// DWFContentPresentationReferenceNode: its attributes after the node's, the written element
// with its built resource URI and its property reference bindings (by object, then by id),
// bindings that never outlive their property reference, and the walk from a node to the
// resource that holds its presentation.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>

#include "dwf/package/Class.h"
#include "dwf/package/Content.h"
#include "dwf/package/Resource.h"
#include "dwf/package/Section.h"
#include "dwf/presentation/ContentPresentationReferenceNode.h"
#include "dwf/presentation/utility/ContentPresentationContainer.h"
#include "tests/dwf/presentation/PresentationTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using presentation_test::Attributes;
using presentation_test::utf8;

namespace {

// Writes one object through the serializer that render supplies and returns the text. The flags
// choose the form: for a reference node ePresentationsDocument gives its XML, while
// eDescriptorForm and 0 give an empty string. provider is handed on to render and stays null in
// the calls below.
std::string write(DWFXMLSerializable& object, uint32_t flags, DWFCore::DWFUUID* provider = nullptr) {
  return render([&](DWFCore::DWFXMLSerializer& s) { object.serializeXML(s, flags); }, provider);
}

TEST(ContentPresentationReferenceNode, ReadsTheNodesAttributesThenItsOwn) {
  DWFContentPresentationReferenceNode n;
  // The list holds names and values in turn. uri stands in it twice and the check below expects
  // u1, so the first occurrence is the one that counts. The trailing space in contentElementRefs
  // is kept as read.
  Attributes attributes{"uri", "u1", "contentElementRefs", "e1 e2 ", "id", "R", "label", "L", "resourceURI", "r1",
                        "uri", "second", "hidden", "true"};
  n.parseAttributeList(attributes.get());
  // One joined string compares five getters at once, and a failure prints them side by side. An
  // empty value would still show, as two bars in a row.
  EXPECT_EQ(utf8(n.id()) + "|" + utf8(n.label()) + "|" + utf8(n.contentElementRefs()) + "|" + utf8(n.resourceURI()) +
                "|" + utf8(n.uri()),
            "R|L|e1 e2 |r1|u1");
  EXPECT_TRUE(n.hidden());
  // The exception names the base class's method, so the null check that fires belongs to the
  // node's own parsing, which the derived call reaches.
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { n.parseAttributeList(nullptr); }, "No attributes provided",
      "DWFToolkit::DWFContentPresentationNode::parseAttributeList"));
}

TEST(ContentPresentationReferenceNode, WritesTheReferenceAttributesFirst) {
  DWFResource resource(u"r", u"content definition", u"text/xml");
  resource.setObjectID(u"RES");
  DWFSection section(u"eModel", u"model1", u"", nullptr);
  DWFContentPresentationReferenceNode n(u"L", u"N");
  n.setURI(u"u");
  n.setResource(&resource, &section);
  // A URI given by hand has to be set after setResource, which would otherwise clear it. With both
  // in place the given text is written and nothing is built from the section and the resource.
  n.setResourceURI(u"given");
  // The node takes the child over, so nothing here deletes it. The child's empty label is left out
  // of its element, whereas the parent writes label="L".
  n.addChildNode(new DWFContentPresentationNode(u"", u"c"));
  EXPECT_EQ(write(n, ePresentationsDocument),
            "<ReferenceNode resourceURI=\"given\" uri=\"u\" id=\"N\" label=\"L\"><Nodes><Node id=\"c\"/></Nodes>"
            "</ReferenceNode>");
  // setResource(r) empties the URI; the section set before stays and names the section.
  n.setResource(&resource);
  // This binding shows what eAttributesOnly leaves out: the text expected below has the child
  // nodes but no PropertyReferenceURIs.
  n.setPropertyReferenceURI(u"P", u"bound");
  // With eAttributesOnly the node writes neither a start nor an end tag of its own, so the caller
  // must open an element before the call and close it afterwards.
  const std::string inside = render([&](DWFCore::DWFXMLSerializer& s) {
    s.startElement(u"Open");
    n.serializeXML(s, ePresentationsDocument | eAttributesOnly);
    s.endElement();
  });
  // The URI is built from the section's name and the resource's object id: model1 and RES give
  // section=model1&resource=RES, whose ampersand is escaped in the attribute.
  EXPECT_EQ(inside,
            "<Open resourceURI=\"section=model1&amp;resource=RES\" uri=\"u\" id=\"N\" label=\"L\"><Nodes>"
            "<Node id=\"c\"/></Nodes></Open>");
  EXPECT_EQ(utf8(n.resourceURI()), "section=model1&resource=RES");
  EXPECT_EQ(write(n, eDescriptorForm), "");
  EXPECT_EQ(write(n, 0), "");
}

TEST(ContentPresentationReferenceNode, BindsPropertyReferencesByObjectAndByID) {
  DWFContentPresentationReferenceNode n(u"", u"N");
  // The three cases of a binding: a reference with an id, one without, and one that is itself not
  // bound but whose id is.
  DWFPropertyReference withId(u"W"), withoutId, byIdOnly(u"I");
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { n.setPropertyReferenceURI(&withId, DWFString()); }, "URI cannot be a null string",
      "DWFToolkit::DWFContentPresentationReferenceNode::setPropertyReferenceURI"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { n.setPropertyReferenceURI(u"I", DWFString()); }, "URI cannot be a null string",
      "DWFToolkit::DWFContentPresentationReferenceNode::setPropertyReferenceURI"));
  // The cast picks the overload that takes an object rather than an id.
  EXPECT_THROW(n.setPropertyReferenceURI(static_cast<DWFPropertyReference*>(nullptr), u"x"),
               DWFCore::DWFInvalidArgumentException);
  // The refused calls above left no binding behind, and a node without bindings writes no empty
  // PropertyReferenceURIs wrapper.
  EXPECT_EQ(write(n, ePresentationsDocument), "<ReferenceNode id=\"N\"/>");
  n.setPropertyReferenceURI(&withId, u"first");
  // Binding the same object again replaces its URI, so "first" must not turn up in the output.
  n.setPropertyReferenceURI(&withId, u"object");
  n.setPropertyReferenceURI(&withoutId, u"nameless");
  n.setPropertyReferenceURI(u"I", u"id");
  // The id W now has two bindings, one through the object and one through the id. They are kept
  // apart: both are written, and a lookup with the object finds its own first.
  n.setPropertyReferenceURI(u"W", u"shadowed");
  EXPECT_EQ(utf8(n.getPropertyReferenceURI(&withId)), "object");
  EXPECT_EQ(utf8(n.getPropertyReferenceURI(&byIdOnly)), "id");
  DWFPropertyReference unbound(u"Z");
  // A lookup that finds nothing, or is given null, yields an empty string. Setting a binding for
  // null throws instead.
  EXPECT_EQ(utf8(n.getPropertyReferenceURI(&unbound)), "");
  EXPECT_EQ(utf8(n.getPropertyReferenceURI(nullptr)), "");

  const std::string written = write(n, ePresentationsDocument);
  // Read after the write: the reference was constructed without an id, but by now it has one, and
  // the written binding must carry the same.
  const std::string generated = utf8(withoutId.id());
  EXPECT_TRUE(std::regex_match(generated, std::regex("[A-Za-z0-9+_]{22}"))) << generated;
  // One wrapper; the two bindings by object (in address order, so compared as a set) come
  // before the two by id (in id order).
  std::smatch match;
  // The first two groups each take one element and the third takes the rest. The assertion must
  // stop the test on a mismatch, because the groups read below would then be empty.
  ASSERT_TRUE(std::regex_match(written, match,
                               std::regex("<ReferenceNode id=\"N\"><PropertyReferenceURIs>(<PropertyReferenceURI "
                                          "[^>]*/>)(<PropertyReferenceURI [^>]*/>)(.*)</PropertyReferenceURIs>"
                                          "</ReferenceNode>")))
      << written;
  const std::set<std::string> byObject = {match[1], match[2]};
  const std::set<std::string> expected = {
      "<PropertyReferenceURI propertyReferenceID=\"W\" uri=\"object\"/>",
      "<PropertyReferenceURI propertyReferenceID=\"" + generated + "\" uri=\"nameless\"/>"};
  EXPECT_EQ(byObject, expected);
  EXPECT_EQ(match[3].str(),
            "<PropertyReferenceURI propertyReferenceID=\"I\" uri=\"id\"/>"
            "<PropertyReferenceURI propertyReferenceID=\"W\" uri=\"shadowed\"/>");
  // A second write gives the same text, so the generated id is kept and not made anew each time.
  EXPECT_EQ(write(n, ePresentationsDocument), written);
}

TEST(ContentPresentationReferenceNode, ABindingNeverOutlivesItsPropertyReference) {
  DWFContentPresentationView view(u"", u"V");
  auto* replaced = new DWFPropertyReference(u"A");
  replaced->setReference(u"n", DWFString(), DWFString());
  auto* nameless = new DWFPropertyReference;
  nameless->setReference(u"m", DWFString(), DWFString());
  view.addPropertyReference(replaced);
  view.addPropertyReference(nameless);
  // The view takes over the node as well as the references, so the raw pointers here serve just to
  // reach objects it holds.
  auto* node = new DWFContentPresentationReferenceNode(u"", u"N");
  view.addNode(node);
  node->setPropertyReferenceURI(replaced, u"kept");
  node->setPropertyReferenceURI(nameless, u"dropped");
  // The view replaces A: the binding goes on under A's id, and reaches the new A by id.
  auto* successor = new DWFPropertyReference(u"A");
  successor->setReference(u"n2", DWFString(), DWFString());
  view.addPropertyReference(successor);
  // successor was not bound itself, so "kept" can reach it just through the id A. From the
  // replacement on, the test no longer touches the old object.
  EXPECT_EQ(utf8(node->getPropertyReferenceURI(successor)), "kept");
  // A reference without id loses its binding when it is deleted.
  view.removePropertyReference(nameless, true);
  const std::string written = write(view, ePresentationsDocument);
  EXPECT_NE(written.find("<PropertyReferenceURIs><PropertyReferenceURI propertyReferenceID=\"A\" uri=\"kept\"/>"
                         "</PropertyReferenceURIs>"),
            std::string::npos)
      << written;
  EXPECT_EQ(written.find("dropped"), std::string::npos);
  // A binding by id is not overwritten by a deleted object's.
  DWFContentPresentationReferenceNode other;
  // This reference belongs to no view, so the test deletes it itself.
  auto* temporary = new DWFPropertyReference(u"T");
  other.setPropertyReferenceURI(u"T", u"by id");
  other.setPropertyReferenceURI(temporary, u"by object");
  delete temporary;
  // A new object with the same id has no binding of its own, so the lookup shows what is stored
  // under T after the deletion.
  DWFPropertyReference probe(u"T");
  EXPECT_EQ(utf8(other.getPropertyReferenceURI(&probe)), "by id");
  // A node deleted first leaves nothing behind in the references it bound.
  auto* shortLived = new DWFContentPresentationReferenceNode;
  shortLived->setPropertyReferenceURI(successor, u"x");
  delete shortLived;
  // successor was also bound by the node deleted just above. Its own deletion must not reach back
  // to that node, which it would if the node had left a pointer to itself in the reference.
  view.removePropertyReference(successor, true);
}

// A resource that holds presentations, as the presentation resource does.
class HoldingResource : public DWFResource, public DWFContentPresentationContainer {
 public:
  HoldingResource() : DWFResource(u"p", u"content presentation", u"text/xml") {}
};

TEST(ContentPresentationReferenceNode, FindsTheResourceHoldingItsPresentation) {
  HoldingResource resource;
  auto* presentation = new DWFContentPresentation(u"", u"P");
  auto* view = new DWFContentPresentationView(u"", u"V");
  auto* outer = new DWFContentPresentationNode(u"", u"O");
  auto* inner = new DWFContentPresentationReferenceNode(u"", u"I");
  outer->addChildNode(inner);
  view->addNode(outer);
  presentation->addView(view);
  // The walk goes from node to parent node, view, presentation and container, and gives null as
  // soon as a link is missing.
  EXPECT_EQ(findOwningResource(*inner), nullptr);  // no container yet
  resource.addPresentation(presentation, true);
  // The cast gives the address of the DWFResource base, the same type of pointer that the walk
  // returns.
  EXPECT_EQ(findOwningResource(*inner), static_cast<DWFResource*>(&resource));
  EXPECT_EQ(findOwningResource(*outer), static_cast<DWFResource*>(&resource));
  // A container that is no resource, a view outside a presentation, a node outside a view.
  DWFContentPresentationContainer plain;
  // With false the presentation is detached but not deleted, so the same object, with its view and
  // nodes, can be handed to another container.
  resource.removePresentation(presentation, false);
  plain.addPresentation(presentation, true);
  EXPECT_EQ(findOwningResource(*inner), nullptr);
  DWFContentPresentationView loose;
  auto* looseNode = new DWFContentPresentationNode;
  loose.addNode(looseNode);
  EXPECT_EQ(findOwningResource(*looseNode), nullptr);
  DWFContentPresentationNode alone;
  EXPECT_EQ(findOwningResource(alone), nullptr);
}

TEST(ContentPresentationReferenceNode, RegistersItsElementsContentWithTheOwningResource) {
  presentation_test::MapPackageReader package;
  DWFContent content(&package, u"C1");
  DWFContent other(&package, u"C2");
  DWFClass element(u"e1", &content);
  DWFClass loose(u"e2", nullptr);
  DWFClass second(u"e3", &other);
  // Declared after the contents and classes, so it is destroyed before them, and the nodes it
  // holds do not outlive the elements they point to.
  HoldingResource resource;
  auto* presentation = new DWFContentPresentation(u"", u"P");
  auto* view = new DWFContentPresentationView(u"", u"V");
  auto* outer = new DWFContentPresentationReferenceNode(u"", u"O");
  outer->setContentElement(&element);
  auto* inner = new DWFContentPresentationReferenceNode(u"", u"I");
  inner->setContentElement(&second);
  // The second element hangs on a nested node, so C2 is registered just if the walk goes down into
  // child nodes.
  outer->addChildNode(inner);
  auto* noContent = new DWFContentPresentationReferenceNode(u"", u"N");
  noContent->setContentElement(&loose);
  auto* fromFile = new DWFContentPresentationReferenceNode(u"", u"F");
  // This node knows its element as the text e9 alone, with no object behind it, so it has no
  // content to register.
  Attributes refs{"contentElementRefs", "e9 "};
  fromFile->parseAttributeList(refs.get());
  view->addNode(outer);
  view->addNode(noContent);
  view->addNode(fromFile);
  presentation->addView(view);
  resource.addPresentation(presentation, true);
  EXPECT_EQ(utf8(outer->contentElementRefs()), "e1");
  // Only the descriptor form walks; each content once, in the order met.
  for (uint32_t flags : {uint32_t(ePresentationsDocument), uint32_t(0), uint32_t(eDescriptorForm),
                         uint32_t(eDescriptorForm)}) {
    render([&](DWFCore::DWFXMLSerializer& s) { presentation->serializeXML(s, flags); });
  }
  std::string ids;
  // C1 comes from the outer node and C2 from its child. The loose element has no content and adds
  // nothing, and the second descriptor pass adds no duplicates.
  for (std::size_t i = 0; i < resource.contentIDs().size(); ++i) ids += utf8(resource.contentIDs()[i]) + " ";
  EXPECT_EQ(ids, "C1 C2 ");
  // Held elsewhere than in a resource: nothing to register with, nothing fails.
  DWFContentPresentationView bare;
  auto* orphan = new DWFContentPresentationReferenceNode;
  orphan->setContentElement(&element);
  bare.addNode(orphan);
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { bare.serializeXML(s, eDescriptorForm); }), "");
}

}  // namespace
