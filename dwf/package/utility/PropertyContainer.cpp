// DWFPropertyContainer: the two property structures kept in step, the child containers and
// their ownership, copying, and the "Properties" element.
#include "dwf/package/utility/PropertyContainer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "dwf/package/MadeOnFirstUse.h"
#include "dwf/package/XML.h"
#include "dwfcore/CachingIterator.h"
#include "dwfcore/Exception.h"
#include "dwfcore/VectorIterator.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// Every object of a sheet writes one "Properties" element, so its names are encoded once.
struct tNames {
  DWFString element{DWFXMLVocabulary::kElementProperties};
  DWFCore::DWFXMLSerializer::ElementName unprefixedElement{element};
  DWFCore::DWFXMLSerializer::AttributeName id{DWFString(DWFXMLVocabulary::kAttributeId)};
  DWFCore::DWFXMLSerializer::AttributeName refs{DWFString(DWFXMLVocabulary::kAttributeRefs)};
};

const tNames& names() {
  static const tNames instance;
  return instance;
}

// Writes the "refs" list: each referenced container's id (generated and kept when empty) and a
// blank. Every object of a sheet writes one, so the ids go to the serializer as they are, and
// the usual short list is gathered on the stack: it costs no allocation.
void writeReferenceIds(const DWFCore::DWFXMLSerializer::AttributeName& name,
                       DWFPropertyContainer* const* referenced, std::size_t count,
                       DWFCore::DWFXMLSerializer& serializer) {
  constexpr std::size_t kOnStack = 8;
  const DWFString* onStack[kOnStack];
  std::vector<const DWFString*> onHeap;
  const DWFString** ids = onStack;
  if (count > kOnStack) {
    onHeap.resize(count);
    ids = onHeap.data();
  }
  for (std::size_t i = 0; i < count; ++i) {
    DWFPropertyContainer* container = referenced[i];
    if (container->id().empty()) container->setID(serializer.nextUUIDText(true));
    ids[i] = &container->id();
  }
  serializer.addListAttribute(name, ids, count);
}

// Pooled strings are shared, so most equal keys are the same string.
bool sameText(const DWFString* stored, const DWFString& text) noexcept { return stored == &text || *stored == text; }

// A category's or the whole container's properties by name, taken when asked for: the walk
// stays the same whatever happens to the container meanwhile.
class tSortedKeys : public DWFPropertyContainer::tSortedIterator {
 public:
  std::vector<std::pair<DWFString, DWFProperty*>> entries;

  void restart() override { _at = 0; }
  bool hasCurrent() override { return _at < entries.size(); }
  bool advance() override {
    if (_at < entries.size()) ++_at;
    return hasCurrent();
  }
  DWFString& key() override { return current().first; }
  DWFProperty*& value() override { return current().second; }

 private:
  std::pair<DWFString, DWFProperty*>& current() {
    if (_at >= entries.size()) _DWFCORE_THROW(DWFCore::DWFIllegalStateException, u"Cannot get key from iterator");
    return entries[_at];
  }
  std::size_t _at = 0;
};

template <class T>
void eraseFirst(std::vector<T>& elements, const T& value) noexcept {
  auto found = std::find(elements.begin(), elements.end(), value);
  if (found != elements.end()) elements.erase(found);
}

}  // namespace

// The nested serializer.

DWFPropertyContainer::_Serializer::_Serializer(DWFPropertyContainer& container) noexcept : _container(&container) {}

DWFPropertyContainer::_Serializer::_Serializer(DWFPropertyContainer& container, const DWFString& id)
    : _container(&container), _id(id) {}

DWFPropertyContainer::_Serializer::~_Serializer() = default;

void DWFPropertyContainer::_Serializer::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  _container->serializeProperties(serializer, flags);
}

// Construction and destruction.

DWFPropertyContainer::DWFPropertyContainer() noexcept : _serializer(*this) {}

DWFPropertyContainer::DWFPropertyContainer(const DWFString& id) : _serializer(*this, id) {}

