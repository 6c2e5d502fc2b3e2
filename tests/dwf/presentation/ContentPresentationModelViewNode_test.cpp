// DWFContentPresentationModelViewNode: instance bracketing of recorded changes (the suspension
// sequences), copies from another node, replay into a recording scene and into another node
// (each handler with one owner, under ASan), reset flags, namespaces, and the written element
// checked with xmllint (declared and undeclared user-attribute prefixes) and a Python model.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/presentation/ContentPresentationModelViewNode.h"
#include "dwf/presentation/ModelSceneChanges.h"
#include "tests/dwf/presentation/PresentationTestSupport.h"
#include "tests/dwf/presentation/SceneTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using presentation_test::Attributes;
using presentation_test::utf8;

namespace {

// A node whose change list the test can read.
class Node : public DWFContentPresentationModelViewNode {
 public:
  using DWFContentPresentationModelViewNode::DWFContentPresentationModelViewNode;
  // Turns the recorded list into text in recording order, one word per entry, so a whole sequence
  // can be compared with one literal such as open:a, color, close.
  std::vector<std::string> words() const {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < _changes.size(); ++i) result.push_back(scene_test::word(_changes[i]));
    return result;
  }
  // Hands out the recorded entry itself, not a copy. The node goes on owning it, so callers may
  // look at it or compare addresses but must not delete it. The index is not checked.
  DWFModelSceneChangeHandler* at(std::size_t index) const { return _changes[index]; }
  bool instanceOpen() const { return _instanceOpen; }
};

typedef std::vector<std::string> Words;

// Sends one colour change the way a real sender does: the handler comes from the scene, is filled
// in, and reaches the scene's notify only through notifyObserver. Nothing is deleted here because
// an accepted handler belongs to the scene. A refused handler would stay with the sender, so this
// helper must not be used where a refusal is expected.
void colour(DWFModelScene& scene, uint32_t mask = 1) {
  TK_Color& handler = scene.getColorHandler();
  handler.SetGeometryMask(mask);
  handler.notifyObserver(nullptr);
}

// The first coordinate, 1, is the one RecordingScene prints, which is why replays of this camera
// appear as camera:1.
const W3DCamera kCamera(1, 2, 3, 4, 5, 6, 0, 0, 1, 10, 20, W3DCamera::ePerspective);

TEST(ContentPresentationModelViewNode, BracketsChangesIntoInstances) {
  {
    // A camera does not apply to an instance, so the open instance is closed before it. The next
    // colour opens a again although setCurrentInstanceID was called only once: the id outlives the
    // suspension.
    Node node;
    node.setCurrentInstanceID(u"a");
    colour(node);
    node.setCamera(kCamera, false);
    colour(node);
    // Ends the bracket the second colour opened. Without it the list would stop at color.
    node.close();
    EXPECT_EQ(node.words(), (Words{"open:a", "color", "close", "camera", "open:a", "color", "close"}));
    // The qualified call bypasses the node's own serializeXML, so only the scene is rendered. Each
    // open and close pair becomes its own InstanceAttributes element, hence two elements with the
    // id a around the camera.
    const std::string written =
        render([&](DWFCore::DWFXMLSerializer& s) { node.DWFModelScene::serializeXML(s, ePresentationsDocument); });
    EXPECT_NE(written.find("<ModelScene><InstanceAttributes id=\"a\"><Color mask=\"1\"><Channels/></Color>"
                           "</InstanceAttributes><Camera "),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("<InstanceAttributes id=\"a\"><Color mask=\"1\"><Channels/></Color></InstanceAttributes>"
                           "</ModelScene>"),
              std::string::npos)
        << written;
  }
  {
    // Here the id changes while the instance is suspended. The change of id alone records nothing,
    // and the next colour opens b directly, so no empty bracket for a appears between camera and
    // open:b.
    Node node;
    node.setCurrentInstanceID(u"a");
    colour(node);
    node.setCamera(kCamera, false);
    node.setCurrentInstanceID(u"b");
    colour(node);
    node.close();
    EXPECT_EQ(node.words(), (Words{"open:a", "color", "close", "camera", "open:b", "color", "close"}));
  }
  {
    // No instance id is ever set. Camera and display mode are scene-wide and are accepted, while
    // colour and visibility need an instance and are refused.
    Node node;
    node.setCamera(kCamera, true);
    node.setDisplayMode(DWFModelScene::eEdges);
    EXPECT_EQ(node.words(), (Words{"camera", "mode:2"}));
    // The handler is fetched by hand rather than through colour, because the refusal leaves it
    // with this test, which needs the reference to delete it.
    TK_Color& handler = node.getColorHandler();
    EXPECT_TRUE(throwsWith<DWFCore::DWFIllegalStateException>(
        [&] { handler.notifyObserver(nullptr); }, "There is no currently instance to receive this change",
        "DWFToolkit::DWFContentPresentationModelViewNode::_preProcessHandler"));
    delete &handler;  // refused: still the sender's
    // The refusal also covers a change made through a setter. The list compared afterwards must be
    // exactly what it was, without a stray open.
    EXPECT_THROW(node.setVisibility(true), DWFCore::DWFIllegalStateException);
    EXPECT_EQ(node.words(), (Words{"camera", "mode:2"}));
    // A bare TK_Color is not a DWFModelSceneChangeHandler, so notify rejects it by type. It lives
    // on the stack, so the rejection has to come before the node takes ownership; otherwise the
    // node would later delete a stack object.
    TK_Color plain;
    EXPECT_TRUE(throwsWith<DWFCore::DWFTypeMismatchException>(
        [&] { node.notify(&plain, nullptr); }, "Bad handler observed - this handler cannot modify the scene.",
        "DWFToolkit::DWFContentPresentationModelViewNode::notify"));
  }
}

