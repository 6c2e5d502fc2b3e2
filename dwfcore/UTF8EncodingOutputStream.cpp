// DWFUTF8EncodingOutputStream: wide text to UTF-8, one write at a time, into a reused buffer.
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

std::size_t sequenceLength(char32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

void putSequence(char32_t codePoint, char* out) {
  switch (sequenceLength(codePoint)) {
    case 1:
      out[0] = static_cast<char>(codePoint);
      break;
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

}  // namespace

std::size_t DWFUTF8EncodingOutputStream::Encode(const DWFWChar* text, std::size_t unitCount, char* out) noexcept {
  if (text == nullptr) return 0;
  std::size_t produced = 0;
  for (std::size_t i = 0; i < unitCount && text[i] != 0; ++i) {
    char32_t codePoint = text[i];
    if (isHighSurrogate(text[i]) && i + 1 < unitCount && isLowSurrogate(text[i + 1])) {
      codePoint = 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
      ++i;
    } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
      codePoint = kReplacementCharacter;
    }
    if (out != nullptr) putSequence(codePoint, out + produced);
    produced += sequenceLength(codePoint);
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
