// The decoder of the toolkit's own LZ runs (token layout in w2d/LZCompressor.h). It is a state
// machine over the token's fields, so that it can stop after any byte the stream has not yet
// delivered and go on from the same field on the next call.
//
// Streams of drawing version 23 and later prime the history with the W2D compression dictionary
// and count offsets back from the newest byte; older streams start with an empty history and
// give offsets as positions from the oldest byte.
#ifndef W2D_LZDECOMPRESSOR_H
#define W2D_LZDECOMPRESSOR_H

#include <cstdint>

#include "w2d/compress/DeCompressor.h"

class WT_LZ_DeCompressor : public WT_DeCompressor {
 public:
  // The newest bytes decoded (after the dictionary) that a match may copy from.
  static constexpr int32_t History_Size = 65536;

  // drawing_version: the version of the stream being read (major * 100 + minor).
  WT_LZ_DeCompressor(WT_File& file, int32_t drawing_version) noexcept;

  WT_Result::Enum begin_run() override;
  // At the end token the file's decompression kind is cleared and the result is
  // Result_Compressed_Run_Ended, also on every later call. A match that would copy from outside
  // the history gives Result_Bad_Stream_Data, which every later call repeats.
  WT_Result::Enum decompress_bytes(int32_t wanted, int32_t& delivered, void* buffer) override;

 private:
  // What the decoder waits for next.
  enum Stage : int32_t {
    Copy_Literals = 0,
    Read_Token = 1,
    Match_Header = 2,
    Extra_Literal_Length = 3,
    Extra_Match_Length = 4,
    Offset_Low_Byte = 5,
    Offset_High_Byte = 6,
    Copy_Match = 7,
  };

  // One byte from the stream: Result_Done with the byte, Result_Need_More_Input when the
  // stream has none yet, or the stream's failure.
  WT_Result::Enum read_byte(uint8_t& byte);
  void append_history(uint8_t byte) noexcept;
  uint8_t history_at(int32_t index) const noexcept {
    return m_history[(m_history_start + index) & (History_Size - 1)];
  }

  WT_File& m_file;
  int32_t m_drawing_version;
  Stage m_stage = Read_Token;
  uint8_t m_token = 0;
  int32_t m_literal_count = 0;
  int32_t m_match_length = 0;
  int32_t m_offset = 0;
  // Index from the oldest history byte of the next byte a match copies.
  int32_t m_match_source = 0;
  bool m_run_ended = false;
  WT_Result::Enum m_failure = WT_Result::Result_Done;

  // A ring of the newest History_Size bytes; index 0 is the oldest.
  int32_t m_history_start = 0;
  int32_t m_history_count = 0;
  uint8_t m_history[History_Size];
};

#endif
