// The platform UUID generator on getrandom(2): 16 random bytes with the version-4 and variant
// bits set, held as a GUID. When the kernel cannot give random bytes the generator throws
// DWFNotImplementedException, which makes the provider fall back to the portable generator.
#include "dwfcore/posix/UUIDImpl.h"

#include <errno.h>
#include <sys/random.h>

#include <atomic>
#include <cstring>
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
  if (!_drawn) {
    acquire();
    _drawn = true;
    _squashedHeld = false;
  }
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

bool DWFUUIDImpl_POSIX::advance() {
  if (!_drawn || _guid.data1 >= kLastIncrementedField) {
    acquire();
    _drawn = true;
    return false;
  }
  const uint32_t previous = _guid.data1++;
  // Counting changes the field's low three bytes alone but once in 2^24 steps.
  return (previous >> 24) == (_guid.data1 >> 24);
}

const DWFString& DWFUUIDImpl_POSIX::next(bool squash) {
  // A page makes one identifier per object: when the text holds the squashed form and only
  // the first Base64 group changes, only its four characters are written again.
  const bool lowBytesOnly = advance();
  _squashedHeld = false;
  if (lowBytesOnly && squash && _text.chars() == kSquashedChars) {
    const uint8_t low[3] = {uint8_t(_guid.data1), uint8_t(_guid.data1 >> 8), uint8_t(_guid.data1 >> 16)};
    DWFWChar* units = const_cast<DWFWChar*>(static_cast<const DWFWChar*>(_text));
    DWFString::EncodeBase64Wide(low, sizeof low, units, 4, false);
    return _text;
  }
  return uuid(squash);
}

void DWFUUIDImpl_POSIX::nextSquashed(char* out) {
  const bool lowBytesOnly = advance();
  // The text no longer names the current UUID; the next request for it writes it whole.
  if (!_text.empty()) _text.clear();
  if (lowBytesOnly && _squashedHeld) {
    // The first group: the field's low three bytes in storage order, six bits at a time, in
    // the squashed alphabet (as EncodeBase64 writes them).
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+_";
    const uint32_t low = (_guid.data1 & 0xFFu) << 16 | (_guid.data1 & 0xFF00u) | (_guid.data1 >> 16 & 0xFFu);
    for (int i = 0; i < 4; ++i) _squashed[i] = kAlphabet[(low >> (18 - 6 * i)) & 0x3F];
  } else {
    uint8_t stored[16];
    storedBytes(stored);
    DWFString::EncodeBase64(stored, sizeof stored, _squashed, kSquashedChars, false);
    _squashedHeld = true;
  }
  std::memcpy(out, _squashed, kSquashedChars);
}

}  // namespace DWFCore
