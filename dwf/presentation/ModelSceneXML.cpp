// How each recorded change writes itself into the ModelScene element. Element and attribute
// names carry no prefix (only user attributes do); floats are "%.9g" with a point in any
// locale, as the serializer writes them.
//
//   Camera            positionX..fieldHeight (11 floats), projectionType, smoothTransition
//   Color             mask, gloss (bit 0x20), index (bit 0x40); Channels > Channel: type, then
//                     name or red green blue (colour channels), name (environment, bump)
//   CuttingPlane      count; Planes > Plane: a b c d
//   ModellingMatrix   elements (16 floats)      TextureMatrix the same
//   Visibility        mask, value
//   InstanceAttributes  id; opened by one change and ended by the next closing one
//   InstanceVisibility, InstanceTransparency: state; GeometricVariation: index (siblings)
//   AttributeLock, AttributeUnlock: type       DisplayMode: mode
// Each change writes its UserAttributes element last, inside its own element (after the
// instance option elements, as their sibling; inside InstanceAttributes, from the closing change).
#include <iterator>

#include "dwf/package/XML.h"
#include "dwf/presentation/ModelSceneChanges.h"
#include "dwf/presentation/ModelSceneCodes.h"
#include "platform/w3dkit/Opcodes.h"

namespace DWFToolkit {

using DWFCore::DWFString;
using DWFCore::DWFXMLSerializer;
namespace Vocabulary = DWFXMLVocabulary;
namespace Codes = DWFModelSceneCodes;

void DWFModelScene::_W3DCamera::serializeXML(DWFXMLSerializer& serializer, uint32_t flags) {
  float values[11];
  getPosition(values[0], values[1], values[2]);
  getTarget(values[3], values[4], values[5]);
  getUpVector(values[6], values[7], values[8]);
  getField(values[9], values[10]);
  static const char* const kNames[11] = {
      Vocabulary::kAttributePositionX, Vocabulary::kAttributePositionY, Vocabulary::kAttributePositionZ,
      Vocabulary::kAttributeTargetX,   Vocabulary::kAttributeTargetY,   Vocabulary::kAttributeTargetZ,
      Vocabulary::kAttributeUpVectorX, Vocabulary::kAttributeUpVectorY, Vocabulary::kAttributeUpVectorZ,
      Vocabulary::kAttributeFieldWidth, Vocabulary::kAttributeFieldHeight,
  };
  serializer.startElement(Vocabulary::kElementCamera);
  for (int i = 0; i < 11; ++i) serializer.addAttribute(kNames[i], values[i]);
  serializer.addAttribute(Vocabulary::kAttributeProjectionType,
                          getProjection() == 0 ? Codes::kProjectionOrthographic : Codes::kProjectionPerspective);
  serializer.addAttribute(Vocabulary::kAttributeSmoothTransition, _smoothTransition ? Codes::kTrue : Codes::kFalse);
  DWFModelSceneChangeHandler::serializeXML(serializer, flags);
  serializer.endElement();
}

void DWFModelScene::_W3DColor::serializeXML(DWFXMLSerializer& serializer, uint32_t flags) {
  const uint16_t channels = GetChannels();
  serializer.startElement(Vocabulary::kElementColor);
  // The kit's rule keeps the mask below 2^25, so it is the same as a signed integer.
  serializer.addAttribute(Vocabulary::kAttributeMask, int32_t(GetGeometryMask()));
  if ((channels & kGlossBit) != 0) serializer.addAttribute(Vocabulary::kAttributeGloss, GetGloss());
  if ((channels & kIndexBit) != 0) serializer.addAttribute(Vocabulary::kAttributeIndex, GetIndex());
  serializer.startElement(Vocabulary::kElementChannels);
  for (std::size_t i = 0; i < std::size(Codes::kChannels); ++i) {
    const Codes::Channel& channel = Codes::kChannels[i];
    if ((channels & (1u << channel.number)) == 0) continue;
    serializer.startElement(Vocabulary::kElementChannel);
    serializer.addAttribute(Vocabulary::kAttributeType, channel.type);
    const char* name = GetChannelName(channel.number);
    if (name != nullptr) {
      serializer.addAttribute(Vocabulary::kAttributeName, DWFString(name));
    } else if (i < std::size_t(Codes::kColorChannelCount)) {
      const float* rgb = GetChannelColor(channel.number);
      serializer.addAttribute(Vocabulary::kAttributeRed, rgb[0]);
      serializer.addAttribute(Vocabulary::kAttributeGreen, rgb[1]);
      serializer.addAttribute(Vocabulary::kAttributeBlue, rgb[2]);
    }
    serializer.endElement();
  }
  serializer.endElement();
  DWFModelSceneChangeHandler::serializeXML(serializer, flags);
  serializer.endElement();
}

void DWFModelScene::_W3DCuttingPlanes::serializeXML(DWFXMLSerializer& serializer, uint32_t flags) {
  const int32_t count = GetCount();
  serializer.startElement(Vocabulary::kElementCuttingPlane);
  serializer.addAttribute(Vocabulary::kAttributeCount, count);
  serializer.startElement(Vocabulary::kElementPlanes);
  static const char* const kNames[4] = {Vocabulary::kAttributeA, Vocabulary::kAttributeB, Vocabulary::kAttributeC,
                                        Vocabulary::kAttributeD};
  for (int32_t plane = 0; plane < count; ++plane) {
    const float* values = GetPlanes() + std::size_t(plane) * 4u;
    serializer.startElement(Vocabulary::kElementPlane);
    for (int i = 0; i < 4; ++i) serializer.addAttribute(kNames[i], values[i]);
    serializer.endElement();
  }
  serializer.endElement();
  DWFModelSceneChangeHandler::serializeXML(serializer, flags);
  serializer.endElement();
}

void DWFModelScene::_W3DTransform::serializeXML(DWFXMLSerializer& serializer, uint32_t flags) {
  serializer.startElement(Opcode() == W3DOpcode::kModellingMatrix ? Vocabulary::kElementModellingMatrix
                                                                  : Vocabulary::kElementTextureMatrix);
  serializer.addAttribute(Vocabulary::kAttributeElements, GetMatrix(), 16);
  DWFModelSceneChangeHandler::serializeXML(serializer, flags);
  serializer.endElement();
}

void DWFModelScene::_W3DVisibility::serializeXML(DWFXMLSerializer& serializer, uint32_t flags) {
  serializer.startElement(Vocabulary::kElementVisibility);
  // The kit's rule keeps the mask below 2^26, so it is the same as a signed integer.
  serializer.addAttribute(Vocabulary::kAttributeMask, int32_t(GetMask()));
  serializer.addAttribute(Vocabulary::kAttributeValue, GetValue());
  DWFModelSceneChangeHandler::serializeXML(serializer, flags);
  serializer.endElement();
}

void DWFModelScene::_W3DInstance::serializeXML(DWFXMLSerializer& serializer, uint32_t flags) {
  if (!_id.empty()) {
    serializer.startElement(Vocabulary::kElementInstanceAttributes);
    serializer.addAttribute(Vocabulary::kAttributeId, _id);
    return;
  }
  DWFModelSceneChangeHandler::serializeXML(serializer, flags);
  serializer.endElement();
}

namespace {

void writeState(DWFXMLSerializer& serializer, const char* element, int16_t state) {
  serializer.startElement(element);
  serializer.addAttribute(Vocabulary::kAttributeState, state == 1 ? Codes::kStateOn : Codes::kStateOff);
  serializer.endElement();
}

}  // namespace

void DWFModelScene::_W3DInstanceOptions::serializeXML(DWFXMLSerializer& serializer, uint32_t flags) {
  if (_visibility >= 0) writeState(serializer, Vocabulary::kElementInstanceVisibility, _visibility);
  if (_transparency >= 0) writeState(serializer, Vocabulary::kElementInstanceTransparency, _transparency);
  if (_geometricVariationIndex >= 0) {
    serializer.startElement(Vocabulary::kElementGeometricVariation);
    serializer.addAttribute(Vocabulary::kAttributeIndex, _geometricVariationIndex);
    serializer.endElement();
  }
  DWFModelSceneChangeHandler::serializeXML(serializer, flags);
}

void DWFModelScene::_W3DAttributeLock::serializeXML(DWFXMLSerializer& serializer, uint32_t flags) {
  serializer.startElement(_lock ? Vocabulary::kElementAttributeLock : Vocabulary::kElementAttributeUnlock);
  if (const char* type = Codes::lockTypeOf(_kind)) serializer.addAttribute(Vocabulary::kAttributeType, type);
  DWFModelSceneChangeHandler::serializeXML(serializer, flags);
  serializer.endElement();
}

void DWFModelScene::_W3DDisplayMode::serializeXML(DWFXMLSerializer& serializer, uint32_t flags) {
  serializer.startElement(Vocabulary::kElementDisplayMode);
  serializer.addAttribute(Vocabulary::kAttributeMode, Codes::displayModeOf(_mode));
  DWFModelSceneChangeHandler::serializeXML(serializer, flags);
  serializer.endElement();
}

}  // namespace DWFToolkit
