// DWFResourceContainer: filing and unfiling resources in the five indexes, following href
// changes and deletions, and the two written forms.
#include "dwf/package/utility/ResourceContainer.h"

#include <memory>
#include <utility>

#include "dwf/package/XML.h"
#include "dwfcore/BasicIteratorImpl.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Iterators.

DWFResourceContainer::ResourceIterator::~ResourceIterator() = default;

bool DWFResourceContainer::ResourceIterator::advance() {
  if (_current != _end) ++_current;
  return _current != _end;
}

DWFResource*& DWFResourceContainer::ResourceIterator::get() {
  if (_current == _end) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"No more elements");
  return _current->second;
}

DWFResourceContainer::ResourceKVIterator::~ResourceKVIterator() = default;

bool DWFResourceContainer::ResourceKVIterator::advance() {
  if (_current != _end) ++_current;
  return _current != _end;
}

DWFString& DWFResourceContainer::ResourceKVIterator::key() {
  if (_current == _end) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"No more elements");
  // The multimap's key is const; the iterator protocol hands out a modifiable reference, which
  // no caller may use to change the key.
  return const_cast<DWFString&>(_current->first);
}

DWFResource*& DWFResourceContainer::ResourceKVIterator::value() {
  if (_current == _end) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"No more elements");
  return _current->second;
}

// Life.

DWFResourceContainer::DWFResourceContainer() : _serializer(*this) {}

DWFResourceContainer::~DWFResourceContainer() {
  // The indexes go at once; the records say which resources are still here. One resource at a
  // time leaves the records before it is dealt with: deleting an owned resource may delete
  // others that are filed here, whose notices then find them still recorded and drop them.
  _destroying = true;
  // Parents observed only as parents are withdrawn from first: a filed one may be deleted below.
  for (DWFResource* parent : _observedParents) {
    if (_records.count(parent) == 0) parent->removeObserver(this);
  }
  _observedParents.clear();
  _byHref.clear();
  _byObjectId.clear();
  _byRole.clear();
  _byMIME.clear();
  _byParent.clear();
  while (!_records.empty()) {
    DWFResource* resource = _records.begin()->first;
    _records.erase(_records.begin());
    resource->removeNotificationSink(this);
    if (resource->currentOwner() == this) {
      delete resource;
    } else {
      resource->removeObserver(this);
    }
  }
}

// Adding and removing.

DWFResource* DWFResourceContainer::addResource(DWFResource* resource, bool own, bool replace,
                                               bool deleteReplacedIfOwned, const DWFResource* parent) {
  if (resource == nullptr) return nullptr;
  if (own) {
    resource->setOwner(this);
  } else {
    resource->addObserver(this);
  }
  if (resource->href().empty()) {
    // A plain UUID, so that the href reads as the identifier it is.
    const DWFString href(_uuidProvider.next(false));
    resource->notifyHrefChanging();
    resource->setHref(href);
    resource->notifyHrefChanged();
  }
  resource->addNotificationSink(this);

  DWFResource* replaced = nullptr;
  if (replace) {
    const tUniqueIndex::const_iterator found = _byHref.find(resource->href());
    // A resource added over itself is filed again below, never removed as its own replacement.
    if (found != _byHref.end() && found->second != resource) {
      replaced = _removeResource(found->second, deleteReplacedIfOwned);
    }
  }
  // Filed again under what it is called now when it was here already.
  unfileResource(resource);
  fileResource(resource, replace, parent);
  return replaced;
}

