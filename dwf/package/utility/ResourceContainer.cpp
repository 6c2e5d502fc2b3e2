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
  if (_current != nullptr) _current = _current->nextOfRole;
  return _current != nullptr;
}

DWFResource*& DWFResourceContainer::ResourceIterator::get() {
  if (_current == nullptr) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"No more elements");
  return _current->resource;
}

DWFResourceContainer::ResourceKVIterator::~ResourceKVIterator() = default;

void DWFResourceContainer::ResourceKVIterator::restart() {
  _bucket = _index->begin();
  // A bucket is never empty: the last resource to leave one erases it.
  _current = _bucket != _index->end() ? _bucket->second.first : nullptr;
}

bool DWFResourceContainer::ResourceKVIterator::advance() {
  if (_current == nullptr) return false;
  _current = _current->nextOfMIME;
  if (_current == nullptr && ++_bucket != _index->end()) _current = _bucket->second.first;
  return _current != nullptr;
}

DWFString& DWFResourceContainer::ResourceKVIterator::key() {
  if (_current == nullptr) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"No more elements");
  // The map's key is const; the iterator protocol hands out a modifiable reference, which no
  // caller may use to change the key.
  return const_cast<DWFString&>(_bucket->first);
}

DWFResource*& DWFResourceContainer::ResourceKVIterator::value() {
  if (_current == nullptr) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"No more elements");
  return _current->resource;
}

// Record tables.

std::size_t DWFResourceContainer::tByResource::hash(tValue resource) noexcept {
  // Addresses share their low bits; the bits are mixed so that the table's mask sees them all.
  uint64_t bits = uint64_t(reinterpret_cast<uintptr_t>(resource));
  bits ^= bits >> 33;
  bits *= 0xff51afd7ed558ccdULL;
  bits ^= bits >> 33;
  return std::size_t(bits);
}

template <class Key>
std::size_t DWFResourceContainer::tRecordTable<Key>::probe(tValue key, std::size_t hash) const noexcept {
  const std::size_t mask = _slots.size() - 1;
  std::size_t slot = hash & mask;
  while (_slots[slot].record != nullptr) {
    if (_slots[slot].hash == hash && Key::of(*_slots[slot].record) == key) return slot;
    slot = (slot + 1) & mask;
  }
  return slot;
}

template <class Key>
DWFResourceContainer::tRecord* DWFResourceContainer::tRecordTable<Key>::find(tValue key) const noexcept {
  if (_count == 0) return nullptr;
  return _slots[probe(key, Key::hash(key))].record;
}

template <class Key>
void DWFResourceContainer::tRecordTable<Key>::reserveOne() {
  if (!_slots.empty() && 2 * (_count + 1) <= _slots.size()) return;
  std::vector<tSlot> grown(_slots.empty() ? 16 : 2 * _slots.size());
  const std::size_t mask = grown.size() - 1;
  for (const tSlot& entry : _slots) {
    if (entry.record == nullptr) continue;
    std::size_t slot = entry.hash & mask;
    while (grown[slot].record != nullptr) slot = (slot + 1) & mask;
    grown[slot] = entry;
  }
  _slots.swap(grown);
}

template <class Key>
DWFResourceContainer::tRecord* DWFResourceContainer::tRecordTable<Key>::insert(tRecord& record) {
  reserveOne();
  const tValue key = Key::of(record);
  const std::size_t hash = Key::hash(key);
  tSlot& slot = _slots[probe(key, hash)];
  if (slot.record != nullptr) return slot.record;
  slot.hash = hash;
  slot.record = &record;
  ++_count;
  return &record;
}

template <class Key>
void DWFResourceContainer::tRecordTable<Key>::assign(tRecord& record) {
  tRecord* const holder = insert(record);
  if (holder == &record) return;
  // The entry's key is read from its record, so handing it over re-keys it to this copy.
  _slots[probe(Key::of(record), Key::hash(Key::of(record)))].record = &record;
}

