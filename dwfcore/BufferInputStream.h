// DWFBufferInputStream: reads from a byte array held in memory, or passes every call through to
// a chained source. The package layers hand out serialised parts through it.
#ifndef DWFCORE_BUFFERINPUTSTREAM_H
#define DWFCORE_BUFFERINPUTSTREAM_H

#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/InputStream.h"

namespace DWFCore {

class DWFBufferInputStream : public DWFInputStream, public virtual DWFCoreMemory {
 public:
  // The bytes are not copied. With ownsBuffer set the array must come from array new of
  // unsigned char; the stream releases it with array delete when it is destroyed.
  DWFBufferInputStream(const void* buffer, uint64_t bytes, bool ownsBuffer = false) noexcept;
  ~DWFBufferInputStream() override;

  DWFBufferInputStream(const DWFBufferInputStream&) = delete;
  DWFBufferInputStream& operator=(const DWFBufferInputStream&) = delete;

  // While a source is chained, every call goes to it. A previous source is deleted first when
  // the stream owned it.
  void setChainedSource(DWFInputStream* source, bool ownsSource);

  uint64_t available() override;
  uint64_t read(void* buffer, uint64_t bytesWanted) override;
  // Origin 0 counts from the start (a negative offset means the start), 1 from the current
  // position, any other from the end (a negative offset moves back, as the C library does). The
  // new position is always clamped into 0..size, so no later read can leave the array. Returns
  // the previous position, cut to 32 bits.
  uint32_t seek(int origin, int32_t offset) override;

 private:
  const unsigned char* _buffer;
  uint64_t _position;
  uint64_t _size;
  uint64_t _remaining;
  DWFInputStream* _chainedSource;
  bool _ownsChainedSource;
  bool _ownsBuffer;
};

}  // namespace DWFCore

#endif
