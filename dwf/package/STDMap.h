// DWFSTDMap: the ordered map of the object definitions, from an id to a defined object or
// instance, with an iterator of the DWF collection protocol. Keys given as wide C strings are
// stored as copies of their text, so an entry never points into text that its object may later
// change or free (a setID on an indexed object, or the object's deletion). The map never owns
// its values.
#ifndef DWF_PACKAGE_STDMAP_H
#define DWF_PACKAGE_STDMAP_H

#include <cstddef>
#include <map>
#include <string>

#include "dwfcore/Comparator.h"
#include "dwfcore/Core.h"
#include "dwfcore/Exception.h"
#include "dwfcore/Iterator.h"

namespace DWFToolkit {

// How a key is kept inside the map: as it is, except wide C strings, which are copied.
template <class K>
struct tDWFSTDMapKey {
  typedef K Stored;
  static Stored store(const K& key) { return key; }
  static const K& view(const Stored& stored) { return stored; }
};

template <>
struct tDWFSTDMapKey<const DWFCore::DWFWChar*> {
  typedef std::u16string Stored;
  static Stored store(const DWFCore::DWFWChar* key) { return key != nullptr ? Stored(key) : Stored(); }
  static const DWFCore::DWFWChar* view(const Stored& stored) { return stored.c_str(); }
};

template <class K, class V, class Less = DWFCore::tDWFCompareLess<K>>
class DWFSTDMap : public virtual DWFCore::DWFCoreMemory {
  typedef tDWFSTDMapKey<K> _Key;
  typedef typename _Key::Stored _Stored;

  // The key order applied to the stored form.
  struct _StoredLess {
    Less less;
    bool operator()(const _Stored& left, const _Stored& right) const {
      return less(_Key::view(left), _Key::view(right));
    }
  };
  typedef std::map<_Stored, V, _StoredLess> _Map;

 public:
  // Walks the entries in key order. Its positions are taken when it is made; entries inserted
  // later may or may not be seen, and an entry erased meanwhile must not be the current one.
  class Iterator : public DWFCore::DWFIterator<V> {
   public:
    explicit Iterator(_Map& map) : _first(map.begin()), _end(map.end()), _current(_first) {}
    ~Iterator() override {}
    void restart() override { _current = _first; }
    bool hasCurrent() override { return _current != _end; }
    bool advance() override {
      if (_current != _end) ++_current;
      return hasCurrent();
    }
    V& get() override {
      if (_current == _end) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"No more elements");
      return _current->second;
    }
    K key() const { return _Key::view(_current->first); }

   private:
    typename _Map::iterator _first;
    typename _Map::iterator _end;
    typename _Map::iterator _current;
  };

  DWFSTDMap() {}
  ~DWFSTDMap() override {}

  // Stores value under key; with replace an entry already there takes the new value, without
  // it the entry stays. Returns whether value was stored.
  bool insert(const K& key, const V& value, bool replace = true) {
    auto [position, inserted] = _map.emplace(_Key::store(key), value);
    if (!inserted && replace) {
      position->second = value;
      return true;
    }
    return inserted;
  }
  // The stored value, or null.
  V* find(const K& key) {
    auto position = _map.find(_Key::store(key));
    return position != _map.end() ? &position->second : nullptr;
  }
  bool erase(const K& key) { return _map.erase(_Key::store(key)) != 0; }
  void clear() noexcept { _map.clear(); }
  std::size_t size() const noexcept { return _map.size(); }
  bool empty() const noexcept { return _map.empty(); }
  // A new iterator, deleted by the caller.
  Iterator* iterator() { return new Iterator(_map); }

 private:
  _Map _map;
};

}  // namespace DWFToolkit

#endif
