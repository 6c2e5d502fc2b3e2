// The node cache of one sheet: which entity, reached through which block-reference path, has
// which node number; each node's record; the names of the property sets attached to each node;
// and the property sets themselves, already built as property containers for the sheet's
// object definition resource ("PageObjectDefinition"), which the cache makes at each reset.
// Reactors fill it through the DMM entity information; the entity reactor looks nodes up in it;
// the end of the sheet turns it into the resource's defined objects and instances.
//
// Ownership: the cache owns its node records, the page resource until it is released to the
// end-sheet data, and every property container that the resource has not adopted. A resource
// the cache still holds at a reset (a sheet without nodes, or a build that stopped) is deleted
// then, and so are containers that no defined object came to use.
#ifndef EXTENSION_OBJECTNODECACHE_H
#define EXTENSION_OBJECTNODECACHE_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/String.h"
#include "extension/DMMRecords.h"
#include "extension/NodeProperties.h"

class CObjectNodeCache {
 public:
  // A property-set name attached to a node: the string pool's one copy of the text, since a
  // sheet attaches the same few names to very many nodes.
  class PooledName {
   public:
    explicit PooledName(const DWFCore::DWFString& name);
    operator const DWFCore::DWFString&() const noexcept { return *_name; }
    const DWFCore::DWFString& text() const noexcept { return *_name; }
    bool operator==(const PooledName& other) const noexcept { return _name == other._name; }

   private:
    friend class CObjectNodeCache;
    explicit PooledName(const DWFCore::DWFString* pooled) noexcept : _name(pooled) {}
    const DWFCore::DWFString* _name;
  };
  class PropertySetNames;
  // Property-set names by node number, each list in the order attached.
  typedef PropertySetNames tPropertySetNames;

  // Empty, with no page resource until the first reset.
  CObjectNodeCache();
  // Deletes the node records, the containers it still owns, the registry and the page resource
  // it still holds.
  ~CObjectNodeCache();
  CObjectNodeCache(const CObjectNodeCache&) = delete;
  CObjectNodeCache& operator=(const CObjectNodeCache&) = delete;

  // The begin of a sheet: clear, delete a page resource still held, then make a new one with
  // its namespace registry.
  void reset();
  // Forgets every node, name and property set (deleting the containers not adopted by the page
  // resource); the largest number becomes 0 and the registry goes. The page resource stays.
  void clear();

  // Stores a copy of the record under its number and the number under (id, path). False for a
  // null record, a number that already has a record, or a key that already has a number.
  bool addNode(const DMMNodeRecord* record, QxDbObjectId id, const QxDbObjectIdArray& path);
  // As addNode with a new record of the number (the empty name), made in place.
  bool addNumberedNode(int32_t number, QxDbObjectId id, const QxDbObjectIdArray& path);
  // Gives (id, path) the number, as a reactor gives an entity its node: false when the key
  // already has a number; otherwise the key is stored, and a number without a record gets one
  // (the empty name). The key is looked up once.
  bool giveNode(int32_t number, QxDbObjectId id, const QxDbObjectIdArray& path);
  // Stores the number under (id, path). False for number 0 or a key that already has a number.
  // The number need not have a record; callers check that.
  bool addNodeKey(int32_t number, QxDbObjectId id, const QxDbObjectIdArray& path);
  // The number stored under (id, path), or -1. Allocates nothing and never throws.
  int32_t findNode(QxDbObjectId id, const QxDbObjectIdArray& path) const noexcept;
  // The record of the number (the cache keeps it), or null. The record stays where it is until
  // the next clear. Its name belongs to the cache's store of names: rename a node through
  // setNodeName, never by assigning to the record.
  DMMNodeRecord* nodeRecord(int32_t number) {
    DMMNodeRecord* record = denseRecord(number);
    return record != nullptr || _sparseRecords.empty() ? record : sparseRecord(number);
  }
  const DMMNodeRecord* nodeRecord(int32_t number) const { return const_cast<CObjectNodeCache*>(this)->nodeRecord(number); }
  // Gives the record of the number a copy of the first length units of name (null: no name).
  // False when the number has no record.
  bool setNodeName(int32_t number, const DWFCore::DWFWChar* name, size_t length);
  // The largest number given a record since the last clear; 0 when none.
  int32_t largestNumber() const { return _largestNumber; }
  // Whether any entity got a node since the last clear.
  bool hasNodeKeys() const { return _keyCount != 0; }
  // How many stored keys the lookups by key have compared so far (every find, and the checks
  // that adding makes), for tests and diagnostics: with the hash index a lookup compares the
  // keys of one bucket, one or two, however many the cache holds.
  uint64_t keyComparisons() const noexcept { return _keyComparisons; }

