// DWFContentPresentationModelViewNode: the presentation node of a 3D model view, a reference
// node that is also a model scene. Every change recorded through its scene faces is checked
// and bracketed into instances here (notify): an instance-specific change needs an open
// instance; a scene-wide change (camera, cutting planes, display mode) closes the open instance
// first and leaves it suspended, to be reopened by the next instance-specific change. The node
// copies the changes of another node (insertSceneChanges), replays its own into another scene
// (getModelSceneChanges), and carries extra namespaces and reset flags. In a presentation
// document:
//
//   <ModelViewNode xmlns:p=".." resetFlags="5" [reference node attributes] id=".." ...>
//     <Nodes>..</Nodes> <PropertyReferenceURIs>..</PropertyReferenceURIs> <ModelScene>..</ModelScene>
//   </ModelViewNode>
//
// namespaces in prefix order; resetFlags only when not 0.
#ifndef DWF_PRESENTATION_CONTENTPRESENTATIONMODELVIEWNODE_H
#define DWF_PRESENTATION_CONTENTPRESENTATIONMODELVIEWNODE_H

#include <cstdint>
#include <map>
#include <memory>

#include "dwf/package/XML.h"
#include "dwf/presentation/ContentPresentationReferenceNode.h"
#include "dwf/presentation/ModelScene.h"
#include "dwf/presentation/utility/NamespaceMap.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContentPresentationModelViewNode : public DWFContentPresentationReferenceNode, public DWFModelScene {
 public:
  explicit DWFContentPresentationModelViewNode(const DWFCore::DWFString& label = DWFCore::DWFString(),
                                               const DWFCore::DWFString& id = DWFCore::DWFString());
  // Deletes the namespaces, the recorded changes (last first) and the children.
  ~DWFContentPresentationModelViewNode() override;

  // Replays the changes into scene: open, one call per change (kit handler changes are lent
  // to its notify for the call only), close. A failing change stops the replay without close.
  // DWFTypeMismatchException for a change of an unknown class; DWFInvalidArgumentException
  // for this node's own scene.
  virtual void getModelSceneChanges(DWFModelScene& scene);
  virtual uint32_t getResetFlags() const { return _resetFlags; }
  // Appends copies of the other node's changes (not their user attributes), after closing an
  // instance open here, and ORs its reset flags into these. Every copy is made first, so that
  // running out of memory ("Failed to allocate handler") appends nothing.
  // DWFInvalidArgumentException for this node itself.
  virtual void insertSceneChanges(const DWFContentPresentationModelViewNode& other);
  virtual void setResetFlags(uint32_t flags) { _resetFlags = flags; }

  // Declares xmlns:prefix="uri" on the written element. DWFUnexpectedException "This
  // namespace has already been defined." for a prefix already declared, with nothing changed;
  // the namespace's own checks refuse the toolkit's prefixes.
  DWFXMLNamespace& addNamespace(const DWFCore::DWFString& prefix, const DWFCore::DWFString& uri) override;

  // The reference node's attributes, then the first "resetFlags", read as the C library's atoi
  // reads it, clamped to 32 bits, and each "xmlns:" declaration as addNamespace takes it (one
  // it refuses is passed over).
  using DWFContentPresentationReferenceNode::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // Takes a change over after checking and bracketing it. DWFTypeMismatchException "Bad handler
  // observed - this handler cannot modify the scene." for a handler that is no change. A change
  // whose observer is another scene (one lent by that scene's replay) is copied and the copy
  // kept, so that no change ever has two owners; any other change is kept itself. A refused
  // change stays the sender's.
  void notify(BBaseOpcodeHandler* handler, void* tag) override;

  // Both serializable faces write the whole element: without the presentation document bit
  // as the reference node does; with it the ModelViewNode element (with eAttributesOnly its
  // content only, into the element the caller has open). The property reference bindings are
  // written as a reference node writes them, before the ModelScene, so that they read back.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  // Brackets the change into instances (see above) before it is appended.
  void _preProcessHandler(DWFModelSceneChangeHandler& change);
  // Records an instance change with the identifier (empty: closing) through notify.
  void _recordInstance(const DWFCore::DWFString& id);
  // Checks, brackets and appends a change whose observer is this node; it is the node's once
  // this returns.
  void _accept(DWFModelSceneChangeHandler* change);

  DWFNamespaceMap _namespaces;
  uint32_t _resetFlags = 0;
  bool _instanceSuspended = false;
  DWFCore::DWFString _suspendedInstanceID;
};

}  // namespace DWFToolkit

#endif
