// The host's escape notation for narrow text in the stand-in.
#include "platform/host/EscapedText.h"

#include <cstring>
#include <cuchar>
#include <string>

namespace {

// Returns -1 for a character that is not a hexadecimal digit; both letter cases are accepted.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The escape "\U+XXXX" at the start of the bytes, or -1.
int32_t escapeAt(const char* p, size_t remaining) {
  // The length test comes first, so the reads up to p[6] stay inside the remaining bytes.
  if (remaining < 7 || p[0] != '\\' || p[1] != 'U' || p[2] != '+') return -1;
  int32_t value = 0;
  for (int i = 3; i < 7; ++i) {
    int digit = hexDigit(p[i]);
    if (digit < 0) return -1;
    // Four digits give 0 to 65535, so a result never collides with -1. For "00E9" the value runs
    // 0, 0, 14, 233.
    value = value * 16 + digit;
  }
  return value;
}

// Decodes the bytes into UTF-16; false for bytes the locale cannot read.
bool decode(const char* text, size_t length, std::u16string& out) {
  std::mbstate_t state{};
  size_t i = 0;
  while (i < length) {
    int32_t escaped = escapeAt(text + i, length - i);
    if (escaped >= 0) {
      // The unit is stored as it is, so two escapes in a row can spell a surrogate pair.
      out.push_back(static_cast<QxWChar>(escaped));
      i += 7;
      continue;
    }
    char32_t code = 0;
    size_t used = std::mbrtoc32(&code, text + i, length - i, &state);
    // -1 marks an invalid sequence and -2 a character cut off by the end of the bytes; both fail
    // the whole text.
    if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2)) return false;
    // Without this step a zero byte inside the given length would never advance the loop.
    if (used == 0) used = 1;  // an embedded terminator
    // Characters above the 16-bit range become two units. For 0x1F600 the offset is 0xF600, giving
    // 0xD83D and 0xDE00.
    if (code >= 0x10000) {
      out.push_back(static_cast<QxWChar>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<QxWChar>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<QxWChar>(code));
    }
    i += used;
  }
  return true;
}

}  // namespace

// Counts characters, not UTF-16 units, so one that decodes to a surrogate pair still counts as one
// here. A buffer sized from this count can be too small for such text.
int32_t mbCIFstrlen(const char* text) {
  if (text == nullptr) return -1;
  std::mbstate_t state{};
  size_t length = std::strlen(text);
  int32_t count = 0;
  size_t i = 0;
  while (i < length) {
    if (escapeAt(text + i, length - i) >= 0) {
      i += 7;
    } else {
      size_t used = std::mbrlen(text + i, length - i, &state);
      if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2)) return -1;
      i += used == 0 ? 1 : used;
    }
    ++count;
  }
  return count;
}

int32_t MultiByteCIFToWideChar(uint32_t codePage, uint32_t flags, const char* text, int32_t length, QxWChar* buffer,
                               int32_t size) {
  if (codePage != 0 || flags != 0 || text == nullptr || buffer == nullptr || size <= 0 || length < -1) return 0;
  bool whole = length == -1;
  size_t bytes = whole ? std::strlen(text) : static_cast<size_t>(length);
  std::u16string out;
  if (!decode(text, bytes, out)) return 0;
  // Only the -1 form adds a terminator: "AB" gives 3 units with -1 but 2 with length 2.
  if (whole) out.push_back(0);
  // Checked before copying, so the buffer is left untouched when the text does not fit.
  if (out.size() > static_cast<size_t>(size)) return 0;
  out.copy(buffer, out.size());
  return static_cast<int32_t>(out.size());
}
