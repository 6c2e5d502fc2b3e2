// DWFIdIndexedList: the ordered list of pointers that the presentation containers keep, with
// the record that finds an element again by an identifier. Each element is held at most once
// (the containers know what they hold from the element's link back to them) and recorded under
// at most one key; taking an element out drops its record too, so the record never names an
// element that has left the list (or been deleted with it). The list owns nothing: each
// container decides what to delete. Finding by key is a map lookup, so filling a container with
// n identified elements costs time in proportion to n; only a replacement or a removal looks
// the element's position up in the list.
#ifndef DWF_PRESENTATION_UTILITY_IDINDEXEDLIST_H
#define DWF_PRESENTATION_UTILITY_IDINDEXEDLIST_H

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "dwf/presentation/utility/StringHash.h"
#include "dwfcore/String.h"
#include "dwfcore/Vector.h"

namespace DWFToolkit {

template <class T>
class DWFIdIndexedList {
 public:
  typedef DWFCore::DWFOrderedVector<T*> tList;

  const tList& elements() const noexcept { return _elements; }
  std::size_t size() const noexcept { return _elements.size(); }

  // The element recorded under key, or null.
  T* recorded(const DWFCore::DWFString& key) const {
    auto found = _record.find(key);
    return found == _record.end() ? nullptr : found->second;
  }

  // The position of a held element.
  std::size_t positionOf(const T* element) const {
    std::size_t position = 0;
    _elements.findFirst(const_cast<T*>(element), position);
    return position;
  }

  // Inserts an element not yet held; position is at most size().
  void insertAt(T* element, std::size_t position) {
    _elements.insertAt(element, position);
  }

  // Records a held element under key. Without replace an existing record stays. A record
  // replaced this way leaves its element unrecorded.
  void record(const DWFCore::DWFString& key, T* element, bool replace) {
    auto [entry, made] = _record.emplace(key, element);
    if (!made && replace) entry->second = element;
  }

  // Takes a held element out of the list and out of the record. likelyKey is where its record
  // is expected (its id); elsewhere the record is searched.
  void remove(T* element, const DWFCore::DWFString& likelyKey) {
    auto found = _record.find(likelyKey);
    if (found != _record.end() && found->second == element) {
      _record.erase(found);
    } else {
      for (auto entry = _record.begin(); entry != _record.end(); ++entry) {
        if (entry->second == element) {
          _record.erase(entry);
          break;
        }
      }
    }
    _elements.eraseAt(positionOf(element));
  }

  void clearRecord() { _record.clear(); }

  // The elements as they are now, for walks that must not see later changes.
  std::vector<T*> snapshot() const {
    std::vector<T*> copy;
    copy.reserve(_elements.size());
    for (std::size_t i = 0; i < _elements.size(); ++i) copy.push_back(_elements[i]);
    return copy;
  }

  typename tList::Iterator* iterate() { return _elements.iterateAll(); }
  typename tList::ConstIterator* constIterate() const { return _elements.constIterateAll(); }

 private:
  tList _elements;
  std::unordered_map<DWFCore::DWFString, T*, DWFStringHash> _record;
};

}  // namespace DWFToolkit

#endif
