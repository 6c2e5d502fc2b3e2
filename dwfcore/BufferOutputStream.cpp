// DWFBufferOutputStream: deferred allocation, geometric growth under an optional maximum and
// write-behind draining to a downstream stream.
#include "dwfcore/BufferOutputStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "dwfcore/Exception.h"

namespace DWFCore {

DWFBufferOutputStream::DWFBufferOutputStream(uint64_t initialCapacity, int32_t maximum) noexcept
    : DWFBufferOutputStream(nullptr, false, initialCapacity, maximum) {}

DWFBufferOutputStream::DWFBufferOutputStream(DWFOutputStream* downstream, bool ownsDownstream,
                                             uint64_t initialCapacity, int32_t maximum) noexcept
    : _data(nullptr),
      _position(0),
      _capacity(0),
      _free(0),
      _downstream(downstream),
      _ownsDownstream(ownsDownstream),
      _maximum(maximum),
      _initialCapacity(initialCapacity) {}

DWFBufferOutputStream::~DWFBufferOutputStream() {
  if (_downstream != nullptr && _data != nullptr) {
    // A file stream without a file refuses with an invalid-argument exception; that and every
    // other failure of the downstream is dropped here, since nothing may leave a destructor.
    try {
      if (_position > 0) _downstream->write(_data, _position);
      _downstream->flush();
    } catch (...) {
    }
    _position = 0;
  }
  if (_initialCapacity != 0 && _data != nullptr) std::free(_data);
  if (_ownsDownstream) delete _downstream;
}

void DWFBufferOutputStream::drainToDownstream() {
  // The count is cleared only after the downstream took the bytes: when it throws they stay held.
  _downstream->write(_data, _position);
  _position = 0;
  _free = _capacity;
}

void DWFBufferOutputStream::flush() {
  if (_downstream == nullptr || _data == nullptr) return;
  const uint64_t held = _position;
  if (held > 0) _downstream->write(_data, held);
  _downstream->flush();
  std::memset(_data, 0, held);
  _position = 0;
  _free = _capacity;
}

uint64_t DWFBufferOutputStream::write(const void* buffer, uint64_t bytesToWrite) {
  if (_initialCapacity == 0) _DWFCORE_THROW(DWFNullPointerException, u"No buffer provided");
  if (_data == nullptr) {
    _data = static_cast<unsigned char*>(std::malloc(_initialCapacity));
    if (_data == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer");
    _capacity = _initialCapacity;
    _free = _initialCapacity;
  }
  while (bytesToWrite > _free) {
    if (_downstream != nullptr && _position > 0) {
      drainToDownstream();
      continue;
    }
    // Grow to at least twice the bytes needed and at least double; a size that cannot even be
    // expressed is treated as a failed reallocation.
    if (bytesToWrite > (UINT64_MAX / 2) - _position || _capacity > UINT64_MAX / 2) {
      _DWFCORE_THROW(DWFMemoryException, u"Failed to resize buffer");
    }
    const uint64_t newCapacity = std::max(2 * (_position + bytesToWrite), 2 * _capacity);
    if (_maximum > 0 && newCapacity > static_cast<uint64_t>(_maximum)) {
      _DWFCORE_THROW(DWFIOException, u"Cannot resize stream buffer - exceeded requested maximum");
    }
    if (newCapacity > SIZE_MAX) _DWFCORE_THROW(DWFMemoryException, u"Failed to resize buffer");
    void* grown = std::realloc(_data, static_cast<std::size_t>(newCapacity));
    if (grown == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to resize buffer");
    _data = static_cast<unsigned char*>(grown);
    _capacity = newCapacity;
    _free = _capacity - _position;
  }
  if (bytesToWrite > 0) std::memcpy(_data + _position, buffer, bytesToWrite);
  _position += bytesToWrite;
  _free -= bytesToWrite;
  return bytesToWrite;
}

uint64_t DWFBufferOutputStream::buffer(unsigned char** copy) const {
  if (copy == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No buffer provided");
  if (_data == nullptr) {
    *copy = nullptr;
    return 0;
  }
  unsigned char* bytes = new (std::nothrow) unsigned char[_position];
  if (bytes == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate new buffer");
  if (_position > 0) std::memcpy(bytes, _data, _position);
  *copy = bytes;
  return _position;
}

}  // namespace DWFCore
