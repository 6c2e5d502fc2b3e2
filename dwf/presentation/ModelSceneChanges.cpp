// The recorded changes: construction, copies and the pseudo handlers' refusal of streams.
#include "dwf/presentation/ModelSceneChanges.h"

#include <memory>
#include <new>

#include "dwfcore/Exception.h"
#include "platform/w3dkit/Opcodes.h"

namespace DWFToolkit {

namespace {

// A clone is reported as null, never as an exception, when memory runs out: also while the
// copy's own arrays and names are filled.
template <class Change, class Fill, class... Arguments>
DWFModelSceneChangeHandler* cloneOrNull(Fill&& fill, Arguments&&... arguments) noexcept {
  try {
    // The copy is built from constructor arguments because the handler base has its copy
    // constructor deleted. The nothrow form covers only the object's own storage; its constructor
    // may still throw while members such as an id are copied, hence the handlers below. The
    // unique_ptr frees a half-filled copy when fill throws.
    std::unique_ptr<Change> copy(new (std::nothrow) Change(std::forward<Arguments>(arguments)...));
    if (!copy) return nullptr;
    fill(*copy);
    return copy.release();
  } catch (const std::bad_alloc&) {
    // Memory can run out as the standard exception or as the toolkit's own, and both must end as
    // null. The function is noexcept, so a fill that lets another exception out ends the program.
    return nullptr;
  } catch (const DWFCore::DWFMemoryException&) {
    return nullptr;
  }
}

}  // namespace

// Kit handler changes.

DWFModelScene::_W3DColor::_W3DColor() = default;
DWFModelScene::_W3DColor::~_W3DColor() = default;

DWFModelSceneChangeHandler* DWFModelScene::_W3DColor::clone() const {
  return cloneOrNull<_W3DColor>([this](_W3DColor& copy) {
    copy.SetGeometryMask(GetGeometryMask());
    copy.SetChannels(GetChannels());
    const uint16_t channels = GetChannels();
    for (int channel = kDiffuse; channel <= kEmission; ++channel) {
      // One bit per channel number: with channels 0x05, bits 0 and 2 are set, so channels 0 and 2
      // are copied and the other colour channels are passed over.
      if ((channels & (1u << channel)) == 0) continue;
      // The name is tried before the colour, as serializeXML does, so the clone is written with
      // the same channel attributes as its source.
      if (const char* name = GetChannelName(channel)) {
        copy.SetChannelName(channel, name);
      } else {
        const float* rgb = GetChannelColor(channel);
        copy.SetChannelColor(channel, rgb[0], rgb[1], rgb[2]);
      }
    }
    // These two need their own loop, since their numbers, 8 and 9, do not follow on from the
    // colour channels: bits 0x20 and 0x40 between them mark gloss and index. They have no colour
    // to fall back on, so a set bit without a name copies nothing here.
    for (int channel : {int(kEnvironment), int(kBump)}) {
      const char* name = GetChannelName(channel);
      if ((channels & (1u << channel)) != 0 && name != nullptr) copy.SetChannelName(channel, name);
    }
    if ((channels & kGlossBit) != 0) copy.SetGloss(GetGloss());
    if ((channels & kIndexBit) != 0) copy.SetIndex(GetIndex());
  });
}

DWFModelScene::_W3DCuttingPlanes::_W3DCuttingPlanes() = default;
DWFModelScene::_W3DCuttingPlanes::~_W3DCuttingPlanes() = default;

DWFModelSceneChangeHandler* DWFModelScene::_W3DCuttingPlanes::clone() const {
  // The planes lie one after another, four floats each (a b c d), so a count of 2 stands for 8
  // floats.
  return cloneOrNull<_W3DCuttingPlanes>([this](_W3DCuttingPlanes& copy) { copy.SetPlanes(GetCount(), GetPlanes()); });
}

DWFModelScene::_W3DTransform::_W3DTransform(unsigned char opcode) : TK_Matrix(opcode) {}
DWFModelScene::_W3DTransform::~_W3DTransform() = default;

DWFModelSceneChangeHandler* DWFModelScene::_W3DTransform::clone() const {
  // The opcode goes to the constructor because it decides the element name when written: without
  // it, a texture matrix could not be told from a modelling matrix.
  return cloneOrNull<_W3DTransform>([this](_W3DTransform& copy) { copy.SetMatrix(GetMatrix()); }, Opcode());
}

DWFModelScene::_W3DVisibility::_W3DVisibility() = default;
DWFModelScene::_W3DVisibility::~_W3DVisibility() = default;

DWFModelSceneChangeHandler* DWFModelScene::_W3DVisibility::clone() const {
  return cloneOrNull<_W3DVisibility>([this](_W3DVisibility& copy) {
    copy.SetMask(GetMask());
    copy.SetValue(GetValue());
  });
}

// Pseudo handlers.

DWFModelScene::_W3DXMLPseudoHandler::_W3DXMLPseudoHandler() noexcept : BBaseOpcodeHandler(kOpcode) {}
DWFModelScene::_W3DXMLPseudoHandler::~_W3DXMLPseudoHandler() = default;

// Throws before the toolkit is touched, so no status is ever returned; code that passes recorded
// changes to a stream must leave the pseudo handlers out.
TK_Status DWFModelScene::_W3DXMLPseudoHandler::Read(BStreamFileToolkit&) {
  _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"This handler cannot be materialized into the scene graph");
}

