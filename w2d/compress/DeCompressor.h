// The interface of the coders that expand a compressed run of a W2D stream while it is read.
#ifndef W2D_DECOMPRESSOR_H
#define W2D_DECOMPRESSOR_H

#include <cstdint>

#include "w2d/stream/Result.h"

class WT_File;

class WT_DeCompressor {
 public:
  WT_DeCompressor() noexcept = default;
  WT_DeCompressor(const WT_DeCompressor&) = delete;
  WT_DeCompressor& operator=(const WT_DeCompressor&) = delete;
  virtual ~WT_DeCompressor();

  // Primes the coder for a new run.
  virtual WT_Result::Enum begin_run() = 0;
  // Delivers up to `wanted` bytes into `buffer` and says how many in `delivered`. Result_Done
  // when all were delivered; Result_Need_More_Input when the input had nothing yet;
  // Result_Compressed_Run_Ended when the run's end was reached (delivered may then be short).
  virtual WT_Result::Enum decompress_bytes(int32_t wanted, int32_t& delivered, void* buffer) = 0;

  // Makes the coder for a run of the given kind (17 zlib, any other the LZ form: 16, or 291 of
  // older streams), owned by the caller, for the file's drawing version. Result_No_Memory when
  // one cannot be allocated.
  static WT_Result::Enum create(WT_File& file, int32_t kind, WT_DeCompressor*& decompressor);
};

#endif
