// DWFXMLSerializer: element state, attribute and number forms, and the output chain
// (escaper, UTF-8 encoder, 16 KB buffer) in front of the attached target.
#include "dwfcore/XMLSerializer.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <utility>

#include "dwfcore/Exception.h"
#include "dwfcore/UUID.h"

namespace DWFCore {

namespace {

// Output is batched so that the target sees few, large writes.
constexpr uint64_t kOutputBufferBytes = 16384;
// Enough for a typical list of numbers (a 4 x 4 matrix of doubles takes about 400 units); the
// buffer doubles when a longer list comes.
constexpr std::size_t kInitialNumberBufferUnits = 1024;
// Wider than the longest text a single number can have: "%.17g" of a double is at most 24
// characters ("-2.2250738585072014e-308"), "%d" of an int32 at most 11.
constexpr std::size_t kNumberTextBytes = 64;

std::size_t textBytes(const DWFString& text) { return text.chars() * sizeof(DWFWChar); }

// Turns escaping off for one piece of markup and on again afterwards, also when the write
// throws, so that no later value goes out unescaped.
class UnescapedScope {
 public:
  explicit UnescapedScope(DWFXMLSerializer::XMLOutputStream& output) noexcept : _output(output) {
    _output.setEscaping(false);
  }
  ~UnescapedScope() { _output.setEscaping(true); }
  UnescapedScope(const UnescapedScope&) = delete;
  UnescapedScope& operator=(const UnescapedScope&) = delete;

