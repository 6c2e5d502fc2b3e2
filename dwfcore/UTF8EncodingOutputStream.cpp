// DWFUTF8EncodingOutputStream: wide text to UTF-8, one write at a time, into a reused buffer,
// and the encoding loop it shares with the XML writer.
#include "dwfcore/UTF8EncodingOutputStream.h"

#include <cstdlib>

#include "dwfcore/Exception.h"

namespace DWFCore {

namespace detail {

bool GrowEncodeBuffer(char*& buffer, std::size_t& capacity, std::size_t needed) noexcept {
  if (needed <= capacity && buffer != nullptr) return true;
  if (buffer != nullptr) {
    if (capacity <= SIZE_MAX / 2 && needed < 2 * capacity) needed = 2 * capacity;
    void* grown = std::realloc(buffer, needed);
    if (grown == nullptr) {
      // A block that cannot grow is no use any more; try a fresh one of the size needed.
      std::free(buffer);
      buffer = nullptr;
      capacity = 0;
    } else {
      buffer = static_cast<char*>(grown);
      capacity = needed;
    }
  }
  if (buffer == nullptr) {
    buffer = static_cast<char*>(std::malloc(needed));
    if (buffer == nullptr) return false;
    capacity = needed;
  }
  return true;
}

}  // namespace detail

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isHighSurrogate(DWFWChar unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(DWFWChar unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool isSurrogate(DWFWChar unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Sizes of the sequences of a character outside ASCII.
std::size_t multiByteLength(char32_t codePoint) {
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

void putMultiByte(char32_t codePoint, std::size_t length, char* out) {
  switch (length) {
    case 2:
      out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
      out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
      break;
    case 3:
      out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
      out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
      break;
    default:
      out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
      out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
      out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
      break;
  }
}

// One pass over the text: runs of ASCII are copied by a tight loop, everything else one
// sequence at a time. Unbounded, the caller has made sure the output holds the whole text.
template <bool kBounded>
detail::TextRun<char> encodeUTF8(const DWFWChar* text, const DWFWChar* end, char* out, char* outEnd) noexcept {
  while (text < end) {
    std::size_t run = static_cast<std::size_t>(end - text);
    if constexpr (kBounded) {
      if (run > static_cast<std::size_t>(outEnd - out)) run = static_cast<std::size_t>(outEnd - out);
    }
    std::size_t copied = 0;
    // Units 1 to 0x7F; a zero unit, which ends the text, leaves the loop as well.
    while (copied < run && static_cast<unsigned>(text[copied]) - 1u < 0x7Fu) {
      out[copied] = static_cast<char>(text[copied]);
      ++copied;
    }
    text += copied;
    out += copied;
    if (text == end) break;
    const DWFWChar unit = *text;
    if (unit == 0) return {text, out, detail::TextRunStop::kTextEnded};
    if (unit < 0x80) return {text, out, detail::TextRunStop::kOutputFull};
    char32_t codePoint = unit;
    std::size_t units = 1;
    if (isHighSurrogate(unit) && text + 1 < end && isLowSurrogate(text[1])) {
      codePoint = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[1]) - 0xDC00);
      units = 2;
    } else if (isSurrogate(unit)) {
      codePoint = kReplacementCharacter;
    }
    const std::size_t length = multiByteLength(codePoint);
    if constexpr (kBounded) {
      if (length > static_cast<std::size_t>(outEnd - out)) return {text, out, detail::TextRunStop::kOutputFull};
    }
    putMultiByte(codePoint, length, out);
    text += units;
    out += length;
  }
  return {text, out, detail::TextRunStop::kTextEnded};
}

}  // namespace

detail::TextRun<char> detail::EncodeUTF8Run(const DWFWChar* text, const DWFWChar* end, char* out,
                                           char* outEnd) noexcept {
  return encodeUTF8<true>(text, end, out, outEnd);
}

std::size_t DWFUTF8EncodingOutputStream::Encode(const DWFWChar* text, std::size_t unitCount, char* out) noexcept {
  if (text == nullptr) return 0;
  if (out != nullptr) return static_cast<std::size_t>(encodeUTF8<false>(text, text + unitCount, out, nullptr).out - out);
  std::size_t produced = 0;
  for (std::size_t i = 0; i < unitCount && text[i] != 0; ++i) {
    const DWFWChar unit = text[i];
    if (unit < 0x80) {
      ++produced;
    } else if (unit < 0x800) {
      produced += 2;
    } else if (isHighSurrogate(unit) && i + 1 < unitCount && isLowSurrogate(text[i + 1])) {
      produced += 4;
      ++i;
    } else {
      produced += 3;
    }
  }
  return produced;
}

DWFUTF8EncodingOutputStream::DWFUTF8EncodingOutputStream(DWFOutputStream* downstream, bool ownsDownstream) noexcept
    : _downstream(downstream),
      _ownsDownstream(ownsDownstream),
      _bytesEncoded(0),
      _encodeBuffer(nullptr),
      _encodeCapacity(0) {}

DWFUTF8EncodingOutputStream::~DWFUTF8EncodingOutputStream() {
  if (_ownsDownstream) delete _downstream;
  std::free(_encodeBuffer);
}

void DWFUTF8EncodingOutputStream::setDownstream(DWFOutputStream* downstream, bool ownsDownstream) {
  if (_ownsDownstream && _downstream != downstream) delete _downstream;
  _downstream = downstream;
  _ownsDownstream = ownsDownstream;
}

void DWFUTF8EncodingOutputStream::flush() {
  if (_downstream == nullptr) _DWFCORE_THROW(DWFNullPointerException, u"No stream to flush");
  _downstream->flush();
}

uint64_t DWFUTF8EncodingOutputStream::write(const void* text, uint64_t bytesToWrite) {
  if (_downstream == nullptr) _DWFCORE_THROW(DWFNullPointerException, u"No stream to write to");
  const DWFWChar* units = static_cast<const DWFWChar*>(text);
  const std::size_t unitCount = static_cast<std::size_t>(bytesToWrite / sizeof(DWFWChar));
  // Measured first, so that the buffer grows at most once and never while it holds text (a
  // failed reallocation replaces the block and loses its contents).
  const std::size_t encodedBytes = Encode(units, unitCount, nullptr);
  if (encodedBytes == 0) return 0;
  // One byte more than the text keeps the buffer usable as a zero-terminated string.
  if (!detail::GrowEncodeBuffer(_encodeBuffer, _encodeCapacity, encodedBytes + 1)) {
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer");
  }
  Encode(units, unitCount, _encodeBuffer);
  _encodeBuffer[encodedBytes] = 0;
  _bytesEncoded += encodedBytes;
  return _downstream->write(_encodeBuffer, encodedBytes);
}

}  // namespace DWFCore
