// The zlib decoder of compressed runs: inflates one zlib stream, reading its input in blocks
// through the file's read callback, and answers the stream's request for a preset dictionary
// with the W2D compression dictionary. A run made with any other dictionary names another
// Adler-32 and is refused with Result_Not_Supported.
#ifndef W2D_ZLIBDECOMPRESSOR_H
#define W2D_ZLIBDECOMPRESSOR_H

#include <zlib.h>

#include <cstdint>

#include "w2d/compress/DeCompressor.h"

class WT_ZLib_DeCompressor : public WT_DeCompressor {
 public:
  // Compressed input is read in blocks of at most this size. The block read last usually
  // reaches past the end of the run; what it holds beyond is handed back to the file.
  static constexpr int32_t Input_Buffer_Size = 512;

  explicit WT_ZLib_DeCompressor(WT_File& file) noexcept;
  ~WT_ZLib_DeCompressor() override;

  WT_Result::Enum begin_run() override;
  // At the end of the zlib stream the file's decompression kind is cleared, the input read past
  // the end goes back to the file (WT_File::hand_back_input) and the result is
  // Result_Compressed_Run_Ended, also on every later call. Corrupt data gives
  // Result_Bad_Stream_Data, and a failure is repeated by every later call; a request that was
  // met before inflate found the fault is answered with its bytes first.
  WT_Result::Enum decompress_bytes(int32_t wanted, int32_t& delivered, void* buffer) override;

 private:
  WT_Result::Enum fail(WT_Result::Enum code) noexcept;
  // Records the failure; Result_Done when the request was met before it.
  WT_Result::Enum fail_after(WT_Result::Enum code, bool request_met) noexcept;
  WT_Result::Enum finish_run();
  void release_stream() noexcept;

  WT_File& m_file;
  z_stream m_stream;
  bool m_stream_started = false;
  bool m_run_ended = false;
  WT_Result::Enum m_failure = WT_Result::Result_Done;
  uint8_t m_input[Input_Buffer_Size];
};

#endif
