// The node cache and its part of the end-of-sheet build.
#include "extension/ObjectNodeCache.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <utility>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/XML.h"
#include "dwfcore/InternedStrings.h"

using DWFCore::DWFString;
using DWFCore::DWFWChar;
using DWFToolkit::DWFDefinedObject;
using DWFToolkit::DWFDefinedObjectInstance;
using DWFToolkit::DWFObjectDefinitionResource;
using DWFToolkit::DWFPropertyContainer;

namespace {

// Mixes a part into the hash (the 64-bit golden-ratio constant spreads neighbouring ids, which
// the host gives out in sequence, over the whole word).
size_t mixed(size_t hash, uint64_t part) {
  hash ^= part + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash;
}

// A node number in decimal, whatever the locale; made as wide units, which need no decoding.
DWFString decimal(int32_t number) {
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof(digits), number);
  DWFCore::DWFWChar units[16];
  const std::size_t count = static_cast<std::size_t>(result.ptr - digits);
  for (std::size_t i = 0; i < count; ++i) units[i] = static_cast<DWFCore::DWFWChar>(digits[i]);
  return DWFString(units, count * sizeof(DWFCore::DWFWChar));
}

}  // namespace

namespace {

// The id's value stays the hash of a top-level key: the host numbers entities in drawing order,
// so the keys of a sheet land in neighbouring buckets in the order they are made and looked up,
// which keeps a large sheet's lookups in cache. The path is mixed in whole.
template <class Id>
size_t keyHash(const Id& id) {
  return size_t(id.value) + size_t(id.serial) * 0x9E3779B97F4A7C15ull;
}
template <class Id>
size_t withElement(size_t hash, const Id& element) {
  return mixed(mixed(hash, element.value), element.serial);
}

}  // namespace

size_t CObjectNodeCache::hashOf(const NodeKeyView& key) noexcept {
  size_t hash = keyHash(stored(key.id));
  for (size_t i = 0; i < key.length; ++i) hash = withElement(hash, stored(key.path[i]));
  return hash;
}

size_t CObjectNodeCache::hashOf(const KeyEntry& entry) const noexcept {
  size_t hash = keyHash(entry.id);
  for (uint32_t i = 0; i < entry.pathLength; ++i) hash = withElement(hash, _paths[entry.pathFirst + i]);
  return hash;
}

CObjectNodeCache::PooledName::PooledName(const DWFString& name)
    : _name(DWFCore::DWFInternedStrings::instance().insert(name)) {}

CObjectNodeCache::CObjectNodeCache() = default;

CObjectNodeCache::~CObjectNodeCache() {
  clear();
  _pageResource.reset();
}

void CObjectNodeCache::reset() {
  clear();
  // A resource still held here was never handed over (no node this sheet, or the build
  // stopped), so nobody else will delete it.
  _pageResource.reset();
  _pageResource = std::make_unique<DWFObjectDefinitionResource>(
      DWFString(DWFToolkit::DWFXMLVocabulary::kElementPageObjectDefinition),
      DWFString(DWFToolkit::DWFXMLVocabulary::kRoleObjectDefinition));
  _registry = std::make_unique<NamespaceRegistry>(*_pageResource);
}

namespace {

// Forgets the storage of a vector, not only its contents.
template <class T>
void release(T& container) {
  T().swap(container);
}

// The names of records belong to the cache's store of names, which frees them in blocks.
void forgetName(DMMNodeRecord& record) noexcept { record.name = nullptr; }

// Whether the text ends where the pooled units do, with the same units; read no further than
// the first unit that differs (a pooled text holds no terminator within it).
bool sameUnits(const DWFCore::DWFWChar* text, const DWFCore::DWFWChar* units, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (text[i] != units[i]) return false;
  return text[count] == 0;
}

}  // namespace