TEST(ContentPresentationModelViewNode, InsertsCopiesOfAnotherNodesChanges) {
  Node source;
  source.setResetFlags(1);
  source.setCurrentInstanceID(u"a");
  colour(source, 7);
  // The list holds open:a and color at this point, so index 1 is the colour change.
  source.at(1)->addUserAttribute(u"k", u"v", u"p:");
  source.close();
  Node target;
  target.setResetFlags(4);
  target.setCurrentInstanceID(u"b");
  // The target has b open, so that bracket is closed first and then the three entries of the
  // source follow as copies. The reset flags of both nodes are combined: 4 and 1 give 5.
  target.insertSceneChanges(source);
  EXPECT_EQ(target.words(), (Words{"open:b", "close", "open:a", "color", "close"}));
  EXPECT_EQ(target.getResetFlags(), 5u);
  EXPECT_FALSE(target.instanceOpen());
  EXPECT_NE(target.at(3), source.at(1));
  // The list stores change handlers, but the mask and the observer belong to the TK_Color side of
  // the object, hence the cast.
  auto* copied = dynamic_cast<TK_Color*>(target.at(3));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetGeometryMask(), 7u);
  // The copy has to report to the node that now holds it; a copy still observed by the source
  // would send later notifications there. The cast makes both sides of the comparison the same
  // base pointer.
  EXPECT_EQ(copied->observer(), static_cast<BaseOpcodeHandlerObserver*>(&target));
  auto* attributes = target.at(3)->getUserAttributes();
  EXPECT_FALSE(attributes->hasCurrent());  // user attributes stay behind
  delete attributes;
  // Inserting a node into itself would append to the list being read. It is refused before
  // anything is added, so the count stays at five.
  EXPECT_THROW(target.insertSceneChanges(target), DWFCore::DWFInvalidArgumentException);
  EXPECT_EQ(target.words().size(), 5u);
}

// A change that cannot be copied (as when memory runs out) and a pseudo handler of a class no
// replay knows.
class Uncopyable : public TK_Color, public DWFModelSceneChangeHandler {
 public:
  // The null result stands in for a failed copy. Because the class derives from both TK_Color and
  // the change handler, notify still accepts it into a list.
  DWFModelSceneChangeHandler* clone() const override { return nullptr; }
  // False lets the change be recorded with no current instance, which the tests below rely on.
  bool appliesToInstance() const override { return false; }
};
class UnknownPseudo : public DWFModelScene::_W3DXMLPseudoHandler {
 public:
  DWFModelSceneChangeHandler* clone() const override { return new UnknownPseudo; }
  bool appliesToInstance() const override { return false; }
};