DWFPropertyContainer::~DWFPropertyContainer() {
  // An owner has lists: its owned list holds this container.
  if (DWFPropertyContainer* owner = owningContainer()) eraseFirst(owner->_lists->owned, this);
  if (!_lists) return;
  // The order holds every indexed property once. Deleting an owned property tells its other
  // observers, never its owner, so nothing calls back into this container meanwhile; the index
  // is freed with the container. A property answers for its owner without its content, and one
  // that only its owner observes is deleted without it, so a paged-out property stays out.
  std::vector<DWFProperty*> properties;
  properties.swap(_lists->order);
  for (DWFProperty* property : properties) {
    try {
      if (property->currentOwner() == this) {
        delete property;
      } else {
        property->removeObserver(this);
      }
    } catch (...) {
      // The property's content could not be paged back in to tell its other observers or to
      // stop observing it; a destructor must not throw.
    }
  }
  tList owned;
  owned.swap(_lists->owned);
  for (DWFPropertyContainer* container : owned) {
    container->_lists->owningContainer = nullptr;
    delete container;
  }
}

DWFPropertyContainer::tLists& DWFPropertyContainer::lists() { return detail::madeOnFirstUse(_lists); }

DWFProperty** DWFPropertyContainer::findStored(const DWFString& category, const DWFString& name) const {
  if (!_lists) return nullptr;
  if (_lists->index) return _lists->index->find(category, name);
  for (tKey& key : _lists->keys) {
    if (key.property != nullptr && sameText(key.name, name) && sameText(key.category, category)) return &key.property;
  }
  return nullptr;
}

bool DWFPropertyContainer::insertKey(const DWFString& category, const DWFString& name, DWFProperty* property) {
  tLists& held = lists();
  if (!held.index) {
    tKey* marker = nullptr;
    for (tKey& key : held.keys) {
      if (!sameText(key.category, category)) continue;
      if (key.property == nullptr) {
        marker = &key;
      } else if (sameText(key.name, name)) {
        return false;
      }
    }
    if (marker != nullptr) {
      *marker = tKey{&category, &name, property};
      return true;
    }
    if (held.keys.size() < kShortIndex) {
      held.keys.push_back(tKey{&category, &name, property});
      return true;
    }
    growIndex();
  }
  return held.index->insert(category, name, property, false);
}

void DWFPropertyContainer::growIndex() {
  tLists& held = *_lists;
  std::unique_ptr<tPropertyIndex> index(new tPropertyIndex);
  for (const tKey& key : held.keys) {
    if (key.property != nullptr) {
      index->insert(*key.category, *key.name, key.property, false);
    } else {
      // A category emptied before: the skip list keeps its chain, empty.
      index->insert(*key.category, DWFString(), static_cast<DWFProperty*>(nullptr), false);
      index->remove(*key.category, DWFString());
    }
  }
  held.index = std::move(index);
  held.keys.clear();
}

void DWFPropertyContainer::removeKey(const DWFString& category, const DWFString& name) noexcept {
  if (!_lists) return;
  if (_lists->index) {
    _lists->index->remove(category, name);
    return;
  }
  tShortKeys& keys = _lists->keys;
  tKey* removed = nullptr;
  for (tKey& key : keys) {
    if (key.property != nullptr && sameText(key.name, name) && sameText(key.category, category)) {
      removed = &key;
      break;
    }
  }
  if (removed == nullptr) return;
  bool lastOfCategory = true;
  for (const tKey& key : keys) {
    if (&key != removed && key.property != nullptr && sameText(key.category, *removed->category)) {
      lastOfCategory = false;
      break;
    }
  }
  if (lastOfCategory) {
    removed->name = nullptr;
    removed->property = nullptr;
    return;
  }
  keys.erase(removed);
}

void DWFPropertyContainer::tShortKeys::push_back(const tKey& key) {
  if (!_spilled && _fewCount < kFew) {
    _few[_fewCount++] = key;
    return;
  }
  if (!_spilled) {
    std::vector<tKey> more;
    more.reserve(kShortIndex);
    more.assign(_few, _few + _fewCount);
    _more.swap(more);
    _spilled = true;
  }
  _more.push_back(key);
}

void DWFPropertyContainer::tShortKeys::erase(tKey* at) noexcept {
  tKey* last = end() - 1;
  *at = *last;
  if (_spilled) {
    _more.pop_back();
  } else {
    --_fewCount;
  }
}

