// DWFSkipList: the ordered map of the DWF layers, a randomised skip list with unique keys,
// lookup by key, access by position and key/value iterators that belong to the caller. Keys
// and values are stored by value; when they are pointers the list owns neither.
#ifndef DWFCORE_SKIPLIST_H
#define DWFCORE_SKIPLIST_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "dwfcore/Comparator.h"
#include "dwfcore/Core.h"
#include "dwfcore/Exception.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/Random.h"
#include "dwfcore/String.h"

namespace DWFCore {

template <class K, class V, class EQ = tDWFCompareEqual<K>, class LT = tDWFCompareLess<K>,
          class E = tDWFDefinedEmpty<K>>
class DWFSkipList : public virtual DWFCoreMemory {
 public:
  // The header carries at most links on levels 0 to 31, so a node level never exceeds 31. It
  // holds only as many links as the tallest node it has met needs and grows when a taller one
  // arrives: most lists stay short, and a full header in each would cost more than their nodes.
  static constexpr uint16_t kHeaderLinks = 32;
  static constexpr uint16_t kMaxLevel = kHeaderLinks - 1;
  // A fresh list lets its first nodes reach level 6 at most; each taller node raises the bound,
  // so levels grow with the list instead of being fixed in advance.
  static constexpr uint16_t kInitialLevelLimit = 5;

  class _Node : public virtual DWFCoreMemory {
   public:
    // A node and its links are one allocation: the links follow the node in the block that
    // Make allocates. Null when the block cannot be had.
    static _Node* Make(uint16_t level, const K& key, const V& value) {
      void* block = ::operator new(sizeof(_Node) + (std::size_t(level) + 1) * sizeof(_Node*), std::nothrow);
      if (block == nullptr) return nullptr;
      try {
        return ::new (block) _Node(level, key, value);
      } catch (...) {
        ::operator delete(block);
        throw;
      }
    }
    // Ends the node's life and frees its block.
    static void Free(_Node* node) noexcept {
      if (node == nullptr) return;
      node->~_Node();
      ::operator delete(static_cast<void*>(node));
    }

    _Node(const _Node&) = delete;
    _Node& operator=(const _Node&) = delete;

    _Node** _links = nullptr;
    K _key;
    V _value;

   private:
    // Links on levels 0 to level; null where no node follows.
    _Node(uint16_t level, const K& key, const V& value) : _key(key), _value(value) {
      _links = reinterpret_cast<_Node**>(reinterpret_cast<unsigned char*>(this) + sizeof(_Node));
      for (uint16_t link = 0; link <= level; ++link) ::new (static_cast<void*>(_links + link)) _Node*(nullptr);
    }
    ~_Node() override = default;

   public:
    // Walks the level-0 chain from a start node.
    class _Iterator : public DWFIterator<_Node*> {
     public:
      explicit _Iterator(_Node* start) : _start(start), _current(start) {}
      void restart() override { _current = _start; }
      bool hasCurrent() override { return _current != nullptr; }
      bool advance() override {
        if (_current != nullptr) _current = _current->_links[0];
        return hasCurrent();
      }
      _Node*& get() override { return _current; }

     private:
      _Node* _start;
      _Node* _current;
    };

    class _ConstIterator : public DWFConstIterator<_Node*> {
     public:
      explicit _ConstIterator(_Node* start) : _start(start), _current(start) {}
      void restart() override { _current = _start; }
      bool hasCurrent() override { return _current != nullptr; }
      bool advance() override {
        if (_current != nullptr) _current = _current->_links[0];
        return hasCurrent();
      }
      _Node* const& get() override { return _current; }

     private:
      _Node* _start;
      _Node* _current;
    };
  };

  // Key/value iterator; a null node iterator (its allocation failed) reads as an empty one.
  class Iterator : public DWFKVIterator<K, V> {
   public:
    explicit Iterator(_Node* start) : _nodes(new (std::nothrow) typename _Node::_Iterator(start)) {}
    ~Iterator() override { delete _nodes; }
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;