void CObjectNodeCache::clear() {
  release(_buckets);
  release(_keyBlocks);
  release(_paths);
  _keyCount = 0;
  _hasLastTopLevelKey = false;
  release(_pooledTexts);
  _pooledNames.clear();
  for (RecentName& recent : _recentNames) recent = RecentName();
  _nextRecentName = 0;
  release(_nameIndices);
  release(_denseLists);
  _sparseLists.clear();
  _namedNodes = 0;
  for (auto& block : _recordBlocks) {
    if (!block) continue;
    for (size_t i = 0; i < kRecordBlock; ++i) forgetName(block[i]);
  }
  release(_recordBlocks);
  for (auto& [number, record] : _sparseRecords) forgetName(record);
  _sparseRecords.clear();
  _recordCount = 0;
  release(_nameBlocks);
  _nameBlock = nullptr;
  _nameBlockUsed = _nameBlockSize = 0;
  // Containers the page resource adopted are its own; the others go with their entries.
  _sets.clear();
  _largestNumber = 0;
  _registry.reset();
}

const CObjectNodeCache::KeyEntry* CObjectNodeCache::findKey(const NodeKeyView& key, size_t hash) const noexcept {
  if (_buckets.empty()) return nullptr;
  for (uint32_t at = _buckets[bucketOf(hash)]; at != 0;) {
    const KeyEntry& entry = keyEntry(at - 1);
    ++_keyComparisons;
    if (entry.id == stored(key.id) && entry.pathLength == key.length &&
        std::equal(key.path, key.path + key.length, _paths.data() + entry.pathFirst,
                   [](const QxDbObjectId& a, const StoredId& b) { return stored(a) == b; }))
      return &entry;
    at = entry.next;
  }
  return nullptr;
}

void CObjectNodeCache::growBuckets() {
  std::vector<uint32_t> buckets(_buckets.empty() ? 64 : _buckets.size() * 2, 0);
  _buckets.swap(buckets);
  for (size_t index = 0; index < _keyCount; ++index) {
    KeyEntry& entry = keyEntry(index);
    uint32_t& head = _buckets[bucketOf(hashOf(entry))];
    entry.next = head;
    head = uint32_t(index + 1);
  }
}

void CObjectNodeCache::insertKey(const NodeKeyView& key, size_t hash, int32_t number) {
  if (_keyCount >= std::numeric_limits<uint32_t>::max() - 1 ||
      key.length > std::numeric_limits<uint32_t>::max() - _paths.size())
    throw std::bad_alloc();
  // Everything that can fail comes first, so that a failure stores nothing.
  if ((_keyCount & (kKeyBlock - 1)) == 0 && (_keyCount >> kKeyBlockShift) == _keyBlocks.size()) {
    // Left unset: each entry is written whole when its key is stored, and only stored ones are read.
    _keyBlocks.push_back(std::make_unique_for_overwrite<KeyEntry[]>(kKeyBlock));
  }
  if (_keyCount + 1 > _buckets.size()) growBuckets();
  const size_t pathFirst = _paths.size();
  if (_paths.capacity() - _paths.size() < key.length)
    _paths.reserve(std::max(_paths.size() + key.length, 2 * _paths.capacity()));
  for (size_t i = 0; i < key.length; ++i) _paths.push_back(stored(key.path[i]));
  KeyEntry& entry = keyEntry(_keyCount);
  entry.id = stored(key.id);
  entry.number = number;
  entry.pathFirst = uint32_t(pathFirst);
  entry.pathLength = uint32_t(key.length);
  uint32_t& head = _buckets[bucketOf(hash)];
  entry.next = head;
  head = uint32_t(++_keyCount);
  if (key.length == 0) {
    _lastTopLevelKey = entry.id;
    _lastTopLevelNumber = number;
    _hasLastTopLevelKey = true;
  }
}

bool CObjectNodeCache::fitsDense(int32_t number, size_t stored) const noexcept {
  // The blocks (or lists) then hold at most about twice the entries stored plus a few
  // thousand, whatever numbers reactors choose.
  return number >= 1 && size_t(number) <= 2 * stored + 4096;
}