TEST(ContentPresentationModelViewNode, AChangeThatCannotBeCopiedAppendsNothing) {
  Node source;
  // The camera comes first and can be copied, so the failure strikes at the second entry, when one
  // copy has already been made.
  source.setCamera(kCamera, false);
  source.notify(new Uncopyable, nullptr);
  source.setResetFlags(2);
  Node target;
  target.setCurrentInstanceID(u"b");
  EXPECT_TRUE(throwsWith<DWFCore::DWFMemoryException>(
      [&] { target.insertSceneChanges(source); }, "Failed to allocate handler",
      "DWFToolkit::DWFContentPresentationModelViewNode::insertSceneChanges"));
  // Neither the camera's copy nor even a close for b may be left behind, and the source's reset
  // flags, 2, are not merged. The insertion takes effect as a whole or not at all.
  EXPECT_EQ(target.words(), (Words{"open:b"}));
  EXPECT_EQ(target.getResetFlags(), 0u);
}

// Logs every call a replay makes; lent handlers are looked at, never kept.
class RecordingScene : public DWFModelScene {
 public:
  std::vector<std::string> calls;
  // The word is derived from the change handler side of the object, which a BBaseOpcodeHandler
  // pointer reaches only by a dynamic cast.
  void notify(BBaseOpcodeHandler* handler, void*) override {
    calls.push_back("notify:" + scene_test::word(dynamic_cast<DWFModelSceneChangeHandler*>(handler)));
  }
  void setCurrentInstanceID(const DWFString& id) override { calls.push_back("instance:" + utf8(id)); }
  // Prints only the x position, cut to a whole number, and adds the smooth flag when it is set.
  void setCamera(const W3DCamera& camera, bool smooth) override {
    float x, y, z;
    camera.getPosition(x, y, z);
    calls.push_back("camera:" + std::to_string(int(x)) + (smooth ? ",smooth" : ""));
  }
  void setGeometricVariationIndex(uint32_t index) override { calls.push_back("variation:" + std::to_string(index)); }
  void setVisibility(bool visible) override { calls.push_back(std::string("visible:") + (visible ? "1" : "0")); }
  void setTransparency(bool transparent) override {
    calls.push_back(std::string("transparent:") + (transparent ? "1" : "0"));
  }
  void lockAttribute(uint32_t kind) override { calls.push_back("lock:" + std::to_string(kind)); }
  void unlockAttribute(uint32_t kind) override { calls.push_back("unlock:" + std::to_string(kind)); }
  void setDisplayMode(uint32_t mode) override { calls.push_back("mode:" + std::to_string(mode)); }
  void open() override { calls.push_back("open"); }
  void close() override { calls.push_back("close"); }
};

