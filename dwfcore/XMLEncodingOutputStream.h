// DWFXMLEncodingOutputStream: a filter that escapes text for XML attribute values and
// character data (the five special characters as entities, everything outside printable ASCII
// as a character reference) and passes the escaped text on to a downstream stream. Its
// escaping loop is shared with the XML writer, which escapes values straight into its own
// buffer.
#ifndef DWFCORE_XMLENCODINGOUTPUTSTREAM_H
#define DWFCORE_XMLENCODINGOUTPUTSTREAM_H

#include <cstddef>
#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/OutputStream.h"
#include "dwfcore/UTF8EncodingOutputStream.h"

namespace DWFCore {

class DWFXMLEncodingOutputStream : public DWFOutputStream, public virtual DWFCoreMemory {
 public:
  // wideInput: the written text is wide (UTF-16 units, and so is the escaped output); otherwise
  // it is 8-bit text, escaped byte by byte. An owned downstream is deleted when it is replaced
  // and at destruction.
  explicit DWFXMLEncodingOutputStream(bool wideInput, DWFOutputStream* downstream = nullptr,
                                      bool ownsDownstream = false) noexcept;
  ~DWFXMLEncodingOutputStream() override;

  DWFXMLEncodingOutputStream(const DWFXMLEncodingOutputStream&) = delete;
  DWFXMLEncodingOutputStream& operator=(const DWFXMLEncodingOutputStream&) = delete;

  void setDownstream(DWFOutputStream* downstream, bool ownsDownstream);

  void flush() override;
  // Wide text ends at its byte count or at a zero unit; 8-bit text runs for its byte count.
  // Returns the downstream's count of accepted bytes.
  uint64_t write(const void* text, uint64_t bytesToWrite) override;

  uint64_t bytesEncoded() const noexcept { return _bytesEncoded; }

 private:
  uint64_t writeWide(const void* text, uint64_t bytesToWrite);
  uint64_t writeNarrow(const void* text, uint64_t bytesToWrite);

  DWFOutputStream* _downstream;
  bool _ownsDownstream;
  bool _wideInput;
  uint64_t _bytesEncoded;
  char* _encodeBuffer;
  std::size_t _encodeCapacity;
};

namespace detail {

// The units that escaped text carries as they are: printable ASCII and DEL, less the five that
// have entities (all of them below 0x40, so one 64-bit mask holds them).
constexpr bool IsPlainXMLUnit(DWFWChar unit) noexcept {
  constexpr uint64_t kEntityMask = (uint64_t(1) << ('"' - 0x20)) | (uint64_t(1) << ('&' - 0x20)) |
                                   (uint64_t(1) << ('\'' - 0x20)) | (uint64_t(1) << ('<' - 0x20)) |
                                   (uint64_t(1) << ('>' - 0x20));
  const unsigned offset = static_cast<unsigned>(unit) - 0x20u;
  return offset < 0x60u && (offset >= 64 || ((kEntityMask >> offset) & 1) == 0);
}

// The most escaped units per unit of text: "&#xFFFD;" and "&#x00E9;" take eight for one unit; a
// surrogate pair's twelve-unit reference is six per unit.
constexpr std::size_t kEscapedUnitsPerUnit = 8;

// Escapes the units of [text, end), up to a zero unit, into [out, outEnd) (bytes or wide units,
// the escaped text being ASCII), until the text is done, the next character's form does not fit
// or a high surrogate stands without its partner; nothing of that character is written then.
// The forms are those of DWFString::EncodeXML: the five entities, printable ASCII and DEL as
// they are, "&#x%04X;" for other units, "&#x%08X;" of the code point for a surrogate pair, and
// "&#xFFFD;" for the characters XML 1.0 allows no reference to.
template <class Unit>
TextRun<Unit> EscapeXMLRun(const DWFWChar* text, const DWFWChar* end, Unit* out, Unit* outEnd) noexcept;
extern template TextRun<char> EscapeXMLRun<char>(const DWFWChar*, const DWFWChar*, char*, char*) noexcept;
extern template TextRun<DWFWChar> EscapeXMLRun<DWFWChar>(const DWFWChar*, const DWFWChar*, DWFWChar*,
                                                         DWFWChar*) noexcept;

// The first high surrogate of [text, end) without its low partner, looking no further than a
// zero unit; null when there is none. Escaping refuses such text, and a writer that cannot take
// back what it has written checks first.
const DWFWChar* FindLoneHighSurrogate(const DWFWChar* text, const DWFWChar* end) noexcept;

}  // namespace detail

}  // namespace DWFCore

#endif
