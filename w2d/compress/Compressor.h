// The interface of the coders that compress a run of a W2D stream while it is written: the
// toolkit's LZ scheme for target versions up to 38, zlib with a preset dictionary above.
//
// A run in the stream:
//   '{'  uint32 0  uint16 code   the marker: 0x10 LZ, 0x11 zlib; the size field is always 0
//   payload                      LZ tokens ending with the token 0x00, or one zlib stream
//   '}'                          written by end_run after the payload
#ifndef W2D_COMPRESSOR_H
#define W2D_COMPRESSOR_H

#include <cstdint>

#include "w2d/stream/Result.h"

class WT_File;

class WT_Compressor {
 public:
  WT_Compressor() noexcept = default;
  WT_Compressor(const WT_Compressor&) = delete;
  WT_Compressor& operator=(const WT_Compressor&) = delete;
  virtual ~WT_Compressor();

  // Writes the compressed-run marker and primes the coder; the run is open afterwards. A coder
  // may also leave the run closed and return Result_Done, when it cannot write a run the
  // stream's readers would take back: the file then writes the bytes plainly.
  virtual WT_Result::Enum begin_run() = 0;
  virtual bool run_open() const = 0;
  // Flushes what is pending, writes the run's closing '}' and closes the run.
  virtual WT_Result::Enum end_run() = 0;
  // Compresses the bytes into the run; the output goes to the file's write callback.
  virtual WT_Result::Enum compress_bytes(int32_t count, const void* bytes) = 0;

  // Makes the coder for the file's target version (owned by the caller), without starting its
  // run: zlib above version 38, else the LZ coder. Result_No_Memory when one cannot be
  // allocated.
  static WT_Result::Enum create(WT_File& file, WT_Compressor*& compressor);

  // The run marker, written once for the coders and the compressed-data moniker: first what
  // must precede any object (the held drawable, a changed block reference), then the 7 marker
  // bytes for the file's target version straight through the write callback, past the file's
  // own byte writer, which would route them into the run.
  static WT_Result::Enum write_run_marker(WT_File& file);

 protected:
  // count bytes straight through the file's write callback.
  static WT_Result::Enum write_through(WT_File& file, int32_t count, const void* bytes);
};

#endif