void CObjectNodeCache::storeRecord(int32_t number, const DWFWChar* name, size_t length) {
  DWFWChar* stored = name != nullptr ? storeName(name, length) : nullptr;
  const size_t index = size_t(number) - 1;
  if (fitsDense(number, _recordCount) || (number >= 1 && index / kRecordBlock < _recordBlocks.size())) {
    const size_t block = index / kRecordBlock;
    if (block >= _recordBlocks.size()) _recordBlocks.resize(block + 1);
    if (!_recordBlocks[block]) _recordBlocks[block] = std::make_unique<DMMNodeRecord[]>(kRecordBlock);
    DMMNodeRecord& record = _recordBlocks[block][index % kRecordBlock];
    record.number = number;
    record.name = stored;
  } else {
    DMMNodeRecord& record = _sparseRecords[number];
    record.number = number;
    record.name = stored;
  }
  ++_recordCount;
}

void CObjectNodeCache::eraseRecord(int32_t number) noexcept {
  if (DMMNodeRecord* record = denseRecord(number)) {
    record->number = 0;
    forgetName(*record);
  } else {
    auto found = _sparseRecords.find(number);
    if (found == _sparseRecords.end()) return;
    forgetName(found->second);
    _sparseRecords.erase(found);
  }
  --_recordCount;
}

DWFWChar* CObjectNodeCache::storeName(const DWFWChar* text, size_t length) {
  // Every new node starts with the empty name, and most are named at once: they share one
  // empty text, which holds nothing but its terminator.
  if (length == 0) {
    _emptyName[0] = 0;
    return _emptyName;
  }
  constexpr size_t kNameBlockUnits = 8192;
  const size_t units = length + 1;
  DWFWChar* copy = nullptr;
  if (units > kNameBlockUnits / 4) {
    // A long name gets a block of its own; the current block stays in use.
    _nameBlocks.push_back(std::make_unique_for_overwrite<DWFWChar[]>(units));
    copy = _nameBlocks.back().get();
  } else {
    if (_nameBlockSize - _nameBlockUsed < units) {
      _nameBlocks.push_back(std::make_unique_for_overwrite<DWFWChar[]>(kNameBlockUnits));
      _nameBlock = _nameBlocks.back().get();
      _nameBlockUsed = 0;
      _nameBlockSize = kNameBlockUnits;
    }
    copy = _nameBlock + _nameBlockUsed;
    _nameBlockUsed += units;
  }
  if (length != 0) std::memcpy(copy, text, length * sizeof(DWFWChar));
  copy[length] = 0;
  return copy;
}

bool CObjectNodeCache::addNode(int32_t number, const DWFWChar* name, size_t length, QxDbObjectId id,
                               const QxDbObjectIdArray& path) {
  const NodeKeyView key = view(id, path);
  const size_t hash = hashOf(key);
  if (nodeRecord(number) != nullptr || findKey(key, hash) != nullptr) return false;
  addRecordAndKey(number, name, length, key, hash);
  return true;
}

void CObjectNodeCache::addRecordAndKey(int32_t number, const DWFWChar* name, size_t length, const NodeKeyView& key,
                                       size_t hash) {
  storeRecord(number, name, length);
  try {
    insertKey(key, hash, number);
  } catch (...) {
    eraseRecord(number);
    throw;
  }
  _largestNumber = std::max(_largestNumber, number);
}

bool CObjectNodeCache::addNode(const DMMNodeRecord* record, QxDbObjectId id, const QxDbObjectIdArray& path) {
  if (record == nullptr) return false;
  const DWFWChar* name = record->name;
  return addNode(record->number, name, name != nullptr ? DWFCore::DWFWCharLength(name) : 0, id, path);
}

bool CObjectNodeCache::addNumberedNode(int32_t number, QxDbObjectId id, const QxDbObjectIdArray& path) {
  // A new node's name is the empty text (not null) until a reactor names it.
  return addNode(number, u"", 0, id, path);
}

bool CObjectNodeCache::giveNode(int32_t number, QxDbObjectId id, const QxDbObjectIdArray& path) {
  const NodeKeyView key = view(id, path);
  const size_t hash = hashOf(key);
  if (findKey(key, hash) != nullptr) return false;
  if (nodeRecord(number) != nullptr) {
    insertKey(key, hash, number);
    return true;
  }
  addRecordAndKey(number, u"", 0, key, hash);
  return true;
}

