// DWFXMLSerializer: element state, attribute and number forms, and the 16 KB buffer in front of
// the attached target.
//
// Each operation first asks whether the worst case of its piece (every name unit taking three
// UTF-8 bytes, every value unit an eight-byte reference, every number its longest text) fits in
// the free space. Nearly always it does, and the piece is written straight into the buffer with
// no further checks; the cursor moves only once the piece is whole, so a value that escaping
// refuses leaves nothing behind. Otherwise the piece goes through the slow forms, which fill
// the buffer, drain it and go on; those check a value before writing any of it.
#include "dwfcore/XMLSerializer.h"

#include <charconv>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dwfcore/Exception.h"
#include "dwfcore/UUID.h"

namespace DWFCore {

namespace {

using Output = DWFXMLSerializer::XMLOutputStream;

// Room for one number and the blank in front of it: "%.17g" of a double is at most 24
// characters ("-2.2250738585072014e-308"), "%d" of an int32 at most 11.
constexpr std::size_t kNumberTextBytes = 32;
// Pieces longer than the buffer never fit in its free space; the bound also keeps the worst-case
// sums below far from overflowing.
constexpr std::size_t kFastPathUnits = Output::kCapacity;
// The blank, the equals sign and the two quotes of an attribute.
constexpr std::size_t kAttributeMarkupBytes = 4;

struct Text {
  const DWFWChar* units;
  std::size_t count;
};

// The helpers below run for every name and value of a document; they are kept inline so that
// each call site sees the text's count and skips what an empty prefix does not need.
#define DWF_XML_HOT_PATH [[gnu::always_inline]] inline

DWF_XML_HOT_PATH Text textOf(const DWFString& string) {
  if (string.empty()) return {nullptr, 0};
  const DWFWChar* units = string;
  return {units, string.chars()};
}

// Which units a piece carries byte for byte: a name its ASCII units but zero, an escaped value
// its printable ASCII less the five that have entities.
enum class tPlainUnits { kName, kValue };

// Writes the leading units of [units, units + count) that stand for themselves as one byte
// each, eight at a time, and returns how many it wrote; the per-unit loops take the rest from
// there. Nearly every name and value of a document is plain ASCII, so this is most of the text.
// Nothing is read outside the text: a piece that does not end on a block of eight ends with a
// block that overlaps the one before it (and writes the same bytes again), and pieces of four
// to seven units are read as two overlapping halves. Shorter pieces are left to the loops.
template <tPlainUnits kind>
DWF_XML_HOT_PATH std::size_t putPlainUnits(const DWFWChar* units, std::size_t count, char* out) noexcept {
#if defined(__SSE2__)
  // Units compared as signed 16-bit values: those from 0x8000 up are negative, so one bound
  // check each way also refuses them.
  const auto refused = [](__m128i block) {
    __m128i outside = _mm_cmpgt_epi16(block, _mm_set1_epi16(0x7F));
    if constexpr (kind == tPlainUnits::kName) {
      return _mm_or_si128(outside, _mm_cmplt_epi16(block, _mm_set1_epi16(1)));
    } else {
      outside = _mm_or_si128(outside, _mm_cmplt_epi16(block, _mm_set1_epi16(0x20)));
      // The five with entities in three tests: 0x26 and 0x27 ("&", "'") are the units whose
      // value with bit 0 set is 0x27, and 0x3C and 0x3E ("<", ">") those whose value with bit 1
      // set is 0x3E (0x3D and 0x3F give 0x3F); '"' stands alone.
      const __m128i quote = _mm_cmpeq_epi16(block, _mm_set1_epi16('"'));
      const __m128i ampersandOrApostrophe = _mm_cmpeq_epi16(_mm_or_si128(block, _mm_set1_epi16(1)), _mm_set1_epi16(0x27));
      const __m128i angle = _mm_cmpeq_epi16(_mm_or_si128(block, _mm_set1_epi16(2)), _mm_set1_epi16(0x3E));
      return _mm_or_si128(_mm_or_si128(outside, quote), _mm_or_si128(ampersandOrApostrophe, angle));
    }
  };
  const auto load = [](const DWFWChar* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  // Units below 0x80 pack into bytes unchanged.
  const auto store = [](char* at, __m128i block) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(block, block));
  };
  if (count >= 8) {
    std::size_t done = 0;
    for (; done + 8 <= count; done += 8) {
      const __m128i block = load(units + done);
      if (_mm_movemask_epi8(refused(block)) != 0) return done;
      store(out + done, block);
    }
    if (done == count) return count;
    const __m128i last = load(units + count - 8);
    if (_mm_movemask_epi8(refused(last)) != 0) return done;
    store(out + count - 8, last);
    return count;
  }
  if (count >= 4) {
    const __m128i halves = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(units)),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(units + count - 4)));
    if (_mm_movemask_epi8(refused(halves)) != 0) return 0;
    const uint64_t bytes = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(halves, halves)));
    const uint32_t first = static_cast<uint32_t>(bytes);
    const uint32_t second = static_cast<uint32_t>(bytes >> 32);
    std::memcpy(out, &first, 4);
    std::memcpy(out + count - 4, &second, 4);
    return count;
  }
