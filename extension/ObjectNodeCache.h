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
    const DWFCore::DWFString* _name;
  };
  // Property-set names by node number, each list in the order attached.
  typedef std::map<int32_t, std::vector<PooledName>> tPropertySetNames;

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
  // Stores the number under (id, path). False for number 0 or a key that already has a number.
  // The number need not have a record; callers check that.
  bool addNodeKey(int32_t number, QxDbObjectId id, const QxDbObjectIdArray& path);
  // The number stored under (id, path), or -1. Allocates nothing and never throws.
  int32_t findNode(QxDbObjectId id, const QxDbObjectIdArray& path) const noexcept;
  // The record of the number (the cache keeps it), or null.
  DMMNodeRecord* nodeRecord(int32_t number);
  const DMMNodeRecord* nodeRecord(int32_t number) const;
  // The largest number given a record since the last clear; 0 when none.
  int32_t largestNumber() const { return _largestNumber; }
  // Whether any entity got a node since the last clear.
  bool hasNodeKeys() const { return !_keys.empty(); }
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

  const tPropertySetNames& propertySetNames() const { return _setNames; }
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
  // (entity id, block-reference path). Ids of different databases may share a value, and the
  // database's serial number tells them apart (as id equality does); the null id is one id
  // whatever database it names.
  struct NodeKey {
    QxDbObjectId id;
    std::vector<QxDbObjectId> path;
  };
  // A key to look up without copying the path, so that the lookup made for every plotted
  // entity allocates nothing.
  struct NodeKeyView {
    QxDbObjectId id;
    const QxDbObjectId* path;
    size_t length;
  };
  struct NodeKeyHash {
    using is_transparent = void;
    size_t operator()(const NodeKeyView& key) const noexcept;
    size_t operator()(const NodeKey& key) const noexcept { return (*this)(view(key)); }
  };
  // Counts its calls into the cache's comparison count.
  struct NodeKeyEqual {
    using is_transparent = void;
    uint64_t* comparisons;
    bool equal(const NodeKeyView& a, const NodeKeyView& b) const noexcept;
    bool operator()(const NodeKey& a, const NodeKey& b) const noexcept { return equal(view(a), view(b)); }
    bool operator()(const NodeKey& a, const NodeKeyView& b) const noexcept { return equal(view(a), b); }
    bool operator()(const NodeKeyView& a, const NodeKey& b) const noexcept { return equal(a, view(b)); }
  };
  static NodeKeyView view(const NodeKey& key) { return NodeKeyView{key.id, key.path.data(), key.path.size()}; }
  static NodeKeyView view(QxDbObjectId id, const QxDbObjectIdArray& path) {
    return NodeKeyView{id, path.data(), static_cast<size_t>(path.length())};
  }
  // A stored set: owned by the cache until the page resource adopts it.
  struct StoredSet {
    DWFToolkit::DWFPropertyContainer* container = nullptr;
    std::unique_ptr<DWFToolkit::DWFPropertyContainer> owned;
  };

  static NodeKey makeKey(QxDbObjectId id, const QxDbObjectIdArray& path);
  // Stores the key of a record just stored under number, taking the record out again when the
  // key cannot be stored.
  void keyRecord(int32_t number, QxDbObjectId id, const QxDbObjectIdArray& path);
  PooledName pooledName(const DMMNameListEntry& entry);

  // Declared before the index whose equality counts into it.
  uint64_t _keyComparisons = 0;
  std::unordered_map<NodeKey, int32_t, NodeKeyHash, NodeKeyEqual> _keys;
  tPropertySetNames _setNames;
  // The pooled names met so far, by their text (viewed in the pooled copy, which never goes):
  // attaching finds a name again without making a string for it.
  std::unordered_map<std::u16string_view, PooledName> _pooledNames;
  std::unordered_map<int32_t, DMMNodeRecord> _records;
  std::map<DWFCore::DWFString, StoredSet> _sets;
  int32_t _largestNumber = 0;
  // The registry goes before the resource it points to.
  std::unique_ptr<DWFToolkit::DWFObjectDefinitionResource> _pageResource;
  std::unique_ptr<NamespaceRegistry> _registry;
};

#endif
