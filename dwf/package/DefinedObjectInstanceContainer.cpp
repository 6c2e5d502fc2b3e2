// DWFDefinedObjectInstanceContainer: owning and ordering the instances, and writing the
// "Instances" part.
#include "dwf/package/DefinedObjectInstanceContainer.h"

#include <algorithm>
#include <cstdint>

#include "dwf/package/XML.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// As for the objects (DefinedObjectContainer.cpp): the instance some steps ahead is asked for
// early, since the walk waits on memory more than it computes.
constexpr std::size_t kPrefetchDistance = 8;
constexpr std::size_t kTextPrefetchDistance = kPrefetchDistance / 2;

void prefetchInstance(const DWFDefinedObjectInstance* item) {
#if defined(__GNUC__)
  // A write reads the first two lines (the vtables of the object and of its property container
  // and the serializable's fields) and the fields from the property container's lists to the
  // end of the object, leaving the property index alone. The lists lie just before
  // the container's id: three vectors, the owning container, and the vtable and container
  // pointer of its serializer, 96 bytes. Only addresses are computed here; nothing is read.
  const uintptr_t start = reinterpret_cast<uintptr_t>(item);
  const uintptr_t end = start + sizeof(DWFDefinedObjectInstance);
  __builtin_prefetch(reinterpret_cast<const void*>(start));
  __builtin_prefetch(reinterpret_cast<const void*>(start + 64));
  for (uintptr_t line = reinterpret_cast<uintptr_t>(&item->DWFPropertyContainer::id()) - 96; line < end; line += 64) {
    __builtin_prefetch(reinterpret_cast<const void*>(line));
  }
  __builtin_prefetch(reinterpret_cast<const void*>(end - 1));
#else
  (void)item;
#endif
}

void prefetchTexts(const DWFDefinedObjectInstance* instance) {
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
  if (_container->_instancesBySortIndex.empty()) return;
  _container->sortBySortIndex();
  serializer.startElement(kElement, (flags & eDescriptorForm) != 0 ? namespacePrefix(flags) : DWFString());
  const auto& instances = _container->_instancesBySortIndex;
  for (std::size_t next = 0; next < instances.size(); ++next) {
    if (next + kPrefetchDistance < instances.size()) prefetchInstance(instances[next + kPrefetchDistance].second);
    if (next + kTextPrefetchDistance < instances.size()) {
      prefetchTexts(instances[next + kTextPrefetchDistance].second);
    }
    instances[next].second->serializeXML(serializer, flags);
  }
  serializer.endElement();
}

DWFDefinedObjectInstanceContainer::DWFDefinedObjectInstanceContainer() : _instanceSerializer(*this) {}

DWFDefinedObjectInstanceContainer::~DWFDefinedObjectInstanceContainer() {
  for (auto& entry : _instancesBySortIndex) delete entry.second;
  _instancesBySortIndex.clear();
}

void DWFDefinedObjectInstanceContainer::insertInstance(DWFDefinedObjectInstance* instance, uint32_t sortIndex) {
  if (instance == nullptr) return;
  if (!_instancesBySortIndex.empty() && sortIndex < _instancesBySortIndex.back().first) _sorted = false;
  _instancesBySortIndex.emplace_back(sortIndex, instance);
}

void DWFDefinedObjectInstanceContainer::sortBySortIndex() {
  if (_sorted) return;
  // Stable, so that instances of equal index stay in the order they were inserted.
  std::stable_sort(_instancesBySortIndex.begin(), _instancesBySortIndex.end(),
                   [](const auto& left, const auto& right) { return left.first < right.first; });
  _sorted = true;
}

}  // namespace DWFToolkit