void DWFPropertyContainer::tShortKeys::clear() noexcept {
  std::vector<tKey>().swap(_more);
  _fewCount = 0;
  _spilled = false;
}

// Properties.

void DWFPropertyContainer::onOwnableDeleted(DWFCore::IDWFOwnable& ownable) {
  DWFProperty* property = dynamic_cast<DWFProperty*>(&ownable);
  if (property != nullptr) forgetProperty(property);
}

void DWFPropertyContainer::forgetProperty(DWFProperty* property) {
  if (!_lists) return;
  DWFProperty** stored = findStored(property->getCategory(), property->getName());
  if (stored != nullptr && *stored == property) removeKey(property->getCategory(), property->getName());
  eraseFirst(_lists->order, property);
}

bool DWFPropertyContainer::reserveKey(DWFProperty* property, const DWFString& category, const DWFString& name) {
  return insertKey(category, name, property);
}

void DWFPropertyContainer::dropKey(const DWFString& category, const DWFString& name) noexcept {
  removeKey(category, name);
}

void DWFPropertyContainer::moveKey(DWFProperty* property, const DWFString& oldCategory, const DWFString& oldName,
                                   const DWFString& category, const DWFString& name) {
  DWFProperty** old = findStored(oldCategory, oldName);
  if (old != nullptr && *old == property) removeKey(oldCategory, oldName);
  DWFProperty** stored = findStored(category, name);
  if (stored == nullptr) {
    // The reserved entry went with a property deleted meanwhile (another container replaced
    // it and told this one): the key is taken again.
    insertKey(category, name, property);
    return;
  }
  DWFProperty* replaced = *stored;
  if (replaced == property) return;
  *stored = property;
  eraseFirst(_lists->order, replaced);
  if (replaced->currentOwner() == this) {
    delete replaced;
  } else {
    replaced->removeObserver(this);
  }
}

const DWFString& DWFPropertyContainer::id() const { return _serializer._generatedId.settle(_serializer._id); }

void DWFPropertyContainer::setID(const DWFString& id) {
  _serializer._id = id;
  _serializer._generatedId.clear();
}

DWFProperty* DWFPropertyContainer::findProperty(const DWFString& name, const DWFString& category) const {
  DWFProperty** stored = findStored(category, name);
  return stored != nullptr ? *stored : nullptr;
}

DWFPropertyContainer::tSortedIterator* DWFPropertyContainer::getPropertiesSorted(const DWFString& category) {
  if (_lists && _lists->index) {
    return category.empty() ? _lists->index->iterator() : _lists->index->iterator(category);
  }
  const tShortKeys* keys = _lists ? &_lists->keys : nullptr;
  // A category never used has no walk; the empty category walks everything.
  std::vector<const tKey*> selected;
  bool used = category.empty();
  if (keys != nullptr) {
    for (const tKey& key : *keys) {
      if (!category.empty() && !sameText(key.category, category)) continue;
      used = true;
      if (key.property != nullptr) selected.push_back(&key);
    }
  }
  if (!used) return nullptr;
  const DWFCore::tDWFCompareLess<DWFString> less;
  std::sort(selected.begin(), selected.end(), [&](const tKey* left, const tKey* right) {
    if (less(*left->category, *right->category)) return true;
    if (less(*right->category, *left->category)) return false;
    return less(*left->name, *right->name);
  });
  std::unique_ptr<tSortedKeys> walk(new tSortedKeys);
  walk->entries.reserve(selected.size());
  for (const tKey* key : selected) walk->entries.emplace_back(*key->name, key->property);
  return walk.release();
}

DWFPropertyContainer::tOrderedIterator* DWFPropertyContainer::getPropertiesInWriteOrder(const DWFString& category) {
  static const std::vector<DWFProperty*> kNone;
  const std::vector<DWFProperty*>& order = _lists ? _lists->order : kNone;
  if (category.empty()) return new DWFCore::DWFVectorIterator<DWFProperty*>(order);
  std::unique_ptr<DWFCore::DWFCachingIterator<DWFProperty*>> selected(new DWFCore::DWFCachingIterator<DWFProperty*>);
  for (DWFProperty* property : order) {
    if (property->getCategory() == category) selected->add(property);
  }
  return selected.release();
}

