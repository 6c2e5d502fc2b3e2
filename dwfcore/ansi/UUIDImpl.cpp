// The portable UUID generator: bytes from the tick counter and the project random source, and
// a successor rule that keeps successive values increasing.
#include "dwfcore/ansi/UUIDImpl.h"

#include <new>

#include "dwfcore/Exception.h"
#include "dwfcore/Random.h"

namespace DWFCore {

namespace {

void putLittleEndian16(uint8_t* out, uint32_t value) noexcept {
  out[0] = uint8_t(value);
  out[1] = uint8_t(value >> 8);
}

}  // namespace

DWFUUIDImpl_ANSI::DWFUUIDImpl_ANSI() noexcept {
  DWFSeedRandom(DWFCurrentTicks());
  generate();
}

DWFUUIDImpl_ANSI::DWFUUIDImpl_ANSI(const uint8_t bytes[16]) noexcept {
  for (int i = 0; i < 16; ++i) _bytes[i] = bytes[i];
}

DWFUUIDImpl* DWFUUIDImpl_ANSI::clone() const {
  DWFUUIDImpl* copy = new (std::nothrow) DWFUUIDImpl_ANSI(*this);
  if (copy == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate clone");
  return copy;
}

void DWFUUIDImpl_ANSI::generate() noexcept {
  const uint64_t ticks = DWFCurrentTicks64();
  putLittleEndian16(_bytes + 0, uint32_t(((ticks >> 48) & 0x0FFF) | 0x1000));
  putLittleEndian16(_bytes + 2, uint32_t((ticks >> 32) & 0xFFFF));
  for (int i = 0; i < 4; ++i) _bytes[4 + i] = uint8_t(ticks >> (8 * i));
  putLittleEndian16(_bytes + 8, uint32_t((DWFRandom() & 0x3FFF) | 0x8000));
  const int r1 = DWFRandom();
  const int r2 = DWFRandom();
  const int r3 = DWFRandom();
  putLittleEndian16(_bytes + 10, uint32_t(r3));
  putLittleEndian16(_bytes + 12, uint32_t(r2));
  putLittleEndian16(_bytes + 14, uint32_t(r1));
}

const DWFString& DWFUUIDImpl_ANSI::uuid(bool squash) {
  formatText(_bytes, _bytes, squash, _text);
  return _text;
}

const DWFString& DWFUUIDImpl_ANSI::next(bool squash) {
  // Raise the rightmost of b3, b2, b1, b0 that still can be raised. A byte that has reached
  // 255 stays there (it is not reset), so every successor is larger than its predecessor and
  // none repeats. When no byte can be raised a new value is generated (without reseeding).
  if (_bytes[3] < 255) {
    ++_bytes[3];
  } else if (_bytes[2] < 255) {
    ++_bytes[2];
  } else if (_bytes[1] < 255) {
    ++_bytes[1];
  } else if (_bytes[0] < 254) {
    ++_bytes[0];
  } else {
    generate();
  }
  return uuid(squash);
}

}  // namespace DWFCore