template <class Key>
bool DWFResourceContainer::tRecordTable<Key>::erase(tValue key, const tRecord& record) noexcept {
  if (_count == 0) return false;
  std::size_t hole = probe(key, Key::hash(key));
  if (_slots[hole].record != &record) return false;
  // Later entries of the probe run move back into the hole when their home slot allows it,
  // so that no probe stops short at the emptied slot.
  const std::size_t mask = _slots.size() - 1;
  for (std::size_t next = (hole + 1) & mask; _slots[next].record != nullptr; next = (next + 1) & mask) {
    const std::size_t home = _slots[next].hash & mask;
    const bool staysPut = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (staysPut) continue;
    _slots[hole] = _slots[next];
    hole = next;
  }
  _slots[hole] = tSlot{};
  --_count;
  return true;
}

template <class Key>
void DWFResourceContainer::tRecordTable<Key>::clear() noexcept {
  _slots.clear();
  _slots.shrink_to_fit();
  _count = 0;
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
    if (_records.find(parent) == nullptr) parent->removeObserver(this);
  }
  _observedParents.clear();
  _byHref.clear();
  _byObjectId.clear();
  _byRole.clear();
  _byMIME.clear();
  _byParent.clear();
  // In adding order: the resources and what they hold were mostly allocated in that order, and
  // freeing them so is far kinder to the heap and the page store than the order of a hash.
  while (_firstAdded != nullptr) {
    DWFResource* resource = _firstAdded->resource;
    eraseRecord(_firstAdded);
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
    const tRecord* const found = _byHref.find(viewOf(resource->href()));
    // A resource added over itself is filed again below, never removed as its own replacement.
    if (found != nullptr && found->resource != resource) {
      replaced = _removeResource(found->resource, deleteReplacedIfOwned);
    }
  }
  // Filed again under what it is called now when it was here already.
  unfileResource(resource);
  fileResource(resource, replace, parent);
  return replaced;
}

std::u16string_view DWFResourceContainer::viewOf(const DWFString& text) {
  const std::size_t units = text.chars();
  return units == 0 ? std::u16string_view() : std::u16string_view(static_cast<const DWFCore::DWFWChar*>(text), units);
}

DWFResourceContainer::tTextIndex::iterator DWFResourceContainer::joinBucket(tTextIndex& index, const DWFString& text,
                                                                            tRecord& record,
                                                                            tRecord* tRecord::*previous,
                                                                            tRecord* tRecord::*next) {
  const tTextIndex::iterator bucket = index.try_emplace(text).first;
  tTextBucket& members = bucket->second;
  record.*previous = members.last;
  record.*next = nullptr;
  if (members.last != nullptr) {
    members.last->*next = &record;
  } else {
    members.first = &record;
  }
  members.last = &record;
  return bucket;
}

void DWFResourceContainer::leaveBucket(tTextIndex& index, tTextIndex::iterator bucket, tRecord& record,
                                       tRecord* tRecord::*previous, tRecord* tRecord::*next) {
  tTextBucket& members = bucket->second;
  if (record.*previous != nullptr) {
    record.*previous->*next = record.*next;
  } else {
    members.first = record.*next;
  }
  if (record.*next != nullptr) {
    record.*next->*previous = record.*previous;
  } else {
    members.last = record.*previous;
  }
  record.*previous = nullptr;
  record.*next = nullptr;
  if (members.first == nullptr) index.erase(bucket);
}

void DWFResourceContainer::joinAddingOrder(tRecord& record) noexcept {
  record.previousAdded = _lastAdded;
  record.nextAdded = nullptr;
  if (_lastAdded != nullptr) {
    _lastAdded->nextAdded = &record;
  } else {
    _firstAdded = &record;
  }
  _lastAdded = &record;
}

void DWFResourceContainer::leaveAddingOrder(tRecord& record) noexcept {
  if (record.previousAdded != nullptr) {
    record.previousAdded->nextAdded = record.nextAdded;
  } else {
    _firstAdded = record.nextAdded;
  }
  if (record.nextAdded != nullptr) {
    record.nextAdded->previousAdded = record.previousAdded;
  } else {
    _lastAdded = record.previousAdded;
  }
  record.previousAdded = nullptr;
  record.nextAdded = nullptr;
}

