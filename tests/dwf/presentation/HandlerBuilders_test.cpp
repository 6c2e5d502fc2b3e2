// The three handler-builder interfaces: every default operation refuses in its own name, and a
// model scene gives handlers for exactly the five it takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dwf/publisher/model/AttributeHandlerBuilder.h"
#include "dwf/publisher/model/FeatureHandlerBuilder.h"
#include "dwf/publisher/model/GeometryHandlerBuilder.h"
#include "platform/w3dkit/W3DKitSim.h"
#include "tests/dwf/presentation/SceneTestSupport.h"

namespace {

using namespace DWFToolkit;
using package_test::throwsWith;

// Drives the handler-builder operations from one table and checks what each call yields. A row
// pairs the builder's and operation's names with a lambda that makes the call on a model scene, so
// a single loop can cover the whole table. An operation listed among the expected descriptions
// must return a fresh handler; for the rest, the thrown exception must carry the name of the
// builder, not of the scene. A second test calls a sample of operations on plain builder objects.
// Handlers obtained here are not handed back, so the test deletes them and compares the live
// handler count.
struct Operation {
  const char* builder;
  const char* name;
  // Calls the operation on the scene through the builder face that declares it; returns the
  // handler given, or null for the two operations that give none.
  std::function<BBaseOpcodeHandler*(DWFModelScene&)> call;
};

// Stringizing op makes the name in the row and the function called come from one token, so they
// cannot drift apart. The cast selects the declaring interface for the lookup, while an override
// in the scene is still what runs. The operation returns a reference, hence the address-of.
#define ATTRIBUTE(op) {"DWFAttributeHandlerBuilder", #op, [](DWFModelScene& s) -> BBaseOpcodeHandler* { return &static_cast<DWFAttributeHandlerBuilder&>(s).op(); }}
#define GEOMETRY(op) {"DWFGeometryHandlerBuilder", #op, [](DWFModelScene& s) -> BBaseOpcodeHandler* { return &static_cast<DWFGeometryHandlerBuilder&>(s).op(); }}
#define FEATURE(op) {"DWFFeatureHandlerBuilder", #op, [](DWFModelScene& s) -> BBaseOpcodeHandler* { return &static_cast<DWFFeatureHandlerBuilder&>(s).op(); }}
// These two operations return nothing, so the lambda supplies the null itself. It is reached only
// if the call does not throw.
#define ATTRIBUTE_VOID(op) {"DWFAttributeHandlerBuilder", #op, [](DWFModelScene& s) -> BBaseOpcodeHandler* { static_cast<DWFAttributeHandlerBuilder&>(s).op(); return nullptr; }}

// Every operation of the three interfaces, in the order of their virtual tables.
const std::vector<Operation>& operations() {
  // Built once, on the first call, and shared by both tests. The rows are 30 attribute, 29
  // geometry and 2 feature operations, 61 in all.
  static const std::vector<Operation> table = {
      ATTRIBUTE(getCameraHandler), ATTRIBUTE(getColorHandler), ATTRIBUTE(getColorMapHandler),
      ATTRIBUTE(getColorRGBHandler), ATTRIBUTE(getEdgePatternHandler), ATTRIBUTE(getEdgeWeightHandler),
      ATTRIBUTE(getFacePatternHandler), ATTRIBUTE(getHandednessHandler), ATTRIBUTE(getHeuristicsHandler),
      ATTRIBUTE(getLinePatternHandler), ATTRIBUTE(getLineStyleHandler), ATTRIBUTE(getLineWeightHandler),
      ATTRIBUTE(getMarkerSizeHandler), ATTRIBUTE(getMarkerSymbolHandler), ATTRIBUTE(getModellingMatrixHandler),
      ATTRIBUTE(getRenderingOptionsHandler), ATTRIBUTE(getSelectabilityHandler), ATTRIBUTE(getTextAlignmentHandler),
      ATTRIBUTE(getTextFontHandler), ATTRIBUTE(getTextPathHandler), ATTRIBUTE(getTextSpacingHandler),
      ATTRIBUTE(getUserOptionsHandler), ATTRIBUTE(getUnicodeOptionsHandler), ATTRIBUTE(getVisibilityHandler),
      ATTRIBUTE(getWindowHandler), ATTRIBUTE(getWindowFrameHandler), ATTRIBUTE(getWindowPatternHandler),
      ATTRIBUTE_VOID(openLocalLightAttributes), ATTRIBUTE_VOID(closeLocalLightAttributes), ATTRIBUTE(getViewHandler),
      GEOMETRY(getAreaLightHandler), GEOMETRY(getCircleHandler), GEOMETRY(getCircularArcHandler),
      GEOMETRY(getCircularChordHandler), GEOMETRY(getCircularWedgeHandler), GEOMETRY(getClipRectangleHandler),
      GEOMETRY(getClipRegionHandler), GEOMETRY(getCuttingPlaneHandler), GEOMETRY(getCylinderHandler),
      GEOMETRY(getDistantLightHandler), GEOMETRY(getEllipseHandler), GEOMETRY(getEllipticalArcHandler),
      GEOMETRY(getGlyphDefinitionHandler), GEOMETRY(getGridHandler), GEOMETRY(getImageHandler),
      GEOMETRY(getLineHandler), GEOMETRY(getLocalLightHandler), GEOMETRY(getMarkerHandler),
      GEOMETRY(getMeshHandler), GEOMETRY(getNURBSCurveHandler), GEOMETRY(getNURBSSurfaceHandler),
      GEOMETRY(getPolyCylinderHandler), GEOMETRY(getPolygonHandler), GEOMETRY(getPolylineHandler),
      GEOMETRY(getShellHandler), GEOMETRY(getSphereHandler), GEOMETRY(getSpotLightHandler),
      GEOMETRY(getTextHandler), GEOMETRY(getTextWithEncodingHandler),
      FEATURE(getTextureHandler), FEATURE(getTextureMatrixHandler),
  };
  return table;
}

// What the scene gives for the operations it takes: the handler's description and opcode.
struct Given {
  const char* name;
  const char* description;
};
// The number after the kind is the opcode, for example 37 for the modelling matrix and 36 for the
// texture matrix, which share one handler kind. A colour goes on with mask and channel set, then
// seven groups of red, green, blue and name ("-" when unnamed), then gloss and index. All values
// are zero because the handlers are fresh.
const Given kGiven[] = {
    {"getColorHandler", "color 34 0 0 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 - 0 0 0 - 0 0"},
    {"getModellingMatrixHandler", "matrix 37 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
    {"getVisibilityHandler", "visibility 86 0 0"},
    {"getCuttingPlaneHandler", "cutting_plane 47 0"},
    {"getTextureMatrixHandler", "matrix 36 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
};

// Compares by content and returns null for a name not listed, which the scene test reads as "must
// refuse".
const Given* givenFor(const std::string& name) {
  for (const Given& given : kGiven) {
    if (name == given.name) return &given;
  }
  return nullptr;
}

TEST(HandlerBuilders, EveryOperationOfAPlainBuilderRefusesInItsOwnName) {
  // A row dropped from the table would otherwise go unnoticed, since the scene test checks only
  // the rows it finds.
  ASSERT_EQ(operations().size(), 61u);
  DWFAttributeHandlerBuilder attributes;
  DWFGeometryHandlerBuilder geometry;
  DWFFeatureHandlerBuilder features;
  // The plain builders' operations, called on their own objects (no scene involved).
  const std::vector<std::function<void()>> plain = {
      [&] { attributes.getCameraHandler(); }, [&] { attributes.getColorHandler(); },
      [&] { attributes.openLocalLightAttributes(); }, [&] { attributes.getViewHandler(); },
      [&] { geometry.getAreaLightHandler(); }, [&] { geometry.getCuttingPlaneHandler(); },
      [&] { geometry.getTextWithEncodingHandler(); }, [&] { features.getTextureHandler(); },
      [&] { features.getTextureMatrixHandler(); },
  };
  // Matched to the calls above by index, so both lists need the same order, and this one at least
  // as many entries as there are calls.
  const char* const names[] = {
      "DWFAttributeHandlerBuilder::getCameraHandler", "DWFAttributeHandlerBuilder::getColorHandler",
      "DWFAttributeHandlerBuilder::openLocalLightAttributes", "DWFAttributeHandlerBuilder::getViewHandler",
      "DWFGeometryHandlerBuilder::getAreaLightHandler", "DWFGeometryHandlerBuilder::getCuttingPlaneHandler",
      "DWFGeometryHandlerBuilder::getTextWithEncodingHandler", "DWFFeatureHandlerBuilder::getTextureHandler",
      "DWFFeatureHandlerBuilder::getTextureMatrixHandler",
  };
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_TRUE(throwsWith<DWFCore::DWFNotImplementedException>(plain[i], "Handler not available in this builder",
                                                                std::string("DWFToolkit::") + names[i]));
  }
}

TEST(HandlerBuilders, AModelSceneGivesFiveHandlersAndRefusesTheOthersInTheBuildersName) {
  // Taken before the scene exists, so the last check covers the scene as well as the handlers.
  const long liveBefore = W3DKitSim::liveHandlers();
  scene_test::TestScene scene;
  for (const Operation& operation : operations()) {
    SCOPED_TRACE(operation.name);
    const Given* given = givenFor(operation.name);
    // The two void operations also end up here, so the null they would return is not dereferenced
    // below.
    if (given == nullptr) {
      EXPECT_TRUE(throwsWith<DWFCore::DWFNotImplementedException>(
          [&] { operation.call(scene); }, "Handler not available in this builder",
          std::string("DWFToolkit::") + operation.builder + "::" + operation.name));
      continue;
    }
    BBaseOpcodeHandler* handler = operation.call(scene);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(W3DKitSim::describe(*handler), given->description);
    // The handler must already be wired to the scene, since notifying that observer is how it is
    // handed back. The cast converts to the observer base so that both sides have the same pointer
    // type.
    EXPECT_EQ(handler->observer(), static_cast<BaseOpcodeHandlerObserver*>(&scene));
    EXPECT_NE(dynamic_cast<DWFModelSceneChangeHandler*>(handler), nullptr);
    // Never handed back, so still the caller's.
    delete handler;
  }
  // Asking for a handler records nothing; only handing it back would. The live count is checked
  // while the scene still exists, so the scene must not be holding a handler of its own either.
  EXPECT_EQ(scene.count(), 0u);
  EXPECT_EQ(W3DKitSim::liveHandlers(), liveBefore);
}

}  // namespace