#else
  (void)units;
  (void)count;
  (void)out;
#endif
  return 0;
}

// A name as UTF-8 into room the caller has made sure of (kUTF8BytesPerUnit per unit); returns
// the end. zeroEnded tells whether a zero unit ended the text early. (The text comes by value:
// the byte stores may alias anything, and locals need not be reloaded after each of them.)
DWF_XML_HOT_PATH char* putName(Text text, char* out, bool& zeroEnded) {
  const DWFWChar* const units = text.units;
  const std::size_t count = text.count;
  for (std::size_t i = putPlainUnits<tPlainUnits::kName>(units, count, out); i < count; ++i) {
    const unsigned unit = units[i];
    if (unit - 1u >= 0x7Fu) {
      // Beyond ASCII, or the zero unit that ends the text: the general loop takes the rest.
      const DWFWChar* end = units + count;
      const detail::TextRun<char> run =
          detail::EncodeUTF8Run(units + i, end, out + i, out + i + detail::kUTF8BytesPerUnit * (count - i));
      zeroEnded = run.next != end;
      return run.out;
    }
    out[i] = static_cast<char>(unit);
  }
  zeroEnded = false;
  return out + count;
}

DWF_XML_HOT_PATH char* putName(Text text, char* out) {
  bool zeroEnded;
  return putName(text, out, zeroEnded);
}

// Escaped text into room the caller has made sure of (kEscapedUnitsPerUnit per unit); returns
// the end, or null when escaping refuses the text.
DWF_XML_HOT_PATH char* putEscapedText(Text text, char* out) {
  const DWFWChar* const units = text.units;
  const std::size_t count = text.count;
  for (std::size_t i = putPlainUnits<tPlainUnits::kValue>(units, count, out); i < count; ++i) {
    const DWFWChar unit = units[i];
    if (!detail::IsPlainXMLUnit(unit)) {
      const detail::TextRun<char> run = detail::EscapeXMLRun(units + i, units + count, out + i,
                                                             out + i + detail::kEscapedUnitsPerUnit * (count - i));
      return run.stop == detail::TextRunStop::kLoneHighSurrogate ? nullptr : run.out;
    }
    out[i] = static_cast<char>(unit);
  }
  return out + count;
}

DWF_XML_HOT_PATH bool endsInHighSurrogate(Text text) {
  return text.count > 0 && text.units[text.count - 1] >= 0xD800 && text.units[text.count - 1] <= 0xDBFF;
}

// Copies count bytes, from one to two words' worth, as a first and a last word that may overlap.
template <typename Word>
DWF_XML_HOT_PATH void copyHeadAndTail(char* out, const char* bytes, std::size_t count) {
  Word head;
  Word tail;
  std::memcpy(&head, bytes, sizeof(Word));
  std::memcpy(&tail, bytes + count - sizeof(Word), sizeof(Word));
  std::memcpy(out, &head, sizeof(Word));
  std::memcpy(out + count - sizeof(Word), &tail, sizeof(Word));
}

