// Iterators over a snapshot of a vector: each holds its own copy of the elements taken when it
// was made, so later changes to the vector do not show and cannot invalidate it.
#ifndef DWFCORE_VECTORITERATOR_H
#define DWFCORE_VECTORITERATOR_H

#include <cstddef>
#include <vector>

#include "dwfcore/Exception.h"
#include "dwfcore/Iterator.h"

namespace DWFCore {

template <class T>
class DWFVectorIterator : public DWFIterator<T> {
 public:
  explicit DWFVectorIterator(const std::vector<T>& elements) : _elements(elements) {}
  ~DWFVectorIterator() override {}

  void restart() override { _position = 0; }
  bool hasCurrent() override { return _position < _elements.size(); }
  bool advance() override {
    if (_position < _elements.size()) ++_position;
    return hasCurrent();
  }
  // Changes reach the iterator's copy only.
  T& get() override {
    if (_position >= _elements.size()) _DWFCORE_THROW(DWFDoesNotExistException, u"No more elements");
    return _elements[_position];
  }

 private:
  std::vector<T> _elements;
  std::size_t _position = 0;
};

template <class T>
class DWFVectorConstIterator : public DWFConstIterator<T> {
 public:
  explicit DWFVectorConstIterator(const std::vector<T>& elements) : _elements(elements) {}
  ~DWFVectorConstIterator() override {}

  void restart() override { _position = 0; }
  bool hasCurrent() override { return _position < _elements.size(); }
  bool advance() override {
    if (_position < _elements.size()) ++_position;
    return hasCurrent();
  }
  const T& get() override {
    if (_position >= _elements.size()) _DWFCORE_THROW(DWFDoesNotExistException, u"No more elements");
    return _elements[_position];
  }

 private:
  const std::vector<T> _elements;
  std::size_t _position = 0;
};

}  // namespace DWFCore

#endif
