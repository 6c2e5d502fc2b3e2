// Vectors of the DWF layers. DWFVector and DWFOrderedVector keep their elements in insertion
// order and allow duplicates; DWFSortedVector keeps them in ascending order. None of them owns
// what its elements point to. Iterators are new objects over a copy of the elements, deleted by
// the caller.
#ifndef DWFCORE_VECTOR_H
#define DWFCORE_VECTOR_H

#include <algorithm>
#include <cstddef>
#include <vector>

#include "dwfcore/Comparator.h"
#include "dwfcore/Core.h"
#include "dwfcore/Exception.h"
#include "dwfcore/VectorIterator.h"

namespace DWFCore {

// EQ decides which elements the searches match (identity for pointers, DWFString equality for
// strings). LT is carried in the type so that every vector names its order, though insertion
// order never consults it.
template <class T, class EQ = tDWFCompareEqual<T>, class LT = tDWFCompareLess<T>>
class DWFVector : public virtual DWFCoreMemory {
 public:
  typedef DWFVectorIterator<T> Iterator;
  typedef DWFVectorConstIterator<T> ConstIterator;

  DWFVector() {}
  DWFVector(const DWFVector& other) : _elements(other._elements) {}
  DWFVector& operator=(const DWFVector& other) {
    assign(other);
    return *this;
  }
  ~DWFVector() override {}

  // The number of elements equal to value.
  virtual std::size_t count(const T& value) const {
    return std::size_t(std::count_if(_elements.begin(), _elements.end(),
                                     [&](const T& element) { return _equal(element, value); }));
  }
  virtual T& front() {
    if (_elements.empty()) _DWFCORE_THROW(DWFUnexpectedException, u"The vector has no elements");
    return _elements.front();
  }
  virtual T& back() {
    if (_elements.empty()) _DWFCORE_THROW(DWFUnexpectedException, u"The vector has no elements");
    return _elements.back();
  }
  virtual T& operator[](std::size_t index) {
    if (index >= _elements.size()) _DWFCORE_THROW(DWFUnexpectedException, u"Vector index is past the end of range");
    return _elements[index];
  }
  // True with the position of the first equal element; false with index set to the size.
  virtual bool findFirst(const T& value, std::size_t& index) const {
    for (index = 0; index < _elements.size(); ++index) {
      if (_equal(_elements[index], value)) return true;
    }
    return false;
  }
  // Same size and equal elements position by position.
  virtual bool operator==(const DWFVector& other) const {
    if (_elements.size() != other._elements.size()) return false;
    for (std::size_t index = 0; index < _elements.size(); ++index) {
      if (!_equal(_elements[index], other._elements[index])) return false;
    }
    return true;
  }
  virtual ConstIterator* constIterateAll() const { return new ConstIterator(_elements); }
  virtual void assign(const DWFVector& other) {
    if (&other != this) _elements = other._elements;
  }
  // Empties positions, appends the position of every equal element and returns their number.
  virtual std::size_t findAll(const T& value, DWFVector<std::size_t>& positions) const {
    positions.clear();
    for (std::size_t index = 0; index < _elements.size(); ++index) {
      if (_equal(_elements[index], value)) positions.push_back(index);
    }
    return positions.size();
  }
  virtual Iterator* iterateAll() { return new Iterator(_elements); }

  bool operator!=(const DWFVector& other) const { return !(*this == other); }
  const T& front() const {
    if (_elements.empty()) _DWFCORE_THROW(DWFUnexpectedException, u"The vector has no elements");
    return _elements.front();
  }
  const T& back() const {
    if (_elements.empty()) _DWFCORE_THROW(DWFUnexpectedException, u"The vector has no elements");
    return _elements.back();
  }
  const T& operator[](std::size_t index) const {
    if (index >= _elements.size()) _DWFCORE_THROW(DWFUnexpectedException, u"Vector index is past the end of range");
    return _elements[index];
  }

  std::size_t size() const { return _elements.size(); }
  // The number of elements, as size().
  std::size_t count() const { return _elements.size(); }
  bool empty() const { return _elements.empty(); }

  void push_back(const T& value) { _elements.push_back(value); }
  // An index equal to the size appends.
  void insertAt(const T& value, std::size_t index) {
    if (index > _elements.size()) {
      _DWFCORE_THROW(DWFUnexpectedException, u"The insertion index is larger than the vector size");
    }
    _elements.insert(_elements.begin() + std::ptrdiff_t(index), value);
  }
  void eraseAt(std::size_t index) {
    if (index >= _elements.size()) _DWFCORE_THROW(DWFUnexpectedException, u"Vector index is past the end of range");
    _elements.erase(_elements.begin() + std::ptrdiff_t(index));
  }
  // Removes every element equal to value, keeping the order of the rest; true when any went.
  bool eraseValue(const T& value) {
    const std::size_t before = _elements.size();
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(),
                                   [&](const T& element) { return _equal(element, value); }),
                    _elements.end());
    return _elements.size() != before;
  }
  void clear() { _elements.clear(); }

 protected:
  std::vector<T> _elements;
  EQ _equal;
};

// A vector in insertion order, named for the collections that rely on that order.
template <class T, class EQ = tDWFCompareEqual<T>, class LT = tDWFCompareLess<T>>
class DWFOrderedVector : public DWFVector<T, EQ, LT> {
 public:
  DWFOrderedVector() {}
  ~DWFOrderedVector() override {}
};

// Elements in ascending LT order. Insertion goes to the lower bound, after nothing equal when
// duplicates are refused; searches bisect.
template <class T, class EQ = tDWFCompareEqual<T>, class LT = tDWFCompareLess<T>>
class DWFSortedVector : public virtual DWFCoreMemory {
 public:
  typedef DWFVectorIterator<T> Iterator;
  typedef DWFVectorConstIterator<T> ConstIterator;

  explicit DWFSortedVector(bool allowDuplicates = true) : _allowDuplicates(allowDuplicates) {}
  ~DWFSortedVector() override {}

  // True when the value was added.
  virtual bool insert(const T& value) {
    auto position = _lowerBound(value);
    if (!_allowDuplicates && position != _elements.end() && _equal(*position, value)) return false;
    _elements.insert(position, value);
    return true;
  }
  // True with the position of the first equal element; false with index set to the size.
  virtual bool findFirst(const T& value, std::size_t& index) const {
    auto position = _lowerBound(value);
    if (position != _elements.end() && _equal(*position, value)) {
      index = std::size_t(position - _elements.begin());
      return true;
    }
    index = _elements.size();
    return false;
  }
  virtual ConstIterator* constIterateAll() const { return new ConstIterator(_elements); }
  virtual Iterator* iterateAll() { return new Iterator(_elements); }

  const T& operator[](std::size_t index) const {
    if (index >= _elements.size()) _DWFCORE_THROW(DWFUnexpectedException, u"Vector index is past the end of range");
    return _elements[index];
  }
  std::size_t size() const { return _elements.size(); }
  bool empty() const { return _elements.empty(); }
  void clear() { _elements.clear(); }

 private:
  typename std::vector<T>::const_iterator _lowerBound(const T& value) const {
    return std::lower_bound(_elements.begin(), _elements.end(), value, _less);
  }

  std::vector<T> _elements;
  bool _allowDuplicates;
  EQ _equal;
  LT _less;
};

}  // namespace DWFCore

#endif