// Copies the bytes of a ready-made name or a kept value, nearly always under 33 bytes, with fixed-size moves in
// place of a call; returns the end.
DWF_XML_HOT_PATH char* copyBytes(char* out, const char* bytes, std::size_t count) {
  if (count >= 8 && count <= 16) {
    copyHeadAndTail<uint64_t>(out, bytes, count);
#if defined(__SSE2__)
  } else if (count > 16 && count <= 32) {
    copyHeadAndTail<__m128i>(out, bytes, count);
#endif
  } else if (count >= 4 && count < 8) {
    copyHeadAndTail<uint32_t>(out, bytes, count);
  } else if (count < 4) {
    for (std::size_t i = 0; i < count; ++i) out[i] = bytes[i];
  } else {
    std::memcpy(out, bytes, count);
  }
  return out + count;
}

// Each writes one number at out, which has kNumberTextBytes - 1 bytes of room, and returns the
// end. to_chars with a precision gives exactly the text of printf's "%.<precision>g" in the C
// locale, whatever locale the process runs under, so there is no decimal comma to repair.
inline char* formatNumber(int32_t value, char* out) { return std::to_chars(out, out + kNumberTextBytes - 1, value).ptr; }
inline char* formatGeneral(double value, int precision, char* out) {
  return std::to_chars(out, out + kNumberTextBytes - 1, value, std::chars_format::general, precision).ptr;
}
inline char* formatNumber(float value, char* out) { return formatGeneral(static_cast<double>(value), 9, out); }
inline char* formatNumber(double value, char* out) { return formatGeneral(value, 17, out); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The buffer

DWFXMLSerializer::XMLOutputStream::XMLOutputStream(DWFOutputStream& target) noexcept
    : _target(target),
      _direct(dynamic_cast<DirectTarget*>(&target)),
      _begin(_data),
      _end(_direct != nullptr ? _data : _data + kCapacity),
      _cursor(_begin),
      _escape(true),
      _drained(false) {}

DWFXMLSerializer::XMLOutputStream::~XMLOutputStream() {
  // Nothing may leave a destructor; callers who need to see a failing target flush first.
  try {
    flush();
  } catch (...) {
  }
}

void DWFXMLSerializer::XMLOutputStream::drain() {
  const std::size_t held = static_cast<std::size_t>(_cursor - _begin);
  if (held == 0) return;
  if (_direct != nullptr) {
    // The bytes are in place already; the rest of the room may move with the next one. Until
    // then the room is the empty one at the unused block.
    _direct->wrote(held);
    _begin = _cursor = _end = _data;
    _drained = true;
    return;
  }
  // The cursor goes back only after the target took the bytes: when it throws they stay held.
  _target.write(_data, held);
  _cursor = _data;
  _drained = true;
}

void DWFXMLSerializer::XMLOutputStream::makeRoom() {
  drain();
  if (_direct == nullptr || freeBytes() >= kCapacity) return;
  std::size_t available = 0;
  char* room = _direct->room(kCapacity, available);
  _begin = _cursor = room;
  _end = room + available;
}

void DWFXMLSerializer::XMLOutputStream::flush() {
  const std::size_t held = static_cast<std::size_t>(_cursor - _begin);
  if (held == 0 && !_drained) return;
  drain();
  _target.flush();
  _drained = false;
}

uint64_t DWFXMLSerializer::XMLOutputStream::write(const void* bytes, uint64_t bytesToWrite) {
  if (bytes == nullptr && bytesToWrite > 0) _DWFCORE_THROW(DWFNullPointerException, u"No buffer provided");
  if (bytesToWrite > SIZE_MAX) _DWFCORE_THROW(DWFInvalidArgumentException, u"Too many bytes to write");
  putBytes(static_cast<const char*>(bytes), static_cast<std::size_t>(bytesToWrite));
  return bytesToWrite;
}

void DWFXMLSerializer::XMLOutputStream::writeText(const DWFWChar* text, uint64_t bytes) {
  if (bytes == 0) return;
  if (text == nullptr) {
    if (_escape) _DWFCORE_THROW(DWFInvalidArgumentException, u"Invalid argument");
    return;
  }
  const std::size_t unitCount = static_cast<std::size_t>(bytes / sizeof(DWFWChar));
  if (!_escape) {
    putUTF8(text, unitCount);
    return;
  }
  if (detail::FindLoneHighSurrogate(text, text + unitCount) != nullptr) {
    _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a valid Unicode string");
  }
  putEscaped(text, unitCount);
}

void DWFXMLSerializer::XMLOutputStream::putBytes(const char* bytes, std::size_t count) {
  while (count > 0) {
    const std::size_t taken = count < freeBytes() ? count : freeBytes();
    std::memcpy(_cursor, bytes, taken);
    _cursor += taken;
    bytes += taken;
    count -= taken;
    if (count > 0) makeRoom();
  }
}

bool DWFXMLSerializer::XMLOutputStream::putUTF8(const DWFWChar* text, std::size_t unitCount) {
  const DWFWChar* const end = text + unitCount;
  while (text < end) {
    const detail::TextRun<char> run = detail::EncodeUTF8Run(text, end, _cursor, _end);
    _cursor = run.out;
    if (run.stop == detail::TextRunStop::kTextEnded) return run.next != end;
    text = run.next;
    makeRoom();
  }
  return false;
}

void DWFXMLSerializer::XMLOutputStream::putEscaped(const DWFWChar* text, std::size_t unitCount) {
  const DWFWChar* const end = text + unitCount;
  while (text < end) {
    const detail::TextRun<char> run = detail::EscapeXMLRun(text, end, _cursor, _end);
    _cursor = run.out;
    if (run.stop == detail::TextRunStop::kTextEnded) return;
    // Callers check the text first; this keeps a caller that did not from writing half of it
    // unnoticed.
    if (run.stop == detail::TextRunStop::kLoneHighSurrogate) {
      _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a valid Unicode string");
    }
    text = run.next;
    makeRoom();
  }
}

// ---------------------------------------------------------------------------------------------
// The serializer

DWFXMLSerializer::DWFXMLSerializer(DWFUUID& uuidProvider) noexcept
    : _output(nullptr), _uuidProvider(uuidProvider), _startTagOpen(false) {}

DWFXMLSerializer::~DWFXMLSerializer() {
  if (_output != nullptr) {
    // Nothing may leave a destructor; callers who need to see a failing target detach first.
    try {
      _output->flush();
    } catch (...) {
    }
    releaseOutput();
  }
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

const DWFString& DWFXMLSerializer::nextUUIDText(bool squash) { return _uuidProvider.next(squash); }

void DWFXMLSerializer::nextSquashedUUID(char* out) { _uuidProvider.nextSquashed(out); }

void DWFXMLSerializer::emitXMLHeader() {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  static constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
  _output->putBytes(kDeclaration, sizeof kDeclaration - 1);
}

void DWFXMLSerializer::encodeQualifiedName(const DWFString& name, const DWFString& prefix, std::string& out) {
  const Text prefixText = textOf(prefix);
  const Text nameText = textOf(name);
  const std::size_t start = out.size();
  out.resize(start + detail::kUTF8BytesPerUnit * (prefixText.count + nameText.count));
  char* const begin = out.data() + start;
  char* end;
  // The prefix's last unit may pair with the name's first, which only the joined text shows.
  if (!endsInHighSurrogate(prefixText)) {
    bool zeroEnded = false;
    end = putName(prefixText, begin, zeroEnded);
    // Prefix and name are one text: a zero unit in the prefix ends it.
    if (!zeroEnded) end = putName(nameText, end);
  } else {
    std::u16string joined(prefixText.units, prefixText.count);
    joined.append(nameText.units, nameText.count);
    end = putName(Text{joined.data(), joined.size()}, begin);
  }
  out.resize(start + static_cast<std::size_t>(end - begin));
}

DWFXMLSerializer::ElementName::ElementName(const DWFString& name, const DWFString& prefix) {
  encodeQualifiedName(name, prefix, _utf8);
}

DWFXMLSerializer::AttributeName::AttributeName(const DWFString& name, const DWFString& prefix) {
  // Attribute names are written as prefix and name one after the other, each on its own.
  const Text prefixText = textOf(prefix);
  const Text nameText = textOf(name);
  _markup.resize(1 + detail::kUTF8BytesPerUnit * (prefixText.count + nameText.count));
  char* out = _markup.data();
  *out++ = ' ';
  out = putName(prefixText, out);
  out = putName(nameText, out);
  _markup.resize(static_cast<std::size_t>(out - _markup.data()));
  _markup += "=\"";
}

void DWFXMLSerializer::startElement(const DWFString& name, const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  XMLOutputStream& output = *_output;
  const Text prefixText = textOf(prefix);
  const Text nameText = textOf(name);
  const std::size_t start = _openNames.size();
  const std::size_t nameUnits = prefixText.count + nameText.count;
  if (!endsInHighSurrogate(prefixText) && nameUnits <= kFastPathUnits &&
      2 + detail::kUTF8BytesPerUnit * nameUnits <= output.freeBytes()) {
    // The tag is made in the buffer and its name copied onto the stack of open names.
    char* out = output._cursor;
    if (_startTagOpen) *out++ = '>';
    *out++ = '<';
    char* const begin = out;
    bool zeroEnded = false;
    out = putName(prefixText, out, zeroEnded);
    // Prefix and name are one text: a zero unit in the prefix ends it.
    if (!zeroEnded) out = putName(nameText, out);
    const std::size_t length = static_cast<std::size_t>(out - begin);
    _openNames.append(begin, length);
    try {
      _openNameStack.push_back(tOpenName{nullptr, length});
    } catch (...) {
      _openNames.resize(start);
      throw;
    }
    output._cursor = out;
    _startTagOpen = true;
    return;
  }
  try {
    // The name is made on the stack of open names and the tag copied from there.
    encodeQualifiedName(name, prefix, _openNames);
    const std::size_t length = _openNames.size() - start;
    _openNameStack.push_back(tOpenName{nullptr, length});
    try {
      if (_startTagOpen) {
        output.putBytes(">", 1);
        _startTagOpen = false;
      }
      output.putBytes("<", 1);
      output.putBytes(_openNames.data() + start, length);
    } catch (...) {
      _openNameStack.pop_back();
      throw;
    }
  } catch (...) {
    // The element is not open when its tag did not go out whole.
    _openNames.resize(start);
    throw;
  }
  _startTagOpen = true;
}

void DWFXMLSerializer::startElement(const ElementName& name) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  XMLOutputStream& output = *_output;
  const std::size_t length = name._utf8.size();
  _openNameStack.push_back(tOpenName{name._utf8.data(), length});
  if (2 + length <= output.freeBytes()) {
    char* out = output._cursor;
    if (_startTagOpen) *out++ = '>';
    *out++ = '<';
    output._cursor = copyBytes(out, name._utf8.data(), length);
    _startTagOpen = true;
    return;
  }
  try {
    if (_startTagOpen) {
      output.putBytes(">", 1);
      _startTagOpen = false;
    }
    output.putBytes("<", 1);
    output.putBytes(name._utf8.data(), length);
  } catch (...) {
    // The element is not open when its tag did not go out whole.
    _openNameStack.pop_back();
    throw;
  }
  _startTagOpen = true;
}

bool DWFXMLSerializer::writeStringAttribute(const DWFString& name, const DWFString& prefix, const DWFString& value) {
  XMLOutputStream& output = *_output;
  const Text prefixText = textOf(prefix);
  const Text nameText = textOf(name);
  const Text valueText = textOf(value);
  const std::size_t nameUnits = prefixText.count + nameText.count;
  if (nameUnits <= kFastPathUnits && valueText.count <= kFastPathUnits &&
      kAttributeMarkupBytes + detail::kUTF8BytesPerUnit * nameUnits + detail::kEscapedUnitsPerUnit * valueText.count <=
          output.freeBytes()) {
    char* out = output._cursor;
    *out++ = ' ';
    out = putName(prefixText, out);
    out = putName(nameText, out);
    *out++ = '=';
    *out++ = '"';
    out = putEscapedText(valueText, out);
    if (out == nullptr) return false;
    *out++ = '"';
    output._cursor = out;
    return true;
  }
  if (detail::FindLoneHighSurrogate(valueText.units, valueText.units + valueText.count) != nullptr) return false;
  output.putBytes(" ", 1);
  output.putUTF8(prefixText.units, prefixText.count);
  output.putUTF8(nameText.units, nameText.count);
  output.putBytes("=\"", 2);
  output.putEscaped(valueText.units, valueText.count);
  output.putBytes("\"", 1);
  return true;
}

bool DWFXMLSerializer::writeListAttribute(const DWFString& name, const DWFString& prefix, const DWFString* const* values,
                                          std::size_t count) {
  XMLOutputStream& output = *_output;
  const Text prefixText = textOf(prefix);
  const Text nameText = textOf(name);
  const std::size_t nameUnits = prefixText.count + nameText.count;
  // The values' units with their blanks, counted only as far as the fast path's bound.
  std::size_t valueUnits = 0;
  for (std::size_t i = 0; i < count && valueUnits <= kFastPathUnits; ++i) valueUnits += values[i]->chars() + 1;
  if (nameUnits <= kFastPathUnits && valueUnits <= kFastPathUnits &&
      kAttributeMarkupBytes + detail::kUTF8BytesPerUnit * nameUnits + detail::kEscapedUnitsPerUnit * valueUnits <=
          output.freeBytes()) {
    char* out = output._cursor;
    *out++ = ' ';
    out = putName(prefixText, out);
    out = putName(nameText, out);
    *out++ = '=';
    *out++ = '"';
    for (std::size_t i = 0; i < count; ++i) {
      out = putEscapedText(textOf(*values[i]), out);
      if (out == nullptr) return false;
      *out++ = ' ';
    }
    *out++ = '"';
    output._cursor = out;
    return true;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const Text value = textOf(*values[i]);
    if (detail::FindLoneHighSurrogate(value.units, value.units + value.count) != nullptr) return false;
  }
  output.putBytes(" ", 1);
  output.putUTF8(prefixText.units, prefixText.count);
  output.putUTF8(nameText.units, nameText.count);
  output.putBytes("=\"", 2);
  for (std::size_t i = 0; i < count; ++i) {
    const Text value = textOf(*values[i]);
    output.putEscaped(value.units, value.count);
    output.putBytes(" ", 1);
  }
  output.putBytes("\"", 1);
  return true;
}

DWF_XML_HOT_PATH bool DWFXMLSerializer::putStringAttribute(const std::string& markup, const DWFString& value,
                                                           bool& refused) {
  XMLOutputStream& output = *_output;
  const Text valueText = textOf(value);
  if (valueText.count > kFastPathUnits ||
      markup.size() + 1 + detail::kEscapedUnitsPerUnit * valueText.count > output.freeBytes())
    return false;
  char* out = copyBytes(output._cursor, markup.data(), markup.size());
  out = putEscapedText(valueText, out);
  if (out == nullptr) {
    refused = true;
    return true;
  }
  *out++ = '"';
  output._cursor = out;
  return true;
}

DWF_XML_HOT_PATH bool DWFXMLSerializer::putListAttribute(const std::string& markup, const DWFString* const* values,
                                                         std::size_t count, bool& refused) {
  XMLOutputStream& output = *_output;
  std::size_t valueUnits = 0;
  for (std::size_t i = 0; i < count && valueUnits <= kFastPathUnits; ++i) valueUnits += values[i]->chars() + 1;
  if (valueUnits > kFastPathUnits ||
      markup.size() + 1 + detail::kEscapedUnitsPerUnit * valueUnits > output.freeBytes())
    return false;
  char* out = copyBytes(output._cursor, markup.data(), markup.size());
  for (std::size_t i = 0; i < count; ++i) {
    out = putEscapedText(textOf(*values[i]), out);
    if (out == nullptr) {
      refused = true;
      return true;
    }
    *out++ = ' ';
  }
  *out++ = '"';
  output._cursor = out;
  return true;
}

void DWFXMLSerializer::addAttribute(const AttributeName& name, const DWFString& value) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (value.empty()) return;
  bool refused = false;
  if (!putStringAttribute(name._markup, value, refused)) {
    const Text valueText = textOf(value);
    refused = detail::FindLoneHighSurrogate(valueText.units, valueText.units + valueText.count) != nullptr;
    if (!refused) {
      XMLOutputStream& output = *_output;
      output.putBytes(name._markup.data(), name._markup.size());
      output.putEscaped(valueText.units, valueText.count);
      output.putBytes("\"", 1);
    }
  }
  if (refused) _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a valid Unicode string");
}