  // Builds the record's property set and stores it under the record's name (empty for null).
  // A set of that name already stored stays, and the new one is deleted. False for a null
  // record; the toolkit's exceptions (an invalid attribute prefix, name or value, memory) are
  // passed on, and nothing is stored then.
  bool addPropertySet(const DMMPropertySetRecord* record);
  // Attaches the entries' set names to the node: a node without names takes every entry's name
  // in order, repeats included; a node with names appends those it does not have yet. False for
  // no names, no number or no entries. The node need not have a record.
  bool attachPropertySets(const DMMNameListRecord* names, const int32_t* number);

  const tPropertySetNames& propertySetNames() const { return _setNamesView; }
  // The property set stored under the name, or null.
  DWFToolkit::DWFPropertyContainer* propertySet(const DWFCore::DWFString& name) const;

  DWFToolkit::DWFObjectDefinitionResource* pageResource() const { return _pageResource.get(); }
  NamespaceRegistry* namespaceRegistry() const { return _registry.get(); }

  // The cache's part of the end of a sheet. For every node with property-set names, in
  // ascending number: a defined object whose id is the number in decimal, referring to each
  // named set that is stored (the page resource adopts a set the first time an object refers
  // to it), and one instance of it whose nodes value is the same number; both go into the page
  // resource, in ascending number. False, changing nothing, without a page resource. An
  // exception stops the build where it was: what was inserted stays in the resource, which
  // stays with the cache.
  bool buildDefinedObjects();
  // Hands the page resource over (to the end-sheet data, which now owns it) and deletes the
  // registry; the cache holds no resource afterwards.
  DWFToolkit::DWFObjectDefinitionResource* releaseResource();

 private:
  // Where one node's set names sit in the cache's list of pooled-name indices: count entries
  // from first. A node without names has count 0.
  struct NameList {
    uint32_t first = 0;
    uint32_t count = 0;
  };

 public:
  // The set names of one node, in the order attached.
  class NameRange {
   public:
    class iterator {
     public:
      using value_type = PooledName;
      using difference_type = std::ptrdiff_t;
      using reference = PooledName;
      using iterator_category = std::forward_iterator_tag;
      iterator() = default;
      PooledName operator*() const noexcept { return PooledName((*_texts)[*_at]); }
      iterator& operator++() noexcept {
        ++_at;
        return *this;
      }
      iterator operator++(int) noexcept {
        iterator before = *this;
        ++_at;
        return before;
      }
      bool operator==(const iterator& other) const noexcept { return _at == other._at; }
      bool operator!=(const iterator& other) const noexcept { return _at != other._at; }

     private:
      friend class NameRange;
      iterator(const std::vector<const DWFCore::DWFString*>* texts, const uint32_t* at) : _texts(texts), _at(at) {}
      const std::vector<const DWFCore::DWFString*>* _texts = nullptr;
      const uint32_t* _at = nullptr;
    };
    iterator begin() const noexcept { return iterator(_texts, _first); }
    iterator end() const noexcept { return iterator(_texts, _first + _count); }
    size_t size() const noexcept { return _count; }
    bool empty() const noexcept { return _count == 0; }
    PooledName operator[](size_t index) const noexcept { return PooledName((*_texts)[_first[index]]); }

   private:
    friend class CObjectNodeCache;
    NameRange(const std::vector<const DWFCore::DWFString*>* texts, const uint32_t* first, size_t count)
        : _texts(texts), _first(first), _count(count) {}
    const std::vector<const DWFCore::DWFString*>* _texts;
    const uint32_t* _first;
    size_t _count;
  };
  // One node's entry: its number and its set names.
  struct NamedNode {
    int32_t first;
    NameRange second;
  };
  // Every node that has set names, in ascending number (a read-only view of the cache).
  class PropertySetNames {
   public:
    class const_iterator {
     public:
      using value_type = NamedNode;
      using difference_type = std::ptrdiff_t;
      using reference = const NamedNode&;
      using pointer = const NamedNode*;
      using iterator_category = std::forward_iterator_tag;
      const NamedNode& operator*() const noexcept { return _entry; }
      const NamedNode* operator->() const noexcept { return &_entry; }
      const_iterator& operator++() noexcept;
      bool operator==(const const_iterator& other) const noexcept {
        return _dense == other._dense && _sparse == other._sparse;
      }
      bool operator!=(const const_iterator& other) const noexcept { return !(*this == other); }

