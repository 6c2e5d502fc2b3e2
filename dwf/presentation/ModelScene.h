// DWFModelScene: the recorder of the changes a model view makes to a 3D scene. A 3D publisher
// (or the presentation reader) asks the scene for kit handlers through the handler-builder
// faces, fills them and hands them back with notifyObserver; the setters build the XML-only
// changes themselves. Either way a change is only recorded by handing it to the scene's
// observer face, whose notify (the derived class's: the model-view node) checks it and appends
// it to the change list, which the scene owns and writes as the ModelScene element:
//
//   <ModelScene>  each change in recording order  </ModelScene>
//
// Instances bracket the list: an instance change with an identifier opens an instance, one with
// an empty identifier closes it, and the changes between belong to it. setCurrentInstanceID and
// close keep the brackets balanced.
#ifndef DWF_PRESENTATION_MODELSCENE_H
#define DWF_PRESENTATION_MODELSCENE_H

#include <cstdint>

#include "dwf/package/XMLSerializable.h"
#include "dwf/presentation/ModelSceneChangeHandler.h"
#include "dwf/publisher/model/AttributeHandlerBuilder.h"
#include "dwf/publisher/model/FeatureHandlerBuilder.h"
#include "dwf/publisher/model/GeometryHandlerBuilder.h"
#include "dwf/publisher/model/W3DCamera.h"
#include "dwfcore/String.h"
#include "dwfcore/Vector.h"
#include "dwfcore/XMLSerializer.h"
#include "platform/w3dkit/OpcodeHandler.h"

namespace DWFToolkit {

class DWFInstance;

class DWFModelScene : public DWFAttributeHandlerBuilder,
                      public DWFGeometryHandlerBuilder,
                      public DWFFeatureHandlerBuilder,
                      public BaseOpcodeHandlerObserver,
                      public DWFXMLSerializable {
 public:
  // The recorded changes (ModelSceneChanges.h): kit handlers with a change face, and the
  // XML-only pseudo handlers.
  class _W3DColor;
  class _W3DCuttingPlanes;
  class _W3DTransform;
  class _W3DVisibility;
  class _W3DXMLPseudoHandler;
  class _W3DCamera;
  class _W3DInstance;
  class _W3DInstanceOptions;
  class _W3DAttributeLock;
  class _W3DDisplayMode;

  // Attribute kinds of lockAttribute and unlockAttribute (other values are recorded as given).
  enum teAttributeKind : uint32_t {
    eColor = 2,
    eCuttingPlane = 4,
    eModellingMatrix = 8,
    eTextureMatrix = 16,
    eVisibility = 32,
  };
  enum teDisplayMode : uint32_t { eShaded = 1, eEdges = 2, eShadedWithEdges = 3 };

  // An empty change list, no instance open.
  DWFModelScene();
  // Deletes the recorded changes, the last first.
  ~DWFModelScene() override;

  DWFModelScene(const DWFModelScene&) = delete;
  DWFModelScene& operator=(const DWFModelScene&) = delete;

  // The five handler getters: a new handler in its initial state whose observer is this scene.
  // Handed back through notifyObserver it becomes the scene's; a handler never handed back stays
  // the caller's to delete. DWFMemoryException "Failed to allocate handler" when memory runs
  // out, as for every setter and close.
  TK_Color& getColorHandler() override;
  TK_Matrix& getModellingMatrixHandler() override;
  TK_Visibility& getVisibilityHandler() override;

  // Closes the open instance (records a closing instance change), then opens one named id.
  // The empty identifier is the closing mark, so it is refused with DWFInvalidArgumentException:
  // recorded as an opening it would end the enclosing elements of the written document.
  virtual void setCurrentInstance(const DWFInstance& instance);
  virtual void setCurrentInstanceID(const DWFCore::DWFString& id);
  // Records a copy of the camera.
  virtual void setCamera(const W3DCamera& camera, bool smoothTransition);
  // The instance options: each records one option, the others not set (-1).
  virtual void setGeometricVariationIndex(uint32_t index);
  virtual void setVisibility(bool visible);
  virtual void setTransparency(bool transparent);
  virtual void lockAttribute(uint32_t kind);
  virtual void unlockAttribute(uint32_t kind);
  virtual void setDisplayMode(uint32_t mode);
  // Told first by a replay into this scene; does nothing.
  virtual void open();
  // Closes the open instance, if any.
  virtual void close();

  TK_Cutting_Plane& getCuttingPlaneHandler() override;
  TK_Matrix& getTextureMatrixHandler() override;

  // The ModelScene element (empty without changes), each change with the same flags.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // notify stays with the derived class. It receives every change the scene records: on return
  // the change is the observer's (appended to _changes, so the scene owns it); when it throws,
  // the change stays the sender's and the scene keeps nothing of it.
  void notify(BBaseOpcodeHandler* handler, void* tag) override = 0;

 protected:
  // The recorded changes, owned, in recording order; derived classes append in notify.
  DWFCore::DWFOrderedVector<DWFModelSceneChangeHandler*> _changes;
  // An instance is open in the list, so that later changes belong to it. The scene changes it
  // only after the observer has returned, so notify sees it as it was before the change.
  bool _instanceOpen;
  // Kept by the derived class.
  DWFCore::DWFString _currentInstanceID;

 private:
  // Sets this scene as the handler's observer and hands it over; the handler is the observer's
  // once notify returns.
  template <class Handler>
  void _record(Handler* handler);
};

}  // namespace DWFToolkit

#endif