void DWFXMLSerializer::addListAttribute(const AttributeName& name, const DWFString* const* values, std::size_t count) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (count == 0) return;
  if (values == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No values provided for attribute");
  bool refused = false;
  if (!putListAttribute(name._markup, values, count, refused)) {
    for (std::size_t i = 0; i < count && !refused; ++i) {
      const Text value = textOf(*values[i]);
      refused = detail::FindLoneHighSurrogate(value.units, value.units + value.count) != nullptr;
    }
    if (!refused) {
      XMLOutputStream& output = *_output;
      output.putBytes(name._markup.data(), name._markup.size());
      for (std::size_t i = 0; i < count; ++i) {
        const Text value = textOf(*values[i]);
        output.putEscaped(value.units, value.count);
        output.putBytes(" ", 1);
      }
      output.putBytes("\"", 1);
    }
  }
  if (refused) _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a valid Unicode string");
}

namespace {

// Whether every one of count bytes is a unit that a value carries as it is (see
// detail::IsPlainXMLUnit); sixteen at a time where it can, the last block overlapping the one
// before it.
bool allPlainBytes(const char* text, std::size_t count) noexcept {
  std::size_t done = 0;
#if defined(__SSE2__)
  if (count >= 16) {
    // As the units' test, on signed bytes: those from 0x80 up are negative, below 0x20.
    const auto refused = [](const char* at) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const __m128i outside = _mm_cmplt_epi8(block, _mm_set1_epi8(0x20));
      const __m128i quote = _mm_cmpeq_epi8(block, _mm_set1_epi8('"'));
      const __m128i ampersandOrApostrophe = _mm_cmpeq_epi8(_mm_or_si128(block, _mm_set1_epi8(1)), _mm_set1_epi8(0x27));
      const __m128i angle = _mm_cmpeq_epi8(_mm_or_si128(block, _mm_set1_epi8(2)), _mm_set1_epi8(0x3E));
      return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(outside, quote), _mm_or_si128(ampersandOrApostrophe, angle))) != 0;
    };
    for (; done + 16 <= count; done += 16) {
      if (refused(text + done)) return false;
    }
    return done == count || !refused(text + count - 16);
  }
