// DWFDefinedObjectInstanceContainer: owning and ordering the instances, and writing the
// "Instances" part.
#include "dwf/package/DefinedObjectInstanceContainer.h"

#include <cstdint>
#include <vector>

#include "dwf/package/WritePrefetch.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

using detail::kPrefetchDistance;
using detail::kTextPrefetchDistance;

// Writes the instances in ascending sort index and deletes them at the end of the container's
// life. Inserting does not put them in order; serializeXML sorts the list first, then opens the
// "Instances" element, has each instance write itself and closes the element. While one instance
// is written, the helpers here prefetch instances and texts further down the list.
void prefetchInstance(const DWFDefinedObjectInstance* item) { detail::prefetchForWrite(item); }

// A generated id is kept in the instance itself, so only the texts it was given are asked for.
void prefetchTexts(const DWFDefinedObjectInstance* instance) {
  // The qualified call bypasses the instance's own id(), which would make a string of a generated
  // id.
  instance->DWFDefinedObject::id().prefetch();
  instance->objectID().prefetch();
  instance->nodes().prefetch();
}

}  // namespace

DWFDefinedObjectInstanceContainer::_Serializer::_Serializer(DWFDefinedObjectInstanceContainer& container)
    : _container(&container) {}

DWFDefinedObjectInstanceContainer::_Serializer::~_Serializer() = default;

void DWFDefinedObjectInstanceContainer::_Serializer::serializeXML(DWFCore::DWFXMLSerializer& serializer,
                                                                  uint32_t flags) {
  static const DWFString kElement(DWFXMLVocabulary::kElementInstances);
  // Tested before startElement, so that an empty container leaves no element behind.
  if (_container->_instancesBySortIndex.empty()) return;
  // Must precede the loop, which writes in list order: instances inserted with indexes 2, 0, 2
  // come out as second, first, third.
  _container->_instancesBySortIndex.sort();
  serializer.startElement(kElement, (flags & eDescriptorForm) != 0 ? namespacePrefix(flags) : DWFString());
  const std::vector<DWFDefinedObjectInstance*>& instances = _container->_instancesBySortIndex.items();
  for (std::size_t next = 0; next < instances.size(); ++next) {
    // The bound keeps the look-ahead inside the list; the last kPrefetchDistance rounds ask for
    // nothing.
    if (next + kPrefetchDistance < instances.size()) prefetchInstance(instances[next + kPrefetchDistance]);
    if (next + kTextPrefetchDistance < instances.size()) {
      prefetchTexts(instances[next + kTextPrefetchDistance]);
    }
    instances[next]->serializeXML(serializer, flags);
  }
  serializer.endElement();
}

// The serializer only stores the container's address, so it can be made before the list, which is
// declared after it.
DWFDefinedObjectInstanceContainer::DWFDefinedObjectInstanceContainer() : _instanceSerializer(*this) {}

DWFDefinedObjectInstanceContainer::~DWFDefinedObjectInstanceContainer() {
  // Each entry is deleted, so an instance may be inserted only once and must not be deleted
  // elsewhere.
  for (DWFDefinedObjectInstance* instance : _instancesBySortIndex.items()) delete instance;
}

void DWFDefinedObjectInstanceContainer::insertInstance(DWFDefinedObjectInstance* instance, uint32_t sortIndex) {
  if (instance == nullptr) return;
  _instancesBySortIndex.insert(instance, sortIndex);
}

}  // namespace DWFToolkit
