// DWFBasicIteratorImpl: an iterator over an array that it fills itself through add. Collections
// use it to hand out a private snapshot of elements gathered one by one.
#ifndef DWFCORE_BASICITERATORIMPL_H
#define DWFCORE_BASICITERATORIMPL_H

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>

#include "dwfcore/Exception.h"
#include "dwfcore/Iterator.h"

namespace DWFCore {

template <class T>
class DWFBasicIteratorImpl : public DWFIterator<T> {
 public:
  // Growth by at least this many elements keeps small arrays from reallocating on every add.
  static constexpr std::size_t kDefaultGrowthStep = 16;

  explicit DWFBasicIteratorImpl(std::size_t growthStep = kDefaultGrowthStep)
      : _growthStep(growthStep > 0 ? growthStep : 1) {}
  ~DWFBasicIteratorImpl() override {}
  DWFBasicIteratorImpl(const DWFBasicIteratorImpl&) = delete;
  DWFBasicIteratorImpl& operator=(const DWFBasicIteratorImpl&) = delete;

  void restart() override { _position = 0; }
  bool hasCurrent() override { return _position < _size; }
  bool advance() override {
    if (_position < _size) ++_position;
    return hasCurrent();
  }
  T& get() override {
    if (_position >= _size) _DWFCORE_THROW(DWFDoesNotExistException, u"No element");
    return _elements[_position];
  }

  // Appends; the first element added becomes current. A full array grows to the larger of
  // twice its capacity and its capacity plus the growth step.
  virtual void add(const T& value) {
    if (_size == _capacity) _grow();
    _elements[_size++] = value;
  }

  std::size_t size() const { return _size; }
  std::size_t capacity() const { return _capacity; }

 private:
  void _grow() {
    // Both candidate sizes must be countable in bytes, or the allocation size would wrap.
    const std::size_t limit = std::numeric_limits<std::size_t>::max() / sizeof(T);
    if (_capacity > limit / 2 || _growthStep > limit - _capacity) {
      _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer");
    }
    const std::size_t capacity = std::max(_capacity * 2, _capacity + _growthStep);
    std::unique_ptr<T[]> elements(new (std::nothrow) T[capacity]);
    if (!elements) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer");
    for (std::size_t index = 0; index < _size; ++index) elements[index] = _elements[index];
    _elements = std::move(elements);
    _capacity = capacity;
  }

  std::unique_ptr<T[]> _elements;
  std::size_t _capacity = 0;
  std::size_t _size = 0;
  std::size_t _position = 0;
  const std::size_t _growthStep;
};

}  // namespace DWFCore

#endif
