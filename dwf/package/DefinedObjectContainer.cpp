// DWFDefinedObjectContainer: owning and ordering the objects, and writing the "Objects" part.
#include "dwf/package/DefinedObjectContainer.h"

#include <cstdint>
#include <vector>

#include "dwf/package/WritePrefetch.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

using detail::kPrefetchDistance;
using detail::kTextPrefetchDistance;

void prefetchObject(const DWFDefinedObject* item) { detail::prefetchForWrite(item); }

// The property container's generated id is kept in the object itself: asking for it as a
// string would make one.
void prefetchTexts(const DWFDefinedObject* object) {
  object->DWFDefinedObject::id().prefetch();
  object->prefetchLists();
}

// The list of referenced sets hangs off the lists, so it is asked for once they are near.
constexpr std::size_t kReferencesPrefetchDistance = kTextPrefetchDistance / 2;

}  // namespace

DWFDefinedObjectContainer::_Serializer::_Serializer(DWFDefinedObjectContainer& container) : _container(&container) {}

DWFDefinedObjectContainer::_Serializer::~_Serializer() = default;

void DWFDefinedObjectContainer::_Serializer::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  static const DWFString kElement(DWFXMLVocabulary::kElementObjects);
  if (_container->_objectsBySortIndex.empty()) return;
  _container->_objectsBySortIndex.sort();
  _container->_properties.serializeProperties(serializer, flags);
  serializer.startElement(kElement, (flags & eDescriptorForm) != 0 ? namespacePrefix(flags) : DWFString());
  const std::vector<DWFDefinedObject*>& objects = _container->_objectsBySortIndex.items();
  for (std::size_t next = 0; next < objects.size(); ++next) {
    if (next + kPrefetchDistance < objects.size()) prefetchObject(objects[next + kPrefetchDistance]);
    if (next + kTextPrefetchDistance < objects.size()) prefetchTexts(objects[next + kTextPrefetchDistance]);
    if (next + kReferencesPrefetchDistance < objects.size())
      objects[next + kReferencesPrefetchDistance]->prefetchReferences();
    DWFDefinedObject* object = objects[next];
    // Kept, so that the next write of the document repeats it.
    if (object->id().empty()) object->setID(serializer.nextUUIDText(true));
    object->serializeXML(serializer, flags);
  }
  serializer.endElement();
}

DWFDefinedObjectContainer::DWFDefinedObjectContainer() : _objectSerializer(*this) {}

DWFDefinedObjectContainer::~DWFDefinedObjectContainer() {
  _objectsById.clear();
  for (DWFDefinedObject* object : _objectsBySortIndex.items()) delete object;
}

void DWFDefinedObjectContainer::insertObject(DWFDefinedObject* object, uint32_t sortIndex) {
  if (object == nullptr) return;
  // Owned before it is indexed: a failure to index it leaves it here, deleted with the rest.
  _objectsBySortIndex.insert(object, sortIndex);
  // Keyed, as looked up, by the text up to its first zero unit.
  const DWFCore::DWFWChar* id = object->id();
  const std::size_t units = DWFCore::DWFWCharLength(id);
  if (units != 0) _objectsById.insert(id, units, object);
}

void DWFDefinedObjectContainer::reserveObjects(std::size_t count) {
  _objectsBySortIndex.reserve(count);
  _objectsById.reserve(count);
}

DWFDefinedObject* DWFDefinedObjectContainer::findObject(const DWFString& id) {
  const DWFCore::DWFWChar* text = id;
  const std::size_t units = DWFCore::DWFWCharLength(text);
  return units != 0 ? _objectsById.find(text, units) : nullptr;
}

}  // namespace DWFToolkit
