// The changes a model scene records, nested in DWFModelScene. Each is one object with two
// faces: an opcode handler of the 3D stream kit (through which it is handed to the scene's
// observer) and a DWFModelSceneChangeHandler (through which it is copied and written).
//
//   class                 handler face                written as                   in an instance
//   _W3DColor             TK_Color                    Color                        yes
//   _W3DCuttingPlanes     TK_Cutting_Plane            CuttingPlane                 no
//   _W3DTransform         TK_Matrix (37 or 36)        ModellingMatrix, TextureMatrix  yes
//   _W3DVisibility        TK_Visibility               Visibility                   yes
//   _W3DCamera            pseudo handler              Camera                       no
//   _W3DInstance          pseudo handler              InstanceAttributes (half)    no
//   _W3DInstanceOptions   pseudo handler              InstanceVisibility, InstanceTransparency,
//                                                     GeometricVariation            yes
//   _W3DAttributeLock     pseudo handler              AttributeLock, AttributeUnlock  yes
//   _W3DDisplayMode       pseudo handler              DisplayMode                  no
//
// The pseudo handlers exist only to be recorded and written: their opcode is 0xFF and their
// Read and Write throw, since they have no W3D stream form.
#ifndef DWF_PRESENTATION_MODELSCENECHANGES_H
#define DWF_PRESENTATION_MODELSCENECHANGES_H

#include <cstdint>

#include "dwf/presentation/ModelScene.h"
#include "dwf/presentation/ModelSceneChangeHandler.h"
#include "dwf/publisher/model/W3DCamera.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"
#include "platform/w3dkit/Color.h"
#include "platform/w3dkit/CuttingPlane.h"
#include "platform/w3dkit/Matrix.h"
#include "platform/w3dkit/OpcodeHandler.h"
#include "platform/w3dkit/Visibility.h"

namespace DWFToolkit {

class DWFModelScene::_W3DColor : public TK_Color, public DWFModelSceneChangeHandler {
 public:
  _W3DColor();
  ~_W3DColor() override;
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  // The masks through the kit's rules; each present colour channel with its texture name when
  // it has one, else with its colour; the environment and bump names when their bits are set;
  // gloss and index when their bits are set.
  DWFModelSceneChangeHandler* clone() const override;
  bool appliesToInstance() const override { return true; }
};

class DWFModelScene::_W3DCuttingPlanes : public TK_Cutting_Plane, public DWFModelSceneChangeHandler {
 public:
  _W3DCuttingPlanes();
  ~_W3DCuttingPlanes() override;
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  DWFModelSceneChangeHandler* clone() const override;
  bool appliesToInstance() const override { return false; }
};

class DWFModelScene::_W3DTransform : public TK_Matrix, public DWFModelSceneChangeHandler {
 public:
  // W3DOpcode::kModellingMatrix or W3DOpcode::kTextureMatrix.
  explicit _W3DTransform(unsigned char opcode);
  ~_W3DTransform() override;
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  DWFModelSceneChangeHandler* clone() const override;
  bool appliesToInstance() const override { return true; }
};

class DWFModelScene::_W3DVisibility : public TK_Visibility, public DWFModelSceneChangeHandler {
 public:
  _W3DVisibility();
  ~_W3DVisibility() override;
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  // The mask through the kit's rule, and the value.
  DWFModelSceneChangeHandler* clone() const override;
  bool appliesToInstance() const override { return true; }
};

class DWFModelScene::_W3DXMLPseudoHandler : public BBaseOpcodeHandler, public DWFModelSceneChangeHandler {
 public:
  static constexpr unsigned char kOpcode = 0xFF;

  _W3DXMLPseudoHandler() noexcept;
  ~_W3DXMLPseudoHandler() override;

  // DWFUnexpectedException "This handler cannot be materialized into the scene graph".
  TK_Status Read(BStreamFileToolkit& toolkit) override;
  // DWFUnexpectedException "This handler cannot be serialized from the scene graph".
  TK_Status Write(BStreamFileToolkit& toolkit) override;
};

class DWFModelScene::_W3DCamera : public W3DCamera, public _W3DXMLPseudoHandler {
 public:
  _W3DCamera(const W3DCamera& camera, bool smoothTransition);
  ~_W3DCamera() override;
  bool smoothTransition() const noexcept { return _smoothTransition; }
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  DWFModelSceneChangeHandler* clone() const override;
  bool appliesToInstance() const override { return false; }

 private:
  bool _smoothTransition;
};

class DWFModelScene::_W3DInstance : public _W3DXMLPseudoHandler {
 public:
  // An identifier opens an instance; the empty identifier closes the open one.
  explicit _W3DInstance(const DWFCore::DWFString& id);
  ~_W3DInstance() override;
  const DWFCore::DWFString& id() const noexcept { return _id; }
  // Opening: the start of InstanceAttributes with its id, left open and without the user
  // attributes. Closing: the user attributes, then the end of the open element.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  DWFModelSceneChangeHandler* clone() const override;
  bool appliesToInstance() const override { return false; }

 private:
  DWFCore::DWFString _id;
};

class DWFModelScene::_W3DInstanceOptions : public _W3DXMLPseudoHandler {
 public:
  // For each state -1 means not set, 1 on and 0 off; an index of -1 means not set.
  _W3DInstanceOptions(int16_t visibility, int16_t transparency, int32_t geometricVariationIndex);
  ~_W3DInstanceOptions() override;
  int16_t visibility() const noexcept { return _visibility; }
  int16_t transparency() const noexcept { return _transparency; }
  int32_t geometricVariationIndex() const noexcept { return _geometricVariationIndex; }
  // One sibling element per option that is set, then the user attributes as a further sibling.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  DWFModelSceneChangeHandler* clone() const override;
  bool appliesToInstance() const override { return true; }

 private:
  int16_t _visibility;
  int16_t _transparency;
  int32_t _geometricVariationIndex;
};

class DWFModelScene::_W3DAttributeLock : public _W3DXMLPseudoHandler {
 public:
  _W3DAttributeLock(bool lock, uint32_t kind);
  ~_W3DAttributeLock() override;
  // True to lock, false to unlock.
  bool lock() const noexcept { return _lock; }
  uint32_t kind() const noexcept { return _kind; }
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  DWFModelSceneChangeHandler* clone() const override;
  bool appliesToInstance() const override { return true; }

 private:
  bool _lock;
  uint32_t _kind;
};

class DWFModelScene::_W3DDisplayMode : public _W3DXMLPseudoHandler {
 public:
  explicit _W3DDisplayMode(uint32_t mode);
  ~_W3DDisplayMode() override;
  uint32_t mode() const noexcept { return _mode; }
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  DWFModelSceneChangeHandler* clone() const override;
  bool appliesToInstance() const override { return false; }

 private:
  uint32_t _mode;
};

}  // namespace DWFToolkit

#endif
