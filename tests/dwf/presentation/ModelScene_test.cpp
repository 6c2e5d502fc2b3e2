// The model scene's recording: the getters' hand-over, the setters' changes, instance brackets
// (an empty identifier refused, since it is the closing mark), and a refusing observer.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dwf/package/Instance.h"
#include "platform/w3dkit/W3DKitSim.h"
#include "tests/dwf/presentation/SceneTestSupport.h"

namespace {

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::throwsWith;
using scene_test::TestScene;
using scene_test::words;
// Records changes through the scene's own operations and compares the list, as short words, with
// what the bracket rules predict. Opening an instance while another is open closes that one first,
// closing with none open records nothing, and an empty identifier is refused. Handlers fetched
// from a getter join the list only through notifyObserver, which also moves their ownership to the
// scene. When the observer throws, the list and the open flag must stay as they were. A seeded
// random run over two scenes repeats these rules against a small Python model, and live handler
// counts check that changes are freed.
typedef std::vector<std::string> Words;

TEST(ModelScene, InstanceBracketsStayBalanced) {
  TestScene scene;
  // Closing with no instance open is a no-op, so callers need not track the state.
  scene.close();
  EXPECT_TRUE(words(scene).empty());
  scene.setCurrentInstanceID(u"a");
  // Instances do not nest: opening b while a is open first records the close of a.
  scene.setCurrentInstanceID(u"b");
  EXPECT_EQ(words(scene), (Words{"open:a", "close", "open:b"}));
  EXPECT_TRUE(scene.instanceOpen());
  scene.close();
  scene.close();
  EXPECT_EQ(words(scene), (Words{"open:a", "close", "open:b", "close"}));
  EXPECT_FALSE(scene.instanceOpen());
  // The observer sees the flag as it was before each change.
  EXPECT_EQ(scene.openSeen, (std::vector<bool>{false, true, false, true}));

  DWFInstance instance;
  instance.setID(u"from-content");
  scene.setCurrentInstance(instance);
  scene.open();
  EXPECT_EQ(words(scene).back(), "open:from-content");
}

TEST(ModelScene, AnEmptyInstanceIdentifierIsRefused) {
  TestScene scene;
  scene.setCurrentInstanceID(u"a");
  const char message[] = "An instance identifier must not be empty: the empty identifier closes an instance";
  const char function[] = "DWFToolkit::DWFModelScene::setCurrentInstanceID";
  // The check comes before the open instance is closed, which is why the list below still holds
  // only "open:a" and the flag stays set.
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { scene.setCurrentInstanceID(DWFString()); },
                                                               message, function));
  DWFInstance withoutId;
  // The exception names setCurrentInstanceID here too, because the content instance's identifier
  // goes through that same function.
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { scene.setCurrentInstance(withoutId); },
                                                               message, function));
  EXPECT_EQ(words(scene), (Words{"open:a"}));
  EXPECT_TRUE(scene.instanceOpen());
}

TEST(ModelScene, SettersRecordTheirChanges) {
  TestScene scene;
  W3DCamera camera(1, 2, 3, 4, 5, 6, 0, 1, 0, 10, 20, 1);
  scene.setCamera(camera, true);
  camera = W3DCamera(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0);  // the recorded copy stays as it was
  scene.setVisibility(true);
  scene.setVisibility(false);
  scene.setTransparency(true);
  scene.setGeometricVariationIndex(7);
  scene.lockAttribute(DWFModelScene::eColor);
  scene.unlockAttribute(1);
  scene.setDisplayMode(DWFModelScene::eEdges);
  // Each option setter fills one of three places (visibility, transparency, variation) and leaves
  // the others at -1. False is recorded as 0, which is distinct from unset.
  EXPECT_EQ(words(scene), (Words{"camera", "options:1,-1,-1", "options:0,-1,-1", "options:-1,1,-1", "options:-1,-1,7",
                                 "lock:2", "unlock:1", "mode:2"}));
  auto* recorded = dynamic_cast<DWFModelScene::_W3DCamera*>(scene.at(0));
  ASSERT_NE(recorded, nullptr);
  float x, y, z;
  recorded->getPosition(x, y, z);
  EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({1, 2, 3}));
  recorded->getTarget(x, y, z);
  EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({4, 5, 6}));
  EXPECT_EQ(recorded->getProjection(), 1);
  EXPECT_TRUE(recorded->smoothTransition());
  // Changes made by setters are wired to the scene just like the handlers from getters.
  for (std::size_t i = 0; i < scene.count(); ++i) {
    EXPECT_EQ(dynamic_cast<BBaseOpcodeHandler*>(scene.at(i))->observer(), static_cast<BaseOpcodeHandlerObserver*>(&scene));
  }
}

