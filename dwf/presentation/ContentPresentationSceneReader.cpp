// DWFContentPresentationReader: the scene-change elements under a model-view node, each turned
// into calls on the node's scene. Kit handler changes (Color, the matrices, Visibility,
// CuttingPlane) are filled while their element is open and handed to the scene at its end;
// the others are recorded at their start. An element that lacks a required attribute does
// nothing.
//
//   Camera            11 floats (0 when absent), projectionType, smoothTransition; needs positionX
//   InstanceAttributes  id: opens the instance (an element without a non-empty id is ignored,
//                     since the empty identifier is the scene's closing mark)
//   ModellingMatrix, TextureMatrix  elements: 16 floats (missing ones 0)
//   Visibility        mask, value          Color  mask, gloss, index (each optional)
//   Channel           type; name, or red green blue (inside a Color)
//   CuttingPlane      count; Plane a b c d: at most count planes, the count then those read
//   InstanceVisibility, InstanceTransparency  state ("on")    GeometricVariation  index
//   AttributeLock, AttributeUnlock  type   DisplayMode  mode
//   UserAttributes    every attribute, "prefix:name" (a name without a colon is skipped)
#include <cstring>
#include <iterator>
#include <new>

#include "dwf/package/AttributeValues.h"
#include "dwf/package/XML.h"
#include "dwf/presentation/ContentPresentationReader.h"
#include "dwf/presentation/ModelSceneChanges.h"
#include "dwf/presentation/ModelSceneCodes.h"

namespace DWFToolkit {

using DWFCore::DWFString;
namespace Vocabulary = DWFXMLVocabulary;
namespace Codes = DWFModelSceneCodes;

namespace {

// Turns the start and end of scene elements into calls on the current model-view node. A start
// either calls the scene at once or fetches a handler from it and parks it in _sceneChange, where
// nested channels and user attributes find it and add to it. The matching end checks that the
// parked handler is of the element's kind, notifies it so that the scene takes it over, and
// empties the slot. One handler at most is pending, so starting another handler element replaces
// it. Cutting planes gather in _planes and reach their handler only at the end.
bool named(const char* name, const char* expected) { return std::strcmp(name, expected) == 0; }

// The list alternates names and values and ends at a null name. Null means the attribute is
// absent, while an empty string means it is there without a value; callers use the difference to
// test for required attributes. The first match wins.
const char* attributeValue(const char** attributes, const char* name) {
  for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2) {
    if (named(pair[0], name)) return pair[1] != nullptr ? pair[1] : "";
  }
  return nullptr;
}

// An absent attribute is parsed like an empty text, so optional numbers need no test. A required
// one must be tested for null by the caller, because the resulting 0 looks like a written 0.
float floatValue(const char* text) { return float(DWFString::ParseDouble(text != nullptr ? text : "")); }

// The lock kind of an AttributeLock "type"; 0 for an unlisted one.
uint32_t lockKindOf(const char* type) {
  for (const Codes::LockType& row : Codes::kLockTypes) {
    if (named(type, row.type)) return row.kind;
  }
  return 0;
}

// The channel number of a Channel "type"; -1 for an unlisted one.
int channelOf(const char* type) {
  for (const Codes::Channel& channel : Codes::kChannels) {
    if (named(type, channel.type)) return channel.number;
  }
  return -1;
}

void readChannel(TK_Color& color, const char** attributes) {
  const char* type = attributeValue(attributes, Vocabulary::kAttributeType);
  if (type == nullptr) return;
  const char* name = attributeValue(attributes, Vocabulary::kAttributeName);
  const int channel = channelOf(type);
  // These two channels take only a name; color values given with them are ignored.
  if (channel == TK_Color::kEnvironment || channel == TK_Color::kBump) {
    if (name != nullptr) color.SetChannelName(channel, name);
    return;
  }
  // Must come before the shift below, since shifting by -1 is undefined.
  if (channel < 0) return;
  const char* red = attributeValue(attributes, Vocabulary::kAttributeRed);
  const char* green = attributeValue(attributes, Vocabulary::kAttributeGreen);
  const char* blue = attributeValue(attributes, Vocabulary::kAttributeBlue);
  // A color counts only when complete: with red and green but no blue, no color is set, though a
  // name is still taken below.
  if (red != nullptr && green != nullptr && blue != nullptr) {
    color.SetChannelColor(channel, floatValue(red), floatValue(green), floatValue(blue));
    // The bit is added to those already set, so that several channels add up: channel 2 gives 1 <<
    // 2 = 4, and a mask of 1 becomes 5.
    color.SetChannels(uint16_t(color.GetChannels() | (1u << channel)));
  }
  if (name != nullptr) color.SetChannelName(channel, name);
}

}  // namespace

