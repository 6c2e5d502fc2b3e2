// The node cache and its part of the end-of-sheet build.
#include "extension/ObjectNodeCache.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/XML.h"
#include "dwfcore/InternedStrings.h"

using DWFCore::DWFString;
using DWFToolkit::DWFDefinedObject;
using DWFToolkit::DWFDefinedObjectInstance;
using DWFToolkit::DWFObjectDefinitionResource;
using DWFToolkit::DWFPropertyContainer;

namespace {

// Equal ids give equal parts: the serial counts only for a non-null id, as in id equality.
uint64_t idSerial(const QxDbObjectId& id) { return id.isNull() ? 0 : id.databaseSerial(); }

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

size_t CObjectNodeCache::NodeKeyHash::operator()(const NodeKeyView& key) const noexcept {
  // The id's value stays the hash of a top-level key: the host numbers entities in drawing
  // order, so the keys of a sheet land in neighbouring buckets in the order they are made and
  // looked up, which keeps a large sheet's lookups in cache. The path is mixed in whole.
  size_t hash = size_t(key.id.asValue()) + size_t(idSerial(key.id)) * 0x9E3779B97F4A7C15ull;
  for (size_t i = 0; i < key.length; ++i) hash = mixed(mixed(hash, key.path[i].asValue()), idSerial(key.path[i]));
  return hash;
}

bool CObjectNodeCache::NodeKeyEqual::equal(const NodeKeyView& a, const NodeKeyView& b) const noexcept {
  ++*comparisons;
  return a.id == b.id && a.length == b.length && std::equal(a.path, a.path + a.length, b.path);
}

CObjectNodeCache::PooledName::PooledName(const DWFString& name)
    : _name(DWFCore::DWFInternedStrings::instance().insert(name)) {}

CObjectNodeCache::NodeKey CObjectNodeCache::makeKey(QxDbObjectId id, const QxDbObjectIdArray& path) {
  NodeKey key;
  key.id = id;
  key.path.assign(path.data(), path.data() + path.length());
  return key;
}

CObjectNodeCache::CObjectNodeCache() : _keys(0, NodeKeyHash(), NodeKeyEqual{&_keyComparisons}) {}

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

void CObjectNodeCache::clear() {
  _keys.clear();
  _setNames.clear();
  _pooledNames.clear();
  _records.clear();
  // Containers the page resource adopted are its own; the others go with their entries.
  _sets.clear();
  _largestNumber = 0;
  _registry.reset();
}

bool CObjectNodeCache::addNode(const DMMNodeRecord* record, QxDbObjectId id, const QxDbObjectIdArray& path) {
  if (record == nullptr) return false;
  if (_records.count(record->number) != 0 || _keys.find(view(id, path)) != _keys.end()) return false;
  _records.try_emplace(record->number, *record);
  keyRecord(record->number, id, path);
  return true;
}

bool CObjectNodeCache::addNumberedNode(int32_t number, QxDbObjectId id, const QxDbObjectIdArray& path) {
  if (_records.count(number) != 0 || _keys.find(view(id, path)) != _keys.end()) return false;
  _records.try_emplace(number, number);
  keyRecord(number, id, path);
  return true;
}

void CObjectNodeCache::keyRecord(int32_t number, QxDbObjectId id, const QxDbObjectIdArray& path) {
  try {
    _keys.emplace(makeKey(id, path), number);
  } catch (...) {
    _records.erase(number);
    throw;
  }
  _largestNumber = std::max(_largestNumber, number);
}

bool CObjectNodeCache::addNodeKey(int32_t number, QxDbObjectId id, const QxDbObjectIdArray& path) {
  if (number == 0 || _keys.find(view(id, path)) != _keys.end()) return false;
  _keys.emplace(makeKey(id, path), number);
  return true;
}

int32_t CObjectNodeCache::findNode(QxDbObjectId id, const QxDbObjectIdArray& path) const noexcept {
  auto found = _keys.find(view(id, path));
  return found != _keys.end() ? found->second : -1;
}

DMMNodeRecord* CObjectNodeCache::nodeRecord(int32_t number) {
  auto found = _records.find(number);
  return found != _records.end() ? &found->second : nullptr;
}

const DMMNodeRecord* CObjectNodeCache::nodeRecord(int32_t number) const {
  auto found = _records.find(number);
  return found != _records.end() ? &found->second : nullptr;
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

CObjectNodeCache::PooledName CObjectNodeCache::pooledName(const DMMNameListEntry& entry) {
  const std::u16string_view text = entry.name != nullptr ? std::u16string_view(entry.name) : std::u16string_view();
  auto found = _pooledNames.find(text);
  if (found != _pooledNames.end()) return found->second;
  const PooledName name(DWFString(entry.name != nullptr ? entry.name : u""));
  const DWFString& pooled = name.text();
  const DWFCore::DWFWChar* units = pooled;
  _pooledNames.emplace(units != nullptr ? std::u16string_view(units, pooled.chars()) : std::u16string_view(), name);
  return name;
}

bool CObjectNodeCache::attachPropertySets(const DMMNameListRecord* names, const int32_t* number) {
  if (names == nullptr || number == nullptr || names->length() == 0) return false;
  auto found = _setNames.find(*number);
  if (found == _setNames.end()) {
    std::vector<PooledName> list;
    list.reserve(size_t(names->length()));
    for (int32_t i = 0; i < names->length(); ++i) list.push_back(pooledName((*names)[i]));
    _setNames.emplace(*number, std::move(list));
    return true;
  }
  std::vector<PooledName>& list = found->second;
  for (int32_t i = 0; i < names->length(); ++i) {
    const PooledName name = pooledName((*names)[i]);
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  }
  return true;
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
  std::unordered_map<const DWFString*, StoredSet*> setsByName;
  for (const auto& [number, names] : _setNames) {
    DWFString id = decimal(number);
    auto object = std::make_unique<DWFDefinedObject>(id);
    for (const PooledName& name : names) {
      auto [known, added] = setsByName.try_emplace(&name.text(), nullptr);
      if (added) {
        auto stored = _sets.find(name.text());
        if (stored != _sets.end()) known->second = &stored->second;
      }
      if (known->second == nullptr) continue;
      StoredSet& set = *known->second;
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