TEST(ModelScene, HandlersFromTheGettersBelongToTheSceneOnceHandedBack) {
  const long liveBefore = W3DKitSim::liveHandlers();
  {
    TestScene scene;
    TK_Color& color = scene.getColorHandler();
    color.SetGeometryMask(0x10000);
    color.SetChannelName(TK_Color::kEnvironment, "env");
    // From here the scene owns the handler. The reference remains usable while the scene lives,
    // and the descriptions below rely on that.
    color.notifyObserver(nullptr);
    scene.getCuttingPlaneHandler().notifyObserver(nullptr);
    scene.getModellingMatrixHandler().notifyObserver(nullptr);
    scene.getTextureMatrixHandler().notifyObserver(nullptr);
    TK_Visibility& visibility = scene.getVisibilityHandler();
    visibility.SetMask(0x100);
    visibility.SetValue(1);
    visibility.notifyObserver(nullptr);
    EXPECT_EQ(words(scene), (Words{"color", "planes", "matrix37", "matrix36", "visibility"}));
    // The mask 0x10000 reads back as 0x18080, which is 98432. Naming the environment channel gives
    // the set 0x100, shown as 384 with the 0x80 bit.
    EXPECT_EQ(W3DKitSim::describe(color), "color 34 98432 384 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 env 0 0 0 - 0 0");
    EXPECT_EQ(W3DKitSim::describe(visibility), "visibility 86 384 1");
    EXPECT_EQ(W3DKitSim::liveHandlers(), liveBefore + 5);
  }
  // The scene deleted all five.
  EXPECT_EQ(W3DKitSim::liveHandlers(), liveBefore);
}

TEST(ModelScene, ARefusingObserverLeavesListAndInstanceStateUnchanged) {
  const long liveBefore = W3DKitSim::liveHandlers();
  {
    TestScene scene;
    // Opened before refusal is switched on, so the steps run against an open instance, and this
    // one change is the expected content throughout.
    scene.setCurrentInstanceID(u"a");
    scene.refuse = true;
    const char message[] = "refused by the test";
    // The first step would need two changes, closing a and opening b. The refusal of the first
    // must stop the second and leave a open.
    const std::vector<std::function<void()>> steps = {
        [&] { scene.setCurrentInstanceID(u"b"); },
        [&] { scene.close(); },
        [&] { scene.setCamera(W3DCamera(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), false); },
        [&] { scene.setGeometricVariationIndex(1); },
        [&] { scene.setVisibility(true); },
        [&] { scene.setTransparency(false); },
        [&] { scene.lockAttribute(4); },
        [&] { scene.unlockAttribute(4); },
        [&] { scene.setDisplayMode(1); },
    };
    for (const auto& step : steps) {
      // A catch block is used so that the message can be compared; an exception of another type
      // would escape and fail the test.
      try {
        step();
        ADD_FAILURE() << "nothing thrown";
      } catch (const DWFCore::DWFIllegalStateException& e) {
        EXPECT_EQ(package_test::ascii(e.message()), message);
      }
      EXPECT_EQ(words(scene), (Words{"open:a"}));
      EXPECT_TRUE(scene.instanceOpen());
    }
    // A handler from a getter that the observer refuses stays the caller's.
    TK_Color& color = scene.getColorHandler();
    // A refused notification does not transfer ownership, so the handler has to be deleted here,
    // before the live count below. The one handler then left is the opening change of instance a.
    EXPECT_THROW(color.notifyObserver(nullptr), DWFCore::DWFIllegalStateException);
    EXPECT_EQ(scene.count(), 1u);
    delete &color;
    // Every refused change made by a setter was freed.
    EXPECT_EQ(W3DKitSim::liveHandlers(), liveBefore + 1);
  }
  EXPECT_EQ(W3DKitSim::liveHandlers(), liveBefore);
}