void DWFContentPresentationReader::_startSceneElement(const char* name, const char** attributes) {
  if (named(name, Vocabulary::kElementUserAttributes)) {
    // User attributes belong to the pending handler; under an element that parks none they are
    // dropped.
    if (!_sceneChange) return;
    for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2) {
      const char* colon = std::strchr(pair[0], ':');
      if (colon == nullptr) continue;
      // The colon stays with the prefix: "ns:color" gives the namespace "ns:" and the name
      // "color". Only the first colon splits, so "a:b:c" gives "a:" and "b:c".
      const DWFString nameSpace(pair[0], std::size_t(colon + 1 - pair[0]));
      _sceneChange->addUserAttribute(DWFString(colon + 1), DWFString(pair[1] != nullptr ? pair[1] : ""), nameSpace);
    }
    return;
  }
  if (named(name, Vocabulary::kElementChannels)) return;
  if (named(name, Vocabulary::kElementChannel)) {
    // The cast gives null both when nothing is pending and when the pending change is not a color,
    // so a stray Channel does nothing.
    if (auto* color = dynamic_cast<TK_Color*>(_sceneChange.get())) readChannel(*color, attributes);
    return;
  }
  if (named(name, Vocabulary::kElementPlanes)) return;
  if (named(name, Vocabulary::kElementPlane)) {
    const char* a = attributeValue(attributes, Vocabulary::kAttributeA);
    // Each plane takes four floats. With a count of 2, the third plane finds 8 / 4 = 2 planes
    // stored and is dropped. Testing for a count of 0 or less first keeps a negative number out of
    // the unsigned conversion.
    if (a == nullptr || _planeCount <= 0 || _planes.size() / 4 >= std::size_t(_planeCount)) return;
    const float plane[4] = {floatValue(a), floatValue(attributeValue(attributes, Vocabulary::kAttributeB)),
                            floatValue(attributeValue(attributes, Vocabulary::kAttributeC)),
                            floatValue(attributeValue(attributes, Vocabulary::kAttributeD))};
    _planes.insert(_planes.end(), std::begin(plane), std::end(plane));
    return;
  }

  // The elements above work on the pending change alone; those from here on need a scene to call.
  DWFContentPresentationModelViewNode* scene = _currentModelViewNode();
  if (scene == nullptr) return;
  if (named(name, Vocabulary::kElementCamera)) {
    if (attributeValue(attributes, Vocabulary::kAttributePositionX) == nullptr) return;
    // The order is that of the camera's constructor arguments: position 0 to 2, target 3 to 5, up
    // vector 6 to 8, field 9 and 10. A name moved here would silently put its value in another
    // argument.
    static const char* const kNames[11] = {
        Vocabulary::kAttributePositionX, Vocabulary::kAttributePositionY, Vocabulary::kAttributePositionZ,
        Vocabulary::kAttributeTargetX,   Vocabulary::kAttributeTargetY,   Vocabulary::kAttributeTargetZ,
        Vocabulary::kAttributeUpVectorX, Vocabulary::kAttributeUpVectorY, Vocabulary::kAttributeUpVectorZ,
        Vocabulary::kAttributeFieldWidth, Vocabulary::kAttributeFieldHeight,
    };
    float values[11];
    for (int i = 0; i < 11; ++i) values[i] = floatValue(attributeValue(attributes, kNames[i]));
    const char* projection = attributeValue(attributes, Vocabulary::kAttributeProjectionType);
    const char* smooth = attributeValue(attributes, Vocabulary::kAttributeSmoothTransition);
    // A missing or unknown projection type gives an orthographic camera.
    const W3DCamera camera(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7],
                           values[8], values[9], values[10],
                           projection != nullptr && named(projection, Codes::kProjectionPerspective)
                               ? W3DCamera::ePerspective
                               : W3DCamera::eOrthographic);
    scene->setCamera(camera, smooth != nullptr && named(smooth, Codes::kTrue));
  } else if (named(name, Vocabulary::kElementInstanceAttributes)) {
    const char* id = attributeValue(attributes, Vocabulary::kAttributeId);
    if (id != nullptr && id[0] != '\0') scene->setCurrentInstanceID(DWFString(id));
  } else if (named(name, Vocabulary::kElementModellingMatrix) || named(name, Vocabulary::kElementTextureMatrix)) {
    const char* elements = attributeValue(attributes, Vocabulary::kAttributeElements);
    // Leaves before a handler is fetched, since a fetched one has to be owned and would be handed
    // to the scene at the element's end.
    if (elements == nullptr) return;
    // Zeroed first so that a short list is filled up with zeros: "1 2 3" sets the first three
    // values and leaves thirteen at 0.
    double read[16] = {};
    DWFReadNumberList(elements, read, 16);
    float values[16];
    for (int i = 0; i < 16; ++i) values[i] = float(read[i]);
    TK_Matrix& matrix = named(name, Vocabulary::kElementModellingMatrix) ? scene->getModellingMatrixHandler()
                                                                          : scene->getTextureMatrixHandler();
    // From here the reader owns the handler, so it is freed if filling it throws or the document
    // breaks off. The reset also frees a change still pending from an enclosing element.
    _sceneChange.reset(dynamic_cast<DWFModelSceneChangeHandler*>(&matrix));
    matrix.SetMatrix(values);
  } else if (named(name, Vocabulary::kElementVisibility)) {
    const char* mask = attributeValue(attributes, Vocabulary::kAttributeMask);
    const char* value = attributeValue(attributes, Vocabulary::kAttributeValue);
    // Both are required; with one missing no handler is parked, so the element's end has nothing
    // to hand over.
    if (mask == nullptr || value == nullptr) return;
    TK_Visibility& visibility = scene->getVisibilityHandler();
    _sceneChange.reset(dynamic_cast<DWFModelSceneChangeHandler*>(&visibility));
    visibility.SetMask(uint32_t(DWFReadInteger(mask)));
    visibility.SetValue(DWFReadInteger(value));
  } else if (named(name, Vocabulary::kElementInstanceVisibility)) {
    const char* state = attributeValue(attributes, Vocabulary::kAttributeState);
    // The call is made even without the attribute: anything other than the "on" state, a missing
    // one included, switches visibility off. Transparency below works the same way.
    scene->setVisibility(state != nullptr && named(state, Codes::kStateOn));
  } else if (named(name, Vocabulary::kElementInstanceTransparency)) {
    const char* state = attributeValue(attributes, Vocabulary::kAttributeState);
    scene->setTransparency(state != nullptr && named(state, Codes::kStateOn));
  } else if (named(name, Vocabulary::kElementGeometricVariation)) {
    const char* index = attributeValue(attributes, Vocabulary::kAttributeIndex);
    if (index != nullptr) scene->setGeometricVariationIndex(uint32_t(DWFReadInteger(index)));
  } else if (named(name, Vocabulary::kElementColor)) {
    TK_Color& color = scene->getColorHandler();
    // Parked even when the element has no attributes, because its channels arrive later as nested
    // elements.
    _sceneChange.reset(dynamic_cast<DWFModelSceneChangeHandler*>(&color));
    if (const char* mask = attributeValue(attributes, Vocabulary::kAttributeMask)) {
      color.SetGeometryMask(uint32_t(DWFReadInteger(mask)));
    }
    if (const char* gloss = attributeValue(attributes, Vocabulary::kAttributeGloss)) {
      // The bit marks gloss as given and is merged with those already set, as the index below and
      // the nested channels do with theirs.
      color.SetChannels(uint16_t(color.GetChannels() | TK_Color::kGlossBit));
      color.SetGloss(floatValue(gloss));
    }
    if (const char* index = attributeValue(attributes, Vocabulary::kAttributeIndex)) {
      color.SetChannels(uint16_t(color.GetChannels() | TK_Color::kIndexBit));
      color.SetIndex(floatValue(index));
    }
  } else if (named(name, Vocabulary::kElementCuttingPlane)) {
    const char* count = attributeValue(attributes, Vocabulary::kAttributeCount);
    // Planes left over from a document that broke off must not count towards this element.
    _planes.clear();
    _planeCount = count != nullptr ? DWFReadInteger(count) : 0;
    // A missing or negative count becomes 0, which makes every nested Plane be refused; the
    // element then ends with no planes.
    if (_planeCount < 0) _planeCount = 0;
    TK_Cutting_Plane& planes = scene->getCuttingPlaneHandler();
    _sceneChange.reset(dynamic_cast<DWFModelSceneChangeHandler*>(&planes));
  } else if (named(name, Vocabulary::kElementAttributeLock) || named(name, Vocabulary::kElementAttributeUnlock)) {
    const char* type = attributeValue(attributes, Vocabulary::kAttributeType);
    const uint32_t kind = type != nullptr ? lockKindOf(type) : 0;
    // Covers both a missing type and an unlisted one, so the scene is never called with kind 0.
    if (kind == 0) return;
    if (named(name, Vocabulary::kElementAttributeLock)) {
      scene->lockAttribute(kind);
    } else {
      scene->unlockAttribute(kind);
    }
  } else if (named(name, Vocabulary::kElementDisplayMode)) {
    const char* mode = attributeValue(attributes, Vocabulary::kAttributeMode);
    if (mode == nullptr) return;
    // The mode is compared with each known name in turn; an unlisted one matches none and leaves
    // the display mode alone.
    if (named(mode, Codes::kModeShaded)) scene->setDisplayMode(DWFModelScene::eShaded);
    if (named(mode, Codes::kModeEdges)) scene->setDisplayMode(DWFModelScene::eEdges);
    if (named(mode, Codes::kModeShadedWithEdges)) scene->setDisplayMode(DWFModelScene::eShadedWithEdges);
  }
}

