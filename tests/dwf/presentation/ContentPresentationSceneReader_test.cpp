// The presentation reader's scene-change elements: each row is what stands inside a
// model-view node and the ModelScene the node then writes, read whole and one byte per read.
// The rows cover the value rules of the masks, the defaults of absent attributes, the exact
// true texts, cutting planes announced and given (never allocated from the announced count),
// instance brackets without an id, channels, user attributes, and changes in the wrong place.
#include <gtest/gtest.h>

#include <string>

#include "dwf/presentation/ContentPresentationDocument.h"
#include "tests/dwf/presentation/PresentationTestSupport.h"

using namespace DWFToolkit;
using package_test::render;
using presentation_test::parse;

namespace {

// Puts the fragment inside a model-view node with id M, parses the whole document and returns just
// the scene that the node then writes. piece is the number of bytes per read, with 0 for reading
// everything at once. The prefix p is declared on the node so that fragments can use p:
// attributes.
std::string sceneAfterReading(const std::string& inside, std::size_t piece) {
  DWFContentPresentationDocument document;
  parse(document,
        "<ContentPresentation><Presentations><Presentation id=\"P\"><Views><View id=\"V\"><Nodes>"
        "<ModelViewNode id=\"M\" xmlns:p=\"urn:p\">" +
            inside + "</ModelViewNode></Nodes></View></Views></Presentation></Presentations></ContentPresentation>",
        piece);
  // findNode gives a plain node pointer. The cast yields null both when M is not found and when it
  // is another kind of node, so either case returns the same marker text and fails the comparison.
  auto* node = dynamic_cast<DWFContentPresentationModelViewNode*>(document.findNode(u"M"));
  if (node == nullptr) return "no node";
  // The qualified name calls the scene's own version and bypasses the node's override, so the
  // result starts at ModelScene and leaves out the node's attributes and children.
  return render([&](DWFCore::DWFXMLSerializer& s) { node->DWFModelScene::serializeXML(s, ePresentationsDocument); });
}

// The camera attributes that follow positionX, in the order they are written and with the default
// 0. positionX is left to the rows, since a camera without it is dropped. It is a std::string so
// that the rows can join it to literals with +.
const std::string kZeroCamera =
    "positionY=\"0\" positionZ=\"0\" targetX=\"0\" targetY=\"0\" targetZ=\"0\" upVectorX=\"0\" upVectorY=\"0\" "
    "upVectorZ=\"0\" fieldWidth=\"0\" fieldHeight=\"0\"";

// The rows also fix what happens to lengths that don't fit. A cutting plane keeps the smaller of
// the announced and the given number of planes: 2 announced and 3 given keep 2, 2147483647
// announced and 1 given keep 1, and a negative count keeps 0. A matrix has 16 floats: "1 2 3" is
// filled up with 13 zeros, and a 17th value is dropped.
TEST(ContentPresentationSceneReader, TurnsSceneElementsIntoSceneCalls) {
  // what is printed when a row fails, inside goes into the node as it stands, and expected is the
  // complete scene text, so an extra element fails a row just as a missing one does.
  struct Row {
    const char* what;
    std::string inside;
    std::string expected;
  };
  // The masks in the rows follow from sums. For Visibility, 256 gains the marker 128 and becomes
  // 384, and 16777216 gains 8388608 and 128 and becomes 25165952. For Color, 65536 gains 32768 and
  // 128 and becomes 98432. The marker is worked out and not copied: 255 has no higher bit, so it
  // loses 128 and becomes 127, and 128 alone becomes 0. A lone 32768 is dropped but still sets the
  // marker, which leaves 128. A Visibility without a value is not recorded at all.
  const Row rows[] = {
      {"a camera needs positionX; the rest defaults to 0, orthographic, no smooth transition",
       "<ModelScene><Camera positionY=\"1\"/><Camera positionX=\"5\" smoothTransition=\"TRUE\"/></ModelScene>",
       "<ModelScene><Camera positionX=\"5\" " + kZeroCamera +
           " projectionType=\"Orthographic\" smoothTransition=\"false\"/></ModelScene>"},
      {"two cameras, directly inside the node",
       "<Camera positionX=\"1\" projectionType=\"Perspective\" smoothTransition=\"true\"/><Camera positionX=\"2\"/>",
       "<ModelScene><Camera positionX=\"1\" " + kZeroCamera +
           " projectionType=\"Perspective\" smoothTransition=\"true\"/><Camera positionX=\"2\" " + kZeroCamera +
           " projectionType=\"Orthographic\" smoothTransition=\"false\"/></ModelScene>"},
      {"the mask rules of Visibility and Color",
       "<InstanceAttributes id=\"a\"/><Visibility mask=\"256\" value=\"1\"/><Visibility mask=\"16777216\" value=\"0\"/>"
       "<Visibility mask=\"65536\" value=\"2\"/><Visibility mask=\"1\"/><Color mask=\"65536\"/><Color mask=\"255\"/>"
       "<Color mask=\"384\" gloss=\"0.5\" index=\"2\"/>",
       "<ModelScene><InstanceAttributes id=\"a\"><Visibility mask=\"384\" value=\"1\"/>"
       "<Visibility mask=\"25165952\" value=\"0\"/><Visibility mask=\"65664\" value=\"2\"/>"
       "<Color mask=\"98432\"><Channels/></Color><Color mask=\"127\"><Channels/></Color>"
       "<Color mask=\"384\" gloss=\"0.5\" index=\"2\"><Channels/></Color></InstanceAttributes></ModelScene>"},
      {"a mask with only bits the rule drops keeps its marker, which reads back as nothing",
       "<InstanceAttributes id=\"a\"/><Color mask=\"32768\"/><Color mask=\"128\"/>",
       "<ModelScene><InstanceAttributes id=\"a\"><Color mask=\"128\"><Channels/></Color><Color mask=\"0\">"
       "<Channels/></Color></InstanceAttributes></ModelScene>"},
      {"instance options: state on only exactly",
       "<InstanceAttributes id=\"a\"/><InstanceVisibility state=\"On\"/><InstanceTransparency state=\"on\"/>"
       "<GeometricVariation index=\"3\"/><GeometricVariation/>",
       "<ModelScene><InstanceAttributes id=\"a\"><InstanceVisibility state=\"off\"/>"
       "<InstanceTransparency state=\"on\"/><GeometricVariation index=\"3\"/></InstanceAttributes></ModelScene>"},
      {"an InstanceAttributes without an id opens nothing",
       "<InstanceAttributes/><InstanceAttributes id=\"\"/><Camera positionX=\"1\"/>",
       "<ModelScene><Camera positionX=\"1\" " + kZeroCamera +
           " projectionType=\"Orthographic\" smoothTransition=\"false\"/></ModelScene>"},
      {"two planes announced, three given: the first two",
       "<CuttingPlane count=\"2\"><Planes><Plane a=\"1\" b=\"2\" c=\"3\" d=\"4\"/><Plane a=\"5\"/><Plane a=\"9\"/>"
       "</Planes></CuttingPlane>",
       "<ModelScene><CuttingPlane count=\"2\"><Planes><Plane a=\"1\" b=\"2\" c=\"3\" d=\"4\"/>"
       "<Plane a=\"5\" b=\"0\" c=\"0\" d=\"0\"/></Planes></CuttingPlane></ModelScene>"},
      {"a huge count with one plane: one plane, nothing allocated from the count",
       "<CuttingPlane count=\"2147483647\"><Plane a=\"1\"/></CuttingPlane>"
       "<CuttingPlane count=\"99999999999999\"><Plane a=\"2\"/></CuttingPlane>",
       "<ModelScene><CuttingPlane count=\"1\"><Planes><Plane a=\"1\" b=\"0\" c=\"0\" d=\"0\"/></Planes></CuttingPlane>"
       "<CuttingPlane count=\"1\"><Planes><Plane a=\"2\" b=\"0\" c=\"0\" d=\"0\"/></Planes></CuttingPlane></ModelScene>"},
      {"count 0 keeps no planes; a Plane outside a cutting plane is ignored",
       "<Plane a=\"1\"/><CuttingPlane count=\"0\"><Plane a=\"1\"/></CuttingPlane><CuttingPlane count=\"-3\"/>",
       "<ModelScene><CuttingPlane count=\"0\"><Planes/></CuttingPlane><CuttingPlane count=\"0\"><Planes/>"
       "</CuttingPlane></ModelScene>"},
      {"matrices: 16 floats, missing ones 0; without elements nothing",
       "<InstanceAttributes id=\"a\"/><ModellingMatrix elements=\"  1 2   3 \"/><TextureMatrix/>"
       "<TextureMatrix elements=\"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 99\"/>",
       "<ModelScene><InstanceAttributes id=\"a\"><ModellingMatrix elements=\"1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0\"/>"
       "<TextureMatrix elements=\"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\"/></InstanceAttributes></ModelScene>"},
      {"locks by type; an unlisted type records nothing; display modes by name",
       "<InstanceAttributes id=\"a\"/><AttributeLock type=\"Camera\"/><AttributeLock type=\"Color\"/>"
       "<AttributeUnlock type=\"Visibility\"/><AttributeLock/><DisplayMode mode=\"Edges\"/><DisplayMode mode=\"x\"/>",
       "<ModelScene><InstanceAttributes id=\"a\"><AttributeLock type=\"Color\"/><AttributeUnlock type=\"Visibility\"/>"
       "</InstanceAttributes><DisplayMode mode=\"Edges\"/></ModelScene>"},
      {"channels: colours, names, environment and bump by name only",
       "<InstanceAttributes id=\"a\"/><Color mask=\"1\"><Channels><Channel type=\"diffuse\" red=\"1\" green=\"0.5\" "
       "blue=\"0\"/><Channel type=\"specular\" red=\"1\"/><Channel type=\"mirror\" name=\"m.png\"/>"
       "<Channel type=\"environment\" name=\"env\" red=\"1\" green=\"1\" blue=\"1\"/><Channel type=\"bump\"/>"
       "<Channel type=\"other\" red=\"1\" green=\"1\" blue=\"1\"/><Channel name=\"x\"/></Channels></Color>",
       "<ModelScene><InstanceAttributes id=\"a\"><Color mask=\"1\"><Channels><Channel type=\"diffuse\" red=\"1\" "
       "green=\"0.5\" blue=\"0\"/><Channel type=\"mirror\" name=\"m.png\"/><Channel type=\"environment\" name=\"env\"/>"
       "</Channels></Color></InstanceAttributes></ModelScene>"},
      {"user attributes: split at the first colon, a name without one skipped, none after the change ended",
       "<InstanceAttributes id=\"a\"/><Color mask=\"1\"><UserAttributes p:k=\"v\" plain=\"x\"/></Color>"
       "<UserAttributes p:late=\"no\"/><Visibility mask=\"1\" value=\"1\"><UserAttributes p:w=\"1\"/></Visibility>",
       "<ModelScene><InstanceAttributes id=\"a\"><Color mask=\"1\"><Channels/><UserAttributes p:k=\"v\"/></Color>"
       "<Visibility mask=\"1\" value=\"1\"><UserAttributes p:w=\"1\"/></Visibility></InstanceAttributes>"
       "</ModelScene>"},
      {"changes inside a plain node nested in the model-view node are ignored",
       "<Nodes><Node id=\"n\"><Camera positionX=\"1\"/><InstanceAttributes id=\"a\"/></Node></Nodes>",
       "<ModelScene/>"},
  };
  // Each call parses into a new document, so no open instance or scene change carries over from
  // one row to the next.
  for (const Row& row : rows) {
    EXPECT_EQ(sceneAfterReading(row.inside, 0), row.expected) << row.what;
    // One byte per read splits names, values and tags at every possible place. The result must
    // equal the whole read, so the reader may not rely on a token arriving in one piece.
    EXPECT_EQ(sceneAfterReading(row.inside, 1), row.expected) << row.what << " (one byte per read)";
  }
}

// A colour belongs to an instance, so an InstanceAttributes with an id has to come before it, as
// in the rows above. A camera or a cutting plane needs none and may stand directly in the node.
TEST(ContentPresentationSceneReader, AColourWithNoInstanceOpenIsRefused) {
  // Declared outside the throwing call, because the document still has to be cleaned up after the
  // exception.
  DWFContentPresentationDocument document;
  EXPECT_THROW(parse(document,
                     "<ContentPresentation><Presentations><Presentation id=\"P\"><Views><View id=\"V\"><Nodes>"
                     "<ModelViewNode id=\"M\"><Color mask=\"1\"/></ModelViewNode></Nodes></View></Views>"
                     "</Presentation></Presentations></ContentPresentation>"),
               DWFCore::DWFIllegalStateException);
  // The exception leaves the parse halfway through the document. What was pending from it is
  // dropped here, before the document itself is destroyed.
  document.discardPendingDocument();
}

}  // namespace
