// DWFEntity: a content element described by classes (from which it inherits) and features,
// linked to other entities through its "entityRefs"; objects name the entity they belong to.
// Written as an "Entity" element of the content document.
//
// Attributes read, besides the property set's (whose "refs" is the entry of kind 0):
//   entityRefs    kind 1   the referenced entities' ids, as one text
//   classRefs     kind 2   the classes' ids
//   featureRefs   kind 3   the features' ids
// The entries follow the order the attributes stand in the element.
//
// The referenced and referring entities are kept as sets ordered by address, without
// duplicates, so "entityRefs" is written in address order, not in the order it was read.
#ifndef DWF_PACKAGE_ENTITY_H
#define DWF_PACKAGE_ENTITY_H

#include <vector>

#include "dwf/package/Class.h"
#include "dwf/package/ContentElement.h"
#include "dwf/package/Feature.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFEntity : public DWFContentElement {
 public:
  typedef std::vector<DWFEntity*> tList;

  DWFEntity(const DWFCore::DWFString& id, DWFContent* content);
  // Releases the lists and sets, not the elements in them.
  ~DWFEntity() override;

  // Records that this entity's "entityRefs" name entity: entity joins this one's referenced
  // set and this one joins entity's referring set, each only when not there yet. Null is
  // ignored.
  void addReferencedEntity(DWFEntity* entity);
  // In address order.
  const tList& referencedEntities() const noexcept { return _referencedEntities; }
  const tList& referringEntities() const noexcept { return _referringEntities; }

  // Classes and features in the order added, not owned; null is ignored.
  void addClass(DWFClass* entityClass);
  void addFeature(DWFFeature* feature);
  const DWFClass::tList& classes() const noexcept { return _classes; }
  const DWFFeature::tList& features() const noexcept { return _features; }

  // The "Entity" element.
  void serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  // Appends the classes.
  void getInheritanceList(tElementList& list) override;

  // A null list throws DWFInvalidArgumentException.
  using DWFContentElement::parseAttributeList;
  void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;

 protected:
  // The property-set attributes, then "entityRefs", "classRefs" and "featureRefs", each only
  // when its list is not empty.
  void _serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  // Inserts entity at its sorted place unless it is there; bisection on the addresses.
  static void insertSorted(tList& set, DWFEntity* entity);

  tList _referringEntities;
  tList _referencedEntities;
  DWFClass::tList _classes;
  DWFFeature::tList _features;
};

}  // namespace DWFToolkit

#endif