    void restart() override {
      _cached = nullptr;
      if (_nodes != nullptr) _nodes->restart();
    }
    bool hasCurrent() override { return _nodes != nullptr && _nodes->hasCurrent(); }
    bool advance() override {
      _cached = nullptr;
      return _nodes != nullptr && _nodes->advance();
    }
    K& key() override {
      if (_fetch() == nullptr) _DWFCORE_THROW(DWFIllegalStateException, u"Cannot get key from iterator");
      return _cached->_key;
    }
    V& value() override {
      if (_fetch() == nullptr) _DWFCORE_THROW(DWFIllegalStateException, u"Cannot get value from iterator");
      return _cached->_value;
    }

   private:
    _Node* _fetch() {
      if (_cached == nullptr && _nodes != nullptr) _cached = _nodes->get();
      return _cached;
    }

    typename _Node::_Iterator* _nodes;
    _Node* _cached = nullptr;
  };

  class ConstIterator : public DWFKVConstIterator<K, V> {
   public:
    explicit ConstIterator(_Node* start) : _nodes(new (std::nothrow) typename _Node::_ConstIterator(start)) {}
    ~ConstIterator() override { delete _nodes; }
    ConstIterator(const ConstIterator&) = delete;
    ConstIterator& operator=(const ConstIterator&) = delete;

    void restart() override {
      _cached = nullptr;
      if (_nodes != nullptr) _nodes->restart();
    }
    bool hasCurrent() override { return _nodes != nullptr && _nodes->hasCurrent(); }
    bool advance() override {
      _cached = nullptr;
      return _nodes != nullptr && _nodes->advance();
    }
    const K& key() override {
      if (_fetch() == nullptr) _DWFCORE_THROW(DWFIllegalStateException, u"Cannot get key from iterator");
      return _cached->_key;
    }
    const V& value() override {
      if (_fetch() == nullptr) _DWFCORE_THROW(DWFIllegalStateException, u"Cannot get value from iterator");
      return _cached->_value;
    }

   private:
    _Node* _fetch() {
      if (_cached == nullptr && _nodes != nullptr) _cached = _nodes->get();
      return _cached;
    }

    typename _Node::_ConstIterator* _nodes;
    _Node* _cached = nullptr;
  };

  // The header is made by the first insert: an empty list holds no allocation.
  DWFSkipList() {}
  ~DWFSkipList() override { _freeAll(); }
  // Nodes are owned through raw links; a copy would free them twice.
  DWFSkipList(const DWFSkipList&) = delete;
  DWFSkipList& operator=(const DWFSkipList&) = delete;

  // Removes every entry and the header; the next insert makes a new one.
  virtual void clear() {
    _finger.reset();
    _freeAll();
    _levelLimit = kInitialLevelLimit;
    _currentLevel = 0;
    _headerLevel = 0;
    _count = 0;
  }

  virtual size_t count() const { return _count; }

  // Iterators start at the entry with exactly this key (empty when it is absent) or at the
  // first entry, and run in key order. They are new objects for the caller to delete; null when
  // they cannot be allocated.
  virtual Iterator* iterateFrom(const K& key) { return new (std::nothrow) Iterator(_findNode(key)); }
  virtual Iterator* iterateAll() { return new (std::nothrow) Iterator(_first()); }
  virtual ConstIterator* constIterateFrom(const K& key) const {
    return new (std::nothrow) ConstIterator(_findNode(key));
  }
  virtual ConstIterator* constIterateAll() const { return new (std::nothrow) ConstIterator(_first()); }

  // The value stored under key, or null.
  virtual V* lookup(const K& key) const {
    _Node* node = _findNode(key);
    return node != nullptr ? &node->_value : nullptr;
  }

  // Key and value of the entry at a position in key order (linear walk).
  virtual const K& key(size_t index) const {
    if (index >= _count) _DWFCORE_THROW(DWFOverflowException, u"Index exceeds list size");
    return _nodeAt(index)->_key;
  }
  virtual V& value(size_t index) const {
    if (index >= _count) _DWFCORE_THROW(DWFOverflowException, u"Index exceeds list size");
    return _nodeAt(index)->_value;
  }