bool CObjectNodeCache::addNodeKey(int32_t number, QxDbObjectId id, const QxDbObjectIdArray& path) {
  if (number == 0) return false;
  const NodeKeyView key = view(id, path);
  const size_t hash = hashOf(key);
  if (findKey(key, hash) != nullptr) return false;
  insertKey(key, hash, number);
  return true;
}

int32_t CObjectNodeCache::findNode(QxDbObjectId id, const QxDbObjectIdArray& path) const noexcept {
  if (_hasLastTopLevelKey && path.isEmpty() && stored(id) == _lastTopLevelKey) return _lastTopLevelNumber;
  const NodeKeyView key = view(id, path);
  const KeyEntry* found = findKey(key, hashOf(key));
  return found != nullptr ? found->number : -1;
}

DMMNodeRecord* CObjectNodeCache::sparseRecord(int32_t number) {
  auto found = _sparseRecords.find(number);
  return found != _sparseRecords.end() ? &found->second : nullptr;
}

bool CObjectNodeCache::setNodeName(int32_t number, const DWFWChar* name, size_t length) {
  DMMNodeRecord* record = nodeRecord(number);
  if (record == nullptr) return false;
  // The name replaced stays in the store until the next clear.
  record->name = name != nullptr ? storeName(name, length) : nullptr;
  return true;
}

bool CObjectNodeCache::addPropertySet(const DMMPropertySetRecord* record) {
  if (record == nullptr) return false;
  DWFString name = record->name != nullptr ? DWFString(record->name) : DWFString();
  std::unique_ptr<DWFPropertyContainer> container = makePropertySetContainer(*record, _registry.get());
  if (_sets.count(name) != 0) return true;
  StoredSet& stored = _sets[name];
  stored.container = container.get();
  stored.owned = std::move(container);
  return true;
}

uint32_t CObjectNodeCache::pooledName(const DMMNameListEntry& entry) {
  if (entry.name != nullptr) {
    for (const RecentName& recent : _recentNames) {
      if (recent.text != entry.name) continue;
      if (sameUnits(entry.name, recent.pooled, recent.length)) return recent.index;
      break;
    }
  }
  const uint32_t index = lookUpOrPool(entry);
  if (entry.name != nullptr) {
    const DWFString& pooled = *_pooledTexts[index];
    const DWFCore::DWFWChar* units = pooled;
    _recentNames[_nextRecentName] = RecentName{entry.name, units, units != nullptr ? pooled.chars() : 0, index};
    _nextRecentName = (_nextRecentName + 1) % kRecentNames;
  }
  return index;
}

uint32_t CObjectNodeCache::lookUpOrPool(const DMMNameListEntry& entry) {
  const std::u16string_view text = entry.name != nullptr ? std::u16string_view(entry.name) : std::u16string_view();
  auto found = _pooledNames.find(text);
  if (found != _pooledNames.end()) return found->second;
  const PooledName name(DWFString(entry.name != nullptr ? entry.name : u""));
  const DWFString& pooled = name.text();
  const DWFCore::DWFWChar* units = pooled;
  const uint32_t index = uint32_t(_pooledTexts.size());
  _pooledTexts.push_back(&pooled);
  try {
    _pooledNames.emplace(units != nullptr ? std::u16string_view(units, pooled.chars()) : std::u16string_view(), index);
  } catch (...) {
    _pooledTexts.pop_back();
    throw;
  }
  return index;
}

CObjectNodeCache::NameList* CObjectNodeCache::nameList(int32_t number) noexcept {
  return const_cast<NameList*>(std::as_const(*this).nameList(number));
}

const CObjectNodeCache::NameList* CObjectNodeCache::nameList(int32_t number) const noexcept {
  if (number >= 1 && size_t(number) <= _denseLists.size()) {
    const NameList& list = _denseLists[size_t(number) - 1];
    if (list.count != 0) return &list;
  }
  if (_sparseLists.empty()) return nullptr;
  auto found = _sparseLists.find(number);
  return found != _sparseLists.end() ? &found->second : nullptr;
}