void DWFResourceContainer::fileResource(DWFResource* resource, bool replace, const DWFResource* parent) {
  // References into the record map stay valid when it grows.
  const tRecords::iterator slot = _records.try_emplace(resource).first;
  tRecord& record = slot->second;
  bool roleFiled = false;
  bool mimeFiled = false;
  try {
    record.href = resource->href();
    record.objectId = resource->objectID();
    record.byRole = _byRole.emplace(resource->role(), resource);
    roleFiled = true;
    record.byMIME = _byMIME.emplace(resource->mime(), resource);
    mimeFiled = true;
    if (parent != nullptr) {
      record.byParent = _byParent.emplace(parent, resource);
      record.hasParentEntry = true;
      auto* named = const_cast<DWFResource*>(parent);
      if (named != resource && _records.count(named) == 0 && _observedParents.insert(named).second) {
        named->addObserver(this);
      }
    }
    // Without replace an entry already there stays, and this resource has no entry of its own.
    const std::pair<tUniqueIndex::iterator, bool> byHref = _byHref.emplace(record.href, resource);
    if (!byHref.second && replace) byHref.first->second = resource;
    if (!record.objectId.empty()) {
      const std::pair<tUniqueIndex::iterator, bool> byId = _byObjectId.emplace(record.objectId, resource);
      if (!byId.second && replace) byId.first->second = resource;
    }
  } catch (...) {
    // Out of memory half way: the resource leaves as if it had never been added.
    eraseUniqueEntry(_byHref, record.href, resource);
    if (record.hasParentEntry) _byParent.erase(record.byParent);
    if (mimeFiled) _byMIME.erase(record.byMIME);
    if (roleFiled) _byRole.erase(record.byRole);
    _records.erase(slot);
    resource->removeNotificationSink(this);
    if (!resource->releaseOwner(this, true)) resource->removeObserver(this);
    throw;
  }
}

void DWFResourceContainer::eraseUniqueEntry(tUniqueIndex& index, const DWFString& key, const DWFResource* resource) {
  const tUniqueIndex::iterator entry = index.find(key);
  // Only the resource's own entry: another resource may hold the key.
  if (entry != index.end() && entry->second == resource) index.erase(entry);
}

bool DWFResourceContainer::unfileResource(DWFResource* resource) {
  // The indexes are gone already.
  if (_destroying) return _records.erase(resource) != 0;
  const tRecords::iterator found = _records.find(resource);
  if (found == _records.end()) return false;
  tRecord& record = found->second;
  eraseUniqueEntry(_byHref, record.href, resource);
  if (!record.objectId.empty()) eraseUniqueEntry(_byObjectId, record.objectId, resource);
  _byRole.erase(record.byRole);
  _byMIME.erase(record.byMIME);
  if (record.hasParentEntry) _byParent.erase(record.byParent);
  // The entries that name this resource as the parent of others go with it.
  forgetChildrenOf(resource);
  _observedParents.erase(resource);
  _records.erase(found);
  return true;
}

void DWFResourceContainer::forgetChildrenOf(const DWFResource* parent) {
  const std::pair<tParentIndex::iterator, tParentIndex::iterator> children = _byParent.equal_range(parent);
  for (tParentIndex::iterator child = children.first; child != children.second; ++child) {
    const tRecords::iterator childRecord = _records.find(child->second);
    if (childRecord != _records.end()) childRecord->second.hasParentEntry = false;
  }
  _byParent.erase(children.first, children.second);
}

DWFResource* DWFResourceContainer::_removeResource(DWFResource* resource, bool deleteIfOwned) {
  if (resource == nullptr || !unfileResource(resource)) return resource;
  resource->removeNotificationSink(this);
  if (resource->currentOwner() == this) {
    if (deleteIfOwned) {
      delete resource;
      return nullptr;
    }
    resource->releaseOwner(this, true);
  } else {
    resource->removeObserver(this);
  }
  return resource;
}

DWFResource* DWFResourceContainer::removeResource(DWFResource& resource, bool deleteIfOwned) {
  const tUniqueIndex::const_iterator found = _byHref.find(resource.href());
  if (found == _byHref.end()) return nullptr;
  if (found->second != &resource) {
    _DWFCORE_THROW(DWFCore::DWFTypeMismatchException,
                   u"Resource with matching HREF was found but was not the same object");
  }
  return _removeResource(&resource, deleteIfOwned);
}

DWFResourceContainer::tResourceIterator* DWFResourceContainer::removeResourcesByRole(const DWFString& role,
                                                                                     bool deleteIfOwned) {
  const std::pair<tTextIndex::iterator, tTextIndex::iterator> range = _byRole.equal_range(role);
  if (range.first == range.second) return nullptr;
  // Copied before anything is removed: removal erases the entries being walked.
  std::unique_ptr<DWFCore::DWFBasicIteratorImpl<DWFResource*>> removed(
      new DWFCore::DWFBasicIteratorImpl<DWFResource*>(16));
  for (tTextIndex::iterator entry = range.first; entry != range.second; ++entry) removed->add(entry->second);
  for (removed->restart(); removed->hasCurrent(); removed->advance()) _removeResource(removed->get(), deleteIfOwned);
  if (deleteIfOwned) return nullptr;
  return removed.release();
}