#endif
  for (; done < count; ++done) {
    if (!detail::IsPlainXMLUnit(static_cast<unsigned char>(text[done]))) return false;
  }
  return true;
}

}  // namespace

void DWFXMLSerializer::addASCIIAttribute(const AttributeName& name, const char* text, std::size_t count) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (count == 0) return;
  if (text == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No value provided for attribute");
  if (!allPlainBytes(text, count)) _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a plain ASCII value");
  XMLOutputStream& output = *_output;
  const std::string& markup = name._markup;
  if (count <= kFastPathUnits && markup.size() + 1 + count <= output.freeBytes()) {
    char* out = copyBytes(output._cursor, markup.data(), markup.size());
    out = copyBytes(out, text, count);
    *out++ = '"';
    output._cursor = out;
    return;
  }
  output.putBytes(markup.data(), markup.size());
  output.putBytes(text, count);
  output.putBytes("\"", 1);
}

template <typename Value>
void DWFXMLSerializer::writeNumberAttribute(const DWFString& name, const DWFString& prefix, const Value* values,
                                            uint64_t count) {
  XMLOutputStream& output = *_output;
  const Text prefixText = textOf(prefix);
  const Text nameText = textOf(name);
  const std::size_t nameUnits = prefixText.count + nameText.count;
  if (nameUnits <= kFastPathUnits && count <= kFastPathUnits &&
      kAttributeMarkupBytes + detail::kUTF8BytesPerUnit * nameUnits + kNumberTextBytes * count <= output.freeBytes()) {
    char* out = output._cursor;
    *out++ = ' ';
    out = putName(prefixText, out);
    out = putName(nameText, out);
    *out++ = '=';
    *out++ = '"';
    out = formatNumber(values[0], out);
    for (uint64_t i = 1; i < count; ++i) {
      *out++ = ' ';
      out = formatNumber(values[i], out);
    }
    *out++ = '"';
    output._cursor = out;
    return;
  }
  output.putBytes(" ", 1);
  output.putUTF8(prefixText.units, prefixText.count);
  output.putUTF8(nameText.units, nameText.count);
  output.putBytes("=\"", 2);
  for (uint64_t i = 0; i < count; ++i) {
    char* out = output.room(kNumberTextBytes);
    if (i > 0) *out++ = ' ';
    output._cursor = formatNumber(values[i], out);
  }
  output.putBytes("\"", 1);
}