TEST(ContentPresentationModelViewNode, ReplaysIntoAnotherScene) {
  // The camera is recorded before the instance, so the list starts camera, open:a, color. That
  // makes index 2 the colour, which the ownership checks below use.
  Node node;
  node.setCamera(kCamera, true);
  node.setCurrentInstanceID(u"a");
  colour(node);
  node.setVisibility(false);
  node.setTransparency(true);
  node.setGeometricVariationIndex(3);
  node.lockAttribute(DWFModelScene::eColor);
  node.unlockAttribute(DWFModelScene::eVisibility);
  node.close();
  node.setDisplayMode(DWFModelScene::eShaded);
  RecordingScene scene;
  // In a replay a recorded open becomes setCurrentInstanceID, a colour is passed to notify, and
  // the other changes go through their setters. The recorded close has no call of its own: mode:1
  // follows unlock:32 directly, and the one close logged at the end pairs with the open at the
  // start.
  node.getModelSceneChanges(scene);
  EXPECT_EQ(scene.calls, (Words{"open", "camera:1,smooth", "instance:a", "notify:color", "visible:0", "transparent:1",
                                "variation:3", "lock:2", "unlock:32", "mode:1", "close"}));
  EXPECT_THROW(node.getModelSceneChanges(node), DWFCore::DWFInvalidArgumentException);

  // Into another node: copies, each with one owner (both nodes delete theirs).
  Node other;
  // The receiving node works out its own brackets from the replayed calls, and they have to come
  // out the same as those of the original.
  node.getModelSceneChanges(other);
  EXPECT_EQ(other.words(), node.words());
  EXPECT_NE(other.at(2), node.at(2));
  EXPECT_EQ(dynamic_cast<TK_Color*>(other.at(2))->observer(), static_cast<BaseOpcodeHandlerObserver*>(&other));
  // The replay must leave the original's observer alone. Lending the recorded handler without
  // copying it would put one object in two lists, and both nodes would delete it.
  EXPECT_EQ(dynamic_cast<TK_Color*>(node.at(2))->observer(), static_cast<BaseOpcodeHandlerObserver*>(&node));
}

TEST(ContentPresentationModelViewNode, AReplayRefusesChangesOfUnknownClasses) {
  // Each row holds a maker rather than an object, because the node takes over what it is notified
  // of.
  struct Row {
    std::function<DWFModelSceneChangeHandler*()> make;
    const char* message;
  };
  // The two rows reach different branches: UnknownPseudo is a pseudo handler of no known kind,
  // while Uncopyable is not a pseudo handler at all.
  const Row rows[] = {
      {[] { return new UnknownPseudo; }, "An unknown specialized handler class made it's way onto the change stack."},
      {[] { return new Uncopyable; }, "An unknown handler class made it's way onto the change stack."},
  };
  for (const Row& row : rows) {
    Node node;
    node.setCamera(kCamera, false);
    node.notify(dynamic_cast<BBaseOpcodeHandler*>(row.make()), nullptr);
    RecordingScene scene;
    EXPECT_TRUE(throwsWith<DWFCore::DWFTypeMismatchException>(
        [&] { node.getModelSceneChanges(scene); }, row.message,
        "DWFToolkit::DWFContentPresentationModelViewNode::getModelSceneChanges"));
    EXPECT_EQ(scene.calls, (Words{"open", "camera:1"}));  // stopped there, no close
  }
}

TEST(ContentPresentationModelViewNode, ReadsResetFlagsAsAtoiClamped) {
  // Digits are read up to the first other character, after optional blanks and a sign, and the
  // signed result is stored unsigned. So -1 becomes 0xFFFFFFFF, 99999999999 is held at 2147483647,
  // and -99999999999 is held at -2147483648, whose bits are 0x80000000.
  const std::pair<const char*, uint32_t> rows[] = {
      {"12abc", 12}, {"abc", 0}, {"", 0}, {"  +7", 7}, {"-1", 0xFFFFFFFFu}, {"99999999999", 0x7FFFFFFFu},
      {"-99999999999", 0x80000000u},
  };
  for (const auto& [text, expected] : rows) {
    DWFContentPresentationModelViewNode node;
    // The second resetFlags must be ignored: the first occurrence of an attribute wins, otherwise
    // every row would give 5.
    Attributes attributes{"resetFlags", text, "resetFlags", "5"};
    node.parseAttributeList(attributes.get());
    EXPECT_EQ(node.getResetFlags(), expected) << text;
  }
}