 private:
  DWFXMLSerializer::XMLOutputStream& _output;
};

}  // namespace

DWFXMLSerializer::XMLOutputStream::XMLOutputStream(DWFOutputStream& target) noexcept
    : DWFBufferOutputStream(&target, false, kOutputBufferBytes, 0),
      _escape(true),
      _xmlEncoder(true),
      _utf8Encoder() {
  // The filters feed this buffer and never own what they write to.
  _utf8Encoder.setDownstream(this, false);
  _xmlEncoder.setDownstream(&_utf8Encoder, false);
}

DWFXMLSerializer::XMLOutputStream::~XMLOutputStream() = default;

void DWFXMLSerializer::XMLOutputStream::writeText(const DWFWChar* text, uint64_t bytes) {
  if (_escape) {
    _xmlEncoder.write(text, bytes);
  } else {
    _utf8Encoder.write(text, bytes);
  }
}

DWFXMLSerializer::DWFXMLSerializer(DWFUUID& uuidProvider) noexcept
    : _output(nullptr),
      _uuidProvider(uuidProvider),
      _startTagOpen(false),
      _numberBuffer(nullptr),
      _numberBufferCapacity(0) {}

DWFXMLSerializer::~DWFXMLSerializer() {
  if (_output != nullptr) {
    // Nothing may leave a destructor; callers who need to see a failing target detach first.
    try {
      _output->flush();
    } catch (...) {
    }
    releaseOutput();
  }
  delete[] _numberBuffer;
}

void DWFXMLSerializer::releaseOutput() noexcept {
  delete _output;
  _output = nullptr;
}

void DWFXMLSerializer::attach(DWFOutputStream& target) {
  if (_output != nullptr) {
    _output->flush();
    releaseOutput();
  }
  _output = new (std::nothrow) XMLOutputStream(target);
  if (_output == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffered stream");
}

void DWFXMLSerializer::detachOutput() {
  if (_output == nullptr) return;
  // A failing target is reported here, with the output still attached and its bytes held.
  _output->flush();
  releaseOutput();
}

DWFString DWFXMLSerializer::nextUUID(bool squash) { return _uuidProvider.next(squash); }

void DWFXMLSerializer::writeMarkup(const DWFWChar* text) {
  UnescapedScope unescaped(*_output);
  _output->writeText(text, DWFWCharLength(text) * sizeof(DWFWChar));
}

void DWFXMLSerializer::writeMarkup(const DWFString& text) {
  if (text.empty()) return;
  UnescapedScope unescaped(*_output);
  _output->writeText(text, textBytes(text));
}

void DWFXMLSerializer::writeEscaped(const DWFString& text) {
  if (text.empty()) return;
  _output->writeText(text, textBytes(text));
}

void DWFXMLSerializer::writeAttribute(const DWFString& name, const DWFString& prefix, const DWFWChar* value,
                                      bool escapeValue) {
  writeMarkup(u" ");
  writeMarkup(prefix);
  writeMarkup(name);
  writeMarkup(u"=\"");
  const std::size_t valueBytes = DWFWCharLength(value) * sizeof(DWFWChar);
  if (valueBytes > 0) {
    if (escapeValue) {
      _output->writeText(value, valueBytes);
    } else {
      writeMarkup(value);
    }
  }
  writeMarkup(u"\"");
}

void DWFXMLSerializer::emitXMLHeader() {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  writeMarkup(u"<?xml version=\"1.0\" encoding=\"utf-8\" ?>");
}

void DWFXMLSerializer::startElement(const DWFString& name, const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (_startTagOpen) {
    writeMarkup(u">");
    _startTagOpen = false;
  }
  DWFString qualifiedName(prefix);
  qualifiedName.append(name);
  writeMarkup(u"<");
  writeMarkup(qualifiedName);
  _elementStack.push_back(std::move(qualifiedName));
  _startTagOpen = true;
}

void DWFXMLSerializer::addAttribute(const DWFString& name, const DWFString& value, const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (value.empty()) return;
  writeAttribute(name, prefix, value, true);
}

void DWFXMLSerializer::addAttributeAlways(const DWFString& name, const DWFString& value, const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  writeAttribute(name, prefix, value, true);
}

bool DWFXMLSerializer::appendNumberText(std::size_t& used, const char* text, std::size_t length) {
  if (_numberBuffer == nullptr) {
    _numberBuffer = new (std::nothrow) DWFWChar[kInitialNumberBufferUnits];
    if (_numberBuffer == nullptr) return false;
    _numberBufferCapacity = kInitialNumberBufferUnits;
  }
  // The text and its terminator must fit; otherwise double until they do, keeping the text so
  // far. The old buffer stays in place when a larger one cannot be had.
  std::size_t capacity = _numberBufferCapacity;
  while (used + length + 1 > capacity) {
    if (capacity > SIZE_MAX / (2 * sizeof(DWFWChar))) return false;
    capacity *= 2;
  }
  if (capacity != _numberBufferCapacity) {
    DWFWChar* grown = new (std::nothrow) DWFWChar[capacity];
    if (grown == nullptr) return false;
    std::copy(_numberBuffer, _numberBuffer + used, grown);
    delete[] _numberBuffer;
    _numberBuffer = grown;
    _numberBufferCapacity = capacity;
  }
  for (std::size_t i = 0; i < length; ++i) _numberBuffer[used + i] = static_cast<unsigned char>(text[i]);
  used += length;
  _numberBuffer[used] = 0;
  return true;
}

bool DWFXMLSerializer::formatInt(int32_t value) {
  char text[kNumberTextBytes];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
  std::size_t used = 0;
  return appendNumberText(used, text, static_cast<std::size_t>(result.ptr - text));
}

template <typename Value>
bool DWFXMLSerializer::formatList(const Value* values, uint64_t count, int precision) {
  // to_chars with a precision gives exactly the text of printf's "%.<precision>g" in the C
  // locale, whatever locale the process runs under.
  std::size_t used = 0;
  for (uint64_t i = 0; i < count; ++i) {
    char text[kNumberTextBytes];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text - 1, static_cast<double>(values[i]),
                                                      std::chars_format::general, precision);
    std::size_t length = static_cast<std::size_t>(result.ptr - text);
    if (i + 1 < count) text[length++] = ' ';
    if (!appendNumberText(used, text, length)) return false;
  }
  // A no-op for to_chars output; it keeps a locale's decimal comma out of the document should
  // the formatting ever come from a locale-dependent source.
  DWFString::NormalizeDecimalSeparators(_numberBuffer);
  return true;
}

void DWFXMLSerializer::addAttribute(const DWFString& name, int32_t value, const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (!formatInt(value)) {
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer for int to string conversion");
  }
  writeAttribute(name, prefix, _numberBuffer, false);
}

void DWFXMLSerializer::addAttribute(const DWFString& name, const float& value, const DWFString& prefix) {
  addAttribute(name, &value, 1, prefix);
}

void DWFXMLSerializer::addAttribute(const DWFString& name, const float* values, uint64_t count,
                                    const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (values == nullptr || count == 0) {
    _DWFCORE_THROW(DWFInvalidArgumentException, u"No values provided for attribute");
  }
  if (!formatList(values, count, 9)) {
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer for float to string conversion");
  }
  writeAttribute(name, prefix, _numberBuffer, false);
}

void DWFXMLSerializer::addAttribute(const DWFString& name, const double& value, const DWFString& prefix) {
  addAttribute(name, &value, 1, prefix);
}

void DWFXMLSerializer::addAttribute(const DWFString& name, const double* values, uint64_t count,
                                    const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (values == nullptr || count == 0) {
    _DWFCORE_THROW(DWFInvalidArgumentException, u"No values provided for attribute");
  }
  if (!formatList(values, count, 17)) {
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer for double to string conversion");
  }
  writeAttribute(name, prefix, _numberBuffer, false);
}

void DWFXMLSerializer::addCData(const DWFString& text) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (!_startTagOpen) _DWFCORE_THROW(DWFUnexpectedException, u"No open element");
  writeMarkup(u">");
  _startTagOpen = false;
  writeEscaped(text);
}

void DWFXMLSerializer::endElement() {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  // Ending more elements than were started is a caller error; it is refused rather than
  // leaving a stray end tag.
  if (_elementStack.empty()) _DWFCORE_THROW(DWFUnexpectedException, u"No open element");
  if (_startTagOpen) {
    writeMarkup(u"/>");
  } else {
    writeMarkup(u"</");
    writeMarkup(_elementStack.back());
    writeMarkup(u">");
  }
  _elementStack.pop_back();
  _startTagOpen = false;
}

}  // namespace DWFCore
