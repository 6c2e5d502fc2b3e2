// DWFContentElement: the inheritance walks over getInheritanceList and the content-document
// form of an element.
#include "dwf/package/ContentElement.h"

#include "dwf/package/XML.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/VectorIterator.h"

namespace DWFToolkit {

using DWFCore::DWFString;

DWFContentElement::DWFContentElement(const DWFString& id, DWFContent* content) : DWFPropertySet(DWFString()) {
  setID(id);
  attachToContent(content);
}

DWFContentElement::~DWFContentElement() = default;

// Walks the inheritance breadth-first, one level per pass, and hands each element reached to visit
// once; a true result from visit ends the whole walk. The starting element itself is not visited,
// so callers deal with it first. If this element inherits A and B, and both inherit C, the levels
// are [A, B] and then [C, C], and visit sees A, B, C.
template <class Visit>
void DWFContentElement::forEachInherited(Visit&& visit) {
  tElementList level;
  getInheritanceList(level);
  // Most lookups end here: an element that inherits nothing costs no set.
  if (level.empty()) return;
  // This element was searched before the walk starts, so a list leading back to it ends there.
  tVisited reached{this};
  while (!level.empty()) {
    tElementList next;
    for (DWFContentElement* element : level) {
      // Repeats are dropped here, not when the next level is gathered. An element is expanded only
      // on its first arrival, which is also what ends the loop when inheritance is cyclic.
      if (element == nullptr || !reached.insert(element).second) continue;
      if (visit(*element)) return;
      element->getInheritanceList(next);
    }
    level.swap(next);
  }
}

// By default nothing is inherited. An override must append and leave existing entries alone: the
// walk passes one list for all elements of a level, so clearing it would lose what the earlier
// ones added.
void DWFContentElement::getInheritanceList(tElementList& list) { (void)list; }

// Lookups.

DWFProperty* DWFContentElement::findPropertyDeep(const DWFString& name, const DWFString& category, bool includeClosed) {
  // The element's own match wins over an inherited one, and among inherited ones the nearest level
  // wins.
  DWFProperty* found = DWFPropertySet::findPropertyDeep(name, category, includeClosed);
  if (found != nullptr) return found;
  // Each inherited element is searched with the property set's form, so that its own
  // inheritance is followed by this walk, in level order, and not by a walk of its own.
  forEachInherited([&](DWFContentElement& element) {
    found = element.DWFPropertySet::findPropertyDeep(name, category, includeClosed);
    return found != nullptr;
  });
  return found;
}

// Finds the first set that matches value, which is read as a schema ID or a set ID depending on
// kind. The element itself is searched before what it inherits; null means no match on any level.
DWFPropertySet* DWFContentElement::findPropertyInClasses(const DWFString& value, int32_t kind) {
  DWFPropertySet* found = DWFPropertySet::findPropertySet(value, kind);
  if (found != nullptr) return found;
  forEachInherited([&](DWFContentElement& element) {
    found = element.DWFPropertySet::findPropertySet(value, kind);
    return found != nullptr;
  });
  return found;
}

DWFProperty* DWFContentElement::findPropertyBySchemaID(const DWFString& schemaId, const DWFString& name,
                                                       const DWFString& category) {
  return findPropertyInSet(schemaId, name, category, eSchemaID);
}

DWFProperty* DWFContentElement::findPropertyBySetID(const DWFString& setId, const DWFString& name,
                                                    const DWFString& category) {
  return findPropertyInSet(setId, name, category, eSetID);
}

DWFContentElement::tPropertyIterator* DWFContentElement::getPropertiesBySchemaID(const DWFString& schemaId) {
  // Only the first matching set supplies properties; a set with the same ID further up the
  // inheritance adds nothing.
  DWFPropertySet* set = findPropertyInClasses(schemaId, eSchemaID);
  return set != nullptr ? set->getAllPropertiesDeep(false) : nullptr;
}

DWFContentElement::tPropertyIterator* DWFContentElement::getPropertiesBySetID(const DWFString& setId) {
  DWFPropertySet* set = findPropertyInClasses(setId, eSetID);
  return set != nullptr ? set->getAllPropertiesDeep(false) : nullptr;
}

// Collections.

DWFContentElement::tPropertyIterator* DWFContentElement::getPropertiesDeep(const DWFString& category,
                                                                            bool includeClosed) {
  std::vector<DWFProperty*> result;
  tSeenList seen;
  _collectProperties(result, seen, category, includeClosed);
  forEachInherited([&](DWFContentElement& element) {
    element._collectProperties(result, seen, category, includeClosed);
    // Unlike the lookups, a collection needs every inherited element, so the visitor never stops
    // the walk.
    return false;
  });
  // An empty result is returned as null, so callers must test before iterating. Otherwise the
  // iterator is allocated here and kept nowhere, leaving the caller to delete it.
  if (result.empty()) return nullptr;
  return new DWFCore::DWFVectorIterator<DWFProperty*>(result);
}

DWFContentElement::tPropertyIterator* DWFContentElement::getAllPropertiesDeep(bool includeClosed) {
  std::vector<DWFProperty*> result;
  tSeenList seen;
  _collectAllProperties(result, seen, includeClosed);
  forEachInherited([&](DWFContentElement& element) {
    element._collectAllProperties(result, seen, includeClosed);
    return false;
  });
  if (result.empty()) return nullptr;
  return new DWFCore::DWFVectorIterator<DWFProperty*>(result);
}

DWFContentElement::tPropertySetIterator* DWFContentElement::getPropertySets(bool includeClosed) {
  std::vector<DWFPropertySet*> result;
  // Two classes referencing one shared set, or an element reached along two paths, would
  // otherwise list the set once per path, and stacked diamonds double that at every layer.
  tVisited listed;
  std::vector<DWFPropertySet*> collected;
  auto collectFrom = [&](DWFContentElement& element) {
    // The buffer is reused between elements; without clearing, each one would go through its
    // predecessors' sets again.
    collected.clear();
    element._collectPropertySets(collected, includeClosed);
    for (DWFPropertySet* set : collected) {
      // Sets are compared by address, so two different sets sharing an ID are both listed. The
      // first occurrence fixes the position: [S, T] followed by [T, U] gives S, T, U.
      if (listed.insert(set).second) result.push_back(set);
    }
    return false;
  };
  collectFrom(*this);
  forEachInherited(collectFrom);
  if (result.empty()) return nullptr;
  return new DWFCore::DWFVectorIterator<DWFPropertySet*>(result);
}

// XML.

void DWFContentElement::startContentElement(DWFCore::DWFXMLSerializer& serializer, uint32_t flags,
                                            const DWFString& name) {
  // The element is left open on return, so a caller can add child elements before it calls
  // endElement.
  serializer.startElement(name, getSerializable().namespacePrefix(flags));
  _serializeAttributes(serializer, flags);
  // The call names the base class on purpose: this class's own serializeProperties, given the
  // flags without eAttributesOnly, would return here through writeContentElement and recurse.
  DWFPropertySet::serializeProperties(serializer, flags | eAttributesOnly);
}

void DWFContentElement::writeContentElement(DWFCore::DWFXMLSerializer& serializer, uint32_t flags,
                                            const DWFString& name) {
  if ((flags & eContentDocument) == 0) return;
  startContentElement(serializer, flags, name);
  serializer.endElement();
}

// With eContentDocument alone this writes a complete element; with eAttributesOnly as well it
// opens none and passes straight to the property set's form. Without eContentDocument it writes
// nothing.
void DWFContentElement::serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & eContentDocument) == 0) return;
  if ((flags & eAttributesOnly) != 0) {
    DWFPropertySet::serializeProperties(serializer, flags);
    return;
  }
  static const DWFString kElement(DWFXMLVocabulary::kElementContentElement);
  writeContentElement(serializer, flags, kElement);
}

}  // namespace DWFToolkit