TK_Status DWFModelScene::_W3DXMLPseudoHandler::Write(BStreamFileToolkit&) {
  _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"This handler cannot be serialized from the scene graph");
}

DWFModelScene::_W3DCamera::_W3DCamera(const W3DCamera& camera, bool smoothTransition)
    : W3DCamera(camera), _smoothTransition(smoothTransition) {}
DWFModelScene::_W3DCamera::~_W3DCamera() = default;

DWFModelSceneChangeHandler* DWFModelScene::_W3DCamera::clone() const {
  // The camera half and the flag travel through the constructor, which leaves the fill step empty.
  return cloneOrNull<_W3DCamera>([](_W3DCamera&) {}, static_cast<const W3DCamera&>(*this), _smoothTransition);
}

DWFModelScene::_W3DInstance::_W3DInstance(const DWFCore::DWFString& id) : _id(id) {}
DWFModelScene::_W3DInstance::~_W3DInstance() = default;

DWFModelSceneChangeHandler* DWFModelScene::_W3DInstance::clone() const {
  // The id carries the role as well: the clone of a closing change has an empty id and closes too.
  // A cloned opening therefore needs a cloned closing after it to give a complete element.
  return cloneOrNull<_W3DInstance>([](_W3DInstance&) {}, _id);
}

DWFModelScene::_W3DInstanceOptions::_W3DInstanceOptions(int16_t visibility, int16_t transparency,
                                                        int32_t geometricVariationIndex)
    : _visibility(visibility), _transparency(transparency), _geometricVariationIndex(geometricVariationIndex) {}
DWFModelScene::_W3DInstanceOptions::~_W3DInstanceOptions() = default;

DWFModelSceneChangeHandler* DWFModelScene::_W3DInstanceOptions::clone() const {
  // Unset values are passed on as they are. From (1, -1, 3) the clone also writes
  // InstanceVisibility "on", no InstanceTransparency, and GeometricVariation with index 3.
  return cloneOrNull<_W3DInstanceOptions>([](_W3DInstanceOptions&) {}, _visibility, _transparency,
                                          _geometricVariationIndex);
}

// The kind is stored unchecked and later matched as a whole, not bit by bit: 4 gives
// "CuttingPlane", while 6 matches no row and the element gets no type.
DWFModelScene::_W3DAttributeLock::_W3DAttributeLock(bool lock, uint32_t kind) : _lock(lock), _kind(kind) {}
DWFModelScene::_W3DAttributeLock::~_W3DAttributeLock() = default;

DWFModelSceneChangeHandler* DWFModelScene::_W3DAttributeLock::clone() const {
  return cloneOrNull<_W3DAttributeLock>([](_W3DAttributeLock&) {}, _lock, _kind);
}

DWFModelScene::_W3DDisplayMode::_W3DDisplayMode(uint32_t mode) : _mode(mode) {}
DWFModelScene::_W3DDisplayMode::~_W3DDisplayMode() = default;

DWFModelSceneChangeHandler* DWFModelScene::_W3DDisplayMode::clone() const {
  // The number is copied, not its text, so a mode of 5 stays 5 in the clone although it is written
  // as ShadedWithEdges.
  return cloneOrNull<_W3DDisplayMode>([](_W3DDisplayMode&) {}, _mode);
}

}  // namespace DWFToolkit