// Lookups.

DWFResource* DWFResourceContainer::findResourceByHREF(const DWFString& href) const {
  const tUniqueIndex::const_iterator found = _byHref.find(href);
  return found != _byHref.end() ? found->second : nullptr;
}

DWFResource* DWFResourceContainer::findResourceByObjectID(const DWFString& objectId) const {
  const tUniqueIndex::const_iterator found = _byObjectId.find(objectId);
  return found != _byObjectId.end() ? found->second : nullptr;
}

DWFResourceContainer::ResourceIterator* DWFResourceContainer::findResourcesByRole(const DWFString& role) {
  const std::pair<tTextIndex::iterator, tTextIndex::iterator> range = _byRole.equal_range(role);
  return new ResourceIterator(range.first, range.second);
}

DWFResourceContainer::ResourceKVIterator* DWFResourceContainer::getResourcesByMIME() {
  return new ResourceKVIterator(_byMIME.begin(), _byMIME.end());
}

// Notices.

void DWFResourceContainer::onOwnableDeleted(DWFCore::IDWFOwnable& ownable) {
  // Called from the resource's destructor, where it is still a whole DWFResource.
  DWFResource* resource = dynamic_cast<DWFResource*>(&ownable);
  if (resource == nullptr) return;
  if (_records.count(resource) == 0) {
    // A parent that was never filed here: its children forget it.
    if (_observedParents.erase(resource) != 0) forgetChildrenOf(resource);
    return;
  }
  // Through the virtual hook, so that a section forgets the resource's contents too; the
  // resource is not deleted a second time, since the container observes but does not own it.
  _removeResource(resource, false);
}

void DWFResourceContainer::hrefChanging(DWFResource* resource) {
  if (resource == nullptr || _destroying) return;
  const tRecords::iterator found = _records.find(resource);
  if (found == _records.end()) return;
  eraseUniqueEntry(_byHref, found->second.href, resource);
}

void DWFResourceContainer::hrefChanged(DWFResource* resource) {
  if (resource == nullptr || _destroying) return;
  const tRecords::iterator found = _records.find(resource);
  if (found == _records.end()) return;
  tRecord& record = found->second;
  record.href = resource->href();
  _byHref.insert_or_assign(record.href, resource);
}

// Writing.

DWFResourceContainer::_Serializer::~_Serializer() = default;

void DWFResourceContainer::_Serializer::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & eManifestForm) != 0) {
    _container->serializeManifestForm(serializer, flags);
  } else if ((flags & eDescriptorForm) != 0) {
    _container->serializeDescriptorForm(serializer, flags);
  }
}

void DWFResourceContainer::serializeManifestForm(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  static const DWFString kToc(DWFXMLVocabulary::kElementToc);
  static const DWFString kDWFPrefix(DWFXMLVocabulary::kPrefixDWF);
  serializer.startElement(kToc, kDWFPrefix);
  for (const tTextIndex::value_type& entry : _byRole) {
    DWFResource* resource = entry.second;
    if (resource->role() != DWFXMLVocabulary::kRoleDescriptor) {
      resource->assignPackagePath(_publishingName, serializer.nextUUID(false));
      const std::pair<tParentIndex::iterator, tParentIndex::iterator> children = _byParent.equal_range(resource);
      for (tParentIndex::iterator child = children.first; child != children.second; ++child) {
        child->second->setParentResource(resource);
      }
    }
    resource->serializeXML(serializer, flags);
  }
  serializer.endElement();
}

void DWFResourceContainer::serializeDescriptorForm(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if (_byRole.empty()) return;
  // A section whose only resource is its descriptor has no list to write.
  if (_byRole.size() == 1 && _byRole.begin()->second->role() == DWFXMLVocabulary::kRoleDescriptor) return;
  static const DWFString kResources(DWFXMLVocabulary::kElementResources);
  serializer.startElement(kResources, _serializer.namespacePrefix(flags));
  for (const tTextIndex::value_type& entry : _byRole) entry.second->serializeXML(serializer, flags);
  serializer.endElement();
}

}  // namespace DWFToolkit