void DWFXMLSerializer::addAttribute(const DWFString& name, const DWFString& value, const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (value.empty()) return;
  if (!writeStringAttribute(name, prefix, value)) {
    _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a valid Unicode string");
  }
}

void DWFXMLSerializer::addListAttribute(const DWFString& name, const DWFString* const* values, std::size_t count,
                                        const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (count == 0) return;
  if (values == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No values provided for attribute");
  if (!writeListAttribute(name, prefix, values, count)) {
    _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a valid Unicode string");
  }
}

void DWFXMLSerializer::addAttributeAlways(const DWFString& name, const DWFString& value, const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (!writeStringAttribute(name, prefix, value)) {
    _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a valid Unicode string");
  }
}

void DWFXMLSerializer::addAttribute(const DWFString& name, int32_t value, const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  writeNumberAttribute(name, prefix, &value, 1);
}

void DWFXMLSerializer::addAttribute(const DWFString& name, const float& value, const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  writeNumberAttribute(name, prefix, &value, 1);
}

void DWFXMLSerializer::addAttribute(const DWFString& name, const float* values, uint64_t count,
                                    const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (values == nullptr || count == 0) {
    _DWFCORE_THROW(DWFInvalidArgumentException, u"No values provided for attribute");
  }
  writeNumberAttribute(name, prefix, values, count);
}

void DWFXMLSerializer::addAttribute(const DWFString& name, const double& value, const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  writeNumberAttribute(name, prefix, &value, 1);
}

void DWFXMLSerializer::addAttribute(const DWFString& name, const double* values, uint64_t count,
                                    const DWFString& prefix) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (values == nullptr || count == 0) {
    _DWFCORE_THROW(DWFInvalidArgumentException, u"No values provided for attribute");
  }
  writeNumberAttribute(name, prefix, values, count);
}

