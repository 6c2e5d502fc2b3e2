// DWFEntity: its links to classes, features and other entities, and its "Entity" element.
#include "dwf/package/Entity.h"

#include <algorithm>
#include <functional>

#include "dwf/package/IdList.h"
#include "dwf/package/XML.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Keeps an entity's links and turns them into attributes. A link between two entities is stored on
// both sides, in vectors ordered by address, while classes and features are plain lists in the
// order added. Parsing adds no link itself: it passes the reference attributes on as unresolved
// entries, and the pointers arrive through the add methods. Serialization writes ids from those
// pointers.
DWFEntity::DWFEntity(const DWFString& id, DWFContent* content) : DWFContentElement(id, content) {}

DWFEntity::~DWFEntity() = default;

void DWFEntity::insertSorted(tList& set, DWFEntity* entity) {
  // std::less gives a total order over pointers to unrelated objects, which < does not promise.
  const auto position = std::lower_bound(set.begin(), set.end(), entity, std::less<DWFEntity*>());
  // The search yields the first element not ordered before entity, so a duplicate can only stand
  // there. The end test must come first, because end cannot be dereferenced. Adding B to {A, C}
  // stops at C, and B goes in before it.
  if (position == set.end() || *position != entity) set.insert(position, entity);
}

void DWFEntity::addReferencedEntity(DWFEntity* entity) {
  if (entity == nullptr) return;
  insertSorted(_referencedEntities, entity);
  // An entity that references itself ends up in both of its own sets.
  insertSorted(entity->_referringEntities, this);
}

void DWFEntity::addClass(DWFClass* entityClass) {
  // No duplicate check here, unlike the entity sets: a class added twice appears twice in the
  // inheritance list.
  if (entityClass != nullptr) _classes.push_back(entityClass);
}

void DWFEntity::addFeature(DWFFeature* feature) {
  if (feature != nullptr) _features.push_back(feature);
}

void DWFEntity::getInheritanceList(tElementList& list) { list.insert(list.end(), _classes.begin(), _classes.end()); }

void DWFEntity::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  static const char* const kNames[] = {DWFXMLVocabulary::kAttributeEntityRefs, DWFXMLVocabulary::kAttributeClassRefs,
                                       DWFXMLVocabulary::kAttributeFeatureRefs};
  // Paired with kNames by index, so both arrays must change together. Numbering starts at 1
  // because 0 marks the property set's own "refs".
  static const int32_t kKinds[] = {1, 2, 3};
  parseWithReferences(attributes, unresolved, kNames, kKinds);
}

void DWFEntity::_serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  DWFContentElement::_serializeAttributes(serializer, flags);
  static const DWFString kEntityRefs(DWFXMLVocabulary::kAttributeEntityRefs);
  static const DWFString kClassRefs(DWFXMLVocabulary::kAttributeClassRefs);
  static const DWFString kFeatureRefs(DWFXMLVocabulary::kAttributeFeatureRefs);
  if (!_referencedEntities.empty()) {
    serializer.addAttribute(kEntityRefs, DWFListedIds(_referencedEntities, serializer));
  }
  if (!_classes.empty()) serializer.addAttribute(kClassRefs, DWFListedIds(_classes, serializer));
  if (!_features.empty()) serializer.addAttribute(kFeatureRefs, DWFListedIds(_features, serializer));
}

void DWFEntity::serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  static const DWFString kElement(DWFXMLVocabulary::kElementEntity);
  writeContentElement(serializer, flags, kElement);
}

}  // namespace DWFToolkit
