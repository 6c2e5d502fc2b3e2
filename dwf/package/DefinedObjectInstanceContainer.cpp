// DWFDefinedObjectInstanceContainer: owning and ordering the instances, and writing the
// "Instances" part.
#include "dwf/package/DefinedObjectInstanceContainer.h"

#include <algorithm>
#include <cstdint>

#include "dwf/package/WritePrefetch.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

using detail::kPrefetchDistance;
using detail::kTextPrefetchDistance;

void prefetchInstance(const DWFDefinedObjectInstance* item) { detail::prefetchForWrite(item); }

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