void DWFResourceContainer::eraseRecord(tRecord* record) noexcept {
  leaveAddingOrder(*record);
  _records.erase(record->resource, *record);
  delete record;
}

void DWFResourceContainer::fileResource(DWFResource* resource, bool replace, const DWFResource* parent) {
  std::unique_ptr<tRecord> made(new tRecord);
  tRecord& record = *made;
  record.resource = resource;
  _records.insert(record);
  made.release();
  joinAddingOrder(record);
  try {
    const std::u16string_view href = viewOf(resource->href());
    const std::u16string_view objectId = viewOf(resource->objectID());
    record.href.assign(href.data(), href.size());
    record.objectId.assign(objectId.data(), objectId.size());
    record.byRole = joinBucket(_byRole, resource->role(), record, &tRecord::previousOfRole, &tRecord::nextOfRole);
    record.roleFiled = true;
    record.byMIME = joinBucket(_byMIME, resource->mime(), record, &tRecord::previousOfMIME, &tRecord::nextOfMIME);
    record.mimeFiled = true;
    if (parent != nullptr) {
      record.byParent = _byParent.emplace(parent, resource);
      record.hasParentEntry = true;
      auto* named = const_cast<DWFResource*>(parent);
      if (named != resource && _records.find(named) == nullptr && _observedParents.insert(named).second) {
        named->addObserver(this);
      }
    }
    // Without replace an entry already there stays, and this resource has no entry of its own.
    if (replace) {
      _byHref.assign(record);
    } else {
      _byHref.insert(record);
    }
    if (!record.objectId.empty()) {
      if (replace) {
        _byObjectId.assign(record);
      } else {
        _byObjectId.insert(record);
      }
    }
  } catch (...) {
    // Out of memory half way: the resource leaves as if it had never been added.
    _byHref.erase(record.href, record);
    if (record.hasParentEntry) _byParent.erase(record.byParent);
    if (record.mimeFiled) leaveBucket(_byMIME, record.byMIME, record, &tRecord::previousOfMIME, &tRecord::nextOfMIME);
    if (record.roleFiled) leaveBucket(_byRole, record.byRole, record, &tRecord::previousOfRole, &tRecord::nextOfRole);
    eraseRecord(&record);
    resource->removeNotificationSink(this);
    if (!resource->releaseOwner(this, true)) resource->removeObserver(this);
    throw;
  }
}

bool DWFResourceContainer::unfileResource(DWFResource* resource) {
  tRecord* const found = _records.find(resource);
  if (found == nullptr) return false;
  // The indexes are gone already.
  if (_destroying) {
    eraseRecord(found);
    return true;
  }
  tRecord& record = *found;
  _byHref.erase(record.href, record);
  if (!record.objectId.empty()) _byObjectId.erase(record.objectId, record);
  leaveBucket(_byRole, record.byRole, record, &tRecord::previousOfRole, &tRecord::nextOfRole);
  leaveBucket(_byMIME, record.byMIME, record, &tRecord::previousOfMIME, &tRecord::nextOfMIME);
  if (record.hasParentEntry) _byParent.erase(record.byParent);
  // The entries that name this resource as the parent of others go with it.
  forgetChildrenOf(resource);
  _observedParents.erase(resource);
  eraseRecord(found);
  return true;
}