void DWFContentPresentationReader::_completeSceneChange() {
  // Needs a pending change, which the callers have checked. The cast is to a reference, so a
  // handler of another kind would throw std::bad_cast rather than give null.
  auto& handler = dynamic_cast<W3DOpcodeHandler&>(*_sceneChange);
  // The scene takes the handler over when notify returns; when it refuses, the handler stays
  // here and is freed.
  handler.notifyObserver(nullptr);
  _sceneChange.release();
}

void DWFContentPresentationReader::_endSceneElement(const char* name) {
  // Also the way out for an element whose change was replaced: a Color inside a Visibility frees
  // the visibility handler, is completed at its own end and empties the slot, so the end of
  // Visibility finds nothing.
  if (!_sceneChange) return;
  if (named(name, Vocabulary::kElementModellingMatrix) || named(name, Vocabulary::kElementTextureMatrix)) {
    if (dynamic_cast<DWFModelScene::_W3DTransform*>(_sceneChange.get()) != nullptr) _completeSceneChange();
    // After a completed change the slot is already empty; the reset matters when the pending
    // handler was of another kind and has to be freed unrecorded.
    _sceneChange.reset();
  } else if (named(name, Vocabulary::kElementVisibility)) {
    if (dynamic_cast<DWFModelScene::_W3DVisibility*>(_sceneChange.get()) != nullptr) _completeSceneChange();
    _sceneChange.reset();
  } else if (named(name, Vocabulary::kElementColor)) {
    if (dynamic_cast<DWFModelScene::_W3DColor*>(_sceneChange.get()) != nullptr) _completeSceneChange();
    _sceneChange.reset();
  } else if (named(name, Vocabulary::kElementCuttingPlane)) {
    auto* planes = dynamic_cast<DWFModelScene::_W3DCuttingPlanes*>(_sceneChange.get());
    if (planes != nullptr && _currentModelViewNode() != nullptr) {
      // The count is that of the planes read, never more than announced.
      planes->SetPlanes(int32_t(_planes.size() / 4), _planes.empty() ? nullptr : _planes.data());
      _completeSceneChange();
    }
    _sceneChange.reset();
    _planes.clear();
    // A count of 0 makes the start code refuse a Plane that stands outside a CuttingPlane.
    _planeCount = 0;
  }
}

}  // namespace DWFToolkit