TEST(ContentPresentationModelViewNode, DeclaresEachNamespaceOnce) {
  // The prefixes are added as q, then p, but written as p, then q, so the order of output does not
  // depend on the order of insertion. The refused second p leaves urn:p in place.
  DWFContentPresentationModelViewNode node(u"", u"M");
  node.addNamespace(u"q", u"urn:q");
  node.addNamespace(u"p", u"urn:p");
  EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>(
      [&] { node.addNamespace(u"p", u"urn:other"); }, "This namespace has already been defined.",
      "DWFToolkit::DWFContentPresentationModelViewNode::addNamespace"));
  EXPECT_THROW(node.addNamespace(u"dwf:", u"urn:x"), DWFCore::DWFInvalidArgumentException);
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { node.serializeXML(s, ePresentationsDocument); }),
            "<ModelViewNode xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" id=\"M\"><ModelScene/></ModelViewNode>");
  // Without namespaces no xmlns attribute appears, and a node with no recorded changes still
  // writes an empty ModelScene.
  DWFContentPresentationModelViewNode plain(u"", u"N");
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { plain.serializeXML(s, ePresentationsDocument); }),
            "<ModelViewNode id=\"N\"><ModelScene/></ModelViewNode>");
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { plain.serializeXML(s, eDescriptorForm); }), "");
}

// Compares the document on standard input with the model built here.
const char* const kModelScript = R"PY(
import sys
import xml.etree.ElementTree as ET
root = ET.fromstring(sys.stdin.read())
def E(tag, attrib, *children):
    e = ET.Element(tag, attrib)
    e.extend(children)
    return e
model = E('ModelViewNode', {'resetFlags': '5', 'contentElementRefs': 'e1 ', 'uri': 'u', 'id': 'M', 'label': 'L'},
  E('Nodes', {}, E('Node', {'id': 'child'})),
  E('PropertyReferenceURIs', {}, E('PropertyReferenceURI', {'propertyReferenceID': 'R', 'uri': 'r-uri'})),
  E('ModelScene', {},
    E('InstanceAttributes', {'id': 'a'},
      E('Color', {'mask': '1'}, E('Channels', {}), E('UserAttributes', {'{urn:p}k': 'v'})))))
def same(a, b):
    return (a.tag == b.tag and a.attrib == b.attrib and len(a) == len(b)
            and all(same(x, y) for x, y in zip(a, b)))
print('same' if same(model, root) else ET.tostring(root).decode())
)PY";

TEST(ContentPresentationModelViewNode, WritesAWellFormedElementThatMatchesTheModel) {
  // Builds the same node twice, with and without the declaration of p, so the two documents differ
  // in nothing else.
  auto build = [](bool declare) {
    auto node = std::make_unique<DWFContentPresentationModelViewNode>(u"L", u"M");
    if (declare) node->addNamespace(u"p", u"urn:p");
    node->setResetFlags(5);
    node->setURI(u"u");
    // The value goes in through the attribute parser with its trailing blank, and the model
    // expects the blank to be kept.
    Attributes refs{"contentElementRefs", "e1 "};
    node->parseAttributeList(refs.get());
    node->addChildNode(new DWFContentPresentationNode(u"", u"child"));
    node->setPropertyReferenceURI(u"R", u"r-uri");
    node->setCurrentInstanceID(u"a");
    TK_Color& handler = node->getColorHandler();
    handler.SetGeometryMask(1);
    // User attributes belong to the change handler side of the object, so the TK_Color reference
    // is cast across. This happens while the handler is still in the sender's hands.
    dynamic_cast<DWFModelSceneChangeHandler&>(handler).addUserAttribute(u"k", u"v", u"p:");
    handler.notifyObserver(nullptr);
    node->close();
    return render([&](DWFCore::DWFXMLSerializer& s) { node->serializeXML(s, ePresentationsDocument); });
  };
  const std::string declared = build(true);
  int status = 0;
  EXPECT_EQ(dwftest::xmllint(declared, status), "") << declared;
  // The script compares tags, attributes without regard to their order, and children in order. The
  // user attribute is looked up under its expanded name, {urn:p}k, so the match also proves that p
  // resolves to the declared namespace.
  EXPECT_EQ(dwftest::pythonLines(kModelScript, declared), (Words{"same"})) << declared;
  // The node writes an undeclared prefix without complaint; it is xmllint that reports it. Whoever
  // adds a user attribute with a prefix therefore also has to add the namespace.
  const std::string undeclared = build(false);
  const std::string messages = dwftest::xmllint(undeclared, status);
  EXPECT_NE(messages.find("Namespace prefix p"), std::string::npos) << messages;
}

}  // namespace
