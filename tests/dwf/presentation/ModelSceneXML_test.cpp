// The ModelScene element and every change's element: the small forms exactly, a scene with
// every kind of change against a Python ElementTree model, xmllint in a root that declares the
// user attributes' prefixes (and its complaint without them), and the same bytes in a locale
// whose decimal separator is a comma.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "platform/w3dkit/W3DKitSim.h"
#include "tests/dwf/presentation/SceneTestSupport.h"

namespace {

using namespace DWFToolkit;
using DWFCore::DWFString;
using DWFCore::DWFXMLSerializer;
using scene_test::TestScene;

// Records changes in a scene, serializes it and judges the resulting XML. The small cases go
// through a table: each row fills a fresh scene, and its document is compared as exact text and
// passed to xmllint. One large recording is checked in a different way, by having Python build the
// same tree independently and compare the parsed shapes. That recording is then written again
// under a locale with a decimal comma, where the bytes must not change.
std::string written(TestScene& scene) {
  return package_test::render([&](DWFXMLSerializer& s) { scene.serializeXML(s, ePresentationsDocument); });
}

// The text in shows appears only in failure messages; record fills an empty scene, and expected is
// the whole document.
struct Row {
  const char* shows;
  std::function<void(TestScene&)> record;
  const char* expected;
};

TEST(ModelSceneXML, EachChangeWritesItsElement) {
  const Row rows[] = {
      {"no changes", [](TestScene&) {}, "<ModelScene/>"},
      {"camera with projection 2",
       [](TestScene& s) { s.setCamera(W3DCamera(0.1f, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16777216.0f, 2), false); },
       "<ModelScene><Camera positionX=\"0.100000001\" positionY=\"1\" positionZ=\"2\" targetX=\"3\" targetY=\"4\" "
       "targetZ=\"5\" upVectorX=\"6\" upVectorY=\"7\" upVectorZ=\"8\" fieldWidth=\"9\" fieldHeight=\"16777216\" "
       "projectionType=\"Perspective\" smoothTransition=\"false\"/></ModelScene>"},
      {"orthographic camera with smooth transition",
       [](TestScene& s) { s.setCamera(W3DCamera(0, 0, 0, 0, 0, 0, 0, 0, 0, 1e-10f, -1.5f, 0), true); },
       "<ModelScene><Camera positionX=\"0\" positionY=\"0\" positionZ=\"0\" targetX=\"0\" targetY=\"0\" targetZ=\"0\" "
       "upVectorX=\"0\" upVectorY=\"0\" upVectorZ=\"0\" fieldWidth=\"1.00000001e-10\" fieldHeight=\"-1.5\" "
       "projectionType=\"Orthographic\" smoothTransition=\"true\"/></ModelScene>"},
      {"colour with channel set 0",
       [](TestScene& s) { s.getColorHandler().notifyObserver(nullptr); },
       "<ModelScene><Color mask=\"0\"><Channels/></Color></ModelScene>"},
      {"diffuse named, specular coloured, environment unnamed",
       [](TestScene& s) {
         TK_Color& c = s.getColorHandler();
         c.SetChannelColor(TK_Color::kDiffuse, 1, 1, 1);
         // Naming a channel also switches on its bit and takes the place of its colour, so diffuse
         // is written with a name and no red, green or blue.
         c.SetChannelName(TK_Color::kDiffuse, "wood.png");
         // Assigning a colour does not switch on a bit, so specular needs 0x2 here. The existing
         // set is merged in because SetChannels replaces it, and diffuse would otherwise be lost.
         // The cast undoes the promotion to int. Environment gets a bit but no name, which gives a
         // Channel element with only its type.
         c.SetChannels(uint16_t(c.GetChannels() | 0x2 | 0x100));
         c.SetChannelColor(TK_Color::kSpecular, 0.5f, 0.25f, 0);
         c.notifyObserver(nullptr);
       },
       "<ModelScene><Color mask=\"0\"><Channels><Channel type=\"diffuse\" name=\"wood.png\"/>"
       "<Channel type=\"specular\" red=\"0.5\" green=\"0.25\" blue=\"0\"/><Channel type=\"environment\"/>"
       "</Channels></Color></ModelScene>"},
      {"cutting planes with count 0",
       [](TestScene& s) { s.getCuttingPlaneHandler().notifyObserver(nullptr); },
       "<ModelScene><CuttingPlane count=\"0\"><Planes/></CuttingPlane></ModelScene>"},
      {"instance options 1, -1, 3 as siblings",
       [](TestScene& s) {
         // Each setter records a change of its own, and only the option it sets is written. With
         // no instance open, the elements stand directly under ModelScene.
         s.setVisibility(true);
         s.setGeometricVariationIndex(3);
       },
       "<ModelScene><InstanceVisibility state=\"on\"/><GeometricVariation index=\"3\"/></ModelScene>"},
      {"lock kinds with and without a type",
       [](TestScene& s) {
         // A kind without a type name, such as 1 here, gives an element without the type attribute
         // instead of an error.
         s.lockAttribute(1);
         s.lockAttribute(32);
         s.unlockAttribute(2);
       },
       "<ModelScene><AttributeLock/><AttributeLock type=\"Visibility\"/><AttributeUnlock type=\"Color\"/>"
       "</ModelScene>"},
      {"display modes 0, 2, 3",
       [](TestScene& s) {
         // Modes 0 and 3 are both written as ShadedWithEdges.
         s.setDisplayMode(0);
         s.setDisplayMode(2);
         s.setDisplayMode(3);
       },
       "<ModelScene><DisplayMode mode=\"ShadedWithEdges\"/><DisplayMode mode=\"Edges\"/>"
       "<DisplayMode mode=\"ShadedWithEdges\"/></ModelScene>"},
      {"an instance holding a colour, user attributes on the closing change",
       [](TestScene& s) {
         s.setCurrentInstanceID(u"a");
         s.getColorHandler().notifyObserver(nullptr);
         s.close();
         // The positions are 0 for the opening change, 1 for the colour and 2 for the closing one.
         // The attributes of the closing change are written just before the end tag.
         s.at(2)->addUserAttribute(u"k", u"v", u"p:");
         // Attributes on the opening change leave no trace in the expected document; only those on
         // the closing change do.
         s.at(0)->addUserAttribute(u"never", u"written", u"p:");
       },
       "<ModelScene><InstanceAttributes id=\"a\"><Color mask=\"0\"><Channels/></Color>"
       "<UserAttributes p:k=\"v\"/></InstanceAttributes></ModelScene>"},
      {"visibility and a matrix",
       [](TestScene& s) {
         TK_Visibility& v = s.getVisibilityHandler();
         // The written mask is 384, which is 0x100 with 0x80 added.
         v.SetMask(0x100);
         v.SetValue(-1);
         v.notifyObserver(nullptr);
         s.getTextureMatrixHandler().notifyObserver(nullptr);
       },
       "<ModelScene><Visibility mask=\"384\" value=\"-1\"/>"
       "<TextureMatrix elements=\"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\"/></ModelScene>"},
  };
  for (const Row& row : rows) {
    // A new scene per row keeps changes from one row out of the next document.
    TestScene scene;
    row.record(scene);
    const std::string document = written(scene);
    EXPECT_EQ(document, row.expected) << row.shows;
    // The root used for the check has to declare p, since some rows write user attributes with
    // that prefix.
    EXPECT_TRUE(package_test::xmllintAccepts(document, {"p"})) << row.shows;
  }
}

// The scene of the model below, recorded through the scene's operations as a publisher would.
void recordEveryKind(TestScene& scene) {
  // The numbers cover awkward cases of float output: 0.1 has no exact binary form, 1e-10 needs an
  // exponent, and 16777216 is 2 to the power of 24 and must appear with all its digits.
  scene.setCamera(W3DCamera(0.1f, -2.5f, 1e-10f, 16777216.0f, 3, 4, 0, 0, 1, 1.5f, 2.25f, 2), true);
  // The camera is the first change, hence position 0. Its attributes become a child of the Camera
  // element.
  scene.at(0)->addUserAttribute(u"k", u"v", u"p:");
  // The ampersand and angle brackets must be escaped in the id attribute for the document to parse
  // at all.
  scene.setCurrentInstanceID(u"a & <b>");

  TK_Color& color = scene.getColorHandler();
  color.SetGeometryMask(0x10000);
  color.SetChannels(0x1 | 0x2 | 0x20 | 0x40);
  color.SetChannelColor(TK_Color::kDiffuse, 1.0f, 0.5f, 1.0f / 3.0f);
  // Overridden by the name on the next line, so the model has spec.png and no 9s.
  color.SetChannelColor(TK_Color::kSpecular, 9, 9, 9);
  color.SetChannelName(TK_Color::kSpecular, "spec.png");
  color.SetChannelName(TK_Color::kEnvironment, "env");
  // Merges with the current set because naming the environment channel has just added its bit; a
  // plain assignment would drop it. With no name given for it, bump is written as a bare channel.
  color.SetChannels(uint16_t(color.GetChannels() | 0x200));
  color.SetGloss(0.1f);
  color.SetIndex(1.5f);
  // The getter returns the kit's type, and user attributes belong to the change type, so a cross
  // cast within the same object is needed. The ampersand tests escaping of attribute values.
  dynamic_cast<DWFModelSceneChangeHandler&>(color).addUserAttribute(u"who", u"me & you", u"q:");
  color.notifyObserver(nullptr);

  TK_Matrix& modelling = scene.getModellingMatrixHandler();
  float values[16];
  // Runs from -1 to 6.5 in steps of 0.5.
  for (int i = 0; i < 16; ++i) values[i] = float(i) * 0.5f - 1.0f;
  modelling.SetMatrix(values);
  modelling.notifyObserver(nullptr);
  TK_Matrix& texture = scene.getTextureMatrixHandler();
  // Includes 3e38, close to the largest float, and 1e-7, which is written with an exponent.
  const float textureValues[16] = {0.1f, 0.2f, 0.3f, 0.4f, 1e-7f, 3e38f, -0.7f, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  texture.SetMatrix(textureValues);
  texture.notifyObserver(nullptr);
  TK_Visibility& visibility = scene.getVisibilityHandler();
  // Written as 0x1800080, the value the model spells out.
  visibility.SetMask(0x1000000);
  visibility.SetValue(3);
  visibility.notifyObserver(nullptr);

  scene.setVisibility(true);
  scene.setTransparency(false);
  // Addresses the transparency change just recorded. Unlike a camera or colour, an instance option
  // gets its UserAttributes as a following sibling, and the model expects it between
  // InstanceTransparency and GeometricVariation.
  scene.at(scene.count() - 1)->addUserAttribute(u"t", u"1", u"p:");
  scene.setGeometricVariationIndex(3);
  scene.lockAttribute(DWFModelScene::eModellingMatrix);
  // 99 is not a known kind, so AttributeUnlock is written without a type.
  scene.unlockAttribute(99);
  scene.close();
  // Added after close() so that the last change is the closing one, whose attributes land at the
  // end of the instance element.
  scene.at(scene.count() - 1)->addUserAttribute(u"closing", u"yes", u"q:");

  // Recorded after the instance was closed, because cutting planes and display modes do not apply
  // to an instance.
  TK_Cutting_Plane& planes = scene.getCuttingPlaneHandler();
  const float coefficients[8] = {1, 0, 0, -0.5f, 0, 1, 0, 2.5e-7f};
  planes.SetPlanes(2, coefficients);
  planes.notifyObserver(nullptr);
  scene.setDisplayMode(DWFModelScene::eShaded);
  scene.setDisplayMode(0);

  scene.setCurrentInstanceID(u"b");
  TK_Color& plain = scene.getColorHandler();
  // 0xFF is written as 127: the 0x80 bit is kept only when higher mask bits are present, and there
  // are none here.
  plain.SetGeometryMask(0xFF);
  plain.notifyObserver(nullptr);
  scene.close();
}

// The same scene as an ElementTree model; the written document, read by ElementTree inside a
// root declaring p and q, must have the same elements, attributes and attribute order.
const char kElementTreeModel[] = R"(
import struct, sys
import xml.etree.ElementTree as ET
def f(x): return format(struct.unpack('<f', struct.pack('<f', x))[0], '.9g')
def fl(xs): return ' '.join(f(x) for x in xs)
P, Q = '{urn:test:p}', '{urn:test:q}'
root = ET.Element('ModelScene')
cam = ET.SubElement(root, 'Camera')
for name, value in zip(['positionX', 'positionY', 'positionZ', 'targetX', 'targetY', 'targetZ',
                        'upVectorX', 'upVectorY', 'upVectorZ', 'fieldWidth', 'fieldHeight'],
                       [0.1, -2.5, 1e-10, 16777216, 3, 4, 0, 0, 1, 1.5, 2.25]):
    cam.set(name, f(value))
cam.set('projectionType', 'Perspective')
cam.set('smoothTransition', 'true')
ET.SubElement(cam, 'UserAttributes', {P + 'k': 'v'})
a = ET.SubElement(root, 'InstanceAttributes', {'id': 'a & <b>'})
color = ET.SubElement(a, 'Color', {'mask': str(0x10000 | 0x8000 | 0x80), 'gloss': f(0.1), 'index': f(1.5)})
channels = ET.SubElement(color, 'Channels')
ET.SubElement(channels, 'Channel', {'type': 'diffuse', 'red': f(1), 'green': f(0.5), 'blue': f(1 / 3)})
ET.SubElement(channels, 'Channel', {'type': 'specular', 'name': 'spec.png'})
ET.SubElement(channels, 'Channel', {'type': 'environment', 'name': 'env'})
ET.SubElement(channels, 'Channel', {'type': 'bump'})
ET.SubElement(color, 'UserAttributes', {Q + 'who': 'me & you'})
ET.SubElement(a, 'ModellingMatrix', {'elements': fl([i * 0.5 - 1 for i in range(16)])})
ET.SubElement(a, 'TextureMatrix', {'elements': fl([0.1, 0.2, 0.3, 0.4, 1e-7, 3e38, -0.7] + list(range(8, 17)))})
ET.SubElement(a, 'Visibility', {'mask': str(0x1800080), 'value': '3'})
ET.SubElement(a, 'InstanceVisibility', {'state': 'on'})
ET.SubElement(a, 'InstanceTransparency', {'state': 'off'})
ET.SubElement(a, 'UserAttributes', {P + 't': '1'})
ET.SubElement(a, 'GeometricVariation', {'index': '3'})
ET.SubElement(a, 'AttributeLock', {'type': 'ModellingMatrix'})
ET.SubElement(a, 'AttributeUnlock')
ET.SubElement(a, 'UserAttributes', {Q + 'closing': 'yes'})
cut = ET.SubElement(root, 'CuttingPlane', {'count': '2'})
planes = ET.SubElement(cut, 'Planes')
ET.SubElement(planes, 'Plane', {'a': f(1), 'b': f(0), 'c': f(0), 'd': f(-0.5)})
ET.SubElement(planes, 'Plane', {'a': f(0), 'b': f(1), 'c': f(0), 'd': f(2.5e-7)})
ET.SubElement(root, 'DisplayMode', {'mode': 'Shaded'})
ET.SubElement(root, 'DisplayMode', {'mode': 'ShadedWithEdges'})
b = ET.SubElement(root, 'InstanceAttributes', {'id': 'b'})
plain = ET.SubElement(b, 'Color', {'mask': '127'})
ET.SubElement(plain, 'Channels')

def shape(e): return (e.tag, list(e.attrib.items()), (e.text or '').strip(), [shape(c) for c in e])
written = ET.fromstring(sys.stdin.read())[0]
if shape(written) == shape(root):
    print('same')
else:
    print('written:', shape(written))
    print('model:  ', shape(root))
)";

TEST(ModelSceneXML, EveryKindOfChangeMatchesTheElementTreeModel) {
  const long liveBefore = W3DKitSim::liveHandlers();
  std::string document;
  {
    // The scene is confined to this block so that its destructor has run before the live count is
    // compared.
    TestScene scene;
    recordEveryKind(scene);
    document = written(scene);
  }
  EXPECT_EQ(W3DKitSim::liveHandlers(), liveBefore);
  EXPECT_TRUE(package_test::xmllintAccepts(document, {"p", "q"}));
  // ElementTree rejects undeclared prefixes, so the root binds p and q to the names the model
  // uses. The script then takes the root's first child, which is ModelScene.
  const std::string wrapped = "<Root xmlns:p=\"urn:test:p\" xmlns:q=\"urn:test:q\">" + document + "</Root>";
  // On a mismatch the script prints both shapes instead, so the failure message shows where they
  // differ.
  EXPECT_EQ(dwftest::pythonLines(kElementTreeModel, wrapped), std::vector<std::string>{"same"});

  // Without a declaration of the user attributes' prefixes the document is not namespace well
  // formed: whoever holds the scene must declare them.
  int status = 0;
  const std::string messages = dwftest::xmllint(document, status);
  EXPECT_NE(messages.find("Namespace prefix p"), std::string::npos) << messages;
}

TEST(ModelSceneXML, NumbersIgnoreADecimalCommaLocale) {
  // The reference text is written before the locale is switched.
  std::string inC;
  {
    TestScene scene;
    recordEveryKind(scene);
    inC = written(scene);
  }
  // A failed ASSERT returns from the test at once. Restoring in a destructor still runs then, so
  // later tests in the process do not inherit the comma.
  struct RestoreCLocale {
    ~RestoreCLocale() { std::setlocale(LC_ALL, "C"); }
  } restore;
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is needed for this test";
  // Without a decimal comma in force, the comparison below would pass without proving anything.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  TestScene scene;
  recordEveryKind(scene);
  EXPECT_EQ(written(scene), inC);
  // Makes sure the compared text does contain a fraction written with a point.
  EXPECT_NE(inC.find("gloss=\"0.100000001\""), std::string::npos);
}

}  // namespace
