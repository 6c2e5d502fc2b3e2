// DWFBufferOutputStream: a growable memory sink for written bytes. Given a downstream stream it
// becomes a write-behind buffer that passes the held bytes on whenever a write does not fit and
// on flush.
#ifndef DWFCORE_BUFFEROUTPUTSTREAM_H
#define DWFCORE_BUFFEROUTPUTSTREAM_H

#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/OutputStream.h"

namespace DWFCore {

class DWFBufferOutputStream : public DWFOutputStream, public virtual DWFCoreMemory {
 public:
  // maximum is the largest capacity allowed; 0 or negative means no limit. The first block of
  // initialCapacity bytes is allocated by the first write.
  DWFBufferOutputStream(uint64_t initialCapacity, int32_t maximum) noexcept;
  DWFBufferOutputStream(DWFOutputStream* downstream, bool ownsDownstream, uint64_t initialCapacity,
                        int32_t maximum) noexcept;
  // Passes the held bytes to the downstream and flushes it; no failure of the downstream
  // escapes.
  ~DWFBufferOutputStream() override;

  DWFBufferOutputStream(const DWFBufferOutputStream&) = delete;
  DWFBufferOutputStream& operator=(const DWFBufferOutputStream&) = delete;

  // With a downstream: writes the held bytes to it, flushes it and empties the buffer. Without
  // one the bytes stay in memory.
  void flush() override;
  uint64_t write(const void* buffer, uint64_t bytesToWrite) override;

  // The bytes currently held: without a downstream, all bytes written so far.
  virtual uint64_t bytesWritten() const noexcept { return _position; }
  // Copies the held bytes into a new array (array new; the caller releases it with array
  // delete) and returns their count. Before the first write *copy is set to null and 0 returned.
  virtual uint64_t buffer(unsigned char** copy) const;
  // The stream's own block, still owned by it; null before the first write.
  virtual const unsigned char* rawBuffer() const noexcept { return _data; }

  uint64_t capacity() const noexcept { return _capacity; }

 private:
  void drainToDownstream();

  unsigned char* _data;
  uint64_t _position;
  uint64_t _capacity;
  uint64_t _free;
  DWFOutputStream* _downstream;
  bool _ownsDownstream;
  int32_t _maximum;
  uint64_t _initialCapacity;
};

}  // namespace DWFCore

#endif
