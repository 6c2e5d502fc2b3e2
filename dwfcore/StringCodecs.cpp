// DWFString's coders: UTF-8 out (each unit on its own, so surrogates become CESU-8) and in,
// with the UTF-8 output of a string, Base64 with the padded and the unpadded alphabet, and XML
// escaping of wide and 8-bit text into pure ASCII character references.
#include <cstdint>
#include <cstring>
#include <new>

#include "dwfcore/Exception.h"
#include "dwfcore/String.h"

namespace DWFCore {

namespace {

// Lanes of four units (or eight bytes) are tested at once on the ASCII fast paths.
constexpr std::uint64_t kUnitHighBits = 0xFF80FF80FF80FF80ull;  // any unit above 0x7F
constexpr std::uint64_t kUnitOnes = 0x0001000100010001ull;
constexpr std::uint64_t kUnitTops = 0x8000800080008000ull;
constexpr std::uint64_t kByteHighBits = 0x8080808080808080ull;

// True when none of the four units is zero and none is above 0x7F.
inline bool fourPlainASCII(std::uint64_t lanes) {
  if (lanes & kUnitHighBits) return false;
  return ((lanes - kUnitOnes) & ~lanes & kUnitTops) == 0;
}

inline std::uint32_t packFourUnits(std::uint64_t lanes) {
  return static_cast<std::uint32_t>((lanes & 0xFF) | ((lanes >> 8) & 0xFF00) | ((lanes >> 16) & 0xFF0000) |
                                    ((lanes >> 24) & 0xFF000000));
}

inline std::size_t utf8Size(DWFWChar unit) { return unit < 0x80 ? 1 : (unit < 0x800 ? 2 : 3); }

constexpr DWFWChar kReplacementCharacter = 0xFFFD;

// What the coders' inner loops return when the output has no room for the next unit; the
// caller throws, so that the exception names the public operation.
constexpr std::size_t kNoRoom = ~std::size_t(0);

}  // namespace

// ---------------------------------------------------------------------------------------------
// UTF-8

namespace {

// Encodes in[0, units) up to the first zero unit; with checkRoom false the caller has made sure
// that limit allows three bytes per unit. Returns the bytes written, the terminator not counted
// nor written, or kNoRoom when a unit would not fit within limit.
template <bool checkRoom>
std::size_t encodeUTF8(const DWFWChar* in, std::size_t units, unsigned char* target, std::size_t limit) {
  std::size_t i = 0;
  std::size_t produced = 0;
  while (i < units) {
    if (i + 4 <= units && (!checkRoom || produced + 4 <= limit)) {
      std::uint64_t lanes;
      std::memcpy(&lanes, in + i, sizeof lanes);
      if (fourPlainASCII(lanes)) {
        const std::uint32_t packed = packFourUnits(lanes);
        std::memcpy(target + produced, &packed, sizeof packed);
        produced += 4;
        i += 4;
        continue;
      }
    }
    const DWFWChar unit = in[i];
    if (unit == 0) break;
    if (unit < 0x80) {
      if (checkRoom && produced + 1 > limit) return kNoRoom;
      target[produced++] = static_cast<unsigned char>(unit);
    } else if (unit < 0x800) {
      if (checkRoom && produced + 2 > limit) return kNoRoom;
      target[produced] = static_cast<unsigned char>(0xC0 | (unit >> 6));
      target[produced + 1] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
      produced += 2;
    } else {
      // Surrogates too: each unit on its own.
      if (checkRoom && produced + 3 > limit) return kNoRoom;
      target[produced] = static_cast<unsigned char>(0xE0 | (unit >> 12));
      target[produced + 1] = static_cast<unsigned char>(0x80 | ((unit >> 6) & 0x3F));
      target[produced + 2] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
      produced += 3;
    }
    ++i;
  }
  return produced;
}

}  // namespace

std::size_t DWFString::EncodeUTF8(const DWFWChar* in, std::size_t inBytes, char* out, std::size_t outCapacity) {
  // The text ends at its first zero unit whatever the count says, and nothing past that unit
  // may be read: the caller's count can be larger than the text's buffer. The four-unit lanes
  // below read ahead, so they are given only the units known to exist.
  const std::size_t counted = in == nullptr ? 0 : inBytes / sizeof(DWFWChar);
  std::size_t units = 0;
  while (units < counted && in[units] != 0) ++units;
  if (out == nullptr) {
    std::size_t produced = 0;
    for (std::size_t i = 0; i < units; ++i) produced += utf8Size(in[i]);
    return produced;
  }
  // Without room for the terminator nothing can be written at all (outCapacity - 1 would wrap).
  if (outCapacity == 0) _DWFCORE_THROW(DWFOverflowException, u"Buffer too small");
  const std::size_t limit = outCapacity - 1;
  unsigned char* target = reinterpret_cast<unsigned char*>(out);
  const std::size_t produced = limit / 3 >= units ? encodeUTF8<false>(in, units, target, limit)
                                                  : encodeUTF8<true>(in, units, target, limit);
  if (produced == kNoRoom) _DWFCORE_THROW(DWFOverflowException, u"Buffer too small");
  target[produced] = 0;
  return produced;
}

namespace {

inline bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

enum class FourByteForm { kMalformed, kWellFormed, kCutOff };

// Classifies the bytes from a lead byte F0 to F4 on: a whole sequence of a code point from
// U+10000 to U+10FFFF, the start of one cut off by the end of the input (only continuation bytes
// up to the end), or anything else.
inline FourByteForm fourByteForm(const unsigned char* at, std::size_t left) {
  const std::size_t present = left < 4 ? left : 4;
  for (std::size_t k = 1; k < present; ++k) {
    if (!isContinuation(at[k])) return FourByteForm::kMalformed;
  }
  if (left < 4) return FourByteForm::kCutOff;
  const std::uint32_t high = ((at[0] & 0x07) << 18) | ((at[1] & 0x3F) << 12);
  return high >= 0x10000 && high <= 0x10F000 ? FourByteForm::kWellFormed : FourByteForm::kMalformed;
}

// Decodes the sequences of in[0, inBytes) into out; with checkRoom false the caller has made
// sure that out holds inBytes + 1 units, the most the input can give. Returns units written,
// the terminator not counted, or kNoRoom when a unit and the terminator would not fit.

template <bool checkRoom>
std::size_t decodeUTF8(const unsigned char* in, std::size_t inBytes, DWFWChar* out, std::size_t outUnits) {
  std::size_t i = 0;
  std::size_t produced = 0;
  while (i < inBytes) {
    if (i + 8 <= inBytes && (!checkRoom || produced + 9 <= outUnits)) {
      std::uint64_t lanes;
      std::memcpy(&lanes, in + i, sizeof lanes);
      if ((lanes & kByteHighBits) == 0) {
        for (int k = 0; k < 8; ++k) out[produced + k] = in[i + k];
        produced += 8;
        i += 8;
        continue;
      }
    }
    const unsigned char lead = in[i];
    const std::size_t left = inBytes - i;
    // Room for one unit and the terminator; a surrogate pair checks for one more.
    if (checkRoom && produced + 2 > outUnits) return kNoRoom;
    if (lead < 0x80) {
      out[produced++] = lead;
      i += 1;
      continue;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
      // Continuation bytes are taken as they come, unchecked.
      if (left < 3) {
        out[produced++] = kReplacementCharacter;
        i = inBytes;
      } else {
        out[produced++] =
            static_cast<DWFWChar>(((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
        i += 3;
      }
      continue;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
      const FourByteForm form = fourByteForm(in + i, left);
      if (form == FourByteForm::kWellFormed) {
        // A supplementary character: its surrogate pair.
        if (checkRoom && produced + 3 > outUnits) return kNoRoom;
        const std::uint32_t codePoint = ((lead & 0x07) << 18) | ((in[i + 1] & 0x3F) << 12) |
                                        ((in[i + 2] & 0x3F) << 6) | (in[i + 3] & 0x3F);
        out[produced] = static_cast<DWFWChar>(0xD800 + ((codePoint - 0x10000) >> 10));
        out[produced + 1] = static_cast<DWFWChar>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        produced += 2;
        i += 4;
        continue;
      }
      if (form == FourByteForm::kCutOff) {
        out[produced++] = kReplacementCharacter;
        i = inBytes;
        continue;
      }
    }
    // Every other lead byte, four-byte leads of malformed sequences included, starts a two-byte
    // sequence.
    if (left < 2) {
      out[produced++] = kReplacementCharacter;
      i = inBytes;
    } else {
      out[produced++] = static_cast<DWFWChar>(((lead & 0x1F) << 6) | (in[i + 1] & 0x3F));
      i += 2;
    }
  }
  out[produced] = 0;
  return produced;
}

}  // namespace

std::size_t DWFString::DecodeUTF8(const char* in, std::size_t inBytes, DWFWChar* out, std::size_t outBytes) {
  // The terminator needs room even when there is nothing to decode.
  if (out == nullptr || outBytes < sizeof(DWFWChar)) _DWFCORE_THROW(DWFOverflowException, u"Buffer too small.");
  if (in == nullptr) inBytes = 0;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(in);
  const std::size_t outUnits = outBytes / sizeof(DWFWChar);
  // Each input byte gives at most one unit, so an output of inBytes + 1 units needs no checks.
  const std::size_t units = outUnits > inBytes ? decodeUTF8<false>(bytes, inBytes, out, outUnits)
                                               : decodeUTF8<true>(bytes, inBytes, out, outUnits);
  if (units == kNoRoom) _DWFCORE_THROW(DWFOverflowException, u"Buffer too small.");
  return units * sizeof(DWFWChar);
}

std::size_t DWFString::getUTF8(char* out, std::size_t capacity) const {
  _collapse();
  if (_length == 0) return 0;
  if (out == nullptr || capacity == 0) _DWFCORE_THROW(DWFInvalidArgumentException, u"No output buffer provided");
  return EncodeUTF8(_text(), _length * sizeof(DWFWChar), out, capacity);
}

std::size_t DWFString::getUTF8(char** out) const {
  if (out == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No output buffer provided");
  _collapse();
  // Six bytes per unit is twice the most the encoder produces (three bytes per unit).
  const std::size_t size = 6 * std::size_t(_length) + 1;
  char* utf8 = new (std::nothrow) char[size];
  if (utf8 == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer");
  std::size_t written = 0;
  if (_length > 0) written = EncodeUTF8(_text(), _length * sizeof(DWFWChar), utf8, size);
  // The array is handed out zero-filled; the encoded part needs no zeroing first.
  std::memset(utf8 + written, 0, size - written);
  *out = utf8;
  return written;
}

// ---------------------------------------------------------------------------------------------
// Base64

namespace {

// Base64 of inBytes bytes into characters of either width (8-bit text, or the units of a wide
// text written in place); kNoRoom when the characters do not fit.
template <class Char>
std::size_t encodeBase64(const void* in, std::size_t inBytes, Char* out, std::size_t outCapacity, bool padded) {
  static const char kPaddedAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // The unpadded form goes into names (squashed UUIDs), where "/" is not allowed.
  static const char kUnpaddedAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+_";
  const char* alphabet = padded ? kPaddedAlphabet : kUnpaddedAlphabet;
  const unsigned char* bytes = static_cast<const unsigned char*>(in);
  if (bytes == nullptr) inBytes = 0;
  const std::size_t wholeGroups = inBytes / 3;
  const std::size_t restBytes = inBytes % 3;
  // Input too large for its characters to be counted in a size_t never takes the fast path.
  const bool countable = wholeGroups < SIZE_MAX / 4 - 1;
  const std::size_t needed = countable ? wholeGroups * 4 + (restBytes == 0 ? 0 : (padded ? 4 : restBytes + 1)) : 0;
  std::size_t produced = 0;
  if (countable && out != nullptr && needed <= outCapacity) {
    // Everything fits (the usual case, an identifier's 16 bytes): the whole groups go out with
    // no check each, and the rest below as always.
    for (std::size_t group = 0; group < wholeGroups; ++group) {
      const unsigned char* from = bytes + 3 * group;
      const std::uint32_t value = (std::uint32_t(from[0]) << 16) | (std::uint32_t(from[1]) << 8) | from[2];
      Char* to = out + 4 * group;
      to[0] = Char(alphabet[(value >> 18) & 0x3F]);
      to[1] = Char(alphabet[(value >> 12) & 0x3F]);
      to[2] = Char(alphabet[(value >> 6) & 0x3F]);
      to[3] = Char(alphabet[value & 0x3F]);
    }
    if (restBytes == 0) return needed;
    // The rest, one or two bytes, also fits.
    const unsigned char* from = bytes + 3 * wholeGroups;
    const std::uint32_t value = (std::uint32_t(from[0]) << 16) | (restBytes > 1 ? std::uint32_t(from[1]) << 8 : 0);
    Char* to = out + 4 * wholeGroups;
    to[0] = Char(alphabet[(value >> 18) & 0x3F]);
    to[1] = Char(alphabet[(value >> 12) & 0x3F]);
    if (restBytes > 1) to[2] = Char(alphabet[(value >> 6) & 0x3F]);
    if (padded) {
      if (restBytes == 1) to[2] = Char('=');
      to[3] = Char('=');
    }
    return needed;
  }
  for (std::size_t i = produced / 4 * 3; i < inBytes; i += 3) {
    const std::size_t groupBytes = inBytes - i < 3 ? inBytes - i : 3;
    const std::size_t characters = padded ? 4 : groupBytes + 1;
    if (out != nullptr) {
      if (produced + characters > outCapacity) return kNoRoom;
      const std::uint32_t group = (std::uint32_t(bytes[i]) << 16) |
                                  (groupBytes > 1 ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                                  (groupBytes > 2 ? std::uint32_t(bytes[i + 2]) : 0);
      const Char quad[4] = {Char(alphabet[(group >> 18) & 0x3F]), Char(alphabet[(group >> 12) & 0x3F]),
                            Char(groupBytes > 1 ? alphabet[(group >> 6) & 0x3F] : '='),
                            Char(groupBytes > 2 ? alphabet[group & 0x3F] : '=')};
      std::memcpy(out + produced, quad, characters * sizeof(Char));
    }
    produced += characters;
  }
  return produced;
}

}  // namespace

std::size_t DWFString::EncodeBase64(const void* in, std::size_t inBytes, char* out, std::size_t outCapacity,
                                    bool padded) {
  const std::size_t produced = encodeBase64(in, inBytes, out, outCapacity, padded);
  if (produced == kNoRoom) _DWFCORE_THROW(DWFOverflowException, u"Buffer too small");
  return produced;
}

std::size_t DWFString::EncodeBase64Wide(const void* in, std::size_t inBytes, DWFWChar* out, std::size_t outUnits,
                                        bool padded) {
  const std::size_t produced = encodeBase64(in, inBytes, out, outUnits, padded);
  if (produced == kNoRoom) _DWFCORE_THROW(DWFOverflowException, u"Buffer too small");
  return produced;
}

// ---------------------------------------------------------------------------------------------
// XML escaping

namespace {

// XML 1.0 allows no reference to these, so they become U+FFFD: a reference to them would make
// the document unreadable for every parser, the system's own included.
inline bool forbiddenInXML(std::uint32_t unit) {
  if (unit < 0x20) return unit != 0x09 && unit != 0x0A && unit != 0x0D;
  return (unit >= 0xD800 && unit <= 0xDFFF) || unit == 0xFFFE || unit == 0xFFFF;
}

// Writes the escaped form of one character into replacement; returns its length.
template <class Unit>
std::size_t escapeCharacter(std::uint32_t character, int hexDigits, Unit* replacement) {
  const char* entity = nullptr;
  switch (character) {
    case '"': entity = "&quot;"; break;
    case '&': entity = "&amp;"; break;
    case '\'': entity = "&apos;"; break;
    case '<': entity = "&lt;"; break;
    case '>': entity = "&gt;"; break;
    default: break;
  }
  if (entity != nullptr) {
    std::size_t n = 0;
    for (; entity[n] != 0; ++n) replacement[n] = static_cast<Unit>(entity[n]);
    return n;
  }
  if (character >= 0x20 && character <= 0x7F) {
    replacement[0] = static_cast<Unit>(character);
    return 1;
  }
  if (forbiddenInXML(character)) {
    character = kReplacementCharacter;
    hexDigits = 4;
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::size_t n = 0;
  replacement[n++] = '&';
  replacement[n++] = '#';
  replacement[n++] = 'x';
  for (int shift = (hexDigits - 1) * 4; shift >= 0; shift -= 4) replacement[n++] = kHex[(character >> shift) & 0xF];
  replacement[n++] = ';';
  return n;
}

}  // namespace

std::size_t DWFString::EncodeXML(const DWFWChar* in, std::size_t inBytes, DWFWChar* out, std::size_t outBytes) {
  if (in == nullptr || inBytes == 0) _DWFCORE_THROW(DWFInvalidArgumentException, u"Invalid argument");
  if (out != nullptr && outBytes < inBytes) {
    _DWFCORE_THROW(DWFOverflowException, u"XML buffer provided is too small");
  }
  // inBytes only guards the arguments: the input runs to its terminating zero unit.
  std::size_t produced = 0;  // bytes
  DWFWChar replacement[16];
  for (std::size_t i = 0; in[i] != 0; ++i) {
    const DWFWChar unit = in[i];
    std::size_t units;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      const DWFWChar low = in[i + 1];
      if (low < 0xDC00 || low > 0xDFFF) _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a valid Unicode string");
      const std::uint32_t codePoint = 0x10000 + ((std::uint32_t(unit) - 0xD800) << 10) + (low - 0xDC00);
      units = escapeCharacter(codePoint, 8, replacement);
      ++i;
    } else {
      units = escapeCharacter(unit, 4, replacement);
    }
    const std::size_t size = units * sizeof(DWFWChar);
    if (out != nullptr) {
      if (produced + size > outBytes) _DWFCORE_THROW(DWFOverflowException, u"XML buffer provided is too small");
      std::memcpy(reinterpret_cast<char*>(out) + produced, replacement, size);
    }
    produced += size;
  }
  if (out != nullptr) {
    // The terminator must fit as well; callers give the measured size plus one unit.
    if (produced + sizeof(DWFWChar) > outBytes) {
      _DWFCORE_THROW(DWFOverflowException, u"XML buffer provided is too small");
    }
    out[produced / sizeof(DWFWChar)] = 0;
  }
  return produced;
}

std::size_t DWFString::EncodeXML(const char* in, std::size_t inBytes, char* out, std::size_t outBytes) {
  if (in == nullptr || inBytes == 0) _DWFCORE_THROW(DWFInvalidArgumentException, u"Invalid argument");
  if (out != nullptr && outBytes < inBytes) {
    _DWFCORE_THROW(DWFOverflowException, u"XML buffer provided is too small");
  }
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(in);
  std::size_t produced = 0;
  char replacement[16];
  for (std::size_t i = 0; i < inBytes; ++i) {
    // A zero byte neither ends the input nor appears in the output.
    if (bytes[i] == 0) continue;
    const std::size_t size = escapeCharacter(bytes[i], 2, replacement);
    if (out != nullptr) {
      if (produced + size > outBytes) _DWFCORE_THROW(DWFOverflowException, u"XML buffer provided is too small");
      std::memcpy(out + produced, replacement, size);
    }
    produced += size;
  }
  if (out != nullptr) {
    if (produced + 1 > outBytes) _DWFCORE_THROW(DWFOverflowException, u"XML buffer provided is too small");
    out[produced] = 0;
  }
  return produced;
}

}  // namespace DWFCore
