// DWFDecompressingInputStream: inflates a raw deflate stream (no zlib header, window bits -15)
// read from another input stream. Package resources stored compressed, and enciphered ones after
// the deciphering filter, are read through it.
#ifndef DWFCORE_DECOMPRESSINGINPUTSTREAM_H
#define DWFCORE_DECOMPRESSINGINPUTSTREAM_H

#include <zlib.h>

#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/InputStream.h"

namespace DWFCore {

class DWFDecompressingInputStream : public DWFInputStream, public virtual DWFCoreMemory {
 public:
  // Without a source the stream stays unusable: read and available throw.
  DWFDecompressingInputStream(DWFInputStream* source, bool ownsSource);
  ~DWFDecompressingInputStream() override;

  DWFDecompressingInputStream(const DWFDecompressingInputStream&) = delete;
  DWFDecompressingInputStream& operator=(const DWFDecompressingInputStream&) = delete;

  // Not a count of decompressed bytes: it says whether more data follows, and is 0 only when
  // nothing is pending and the source is exhausted.
  uint64_t available() override;
  // Delivers up to bytesWanted decompressed bytes; output that did not fit is kept for the next
  // call. A truncated deflate stream gives what could be produced and then 0.
  uint64_t read(void* buffer, uint64_t bytesWanted) override;
  // Always throws: a deflate stream can only be read forward.
  uint32_t seek(int origin, int32_t offset) override;

 private:
  void ensureInputCapacity(uint64_t bytesWanted);
  // One inflate call into out; returns zlib's result and adds the bytes produced to produced.
  int inflateInto(unsigned char* out, uint64_t space, uint64_t& produced);
  void fillPending(uint64_t deliveredBefore);
  // Asks zlib for output it may still hold after the last input was consumed (the tail of a
  // match copy); the bytes become pending output. Returns their count.
  uint64_t drainHeldOutput();

  DWFInputStream* _source;
  bool _ownsSource;
  bool _inflateReady;
  // Set once inflate reported the end of the deflate stream; nothing more can come after it.
  bool _streamEnded;
  z_stream _stream;
  uint64_t _inputCapacity;
  unsigned char* _input;
  uint64_t _pendingOffset;
  uint64_t _pendingCount;
  uint64_t _pendingCapacity;
  unsigned char* _pending;
  bool _inputPending;
};

}  // namespace DWFCore

#endif