void DWFResourceContainer::forgetChildrenOf(const DWFResource* parent) {
  const std::pair<tParentIndex::iterator, tParentIndex::iterator> children = _byParent.equal_range(parent);
  for (tParentIndex::iterator child = children.first; child != children.second; ++child) {
    tRecord* const childRecord = _records.find(child->second);
    if (childRecord != nullptr) childRecord->hasParentEntry = false;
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
  const tRecord* const found = _byHref.find(viewOf(resource.href()));
  if (found == nullptr) return nullptr;
  if (found->resource != &resource) {
    _DWFCORE_THROW(DWFCore::DWFTypeMismatchException,
                   u"Resource with matching HREF was found but was not the same object");
  }
  return _removeResource(&resource, deleteIfOwned);
}

DWFResourceContainer::tResourceIterator* DWFResourceContainer::removeResourcesByRole(const DWFString& role,
                                                                                     bool deleteIfOwned) {
  const tTextIndex::iterator bucket = _byRole.find(role);
  if (bucket == _byRole.end()) return nullptr;
  // Copied before anything is removed: removal unlinks the records being walked.
  std::unique_ptr<DWFCore::DWFBasicIteratorImpl<DWFResource*>> removed(
      new DWFCore::DWFBasicIteratorImpl<DWFResource*>(16));
  for (tRecord* member = bucket->second.first; member != nullptr; member = member->nextOfRole) {
    removed->add(member->resource);
  }
  for (removed->restart(); removed->hasCurrent(); removed->advance()) _removeResource(removed->get(), deleteIfOwned);
  if (deleteIfOwned) return nullptr;
  return removed.release();
}

// Lookups.

DWFResource* DWFResourceContainer::findResourceByHREF(const DWFString& href) const {
  const tRecord* const found = _byHref.find(viewOf(href));
  return found != nullptr ? found->resource : nullptr;
}

DWFResource* DWFResourceContainer::findResourceByObjectID(const DWFString& objectId) const {
  const tRecord* const found = _byObjectId.find(viewOf(objectId));
  return found != nullptr ? found->resource : nullptr;
}

bool DWFResourceContainer::holdsResource(DWFResource* resource) const { return _records.find(resource) != nullptr; }

DWFResourceContainer::ResourceIterator* DWFResourceContainer::findResourcesByRole(const DWFString& role) {
  const tTextIndex::iterator bucket = _byRole.find(role);
  return new ResourceIterator(bucket != _byRole.end() ? bucket->second.first : nullptr);
}

DWFResourceContainer::ResourceKVIterator* DWFResourceContainer::getResourcesByMIME() {
  return new ResourceKVIterator(_byMIME);
}

// Notices.

void DWFResourceContainer::onOwnableDeleted(DWFCore::IDWFOwnable& ownable) {
  // Called from the resource's destructor, where it is still a whole DWFResource.
  DWFResource* resource = dynamic_cast<DWFResource*>(&ownable);
  if (resource == nullptr) return;
  if (_records.find(resource) == nullptr) {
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
  tRecord* const found = _records.find(resource);
  if (found == nullptr) return;
  _byHref.erase(found->href, *found);
}

void DWFResourceContainer::hrefChanged(DWFResource* resource) {
  if (resource == nullptr || _destroying) return;
  tRecord* const found = _records.find(resource);
  if (found == nullptr) return;
  tRecord& record = *found;
  // The entry under the old href goes first, also when no change was announced: its key is
  // the copy that is about to change.
  _byHref.erase(record.href, record);
  const std::u16string_view href = viewOf(resource->href());
  record.href.assign(href.data(), href.size());
  _byHref.assign(record);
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
  for (tTextIndex::value_type& bucket : _byRole) {
    for (tRecord* member = bucket.second.first; member != nullptr; member = member->nextOfRole) {
      DWFResource* resource = member->resource;
      if (resource->role() != DWFXMLVocabulary::kRoleDescriptor) {
        resource->assignPackagePath(_publishingName, serializer.nextUUID(false));
        const std::pair<tParentIndex::iterator, tParentIndex::iterator> children = _byParent.equal_range(resource);
        for (tParentIndex::iterator child = children.first; child != children.second; ++child) {
          child->second->setParentResource(resource);
        }
      }
      resource->serializeXML(serializer, flags);
    }
  }
  serializer.endElement();
}

void DWFResourceContainer::serializeDescriptorForm(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if (_records.size() == 0) return;
  // A section whose only resource is its descriptor has no list to write.
  if (_records.size() == 1 && _firstAdded->resource->role() == DWFXMLVocabulary::kRoleDescriptor) return;
  static const DWFString kResources(DWFXMLVocabulary::kElementResources);
  serializer.startElement(kResources, _serializer.namespacePrefix(flags));
  for (tTextIndex::value_type& bucket : _byRole) {
    for (tRecord* member = bucket.second.first; member != nullptr; member = member->nextOfRole) {
      member->resource->serializeXML(serializer, flags);
    }
  }
  serializer.endElement();
}

}  // namespace DWFToolkit