void DWFXMLSerializer::addCData(const DWFString& text) {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  if (!_startTagOpen) _DWFCORE_THROW(DWFUnexpectedException, u"No open element");
  XMLOutputStream& output = *_output;
  const Text content = textOf(text);
  if (content.count <= kFastPathUnits && 1 + detail::kEscapedUnitsPerUnit * content.count <= output.freeBytes()) {
    char* out = output._cursor;
    *out = '>';
    out = putEscapedText(content, out + 1);
    if (out == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a valid Unicode string");
    output._cursor = out;
    _startTagOpen = false;
    return;
  }
  if (detail::FindLoneHighSurrogate(content.units, content.units + content.count) != nullptr) {
    _DWFCORE_THROW(DWFInvalidArgumentException, u"Not a valid Unicode string");
  }
  output.putBytes(">", 1);
  _startTagOpen = false;
  output.putEscaped(content.units, content.count);
}

void DWFXMLSerializer::endElement() {
  if (_output == nullptr) _DWFCORE_THROW(DWFUnexpectedException, u"No output stream attached");
  // Ending more elements than were started is a caller error; it is refused rather than
  // leaving a stray end tag.
  if (_openNameStack.empty()) _DWFCORE_THROW(DWFUnexpectedException, u"No open element");
  XMLOutputStream& output = *_output;
  const tOpenName open = _openNameStack.back();
  const std::size_t length = open.length;
  if (_startTagOpen) {
    char* out = output.room(2);
    out[0] = '/';
    out[1] = '>';
    output._cursor = out + 2;
  } else {
    const char* qualifiedName = open.bytes != nullptr ? open.bytes : _openNames.data() + _openNames.size() - length;
    if (length + 3 <= output.freeBytes()) {
      char* out = output._cursor;
      out[0] = '<';
      out[1] = '/';
      out = copyBytes(out + 2, qualifiedName, length);
      *out = '>';
      output._cursor = out + 1;
    } else {
      output.putBytes("</", 2);
      output.putBytes(qualifiedName, length);
      output.putBytes(">", 1);
    }
  }
  if (open.bytes == nullptr) _openNames.resize(_openNames.size() - length);
  _openNameStack.pop_back();
  _startTagOpen = false;
}

}  // namespace DWFCore
