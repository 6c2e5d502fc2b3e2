// The platform UUID generator on getrandom(2): 16 random bytes with the version-4 and variant
// bits set, held as a GUID. When the kernel cannot give random bytes the generator throws
// DWFNotImplementedException, which makes the provider fall back to the portable generator.
#include "dwfcore/posix/UUIDImpl.h"

#include <errno.h>
#include <sys/random.h>

#include <atomic>
#include <new>

#include "dwfcore/Exception.h"

namespace DWFCore {

namespace {

bool kernelRandom(void* out, std::size_t n) {
  auto* bytes = static_cast<unsigned char*>(out);
  std::size_t filled = 0;
  while (filled < n) {
    const ssize_t got = getrandom(bytes + filled, n - filled, 0);
    if (got > 0) {
      filled += std::size_t(got);
    } else if (got < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

std::atomic<DWFUUIDImpl_POSIX::tRandomSource> gSource{nullptr};

// The 32-bit field counts upwards from a drawn value; once it reaches this limit the next UUID
// is drawn afresh instead, so that the field never wraps around into earlier values.
constexpr uint32_t kLastIncrementedField = 0xFFFFFFEEu;

}  // namespace

void DWFUUIDImpl_POSIX::setRandomSource(tRandomSource source) noexcept {
  gSource.store(source, std::memory_order_relaxed);
}

DWFUUIDImpl* DWFUUIDImpl_POSIX::clone() const {
  DWFUUIDImpl* copy = new (std::nothrow) DWFUUIDImpl_POSIX(*this);
  if (copy == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate clone");
  return copy;
}

void DWFUUIDImpl_POSIX::acquire() {
  uint8_t random[16];
  tRandomSource source = gSource.load(std::memory_order_relaxed);
  if (!(source != nullptr ? source : kernelRandom)(random, sizeof random)) {
    _DWFCORE_THROW(DWFNotImplementedException, u"Failed to acquire UUID");
  }
  _guid.data1 = uint32_t(random[0]) | uint32_t(random[1]) << 8 | uint32_t(random[2]) << 16 |
                uint32_t(random[3]) << 24;
  _guid.data2 = uint16_t(random[4] | random[5] << 8);
  // Version 4 (random) in the top four bits of the third field, variant 10 in the top two
  // bits of the first single byte, as random UUIDs carry them.
  _guid.data3 = uint16_t(((random[6] | random[7] << 8) & 0x0FFF) | 0x4000);
  for (int i = 0; i < 8; ++i) _guid.data4[i] = random[8 + i];
  _guid.data4[0] = uint8_t((_guid.data4[0] & 0x3F) | 0x80);
}

void DWFUUIDImpl_POSIX::storedBytes(uint8_t out[16]) const noexcept {
  for (int i = 0; i < 4; ++i) out[i] = uint8_t(_guid.data1 >> (8 * i));
  out[4] = uint8_t(_guid.data2);
  out[5] = uint8_t(_guid.data2 >> 8);
  out[6] = uint8_t(_guid.data3);
  out[7] = uint8_t(_guid.data3 >> 8);
  for (int i = 0; i < 8; ++i) out[8 + i] = _guid.data4[i];
}

const DWFString& DWFUUIDImpl_POSIX::uuid(bool squash) {
  if (_text.empty()) acquire();
  uint8_t stored[16];
  storedBytes(stored);
  if (squash) {
    // The squashed form reads the bytes in storage order alone.
    formatText(stored, stored, true, _text);
    return _text;
  }
  // The text writes each field most significant digit first.
  const uint8_t digits[16] = {uint8_t(_guid.data1 >> 24), uint8_t(_guid.data1 >> 16), uint8_t(_guid.data1 >> 8),
                              uint8_t(_guid.data1),       uint8_t(_guid.data2 >> 8),  uint8_t(_guid.data2),
                              uint8_t(_guid.data3 >> 8),  uint8_t(_guid.data3),       _guid.data4[0],
                              _guid.data4[1],             _guid.data4[2],             _guid.data4[3],
                              _guid.data4[4],             _guid.data4[5],             _guid.data4[6],
                              _guid.data4[7]};
  formatText(digits, stored, false, _text);
  return _text;
}

const DWFString& DWFUUIDImpl_POSIX::next(bool squash) {
  if (!_text.empty()) {
    if (_guid.data1 < kLastIncrementedField) {
      const uint32_t previous = _guid.data1++;
      // Counting changes the field's low three bytes alone but once in 2^24 steps, and those are
      // the first Base64 group of the squashed form: when the text holds that form, only its
      // first four characters are written again (a page makes one identifier per object).
      if (squash && _text.chars() == kSquashedChars && (previous >> 24) == (_guid.data1 >> 24)) {
        const uint8_t low[3] = {uint8_t(_guid.data1), uint8_t(_guid.data1 >> 8), uint8_t(_guid.data1 >> 16)};
        DWFWChar* units = const_cast<DWFWChar*>(static_cast<const DWFWChar*>(_text));
        DWFString::EncodeBase64Wide(low, sizeof low, units, 4, false);
        return _text;
      }
    } else {
      _text.clear();
    }
  }
  return uuid(squash);
}

}  // namespace DWFCore