DWFProperty* DWFPropertyContainer::addProperty(const DWFString& name, const DWFString& value,
                                               const DWFString& category, const DWFString& type,
                                               const DWFString& units) {
  std::unique_ptr<DWFProperty> property(new DWFProperty(name, value, category, type, units));
  addProperty(property.get(), true);
  return property.release();
}

void DWFPropertyContainer::addProperty(DWFProperty* property, bool own) {
  if (property == nullptr) _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"Property was null");

  if (own) {
    // Already held: replacing it by itself would delete the property being added.
    DWFProperty** stored = findStored(property->getCategory(), property->getName());
    if (stored != nullptr && *stored == property) {
      property->setOwner(this);
      return;
    }
  }

  std::unique_ptr<DWFProperty> copy;
  if (!own) {
    copy.reset(new (std::nothrow) DWFProperty(*property));
    if (!copy) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate new property");
    property = copy.get();
  }
  // Room first, so that the index never gains an entry that the order cannot take.
  std::vector<DWFProperty*>& order = lists().order;
  // Most containers hold one or two properties: room for two at once spares the second
  // allocation.
  order.reserve(order.empty() ? 2 : order.size() + 1);
  property->setOwner(this);

  // The pooled strings outlive every property, so these references stay good throughout.
  const DWFString& category = property->getCategory();
  const DWFString& name = property->getName();
  if (!insertKey(category, name, property)) {
    DWFProperty** stored = findStored(category, name);
    DWFProperty* replaced = *stored;
    // The replacing property takes the replaced one's entry.
    *stored = property;
    eraseFirst(order, replaced);
    if (replaced->currentOwner() == this) {
      delete replaced;
    } else {
      replaced->removeObserver(this);
    }
  }
  order.push_back(property);
  copy.release();
}

void DWFPropertyContainer::removeProperty(DWFProperty* property, bool deleteIfOwned) {
  if (property == nullptr) _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"Property was null");
  const DWFString& category = property->getCategory();
  const DWFString& name = property->getName();
  DWFProperty** found = findStored(category, name);
  if (found == nullptr) return;
  DWFProperty* stored = *found;
  removeKey(category, name);
  eraseFirst(_lists->order, stored);
  if (stored->currentOwner() == this) {
    if (deleteIfOwned) {
      delete stored;
    } else {
      stored->releaseOwner(this, true);
    }
  } else {
    stored->removeObserver(this);
  }
}

// Child containers.

bool DWFPropertyContainer::isThisOrOwnerOfThis(const DWFPropertyContainer* container) const noexcept {
  for (const DWFPropertyContainer* link = this; link != nullptr; link = link->owningContainer()) {
    if (link == container) return true;
  }
  return false;
}

void DWFPropertyContainer::adoptContainer(DWFPropertyContainer* container) {
  tLists& held = lists();
  // The owner's mark first: once in the list, the container must be able to leave it.
  container->lists().owningContainer = this;
  try {
    held.owned.push_back(container);
  } catch (...) {
    container->_lists->owningContainer = nullptr;
    throw;
  }
}

void DWFPropertyContainer::addPropertyContainer(DWFPropertyContainer* container) {
  if (container == nullptr) _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"Property container was null");
  if (container->owningContainer() == this) return;
  if (isThisOrOwnerOfThis(container)) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"A property container cannot own itself or a container that owns it.");
  }
  if (container->owningContainer() != nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"The property container is owned by another container.");
  }
  adoptContainer(container);
}

void DWFPropertyContainer::referencePropertyContainer(DWFPropertyContainer* container) {
  // A null entry would be dereferenced when the references are written.
  if (container == nullptr) _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"Property container was null");
  _references.push_back(container);
}

void DWFPropertyContainer::tReferences::reserveMore(std::size_t count) {
  const std::size_t size = this->size();
  const std::size_t room = spilled() ? block()->room : 2;
  if (count <= room - size) return;
  constexpr std::size_t kLimit = UINT32_MAX / 2;
  if (count > kLimit - size) throw std::bad_alloc();
  const std::size_t grown = std::max<std::size_t>(size + count, 2 * room);
  tBlock* fresh = static_cast<tBlock*>(::operator new(sizeof(tBlock) + grown * sizeof(DWFPropertyContainer*)));
  fresh->count = static_cast<uint32_t>(size);
  fresh->room = static_cast<uint32_t>(grown);
  if (size != 0) std::copy(begin(), end(), fresh->items());
  if (spilled()) ::operator delete(block());
  _slots[0] = reinterpret_cast<uintptr_t>(fresh);
  _slots[1] = kSpilled;
}

