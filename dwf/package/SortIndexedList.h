// tSortIndexedList: the items of the defined-object and instance containers in write order
// (ascending sort index, equal indexes in insertion order), private to them. A sheet holds
// hundreds of thousands of items, nearly always all of index 0, so the list keeps the items'
// pointers alone, and their indexes beside them only once an index other than 0 has come: a
// contiguous list is walked far faster than a tree, and half a list of pairs is smaller.
#ifndef DWF_PACKAGE_SORTINDEXEDLIST_H
#define DWF_PACKAGE_SORTINDEXEDLIST_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace DWFToolkit::detail {

// Room for one more in the list, grown as push_back grows, so that a push that follows cannot
// fail.
template <class T>
void roomForOne(std::vector<T>& list) {
  if (list.size() == list.capacity()) list.reserve(list.empty() ? 16 : 2 * list.size());
}

template <class Item>
class tSortIndexedList {
 public:
  // Places item after every item of the same index (once sorted). Nothing changes on failure.
  void insert(Item* item, uint32_t sortIndex) {
    if (_indexes.empty() && sortIndex == 0) {
      _items.push_back(item);
      return;
    }
    if (_indexes.empty()) {
      // The first index other than 0: the items before it all have 0.
      std::vector<uint32_t> indexes;
      indexes.reserve(std::max(_items.capacity(), _items.size() + 1));
      indexes.resize(_items.size(), 0);
      roomForOne(_items);
      _indexes.swap(indexes);
    } else {
      roomForOne(_indexes);
      roomForOne(_items);
    }
    if (!_indexes.empty() && sortIndex < _indexes.back()) _sorted = false;
    _items.push_back(item);
    _indexes.push_back(sortIndex);
  }

  // Stably sorts by index (unsigned) when an insertion broke the order.
  void sort() {
    if (_sorted) return;
    std::vector<std::pair<uint32_t, Item*>> pairs;
    pairs.reserve(_items.size());
    for (std::size_t i = 0; i < _items.size(); ++i) pairs.emplace_back(_indexes[i], _items[i]);
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      _indexes[i] = pairs[i].first;
      _items[i] = pairs[i].second;
    }
    _sorted = true;
  }

  // Room for count more items, so that inserting them moves no list (a caller that knows how
  // many come spares the doublings).
  void reserve(std::size_t count) {
    _items.reserve(_items.size() + count);
    if (!_indexes.empty()) _indexes.reserve(_indexes.size() + count);
  }

  const std::vector<Item*>& items() const noexcept { return _items; }
  std::size_t size() const noexcept { return _items.size(); }
  bool empty() const noexcept { return _items.empty(); }

 private:
  std::vector<Item*> _items;
  // Empty while every index is 0; then one per item.
  std::vector<uint32_t> _indexes;
  bool _sorted = true;
};

}  // namespace DWFToolkit::detail

#endif