// The recording rules as a model: one line of words per scene, for operations given as
// "<scene> <operation> [argument]".
const char kBracketModel[] = R"(
import sys
lists, open_ = {'0': [], '1': []}, {'0': False, '1': False}
for line in sys.stdin:
    scene, op, *arg = line.split()
    words = lists[scene]
    if op == 'instance':
        if open_[scene]: words.append('close')
        words.append('open:' + arg[0]); open_[scene] = True
    elif op == 'close':
        if open_[scene]: words.append('close'); open_[scene] = False
    elif op == 'camera': words.append('camera')
    elif op == 'visible': words.append('options:%s,-1,-1' % arg[0])
    elif op == 'transparent': words.append('options:-1,%s,-1' % arg[0])
    elif op == 'variation': words.append('options:-1,-1,%s' % arg[0])
    elif op == 'lock': words.append('lock:' + arg[0])
    elif op == 'unlock': words.append('unlock:' + arg[0])
    elif op == 'mode': words.append('mode:' + arg[0])
    elif op == 'color': words.append('color')
for scene in '01':
    if open_[scene]: lists[scene].append('close')
    print(' '.join(lists[scene]))
)";

TEST(ModelScene, RandomCallsOnTwoScenesMatchTheBracketModel) {
  const long liveBefore = W3DKitSim::liveHandlers();
  // The seed is fixed and the generator's sequence is set by the C++ standard, so a failure can be
  // reproduced.
  std::mt19937 random(4040);
  std::string operations;
  std::vector<std::string> documents;
  {
    TestScene scenes[2];
    for (int step = 0; step < 400; ++step) {
      const int which = int(random() % 2);
      TestScene& scene = scenes[which];
      // Drawn for every step, even where the operation ignores it, and kept in the range 0 to 3.
      const int argument = int(random() % 4);
      std::string op;
      switch (random() % 10) {
        // Two of the ten outcomes open an instance, which makes replacing an open one frequent.
        // The identifiers i0 to i3 contain no space, since the model splits its input lines on
        // whitespace.
        case 0:
        case 1:
          scene.setCurrentInstanceID(DWFString(("i" + std::to_string(argument)).c_str()));
          op = "instance i" + std::to_string(argument);
          break;
        case 2:
          scene.close();
          op = "close";
          break;
        case 3:
          scene.setCamera(W3DCamera(1, 2, 3, 0, 0, 0, 0, 1, 0, 1, 1, argument), argument % 2 == 0);
          op = "camera";
          break;
        case 4:
          scene.setVisibility(argument % 2 == 1);
          op = "visible " + std::to_string(argument % 2);
          break;
        case 5:
          scene.setTransparency(argument % 2 == 1);
          op = "transparent " + std::to_string(argument % 2);
          break;
        case 6:
          scene.setGeometricVariationIndex(uint32_t(argument));
          op = "variation " + std::to_string(argument);
          break;
        case 7:
          // Even arguments lock and odd ones unlock, so one case covers both operations.
          if (argument % 2 == 0) {
            scene.lockAttribute(uint32_t(argument));
            op = "lock " + std::to_string(argument);
          } else {
            scene.unlockAttribute(uint32_t(argument));
            op = "unlock " + std::to_string(argument);
          }
          break;
        case 8:
          scene.setDisplayMode(uint32_t(argument));
          op = "mode " + std::to_string(argument);
          break;
        default:
          scene.getColorHandler().notifyObserver(nullptr);
          op = "color";
          break;
      }
      // Writes the same step for the model, for example "0 visible 1" for scene 0.
      operations += std::to_string(which) + " " + op + "\n";
    }
    std::vector<std::string> got;
    for (TestScene& scene : scenes) {
      // Closes whatever the random run left open. The model does the same at the end of its input,
      // so the lists still agree.
      scene.close();
      std::string line;
      for (const std::string& w : words(scene)) line += (line.empty() ? "" : " ") + w;
      got.push_back(line);
      documents.push_back(package_test::render([&](DWFCore::DWFXMLSerializer& s) { scene.serializeXML(s, 0); }));
    }
    // One line per scene, in the order 0 then 1. Keeping both scenes in one run also shows that
    // neither affects the other's list or open flag.
    EXPECT_EQ(got, dwftest::pythonLines(kBracketModel, operations));
  }
  // Balanced brackets give well-formed documents; every change was freed with its scene.
  for (const std::string& document : documents) EXPECT_TRUE(package_test::xmllintAccepts(document));
  EXPECT_EQ(W3DKitSim::liveHandlers(), liveBefore);
}

}  // namespace
