// The host's growable array. Its field order and widths are an interface: module records that
// embed one (the end-sheet data, the DMM information objects) keep the host's layout of a storage
// pointer followed by 32-bit physical, logical and grow lengths, 24 bytes in all.
#ifndef PLATFORM_HOST_ARRAY_H
#define PLATFORM_HOST_ARRAY_H

#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Moves elements into new storage by copying their bytes; only for trivially copyable types.
template <class T>
struct QxArrayMemCopyReallocator {
  static void copy(T* target, const T* source, int32_t count) {
    static_assert(std::is_trivially_copyable_v<T>, "the byte-copying reallocator needs plain data");
    if (count > 0) std::memcpy(static_cast<void*>(target), source, sizeof(T) * static_cast<size_t>(count));
  }
};

// Moves elements into new storage by assignment, for types that own memory (records of strings).
template <class T>
struct QxArrayObjectCopyReallocator {
  static void copy(T* target, const T* source, int32_t count) {
    for (int32_t i = 0; i < count; ++i) target[i] = source[i];
  }
};

template <class T, class Reallocator = QxArrayMemCopyReallocator<T>>
class QxArray {
 public:
  // The grow length every use in the module asks for.
  static constexpr int32_t kDefaultGrowLength = 8;

  explicit QxArray(int32_t physicalLength = 0, int32_t growLength = kDefaultGrowLength)
      : _growLength(growLength) {
    if (physicalLength > 0) reserve(physicalLength);
  }
  QxArray(const QxArray& other) : _growLength(other._growLength) { *this = other; }
  QxArray(QxArray&& other) noexcept
      : _storage(std::exchange(other._storage, nullptr)),
        _physicalLength(std::exchange(other._physicalLength, 0)),
        _logicalLength(std::exchange(other._logicalLength, 0)),
        _growLength(other._growLength) {}
  ~QxArray() { delete[] _storage; }

  // Copies the other array's used elements; the storage already held is reused when it fits.
  QxArray& operator=(const QxArray& other) {
    if (this == &other) return *this;
    if (other._logicalLength > _physicalLength) {
      delete[] _storage;
      _storage = nullptr;
      _physicalLength = 0;
      _logicalLength = 0;
      reserve(other._logicalLength);
    }
    Reallocator::copy(_storage, other._storage, other._logicalLength);
    _logicalLength = other._logicalLength;
    return *this;
  }
  QxArray& operator=(QxArray&& other) noexcept {
    if (this == &other) return *this;
    delete[] _storage;
    _storage = std::exchange(other._storage, nullptr);
    _physicalLength = std::exchange(other._physicalLength, 0);
    _logicalLength = std::exchange(other._logicalLength, 0);
    _growLength = other._growLength;
    return *this;
  }

  int32_t length() const { return _logicalLength; }
  int32_t physicalLength() const { return _physicalLength; }
  int32_t growLength() const { return _growLength; }
  bool isEmpty() const { return _logicalLength == 0; }

  T& operator[](int32_t index) {
    assert(index >= 0 && index < _logicalLength);
    return _storage[index];
  }
  const T& operator[](int32_t index) const {
    assert(index >= 0 && index < _logicalLength);
    return _storage[index];
  }
  T& at(int32_t index) { return (*this)[index]; }
  const T& at(int32_t index) const { return (*this)[index]; }
  T* data() { return _storage; }
  const T* data() const { return _storage; }

  // Appends a copy of the value and returns its index.
  int32_t append(const T& value) {
    if (_logicalLength == _physicalLength) grow(_logicalLength + 1);
    _storage[_logicalLength] = value;
    return _logicalLength++;
  }

  // Setting a smaller length keeps the storage and the elements beyond the new end, as the host
  // does: they are reused by later appends and freed with the array.
  QxArray& setLength(int32_t length) {
    if (length < 0) length = 0;
    if (length > _physicalLength) grow(length);
    _logicalLength = length;
    return *this;
  }
  QxArray& removeAll() { return setLength(0); }

  void removeAt(int32_t index) {
    assert(index >= 0 && index < _logicalLength);
    for (int32_t i = index; i + 1 < _logicalLength; ++i) _storage[i] = _storage[i + 1];
    --_logicalLength;
  }

  bool find(const T& value, int32_t& index) const {
    for (int32_t i = 0; i < _logicalLength; ++i) {
      if (_storage[i] == value) {
        index = i;
        return true;
      }
    }
    return false;
  }
  bool contains(const T& value) const {
    int32_t index = 0;
    return find(value, index);
  }

 private:
  void grow(int32_t needed) {
    int32_t step = _growLength > 0 ? _growLength : (_physicalLength > 0 ? _physicalLength : 1);
    int32_t target = _physicalLength;
    while (target < needed) {
      if (target > std::numeric_limits<int32_t>::max() - step) throw std::length_error("QxArray too long");
      target += step;
    }
    reserve(target);
  }
  void reserve(int32_t physicalLength) {
    T* storage = new T[static_cast<size_t>(physicalLength)]();
    Reallocator::copy(storage, _storage, _logicalLength);
    delete[] _storage;
    _storage = storage;
    _physicalLength = physicalLength;
  }

  T* _storage = nullptr;
  int32_t _physicalLength = 0;
  int32_t _logicalLength = 0;
  int32_t _growLength = kDefaultGrowLength;
};

static_assert(sizeof(QxArray<int32_t>) == 24, "the host array is 24 bytes");

#endif