  // True when an entry was removed.
  virtual bool remove(const K& key) {
    if (_header == nullptr) return false;
    _Node* update[kHeaderLinks] = {};
    _Node* node = _searchPath(key, update)->_links[0];
    if (node == nullptr || !_equal(node->_key, key)) return false;
    for (uint16_t level = 0; level <= _currentLevel; ++level) {
      if (update[level]->_links[level] != node) break;
      update[level]->_links[level] = node->_links[level];
    }
    _finger.reset();
    // The level limit stays: it only bounds how tall new nodes may grow.
    while (_currentLevel > 0 && _header->_links[_currentLevel] == nullptr) --_currentLevel;
    --_count;
    _Node::Free(node);
    return true;
  }

  // True when a new entry was added. For a key already present: false, and with replace the
  // stored key and value are both overwritten (pointer keys equal by text but not by address
  // take the new address).
  virtual bool insert(const K& key, const V& value, bool replace = true) {
    // Where each level's search stopped: the nodes whose links the new node splices into. All
    // null while there is no header; the header made below takes their place.
    _Node* update[kHeaderLinks] = {};
    if (_header != nullptr) {
      _Node* existing = (_fingerPath(key, update) ? update[0] : _searchPath(key, update))->_links[0];
      if (existing != nullptr && _equal(existing->_key, key)) {
        if (replace) {
          existing->_key = key;
          existing->_value = value;
        }
        return false;
      }
    }
    const uint16_t level = _randomLevel();
    if (level >= _levelLimit) _levelLimit = uint16_t(level + 1);
    _Node* node = _Node::Make(level, key, value);
    if (node == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate node");
    if (_header == nullptr || level > _headerLevel) {
      try {
        _growHeader(level, update);
      } catch (...) {
        _Node::Free(node);
        throw;
      }
    }
    if (level > _currentLevel) {
      for (uint16_t above = uint16_t(_currentLevel + 1); above <= level; ++above) update[above] = _header;
      _currentLevel = level;
    }
    for (uint16_t link = 0; link <= level; ++link) {
      node->_links[link] = update[link]->_links[link];
      update[link]->_links[link] = node;
    }
    ++_count;
    _keepFinger(update, node, level);
    return true;
  }

  // The level bookkeeping, for tests and diagnostics.
  uint16_t levelLimit() const { return _levelLimit; }
  uint16_t currentLevel() const { return _currentLevel; }

 private:
  // Replaces the header (or makes the first) with one whose links reach level top, moving the
  // links over and pointing the search path of the insert under way at the new header. The
  // kept path of the last insert is dropped; the insert under way keeps a new one. On failure
  // the list is unchanged.
  void _growHeader(uint16_t top, _Node** path) {
    _Node* header = _Node::Make(top, E()(), V());
    if (header == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate header node");
    if (_header != nullptr) {
      for (uint16_t link = 0; link <= _headerLevel; ++link) header->_links[link] = _header->_links[link];
    }
    for (uint16_t link = 0; link <= _currentLevel; ++link) {
      if (path[link] == _header) path[link] = header;
    }
    _finger.reset();
    _Node::Free(_header);
    _header = header;
    _headerLevel = top;
  }

  // A fair coin per step from the 15-bit project source: level 1, plus one per head, bounded by
  // one above the level limit and by the header's top level.
  uint16_t _randomLevel() const {
    if (!_seeded.exchange(true)) DWFSeedRandom(DWFCurrentTicks());
    uint16_t level = 1;
    while (DWFRandom() < kDWFRandomMax / 2.0 && level <= _levelLimit && level < kMaxLevel) ++level;
    return level;
  }

  // Walks from the header's current level down to level 0 and returns the last node whose key
  // is less than key. With a path, records where each level stopped.
  _Node* _searchPath(const K& key, _Node** path) const {
    _Node* node = _header;
    _Node* knownNotLess = nullptr;  // where the level above stopped
    for (int level = _currentLevel; level >= 0; --level) {
      _Node* next = node->_links[level];
      while (next != nullptr && next != knownNotLess && _less(next->_key, key)) {
        node = next;
        next = node->_links[level];
      }
      knownNotLess = next;
      if (path != nullptr) path[level] = node;
    }
    return node;
  }

  // The last insert's search path and node, kept once the list is large enough for searches
  // to cost: documents list ids in runs (in key order, or a parent after its children), so the
  // next key often belongs just before or just after the last one, where the path is known.
  // Every insert that adds a node renews it; remove and clear drop it.
  struct _Finger {
    _Node* path[kHeaderLinks];  // the last node of each level whose key is less than node's
    _Node* node;
    uint16_t level;  // node's top level
    uint16_t top;    // the current level when it was kept
  };
  static constexpr size_t kFingerFrom = 32;

  // True when the search path of key follows from the last insert (key between the node before
  // the last one and the last one, or between the last one and the node after it); path is
  // then filled up to the current level.
  bool _fingerPath(const K& key, _Node** path) const {
    const _Finger* finger = _finger.get();
    if (finger == nullptr) return false;
    _Node* node = finger->node;
    bool before;
    if (_less(key, node->_key)) {
      if (finger->path[0] != _header && !_less(finger->path[0]->_key, key)) return false;
      before = true;
    } else {
      if (!_less(node->_key, key)) return false;
      const _Node* after = node->_links[0];
      if (after != nullptr && !_less(key, after->_key)) return false;
      before = false;
    }
    for (uint16_t level = 0; level <= _currentLevel; ++level) {
      // No node has reached a level above the kept top since (a taller one renews the finger).
      if (level > finger->top) {
        path[level] = _header;
      } else {
        path[level] = !before && level <= finger->level ? node : finger->path[level];
      }
    }
    return true;
  }

  void _keepFinger(_Node* const* path, _Node* node, uint16_t level) noexcept {
    if (_count < kFingerFrom) return;
    if (!_finger) {
      _finger.reset(new (std::nothrow) _Finger());
      if (!_finger) return;
    }
    for (uint16_t link = 0; link <= _currentLevel; ++link) _finger->path[link] = path[link];
    _finger->node = node;
    _finger->level = level;
    _finger->top = _currentLevel;
  }

  _Node* _first() const { return _header != nullptr ? _header->_links[0] : nullptr; }

  _Node* _findNode(const K& key) const {
    if (_header == nullptr) return nullptr;
    _Node* candidate = _searchPath(key, nullptr)->_links[0];
    return candidate != nullptr && _equal(candidate->_key, key) ? candidate : nullptr;
  }

  // index is below the count.
  _Node* _nodeAt(size_t index) const {
    _Node* node = _header->_links[0];
    while (index-- > 0) node = node->_links[0];
    return node;
  }

  void _freeAll() noexcept {
    _Node* node = _first();
    while (node != nullptr) {
      _Node* next = node->_links[0];
      _Node::Free(node);
      node = next;
    }
    _Node::Free(_header);
    _header = nullptr;
  }

  // One flag per list type: each instantiation seeds the shared source once.
  static inline std::atomic<bool> _seeded{false};

  // Null until the first insert, and again after clear.
  _Node* _header = nullptr;
  std::unique_ptr<_Finger> _finger;
  uint16_t _levelLimit = kInitialLevelLimit;
  uint16_t _currentLevel = 0;
  uint16_t _headerLevel = 0;  // the header's top link; never below the current level
  size_t _count = 0;
  EQ _equal;
  LT _less;
};

// Keys are zero-terminated wide texts borrowed from the caller, never copied.
template <class V>
class DWFWCharKeySkipList
    : public DWFSkipList<const DWFWChar*, V, tDWFWCharCompareEqual, tDWFWCharCompareLess,
                         tDWFDefinedEmpty<const DWFWChar*>> {
 public:
  DWFWCharKeySkipList() {}
  ~DWFWCharKeySkipList() override {}
};

template <class V>
class DWFStringKeySkipList : public DWFSkipList<DWFString, V, tDWFCompareEqual<DWFString>,
                                                tDWFCompareLess<DWFString>, tDWFStringDefinedEmpty> {
 public:
  DWFStringKeySkipList() {}
  ~DWFStringKeySkipList() override {}
};

}  // namespace DWFCore

#endif
