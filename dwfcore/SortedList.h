// DWFSortedList: an ordered set on a skip list whose key and value are the same element; its
// iterators run in ascending order and belong to the caller.
#ifndef DWFCORE_SORTEDLIST_H
#define DWFCORE_SORTEDLIST_H

#include <cstddef>
#include <new>
#include <utility>

#include "dwfcore/Comparator.h"
#include "dwfcore/Exception.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/SkipList.h"

namespace DWFCore {

template <class T, class EQ = tDWFCompareEqual<T>, class LT = tDWFCompareLess<T>, class E = tDWFDefinedEmpty<T>>
class DWFSortedList : public virtual DWFCoreMemory {
  typedef DWFSkipList<T, T, EQ, LT, E> _List;

  // Presents a skip-list iterator's values as the set's elements. A null inner iterator (its
  // allocation failed) reads as an empty one.
  template <class Base, class Inner>
  class _ElementIterator : public Base {
   public:
    explicit _ElementIterator(Inner* entries) : _entries(entries) {}
    ~_ElementIterator() override { delete _entries; }
    _ElementIterator(const _ElementIterator&) = delete;
    _ElementIterator& operator=(const _ElementIterator&) = delete;

    void restart() override {
      if (_entries != nullptr) _entries->restart();
    }
    bool hasCurrent() override { return _entries != nullptr && _entries->hasCurrent(); }
    bool advance() override { return _entries != nullptr && _entries->advance(); }
    // Without a current element: the skip list's own error.
    auto get() -> decltype(std::declval<Inner&>().value()) override {
      if (_entries == nullptr) _DWFCORE_THROW(DWFIllegalStateException, u"Cannot get value from iterator");
      return _entries->value();
    }

   private:
    Inner* _entries;
  };

 public:
  typedef _ElementIterator<DWFIterator<T>, typename _List::Iterator> Iterator;
  typedef _ElementIterator<DWFConstIterator<T>, typename _List::ConstIterator> ConstIterator;

  DWFSortedList() {}
  ~DWFSortedList() override {}

  virtual void clear() { _list.clear(); }
  virtual std::size_t count() const { return _list.count(); }
  // New iterators for the caller to delete; null when they cannot be allocated.
  virtual Iterator* iterateFrom(const T& element) { return _wrap<Iterator>(_list.iterateFrom(element)); }
  virtual Iterator* iterateAll() { return _wrap<Iterator>(_list.iterateAll()); }
  virtual ConstIterator* constIterateFrom(const T& element) const {
    return _wrap<ConstIterator>(_list.constIterateFrom(element));
  }
  virtual ConstIterator* constIterateAll() const { return _wrap<ConstIterator>(_list.constIterateAll()); }
  virtual bool contains(const T& element) const { return _list.lookup(element) != nullptr; }
  // True when the element was present and is removed.
  virtual bool erase(const T& element) { return _list.remove(element); }
  // True when the element was new; with replace an equal element already held is overwritten.
  virtual bool insert(const T& element, bool replace = true) { return _list.insert(element, element, replace); }

 private:
  template <class Wrapper, class Inner>
  static Wrapper* _wrap(Inner* entries) {
    Wrapper* wrapper = new (std::nothrow) Wrapper(entries);
    if (wrapper == nullptr) delete entries;
    return wrapper;
  }

  _List _list;
};

}  // namespace DWFCore

#endif
