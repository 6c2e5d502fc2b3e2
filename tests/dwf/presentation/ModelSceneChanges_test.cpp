// The recorded changes: user attributes (with the name check that keeps the written document
// well formed), copies, which changes belong in an instance, and the pseudo handlers' refusal
// of W3D streams.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/presentation/ModelSceneChanges.h"
#include "platform/w3dkit/Opcodes.h"
#include "platform/w3dkit/W3DKitSim.h"
#include "tests/dwf/presentation/SceneTestSupport.h"

namespace {

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::throwsWith;
using package_test::utf8;

// Exercises recorded changes on their own, without a scene. User attributes are added to a change
// and read back as text, with bad names and empty strings refused. One change of each kind is then
// filled, cloned and compared with an expected word or description, which shows that a clone
// carries the values but neither the user attributes nor an observer. Lastly, the changes that
// exist only as XML must throw when asked to read or write a stream, while a kit-based change
// returns the kit's error code.
const char kEmptyMessage[] = "The namespace, attribute and value must all be non null strings";
const char kNameMessage[] =
    "The attribute must be an XML name without a colon and the namespace such a name followed by a colon";
const char kAddFunction[] = "DWFToolkit::DWFModelSceneChangeHandler::addUserAttribute";

// Renders each attribute as namespace, name, equals sign and value. The namespace already ends in
// its colon, so "p:" and "k" give "p:k=v". The iterator is the caller's to delete, hence the
// unique_ptr.
std::vector<std::string> userAttributes(DWFModelSceneChangeHandler& change) {
  std::vector<std::string> result;
  std::unique_ptr<DWFModelSceneChangeHandler::tUserAttributeIterator> walk(change.getUserAttributes());
  for (; walk->hasCurrent(); walk->advance()) {
    const DWFModelSceneChangeHandler::UserAttribute* attribute = walk->get();
    result.push_back(utf8(attribute->namespaceString()) + utf8(attribute->name()) + "=" + utf8(attribute->value()));
  }
  return result;
}

TEST(ModelSceneChanges, UserAttributesKeepTheirOrderAndRefuseWhatWouldBreakTheDocument) {
  DWFModelScene::_W3DDisplayMode change(1);
  EXPECT_TRUE(userAttributes(change).empty());
  change.addUserAttribute(u"k", u"v", u"p:");
  // Only the name and the namespace are restricted: accented letters, digits, dots, underscores
  // and hyphens pass there, and the value may hold quotes and angle brackets.
  change.addUserAttribute(u"\u00e9t\u00e9-2", u"a \"quoted\" <value>", u"ns_1.x:");
  change.addUserAttribute(u"k", u"again", u"p:");

  struct Row {
    const char16_t* name;
    const char16_t* value;
    const char16_t* nameSpace;
    const char* message;
  };
  // The first three rows show that emptiness is tested before the name rule: an empty namespace
  // also lacks its colon, yet it must report the first message. The others break the name rule one
  // way at a time, with a space, a leading digit, an inner colon, a quote, or a missing, lone or
  // doubled closing colon.
  const Row rows[] = {
      {u"", u"v", u"p:", kEmptyMessage},        {u"k", u"", u"p:", kEmptyMessage},
      {u"k", u"v", u"", kEmptyMessage},         {u"a b", u"v", u"p:", kNameMessage},
      {u"1k", u"v", u"p:", kNameMessage},       {u"q:k", u"v", u"p:", kNameMessage},
      {u"k\"", u"v", u"p:", kNameMessage},      {u"k", u"v", u"p", kNameMessage},
      {u"k", u"v", u":", kNameMessage},         {u"k", u"v", u"p:q:", kNameMessage},
      {u"k", u"v", u"p q:", kNameMessage},      {u"k", u"v", u"p::", kNameMessage},
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
        [&] { change.addUserAttribute(row.name, row.value, row.nameSpace); }, row.message, kAddFunction))
        << utf8(row.name) << " " << utf8(row.nameSpace);
  }
  // Read after all the refusals, so a row that was stored before its check failed would show up
  // here.
  EXPECT_EQ(userAttributes(change),
            (std::vector<std::string>{"p:k=v", "ns_1.x:\xc3\xa9t\xc3\xa9-2=a \"quoted\" <value>", "p:k=again"}));
}

