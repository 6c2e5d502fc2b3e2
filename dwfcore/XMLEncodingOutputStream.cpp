// DWFXMLEncodingOutputStream: XML escaping of each write into a reused buffer, and the escaping
// loop it shares with the XML writer.
#include "dwfcore/XMLEncodingOutputStream.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "dwfcore/Exception.h"
#include "dwfcore/String.h"

namespace DWFCore {

namespace {

bool isHighSurrogate(DWFWChar unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(DWFWChar unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// XML 1.0 allows no reference to these, so they become U+FFFD: a reference to them would make
// the document unreadable for every parser, the system's own included.
bool forbiddenInXML(DWFWChar unit) {
  if (unit < 0x20) return unit != 0x09 && unit != 0x0A && unit != 0x0D;
  return (unit >= 0xD800 && unit <= 0xDFFF) || unit == 0xFFFE || unit == 0xFFFF;
}

// The entity of one of the five special characters, or null.
const char* entityOf(DWFWChar unit) {
  switch (unit) {
    case '"': return "&quot;";
    case '&': return "&amp;";
    case '\'': return "&apos;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return nullptr;
  }
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// "&#x" then the value in digitCount upper-case hex digits, then ";".
template <class Unit>
void putReference(uint32_t value, int digitCount, Unit* out) {
  out[0] = '&';
  out[1] = '#';
  out[2] = 'x';
  for (int i = 0; i < digitCount; ++i) out[3 + i] = kHexDigits[(value >> (4 * (digitCount - 1 - i))) & 0xF];
  out[3 + digitCount] = ';';
}

}  // namespace

template <class Unit>
detail::TextRun<Unit> detail::EscapeXMLRun(const DWFWChar* text, const DWFWChar* end, Unit* out,
                                           Unit* outEnd) noexcept {
  while (text < end) {
    std::size_t run = std::min(static_cast<std::size_t>(end - text), static_cast<std::size_t>(outEnd - out));
    std::size_t copied = 0;
    while (copied < run && IsPlainXMLUnit(text[copied])) {
      out[copied] = static_cast<Unit>(text[copied]);
      ++copied;
    }
    text += copied;
    out += copied;
    if (text == end) break;
    const DWFWChar unit = *text;
    if (unit == 0) return {text, out, TextRunStop::kTextEnded};
    const std::size_t room = static_cast<std::size_t>(outEnd - out);
    if (IsPlainXMLUnit(unit)) return {text, out, TextRunStop::kOutputFull};
    if (const char* entity = entityOf(unit)) {
      const std::size_t length = std::char_traits<char>::length(entity);
      if (length > room) return {text, out, TextRunStop::kOutputFull};
      std::copy(entity, entity + length, out);
      out += length;
      ++text;
    } else if (isHighSurrogate(unit)) {
      if (text + 1 == end || !isLowSurrogate(text[1])) return {text, out, TextRunStop::kLoneHighSurrogate};
      constexpr std::size_t kPairReferenceLength = 12;  // "&#x" + 8 digits + ";"
      if (kPairReferenceLength > room) return {text, out, TextRunStop::kOutputFull};
      const uint32_t codePoint = 0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (uint32_t(text[1]) - 0xDC00);
      putReference(codePoint, 8, out);
      out += kPairReferenceLength;
      text += 2;
    } else {
      constexpr std::size_t kReferenceLength = 8;  // "&#x" + 4 digits + ";"
      if (kReferenceLength > room) return {text, out, TextRunStop::kOutputFull};
      putReference(forbiddenInXML(unit) ? 0xFFFDu : uint32_t(unit), 4, out);
      out += kReferenceLength;
      ++text;
    }
  }
  return {text, out, TextRunStop::kTextEnded};
}

template detail::TextRun<char> detail::EscapeXMLRun<char>(const DWFWChar*, const DWFWChar*, char*, char*) noexcept;
template detail::TextRun<DWFWChar> detail::EscapeXMLRun<DWFWChar>(const DWFWChar*, const DWFWChar*, DWFWChar*,
                                                                  DWFWChar*) noexcept;

const DWFWChar* detail::FindLoneHighSurrogate(const DWFWChar* text, const DWFWChar* end) noexcept {
  for (; text < end && *text != 0; ++text) {
    if (!isHighSurrogate(*text)) continue;
    if (text + 1 == end || !isLowSurrogate(text[1])) return text;
    ++text;
  }
  return nullptr;
}

DWFXMLEncodingOutputStream::DWFXMLEncodingOutputStream(bool wideInput, DWFOutputStream* downstream,
                                                       bool ownsDownstream) noexcept
    : _downstream(downstream),
      _ownsDownstream(ownsDownstream),
      _wideInput(wideInput),
      _bytesEncoded(0),
      _encodeBuffer(nullptr),
      _encodeCapacity(0) {}

DWFXMLEncodingOutputStream::~DWFXMLEncodingOutputStream() {
  if (_ownsDownstream) delete _downstream;
  std::free(_encodeBuffer);
}

void DWFXMLEncodingOutputStream::setDownstream(DWFOutputStream* downstream, bool ownsDownstream) {
  if (_ownsDownstream && _downstream != downstream) delete _downstream;
  _downstream = downstream;
  _ownsDownstream = ownsDownstream;
}

void DWFXMLEncodingOutputStream::flush() {
  if (_downstream == nullptr) _DWFCORE_THROW(DWFNullPointerException, u"No stream to flush");
  _downstream->flush();
}

uint64_t DWFXMLEncodingOutputStream::write(const void* text, uint64_t bytesToWrite) {
  if (_downstream == nullptr) _DWFCORE_THROW(DWFNullPointerException, u"No stream to write to");
  // The escapers refuse an empty input; an empty write simply has nothing to pass on.
  if (bytesToWrite == 0) return 0;
  return _wideInput ? writeWide(text, bytesToWrite) : writeNarrow(text, bytesToWrite);
}

uint64_t DWFXMLEncodingOutputStream::writeWide(const void* text, uint64_t bytesToWrite) {
  const DWFWChar* units = static_cast<const DWFWChar*>(text);
  if (units == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"Invalid argument");
  const DWFWChar* end = units + static_cast<std::size_t>(bytesToWrite / sizeof(DWFWChar));
  // The escaped size is measured by escaping into a small window, so that the buffer grows at
  // most once and never while it holds text (a failed reallocation replaces the block), and so
  // that text escaping refuses is refused before anything goes downstream.
  std::size_t escapedUnits = 0;
  DWFWChar window[256];
  for (const DWFWChar* next = units;;) {
    const detail::TextRun<DWFWChar> run = detail::EscapeXMLRun(next, end, window, window + std::size(window));
    escapedUnits += static_cast<std::size_t>(run.out - window);
    if (run.stop == detail::TextRunStop::kLoneHighSurrogate) {
      _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a valid Unicode string");
    }
    if (run.stop == detail::TextRunStop::kTextEnded) break;
    next = run.next;
  }
  if (escapedUnits == 0) return 0;
  // Room for a wide terminator too, so that the buffer can be read as a string.
  if (!detail::GrowEncodeBuffer(_encodeBuffer, _encodeCapacity, (escapedUnits + 1) * sizeof(DWFWChar))) {
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer");
  }
  DWFWChar* escaped = reinterpret_cast<DWFWChar*>(_encodeBuffer);
  detail::EscapeXMLRun(units, end, escaped, escaped + escapedUnits);
  escaped[escapedUnits] = 0;
  const std::size_t written = escapedUnits * sizeof(DWFWChar);
  _bytesEncoded += written;
  return _downstream->write(_encodeBuffer, written);
}

uint64_t DWFXMLEncodingOutputStream::writeNarrow(const void* text, uint64_t bytesToWrite) {
  const char* bytes = static_cast<const char*>(text);
  const std::size_t inBytes = static_cast<std::size_t>(bytesToWrite);
  const std::size_t escapedBytes = DWFString::EncodeXML(bytes, inBytes, nullptr, 0);
  // Zero bytes produce nothing, so the escaped text may be shorter than the input; the escaper
  // still wants an output at least as long as its input, and room for its terminator.
  const std::size_t outBytes = std::max(escapedBytes + 1, inBytes);
  if (!detail::GrowEncodeBuffer(_encodeBuffer, _encodeCapacity, outBytes)) {
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer");
  }
  const std::size_t written = DWFString::EncodeXML(bytes, inBytes, _encodeBuffer, outBytes);
  if (written == 0) return 0;
  _bytesEncoded += written;
  return _downstream->write(_encodeBuffer, written);
}

}  // namespace DWFCore