void DWFPropertyContainer::tReferences::append(const tList& containers) {
  if (containers.empty()) return;
  reserveMore(containers.size());
  for (DWFPropertyContainer* container : containers) push_back(container);
}

void DWFPropertyContainer::collectOwnedContainers(tList& list) const {
  if (_lists) list.insert(list.end(), _lists->owned.begin(), _lists->owned.end());
}

void DWFPropertyContainer::collectReferencedContainers(tList& list) const {
  list.insert(list.end(), _references.begin(), _references.end());
}

void DWFPropertyContainer::collectAllContainers(tList& list) const {
  collectOwnedContainers(list);
  collectReferencedContainers(list);
}

void DWFPropertyContainer::releaseOwnedContainers(tList& list, bool keepAsReferences) {
  if (!_lists) return;
  tList& owned = _lists->owned;
  list.reserve(list.size() + owned.size());
  if (keepAsReferences) _references.reserveMore(owned.size());
  for (DWFPropertyContainer* container : owned) {
    list.push_back(container);
    container->_lists->owningContainer = nullptr;
    if (keepAsReferences) _references.push_back(container);
  }
  owned.clear();
}

void DWFPropertyContainer::releaseReferencedContainers(tList& list) {
  list.insert(list.end(), _references.begin(), _references.end());
  _references.clear();
}

void DWFPropertyContainer::releaseAllContainers(tList& list) {
  releaseOwnedContainers(list, false);
  releaseReferencedContainers(list);
}

void DWFPropertyContainer::copyProperties(DWFPropertyContainer& source, bool takeContainers,
                                          bool keepReferencesInSource) {
  // Copying from itself would replace the properties it walks.
  if (&source == this) return;
  if (takeContainers && source._lists) {
    for (DWFPropertyContainer* container : source._lists->owned) {
      if (isThisOrOwnerOfThis(container)) {
        _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                       u"A property container cannot own itself or a container that owns it.");
      }
    }
  }

  std::vector<DWFProperty*> properties;
  std::unique_ptr<tSortedIterator> walk(source.getPropertiesSorted());
  if (walk) {
    for (; walk->hasCurrent(); walk->advance()) properties.push_back(walk->value());
  }
  for (DWFProperty* property : properties) addProperty(property, false);

  tList children;
  if (takeContainers) {
    source.releaseOwnedContainers(children, keepReferencesInSource);
    for (DWFPropertyContainer* container : children) adoptContainer(container);
    // Taken containers are owned here now, not referenced as well.
    children.clear();
  } else {
    source.collectOwnedContainers(children);
  }
  source.collectReferencedContainers(children);
  _references.append(children);
}

// XML.

void DWFPropertyContainer::serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // Walked on a copy, since a child's writing may change the list; most containers have none.
  if (_lists && !_lists->owned.empty()) {
    for (DWFPropertyContainer* container : tList(_lists->owned)) container->getSerializable().serializeXML(serializer, flags);
  }
  // A child's writing may have changed this container's lists, but never frees them.
  static const std::vector<DWFProperty*> kNoProperties;
  const std::vector<DWFProperty*>& order = _lists ? _lists->order : kNoProperties;
  if (order.empty() && _references.empty()) return;

  const tNames& known = names();
  if ((flags & kPrefixedPropertyForms) != 0) {
    serializer.startElement(known.element, _serializer.namespacePrefix(flags));
  } else {
    serializer.startElement(known.unprefixedElement);
  }
  // The element's id is the container's own, kept once generated so that every later write
  // and every "refs" naming it agree.
  _serializer._generatedId.write(_serializer._id, serializer, known.id);
  writeReferenceIds(known.refs, _references.begin(), _references.size(), serializer);
  if (!order.empty()) {
    for (DWFProperty* property : std::vector<DWFProperty*>(order)) property->serializeXML(serializer, flags);
  }
  serializer.endElement();
}

}  // namespace DWFToolkit