     private:
      friend class PropertySetNames;
      const_iterator(const CObjectNodeCache* cache, size_t dense, std::map<int32_t, NameList>::const_iterator sparse);
      // Points the entry at the smaller of the two positions.
      void settle() noexcept;
      const CObjectNodeCache* _cache;
      size_t _dense;
      std::map<int32_t, NameList>::const_iterator _sparse;
      bool _fromDense = false;
      NamedNode _entry{0, NameRange(nullptr, nullptr, 0)};
    };
    using iterator = const_iterator;
    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;
    const_iterator find(int32_t number) const noexcept;
    bool empty() const noexcept;
    size_t size() const noexcept;

   private:
    friend class CObjectNodeCache;
    explicit PropertySetNames(const CObjectNodeCache* cache) : _cache(cache) {}
    const CObjectNodeCache* _cache;
  };

 private:
  // A key to look up without copying the path, so that the lookup made for every plotted
  // entity allocates nothing. Ids of different databases may share a value, and the
  // database's serial number tells them apart (as id equality does); the null id is one id
  // whatever database it names.
  struct NodeKeyView {
    QxDbObjectId id;
    const QxDbObjectId* path;
    size_t length;
  };
  // An id as a key holds it: its value, and its database's serial when it is not null (equal
  // ids give equal parts, as id equality takes them).
  struct StoredId {
    uint64_t value;
    uint64_t serial;
    bool operator==(const StoredId& other) const noexcept = default;
  };
  static StoredId stored(const QxDbObjectId& id) noexcept { return StoredId{id.asValue(), id.isNull() ? 0 : id.databaseSerial()}; }
  static size_t hashOf(const NodeKeyView& key) noexcept;
  static NodeKeyView view(QxDbObjectId id, const QxDbObjectIdArray& path) {
    return NodeKeyView{id, path.data(), static_cast<size_t>(path.length())};
  }
  // One stored key: its id, its path (pathLength elements of the shared path list from
  // pathFirst), its number and the next key of its bucket (index + 1; 0 ends the chain).
  struct KeyEntry {
    StoredId id;
    int32_t number;
    uint32_t next;
    uint32_t pathFirst;
    uint32_t pathLength;
  };
  static_assert(sizeof(KeyEntry) == 32, "a stored key takes half a cache line");
  size_t hashOf(const KeyEntry& entry) const noexcept;
  static constexpr size_t kKeyBlockShift = 12;
  static constexpr size_t kKeyBlock = size_t(1) << kKeyBlockShift;
  KeyEntry& keyEntry(size_t index) noexcept { return _keyBlocks[index >> kKeyBlockShift][index & (kKeyBlock - 1)]; }
  const KeyEntry& keyEntry(size_t index) const noexcept {
    return _keyBlocks[index >> kKeyBlockShift][index & (kKeyBlock - 1)];
  }
  size_t bucketOf(size_t hash) const noexcept { return (hash ^ (hash >> 32)) & (_buckets.size() - 1); }
  // The stored key equal to the view, or null; counts the keys it compares.
  const KeyEntry* findKey(const NodeKeyView& key, size_t hash) const noexcept;
  // Stores the key (not stored yet) under number; all or nothing.
  void insertKey(const NodeKeyView& key, size_t hash, int32_t number);
  void growBuckets();

