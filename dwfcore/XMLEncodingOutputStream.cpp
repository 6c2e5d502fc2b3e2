// DWFXMLEncodingOutputStream: XML escaping of each write through the string escapers, into a
// reused buffer.
#include "dwfcore/XMLEncodingOutputStream.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dwfcore/Exception.h"
#include "dwfcore/String.h"
#include "dwfcore/UTF8EncodingOutputStream.h"

namespace DWFCore {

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
  std::size_t unitCount = static_cast<std::size_t>(bytesToWrite / sizeof(DWFWChar));
  // The escaper reads up to a terminating zero unit. Text that is not terminated within its
  // count (a slice of a longer text) is escaped from a terminated copy, so that nothing past
  // the count is read.
  std::u16string terminated;
  if (units != nullptr) {
    const DWFWChar* end = std::find(units, units + unitCount, DWFWChar(0));
    if (end == units) return 0;
    if (end == units + unitCount) {
      terminated.assign(units, unitCount);
      units = terminated.c_str();
    }
    unitCount = static_cast<std::size_t>(end - static_cast<const DWFWChar*>(text));
  }
  const std::size_t inBytes = unitCount * sizeof(DWFWChar);
  const std::size_t escapedBytes = DWFString::EncodeXML(units, inBytes, nullptr, 0);
  // The escaper wants room for its wide terminator and never less than its input.
  const std::size_t outBytes = std::max(escapedBytes + sizeof(DWFWChar), inBytes);
  if (!detail::GrowEncodeBuffer(_encodeBuffer, _encodeCapacity, outBytes)) {
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer");
  }
  const std::size_t written =
      DWFString::EncodeXML(units, inBytes, reinterpret_cast<DWFWChar*>(_encodeBuffer), outBytes);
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
