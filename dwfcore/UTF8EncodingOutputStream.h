// DWFUTF8EncodingOutputStream: a filter that takes wide text (UTF-16 units) and passes its
// UTF-8 form on to a downstream stream. Its encoding loop is shared with the XML writer, which
// encodes names straight into its own buffer.
#ifndef DWFCORE_UTF8ENCODINGOUTPUTSTREAM_H
#define DWFCORE_UTF8ENCODINGOUTPUTSTREAM_H

#include <cstddef>
#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/OutputStream.h"

namespace DWFCore {

class DWFUTF8EncodingOutputStream : public DWFOutputStream, public virtual DWFCoreMemory {
 public:
  // An owned downstream is deleted when it is replaced and at destruction.
  explicit DWFUTF8EncodingOutputStream(DWFOutputStream* downstream = nullptr, bool ownsDownstream = false) noexcept;
  ~DWFUTF8EncodingOutputStream() override;

  DWFUTF8EncodingOutputStream(const DWFUTF8EncodingOutputStream&) = delete;
  DWFUTF8EncodingOutputStream& operator=(const DWFUTF8EncodingOutputStream&) = delete;

  void setDownstream(DWFOutputStream* downstream, bool ownsDownstream);

  void flush() override;
  // text holds wide units; bytesToWrite is twice their count. Encoding stops at a zero unit.
  // Returns the downstream's count of accepted bytes.
  uint64_t write(const void* text, uint64_t bytesToWrite) override;

  // Running total of encoded bytes passed downstream.
  uint64_t bytesEncoded() const noexcept { return _bytesEncoded; }

  // Writes the UTF-8 form of the units (at most unitCount, up to a zero unit) to out, or only
  // measures it when out is null; returns the byte count. A surrogate pair becomes one
  // four-byte sequence, and a surrogate without its partner becomes U+FFFD, so that the output
  // is always well-formed UTF-8 (an XML reader refuses the byte forms of lone surrogates).
  static std::size_t Encode(const DWFWChar* text, std::size_t unitCount, char* out) noexcept;

 private:
  DWFOutputStream* _downstream;
  bool _ownsDownstream;
  uint64_t _bytesEncoded;
  char* _encodeBuffer;
  std::size_t _encodeCapacity;
};

namespace detail {

// Makes buffer hold at least needed bytes, for the encoding filters' scratch buffers: they grow
// to at least double, so that a run of ever longer writes reallocates only a few times, and
// are kept for later writes. When growing fails the old block is released and false returned.
bool GrowEncodeBuffer(char*& buffer, std::size_t& capacity, std::size_t needed) noexcept;

// Why a run of one of the text encoders (UTF-8 here, XML escaping in XMLEncodingOutputStream.h)
// came back.
enum class TextRunStop {
  // The text is done: next is its end, or the zero unit that ended it early.
  kTextEnded,
  // The next character's form does not fit in the output left; next is that character.
  kOutputFull,
  // next is a high surrogate without its low partner, which escaping refuses.
  kLoneHighSurrogate,
};

template <class Unit>
struct TextRun {
  const DWFWChar* next;
  Unit* out;
  TextRunStop stop;
};

// The most UTF-8 bytes per UTF-16 unit: three, for a unit above U+07FF and for a lone surrogate
// (written as U+FFFD); a pair takes four bytes for its two units.
constexpr std::size_t kUTF8BytesPerUnit = 3;

// Encodes the units of [text, end), up to a zero unit, into [out, outEnd) as Encode does, until
// the text is done or the next sequence does not fit. Never kLoneHighSurrogate.
TextRun<char> EncodeUTF8Run(const DWFWChar* text, const DWFWChar* end, char* out, char* outEnd) noexcept;

}  // namespace detail

}  // namespace DWFCore

#endif
