// DWFXMLEncodingOutputStream: a filter that escapes text for XML attribute values and
// character data (the five special characters as entities, everything outside printable ASCII
// as a character reference) and passes the escaped text on to a downstream stream. In the XML
// writer's output chain it takes wide text and hands wide text to the UTF-8 stage.
#ifndef DWFCORE_XMLENCODINGOUTPUTSTREAM_H
#define DWFCORE_XMLENCODINGOUTPUTSTREAM_H

#include <cstddef>
#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/OutputStream.h"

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

}  // namespace DWFCore

#endif
