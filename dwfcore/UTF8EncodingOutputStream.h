// DWFUTF8EncodingOutputStream: a filter that takes wide text (UTF-16 units) and passes its
// UTF-8 form on to a downstream stream. It is the stage of the XML writer's output chain that
// turns every piece of a document into the bytes of a UTF-8 file.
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

}  // namespace detail

}  // namespace DWFCore

#endif