  // Records sit in blocks by number, so that a record never moves while the cache holds it;
  // numbers far above the count of records (or below 1) sit in a map instead, so that a few
  // far-apart numbers cannot make the blocks large.
  static constexpr size_t kRecordBlock = 256;
  // Asked several times for every node: kept inline.
  DMMNodeRecord* denseRecord(int32_t number) const noexcept {
    if (number < 1) return nullptr;
    const size_t index = size_t(number) - 1;
    const size_t block = index / kRecordBlock;
    if (block >= _recordBlocks.size() || !_recordBlocks[block]) return nullptr;
    DMMNodeRecord& record = _recordBlocks[block][index % kRecordBlock];
    return record.number != 0 ? &record : nullptr;
  }
  bool fitsDense(int32_t number, size_t stored) const noexcept;
  // Stores a new record of the number (the number has none), named with a copy of name.
  void storeRecord(int32_t number, const DWFCore::DWFWChar* name, size_t length);
  void eraseRecord(int32_t number) noexcept;
  // The record of a number outside the blocks, or null.
  DMMNodeRecord* sparseRecord(int32_t number);
  // A copy of the text in the cache's store of names, which frees them all at the next clear
  // (the empty text is one for all).
  DWFCore::DWFWChar* storeName(const DWFCore::DWFWChar* text, size_t length);
  // The list of the number, or null when it has none.
  NameList* nameList(int32_t number) noexcept;
  const NameList* nameList(int32_t number) const noexcept;
  // The list of a number that has none yet.
  NameList& newNameList(int32_t number);
  // Room for more pooled indices in the list of indices, grown geometrically.
  void reserveNames(size_t more);
  // Appends the pooled index to the list, moving the list when its places are full.
  void appendName(NameList& list, uint32_t index);
  uint32_t pooledName(const DMMNameListEntry& entry);
  // The index of the name's pooled text, pooling it when it is new.
  uint32_t lookUpOrPool(const DMMNameListEntry& entry);
  bool addNode(int32_t number, const DWFCore::DWFWChar* name, size_t length, QxDbObjectId id,
               const QxDbObjectIdArray& path);
  // Stores a new record of the number and the key (neither stored yet), all or nothing.
  void addRecordAndKey(int32_t number, const DWFCore::DWFWChar* name, size_t length, const NodeKeyView& key,
                       size_t hash);

  // A stored set: owned by the cache until the page resource adopts it.
  struct StoredSet {
    DWFToolkit::DWFPropertyContainer* container = nullptr;
    std::unique_ptr<DWFToolkit::DWFPropertyContainer> owned;
  };

  mutable uint64_t _keyComparisons = 0;
  // The key index: chained buckets (a power of two of them) over keys kept in blocks.
  std::vector<uint32_t> _buckets;
  std::vector<std::unique_ptr<KeyEntry[]>> _keyBlocks;
  std::vector<StoredId> _paths;
  size_t _keyCount = 0;
  // The top-level key stored last and its number: the entity reactor looks up each entity right
  // after a client gave it its node. Keys stay until the next clear, so the answer holds until then.
  StoredId _lastTopLevelKey{0, 0};
  int32_t _lastTopLevelNumber = 0;
  bool _hasLastTopLevelKey = false;

  // Set names: the pooled texts by index, each node's list of indices, the lists by number.
  std::vector<const DWFCore::DWFString*> _pooledTexts;
  // The pooled names met so far, by their text (viewed in the pooled copy, which never goes):
  // attaching finds a name again without making a string for it.
  std::unordered_map<std::u16string_view, uint32_t> _pooledNames;
  // The names attached last, by the caller's pointer: a client hands the same few texts again
  // and again, and a text at a pointer met before is compared with that pooled copy rather than
  // hashed and looked up. The comparison makes a pointer whose text changed since harmless.
  struct RecentName {
    const DWFCore::DWFWChar* text = nullptr;
    // The pooled copy's units and their count.
    const DWFCore::DWFWChar* pooled = nullptr;
    size_t length = 0;
    uint32_t index = 0;
  };
  static constexpr size_t kRecentNames = 4;
  RecentName _recentNames[kRecentNames];
  size_t _nextRecentName = 0;
  std::vector<uint32_t> _nameIndices;
  std::vector<NameList> _denseLists;
  std::map<int32_t, NameList> _sparseLists;
  size_t _namedNodes = 0;
  PropertySetNames _setNamesView{this};

  std::vector<std::unique_ptr<DMMNodeRecord[]>> _recordBlocks;
  std::unordered_map<int32_t, DMMNodeRecord> _sparseRecords;
  size_t _recordCount = 0;
  // Node names, packed into blocks; the current block and how much of it is used.
  std::vector<std::unique_ptr<DWFCore::DWFWChar[]>> _nameBlocks;
  DWFCore::DWFWChar* _nameBlock = nullptr;
  // The empty name of every record whose name is empty.
  DWFCore::DWFWChar _emptyName[1] = {0};
  size_t _nameBlockUsed = 0;
  size_t _nameBlockSize = 0;

  std::map<DWFCore::DWFString, StoredSet> _sets;
  int32_t _largestNumber = 0;
  // The registry goes before the resource it points to.
  std::unique_ptr<DWFToolkit::DWFObjectDefinitionResource> _pageResource;
  std::unique_ptr<NamespaceRegistry> _registry;
};

#endif
