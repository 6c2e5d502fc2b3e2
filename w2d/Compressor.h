// The interface of the coders that compress a run of a W2D stream while it is written: the
// toolkit's LZ scheme for target versions up to 38, zlib with a preset dictionary above.
#ifndef W2D_COMPRESSOR_H
#define W2D_COMPRESSOR_H

#include <cstdint>

#include "w2d/Result.h"

class WT_File;

class WT_Compressor {
 public:
  WT_Compressor() noexcept = default;
  WT_Compressor(const WT_Compressor&) = delete;
  WT_Compressor& operator=(const WT_Compressor&) = delete;
  virtual ~WT_Compressor();

  // Writes the compressed-run marker and primes the coder; the run is open afterwards.
  virtual WT_Result::Enum begin_run() = 0;
  virtual bool run_open() const = 0;
  // Flushes what is pending, writes the run's closing '}' and closes the run.
  virtual WT_Result::Enum end_run() = 0;
  // Compresses the bytes into the run; the output goes to the file's write callback.
  virtual WT_Result::Enum compress_bytes(int32_t count, const void* bytes) = 0;

  // Makes the coder for the file's target version (owned by the caller), without starting its
  // run. Result_Not_Supported until the coders are built; Result_No_Memory when one cannot be
  // allocated.
  static WT_Result::Enum create(WT_File& file, WT_Compressor*& compressor);
};

#endif