// A change of every class filled with values, the words and descriptions its copy must show.
TEST(ModelSceneChanges, ClonesHoldTheValuesWithoutUserAttributes) {
  const long liveBefore = W3DKitSim::liveHandlers();
  // Three parallel lists: entry i of each describes the same change, so every push to one needs
  // its partners.
  std::vector<std::unique_ptr<DWFModelSceneChangeHandler>> changes;
  std::vector<std::string> expected;
  std::vector<bool> inInstance;

  auto* color = new DWFModelScene::_W3DColor;
  color->SetGeometryMask(0x1FFFFFF);
  // These bits sum to 43. Naming the environment channel below adds 0x100, and a set that reaches
  // past the low byte also carries 0x80, so the copy shows 43 + 256 + 128 = 427.
  color->SetChannels(0x1 | 0x2 | 0x8 | 0x20);
  color->SetChannelColor(TK_Color::kDiffuse, 0.25f, 0.5f, 1.0f);
  // The name given next wins over this colour: the copy shows 0 0 0 with shine.png.
  color->SetChannelColor(TK_Color::kSpecular, 9.0f, 9.0f, 9.0f);
  color->SetChannelName(TK_Color::kSpecular, "shine.png");
  color->SetChannelColor(TK_Color::kMirror, 3.0f, 3.0f, 3.0f);  // no bit: not copied
  color->SetChannelName(TK_Color::kEnvironment, "sky");
  color->SetGloss(0.1f);
  color->SetIndex(7.0f);  // no bit: not copied
  changes.emplace_back(color);
  expected.push_back("color 34 33554431 427 0.25 0.5 1 - 0 0 0 shine.png 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 sky 0 0 0 - 0.100000001 0");
  inInstance.push_back(true);

  auto* small = new DWFModelScene::_W3DColor;
  small->SetGeometryMask(0x7F);
  // 0x40 | 0x200 is 576, and with the 0x80 bit the description reads 704. The mask 0x7F fits in
  // the low byte and stays 127.
  small->SetChannels(0x40 | 0x200);
  small->SetIndex(2.5f);
  changes.emplace_back(small);
  expected.push_back("color 34 127 704 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 - 0 2.5");
  inInstance.push_back(true);

  auto* planes = new DWFModelScene::_W3DCuttingPlanes;
  // Two planes of four coefficients each. The tiny last one comes out as 1.00000001e-10, because
  // floats are printed with nine significant digits.
  const float coefficients[8] = {1, 0, 0, -2, 0, 1, 0, 1e-10f};
  planes->SetPlanes(2, coefficients);
  changes.emplace_back(planes);
  expected.push_back("cutting_plane 47 2 1 0 0 -2 0 1 0 1.00000001e-10");
  inInstance.push_back(false);

  for (unsigned char opcode : {W3DOpcode::kModellingMatrix, W3DOpcode::kTextureMatrix}) {
    auto* matrix = new DWFModelScene::_W3DTransform(opcode);
    float values[16];
    // Quarters are exact in binary, so the expected text needs no rounding.
    for (int i = 0; i < 16; ++i) values[i] = float(i) / 4.0f;
    matrix->SetMatrix(values);
    changes.emplace_back(matrix);
    expected.push_back("matrix " + std::to_string(opcode) +
                       " 0 0.25 0.5 0.75 1 1.25 1.5 1.75 2 2.25 2.5 2.75 3 3.25 3.5 3.75");
    inInstance.push_back(true);
  }

  auto* visibility = new DWFModelScene::_W3DVisibility;
  // The mask reads back as 0x1800080, which is 25165952: the bit set here plus 0x800000 and 0x80.
  visibility->SetMask(0x1000000);
  visibility->SetValue(-5);
  changes.emplace_back(visibility);
  expected.push_back("visibility 86 25165952 -5");
  inInstance.push_back(true);

  changes.emplace_back(new DWFModelScene::_W3DCamera(W3DCamera(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1), true));
  expected.push_back("camera");
  inInstance.push_back(false);
  changes.emplace_back(new DWFModelScene::_W3DInstance(u"inst-1"));
  expected.push_back("open:inst-1");
  inInstance.push_back(false);
  // An empty identifier is what marks the closing change, so its word is "close".
  changes.emplace_back(new DWFModelScene::_W3DInstance(DWFString()));
  expected.push_back("close");
  inInstance.push_back(false);
  // The three values are visibility, transparency and geometric variation; -1 means that the
  // change leaves that option alone.
  changes.emplace_back(new DWFModelScene::_W3DInstanceOptions(1, -1, 7));
  expected.push_back("options:1,-1,7");
  inInstance.push_back(true);
  changes.emplace_back(new DWFModelScene::_W3DAttributeLock(false, 16));
  expected.push_back("unlock:16");
  inInstance.push_back(true);
  changes.emplace_back(new DWFModelScene::_W3DDisplayMode(3));
  expected.push_back("mode:3");
  inInstance.push_back(false);

  for (std::size_t i = 0; i < changes.size(); ++i) {
    DWFModelSceneChangeHandler& original = *changes[i];
    original.addUserAttribute(u"k", u"v", u"p:");
    std::unique_ptr<DWFModelSceneChangeHandler> copy(original.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->appliesToInstance(), inInstance[i]) << expected[i];
    EXPECT_EQ(original.appliesToInstance(), inInstance[i]) << expected[i];
    EXPECT_TRUE(userAttributes(*copy).empty()) << expected[i];
    EXPECT_EQ(userAttributes(original).size(), 1u);
    const std::string word = scene_test::word(copy.get());
    // For the kit-based changes the word names only the kind, so their values are compared through
    // the kit's description. Matrices are matched by prefix because their word includes the
    // opcode, as in "matrix37".
    if (word == "color" || word == "planes" || word.rfind("matrix", 0) == 0 || word == "visibility") {
      EXPECT_EQ(W3DKitSim::describe(*dynamic_cast<BBaseOpcodeHandler*>(copy.get())), expected[i]);
    } else {
      EXPECT_EQ(word, expected[i]);
    }
    EXPECT_EQ(dynamic_cast<BBaseOpcodeHandler*>(copy.get())->observer(), nullptr);
  }
  // Index 6 is the camera in the order pushed above. Its word says only "camera", so its copied
  // values are checked here one by one.
  auto* camera = dynamic_cast<DWFModelScene::_W3DCamera*>(changes[6]->clone());
  ASSERT_NE(camera, nullptr);
  float x, y, z, width, height;
  camera->getUpVector(x, y, z);
  camera->getField(width, height);
  EXPECT_EQ(std::vector<float>({x, y, z, width, height}), std::vector<float>({7, 8, 9, 10, 11}));
  EXPECT_EQ(camera->getProjection(), 1);
  EXPECT_TRUE(camera->smoothTransition());
  delete camera;
  // The originals must be gone before the count is compared, since each of them is a live handler.
  changes.clear();
  EXPECT_EQ(W3DKitSim::liveHandlers(), liveBefore);
}

TEST(ModelSceneChanges, PseudoHandlersHaveNoStreamForm) {
  DWFModelScene::_W3DDisplayMode mode(2);
  DWFModelScene::_W3DInstance instance(u"a");
  BStreamFileToolkit toolkit;
  // The casts give both list elements one type, which the braced list needs.
  for (BBaseOpcodeHandler* handler : {static_cast<BBaseOpcodeHandler*>(&mode), static_cast<BBaseOpcodeHandler*>(&instance)}) {
    EXPECT_EQ(handler->Opcode(), 0xFF);
    EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>(
        [&] { handler->Read(toolkit); }, "This handler cannot be materialized into the scene graph",
        "DWFToolkit::DWFModelScene::_W3DXMLPseudoHandler::Read"));
    EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>(
        [&] { handler->Write(toolkit); }, "This handler cannot be serialized from the scene graph",
        "DWFToolkit::DWFModelScene::_W3DXMLPseudoHandler::Write"));
  }
  // The kit handler changes keep the kit's stream placeholders.
  DWFModelScene::_W3DColor color;
  EXPECT_EQ(color.Read(toolkit), TK_Error);
}

}  // namespace
