// DWFObject: a renderable content element that belongs to one entity (from which it inherits,
// and through it from the entity's classes), may carry features, and nests: at most one parent
// object and any number of child objects. Written as an "Object" element of the content
// document with its child objects nested inside, after its own properties.
//
// Attributes read, besides the property set's (whose "refs" is the entry of kind 0):
//   entityRef     kind 1   the entity's id, as one text
//   featureRefs   kind 2   the features' ids
// The entries follow the order the attributes stand in the element.
//
// The parent links never form a cycle: addChildObject refuses a child that is this object or
// one of its ancestors, since such an object would contain itself and its element would never
// end. Nesting is as deep as the document that was read, so the tree is written without
// recursion.
#ifndef DWF_PACKAGE_OBJECT_H
#define DWF_PACKAGE_OBJECT_H

#include <vector>

#include "dwf/package/Entity.h"
#include "dwf/package/Feature.h"
#include "dwf/package/Renderable.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFObject : public DWFRenderable {
 public:
  typedef std::vector<DWFObject*> tList;

  // An empty id, no content, no entity, no parent: a reader's object, which takes its id from
  // its "id" and its content from the content that adopts it.
  DWFObject();
  // Releases the lists, not the objects and features in them.
  ~DWFObject() override;

  // Not owned; null until the content resolves "entityRef".
  DWFEntity* getEntity() const noexcept { return _entity; }
  void setEntity(DWFEntity* entity) noexcept { _entity = entity; }

  DWFObject* getParent() const noexcept { return _parent; }
  // Makes child the last of this object's children, moving it from its former parent; a child
  // of this object already stays where it is, and null is ignored. A child that is this object
  // or one of its ancestors throws DWFInvalidArgumentException and nothing changes.
  void addChildObject(DWFObject* child);
  // Removes child from the children and clears its parent; false when it is not a child here.
  bool removeChildObject(DWFObject* child);
  const tList& childObjects() const noexcept { return _children; }

  // Features in the order added, not owned; null is ignored.
  void addFeature(DWFFeature* feature);
  const DWFFeature::tList& features() const noexcept { return _features; }

  // The "Object" element with the child objects nested in it, each written as this element
  // is (with the same flags), after the properties of its parent.
  void serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  // Appends the entity, null when it is not known (the walks skip null entries).
  void getInheritanceList(tElementList& list) override;

  // A null list throws DWFInvalidArgumentException.
  using DWFRenderable::parseAttributeList;
  void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;

 protected:
  // The property-set attributes, then "entityRef" (the entity's id, no trailing blank) and
  // "featureRefs" when there are features. Without an entity DWFNullPointerException is
  // thrown after the property-set attributes.
  void _serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  DWFEntity* _entity;
  DWFObject* _parent;
  tList _children;
  DWFFeature::tList _features;
};

}  // namespace DWFToolkit

#endif
