// Helpers shared by the model scene's tests: a scene whose notify appends every change it is
// handed (as the model-view node does, without its checks), can be told to refuse, and logs the
// instance-open flag it saw; and the scene's list as short text.
#ifndef TESTS_DWF_PRESENTATION_SCENETESTSUPPORT_H
#define TESTS_DWF_PRESENTATION_SCENETESTSUPPORT_H

#include <string>
#include <vector>

#include "dwf/presentation/ModelScene.h"
#include "dwf/presentation/ModelSceneChanges.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/package/PackageTestSupport.h"

namespace scene_test {

using DWFToolkit::DWFModelScene;
using DWFToolkit::DWFModelSceneChangeHandler;

class TestScene : public DWFModelScene {
 public:
  // Set to refuse the next changes with DWFIllegalStateException, as a node refuses a change.
  bool refuse = false;
  // The instance-open flag as notify saw it, one entry per change handed over.
  std::vector<bool> openSeen;

  void notify(BBaseOpcodeHandler* handler, void*) override {
    openSeen.push_back(_instanceOpen);
    if (refuse) _DWFCORE_THROW(DWFCore::DWFIllegalStateException, u"refused by the test");
    DWFModelSceneChangeHandler* change = dynamic_cast<DWFModelSceneChangeHandler*>(handler);
    ASSERT_NE(change, nullptr) << "a handler that is no change reached the scene";
    _changes.push_back(change);
  }

  std::size_t count() const { return _changes.size(); }
  DWFModelSceneChangeHandler* at(std::size_t index) const { return _changes[index]; }
  bool instanceOpen() const { return _instanceOpen; }
};

// One word per change: "open:<id>", "close", "camera", "color", "planes", "matrix37",
// "matrix36", "visibility", "options:<visibility>,<transparency>,<index>", "lock:<kind>",
// "unlock:<kind>", "mode:<mode>".
inline std::string word(DWFModelSceneChangeHandler* change) {
  if (auto* instance = dynamic_cast<DWFModelScene::_W3DInstance*>(change)) {
    return instance->id().empty() ? "close" : "open:" + package_test::utf8(instance->id());
  }
  if (dynamic_cast<DWFModelScene::_W3DCamera*>(change) != nullptr) return "camera";
  if (dynamic_cast<DWFModelScene::_W3DColor*>(change) != nullptr) return "color";
  if (dynamic_cast<DWFModelScene::_W3DCuttingPlanes*>(change) != nullptr) return "planes";
  if (auto* matrix = dynamic_cast<DWFModelScene::_W3DTransform*>(change)) {
    return "matrix" + std::to_string(matrix->Opcode());
  }
  if (dynamic_cast<DWFModelScene::_W3DVisibility*>(change) != nullptr) return "visibility";
  if (auto* options = dynamic_cast<DWFModelScene::_W3DInstanceOptions*>(change)) {
    return "options:" + std::to_string(options->visibility()) + "," + std::to_string(options->transparency()) + "," +
           std::to_string(options->geometricVariationIndex());
  }
  if (auto* lock = dynamic_cast<DWFModelScene::_W3DAttributeLock*>(change)) {
    return std::string(lock->lock() ? "lock:" : "unlock:") + std::to_string(lock->kind());
  }
  if (auto* mode = dynamic_cast<DWFModelScene::_W3DDisplayMode*>(change)) return "mode:" + std::to_string(mode->mode());
  return "?";
}

inline std::vector<std::string> words(const TestScene& scene) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < scene.count(); ++i) result.push_back(word(scene.at(i)));
  return result;
}

}  // namespace scene_test

#endif
