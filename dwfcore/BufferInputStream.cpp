// DWFBufferInputStream: reading, seeking and chaining over a byte array in memory.
#include "dwfcore/BufferInputStream.h"

#include <algorithm>
#include <cstring>

namespace DWFCore {

DWFBufferInputStream::DWFBufferInputStream(const void* buffer, uint64_t bytes, bool ownsBuffer) noexcept
    : _buffer(static_cast<const unsigned char*>(buffer)),
      _position(0),
      // Without bytes to read from, a count would only lead reads to a null address.
      _size(buffer == nullptr ? 0 : bytes),
      _remaining(_size),
      _chainedSource(nullptr),
      _ownsChainedSource(false),
      _ownsBuffer(ownsBuffer) {}

DWFBufferInputStream::~DWFBufferInputStream() {
  // The chained source may read from the array, so it goes first.
  if (_chainedSource != nullptr && _ownsChainedSource) delete _chainedSource;
  if (_ownsBuffer && _buffer != nullptr) delete[] _buffer;
}

void DWFBufferInputStream::setChainedSource(DWFInputStream* source, bool ownsSource) {
  if (_chainedSource != nullptr && _ownsChainedSource && _chainedSource != source) delete _chainedSource;
  _chainedSource = source;
  _ownsChainedSource = ownsSource;
}

uint64_t DWFBufferInputStream::available() {
  if (_chainedSource != nullptr) return _chainedSource->available();
  return _remaining;
}

uint64_t DWFBufferInputStream::read(void* buffer, uint64_t bytesWanted) {
  if (_chainedSource != nullptr) return _chainedSource->read(buffer, bytesWanted);
  const uint64_t count = std::min(bytesWanted, _remaining);
  if (count == 0) return 0;
  std::memcpy(buffer, _buffer + _position, count);
  _position += count;
  _remaining = _size - _position;
  return count;
}

namespace {

// Moves from base by a signed offset without leaving 0..size: a move past either end stops there.
uint64_t clampedMove(uint64_t base, int32_t offset, uint64_t size) {
  if (offset < 0) {
    const uint64_t back = static_cast<uint64_t>(-static_cast<int64_t>(offset));
    return back >= base ? 0 : base - back;
  }
  const uint64_t forward = static_cast<uint64_t>(offset);
  return forward >= size - base ? size : base + forward;
}

}  // namespace

uint32_t DWFBufferInputStream::seek(int origin, int32_t offset) {
  if (_chainedSource != nullptr) return _chainedSource->seek(origin, offset);
  const uint64_t previous = _position;
  switch (origin) {
    case 0:
      _position = clampedMove(0, std::max<int32_t>(offset, 0), _size);
      break;
    case 1:
      _position = clampedMove(_position, offset, _size);
      break;
    default:
      // From the end only a move back stays inside; a forward offset gives the end.
      _position = clampedMove(_size, std::min<int32_t>(offset, 0), _size);
      break;
  }
  _remaining = _size - _position;
  return static_cast<uint32_t>(previous);
}

}  // namespace DWFCore