CObjectNodeCache::NameList& CObjectNodeCache::newNameList(int32_t number) {
  // The next number, as numbers mostly come, with room left: one more place.
  if (number >= 1 && size_t(number) == _denseLists.size() + 1 && _denseLists.size() < _denseLists.capacity() &&
      fitsDense(number, _namedNodes))
    return _denseLists.emplace_back();
  if (number >= 1 && size_t(number) > _denseLists.size() && fitsDense(number, _namedNodes)) {
    // Grown geometrically, so that numbers given in ascending order move the lists rarely.
    const size_t wanted = size_t(number);
    if (wanted > _denseLists.capacity()) _denseLists.reserve(std::max(wanted, 2 * _denseLists.capacity()));
    // The next number, as numbers mostly come, takes one more place without a resize.
    if (wanted == _denseLists.size() + 1) {
      _denseLists.emplace_back();
    } else {
      _denseLists.resize(wanted);
    }
  }
  if (number >= 1 && size_t(number) <= _denseLists.size()) return _denseLists[size_t(number) - 1];
  return _sparseLists[number];
}

void CObjectNodeCache::reserveNames(size_t more) {
  const size_t needed = _nameIndices.size() + more;
  if (needed <= _nameIndices.capacity()) return;
  if (needed > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
  _nameIndices.reserve(std::max(needed, 2 * _nameIndices.capacity()));
}

namespace {

// A list of count names holds the next power of two of places, so that appending to it moves
// it (to the end of the list of indices, with twice the places) only when it is full, and its
// old places, unused until the next clear, add up to less than its own size.
size_t placesFor(size_t count) { return count == 0 ? 0 : std::bit_ceil(count); }

}  // namespace

void CObjectNodeCache::appendName(NameList& list, uint32_t index) {
  if (list.count < placesFor(list.count)) {
    _nameIndices[size_t(list.first) + list.count] = index;
    ++list.count;
    return;
  }
  const size_t places = 2 * size_t(list.count);
  reserveNames(places);
  const size_t first = _nameIndices.size();
  for (uint32_t i = 0; i < list.count; ++i) _nameIndices.push_back(_nameIndices[size_t(list.first) + i]);
  _nameIndices.push_back(index);
  _nameIndices.resize(first + places, 0);
  list.first = uint32_t(first);
  ++list.count;
}

bool CObjectNodeCache::attachPropertySets(const DMMNameListRecord* names, const int32_t* number) {
  if (names == nullptr || number == nullptr || names->length() == 0) return false;
  NameList* list = nameList(*number);
  if (list == nullptr) {
    // Every entry's name, in order, repeats included.
    uint32_t indices[8];
    const int32_t count = names->length();
    std::vector<uint32_t> many;
    uint32_t* pooled = indices;
    if (count > 8) {
      many.resize(size_t(count));
      pooled = many.data();
    }
    for (int32_t i = 0; i < count; ++i) pooled[i] = pooledName((*names)[i]);
    // Room for the whole list first: once the node has a list, nothing below can fail.
    const size_t places = placesFor(size_t(count));
    reserveNames(places);
    NameList& made = newNameList(*number);
    made.first = uint32_t(_nameIndices.size());
    made.count = uint32_t(count);
    // Within the room reserved: no step below reallocates.
    for (int32_t i = 0; i < count; ++i) _nameIndices.push_back(pooled[i]);
    for (size_t i = size_t(count); i < places; ++i) _nameIndices.push_back(0);
    ++_namedNodes;
    return true;
  }
  for (int32_t i = 0; i < names->length(); ++i) {
    const uint32_t name = pooledName((*names)[i]);
    const uint32_t* first = _nameIndices.data() + list->first;
    if (std::find(first, first + list->count, name) == first + list->count) appendName(*list, name);
  }
  return true;
}

CObjectNodeCache::PropertySetNames::const_iterator::const_iterator(
    const CObjectNodeCache* cache, size_t dense, std::map<int32_t, NameList>::const_iterator sparse)
    : _cache(cache), _dense(dense), _sparse(sparse) {
  settle();
}

void CObjectNodeCache::PropertySetNames::const_iterator::settle() noexcept {
  const std::vector<NameList>& lists = _cache->_denseLists;
  while (_dense < lists.size() && lists[_dense].count == 0) ++_dense;
  const bool denseLeft = _dense < lists.size();
  const bool sparseLeft = _sparse != _cache->_sparseLists.end();
  if (!denseLeft && !sparseLeft) return;
  _fromDense = denseLeft && (!sparseLeft || int64_t(_dense) + 1 < int64_t(_sparse->first));
  const NameList& list = _fromDense ? lists[_dense] : _sparse->second;
  _entry.first = _fromDense ? int32_t(_dense + 1) : _sparse->first;
  _entry.second = NameRange(&_cache->_pooledTexts, _cache->_nameIndices.data() + list.first, list.count);
}

CObjectNodeCache::PropertySetNames::const_iterator& CObjectNodeCache::PropertySetNames::const_iterator::operator++() noexcept {
  if (_fromDense) {
    ++_dense;
  } else {
    ++_sparse;
  }
  settle();
  return *this;
}

CObjectNodeCache::PropertySetNames::const_iterator CObjectNodeCache::PropertySetNames::begin() const noexcept {
  return const_iterator(_cache, 0, _cache->_sparseLists.begin());
}

CObjectNodeCache::PropertySetNames::const_iterator CObjectNodeCache::PropertySetNames::end() const noexcept {
  return const_iterator(_cache, _cache->_denseLists.size(), _cache->_sparseLists.end());
}

CObjectNodeCache::PropertySetNames::const_iterator CObjectNodeCache::PropertySetNames::find(
    int32_t number) const noexcept {
  if (_cache->nameList(number) == nullptr) return end();
  // The dense position of the first list at or after the number, the sparse one of the first
  // number not below it: the merged walk then stands on the number.
  const size_t dense = number < 1 ? 0 : std::min(size_t(number) - 1, _cache->_denseLists.size());
  return const_iterator(_cache, dense, _cache->_sparseLists.lower_bound(number));
}

DWFPropertyContainer* CObjectNodeCache::propertySet(const DWFString& name) const {
  auto found = _sets.find(name);
  return found != _sets.end() ? found->second.container : nullptr;
}

bool CObjectNodeCache::buildDefinedObjects() {
  if (!_pageResource) return false;
  DWFObjectDefinitionResource& resource = *_pageResource;
  // The stored set of each pooled name, found once: a sheet attaches the same few names to
  // very many nodes (null: no set of that name).
  std::vector<StoredSet*> setsByName(_pooledTexts.size(), nullptr);
  std::vector<bool> lookedUp(_pooledTexts.size(), false);
  // One object and one instance per listed node: the resource's lists and index take them all
  // without growing on the way.
  const size_t pairs = _setNamesView.size();
  resource.reserveObjects(pairs);
  resource.reserveInstances(pairs);
  for (const auto& [number, names] : _setNamesView) {
    DWFString id = decimal(number);
    auto object = std::make_unique<DWFDefinedObject>(id);
    for (const uint32_t* at = names._first; at != names._first + names._count; ++at) {
      const uint32_t index = *at;
      if (!lookedUp[index]) {
        lookedUp[index] = true;
        auto stored = _sets.find(*_pooledTexts[index]);
        if (stored != _sets.end()) setsByName[index] = &stored->second;
      }
      if (setsByName[index] == nullptr) continue;
      StoredSet& set = *setsByName[index];
      if (set.owned) {
        resource.addPropertyContainer(set.container);
        set.owned.release();
      }
      object->referencePropertyContainer(set.container);
    }
    auto instance = std::make_unique<DWFDefinedObjectInstance>(object.get(), id);
    resource.insertObject(object.release(), 0);
    resource.insertInstance(instance.release(), 0);
  }
  return true;
}

DWFObjectDefinitionResource* CObjectNodeCache::releaseResource() {
  _registry.reset();
  return _pageResource.release();
}

bool CObjectNodeCache::PropertySetNames::empty() const noexcept { return _cache->_namedNodes == 0; }

size_t CObjectNodeCache::PropertySetNames::size() const noexcept { return _cache->_namedNodes; }
