// The toolkit's own LZ coder of compressed runs, for target versions 23 to 38. Its history is
// primed with the W2D compression dictionary and holds the newest 65,536 bytes; matches are
// found through hash chains of four-byte prefixes.
//
// Token (all fields bytes; the token 0x00 ends the run):
//   token          high nibble M, low nibble L
//   [L - 15 ...]   when L = 15: literal count = 15 + this byte, else L
//   literals       the literal count of bytes
//   [extra]        when M = 15: match length = 18 + this byte; M 1..14: length M + 3
//   offset         when M != 0: uint16 little-endian distance back from the newest byte (0)
#ifndef W2D_LZCOMPRESSOR_H
#define W2D_LZCOMPRESSOR_H

#include <cstdint>

#include "w2d/compress/Compressor.h"

class WT_LZ_Compressor : public WT_Compressor {
 public:
  // A distance fits the 16-bit offset, so the history keeps no more than this.
  static constexpr int32_t History_Size = 65536;
  // Four-byte prefixes hash to 16 bits, one chain head each.
  static constexpr int32_t Bucket_Count = 65536;
  // The longest match a token says: 18 + 255.
  static constexpr int32_t Max_Match = 273;
  // Matching work per step is bounded: no more than this many chain items are examined.
  static constexpr int32_t Max_Candidates = 65;
  // Pending literals go out as one full literal token (15 + 255) once this many are waiting.
  static constexpr int32_t Literal_Flush = 270;
  // Compressed bytes are gathered and written in blocks of up to this size.
  static constexpr int32_t Output_Buffer_Size = 8192;
  // The most one coding step writes: a match token with its extra bytes, the 269 literals that
  // may wait before it and the offset (or a full literal token, 272 bytes).
  static constexpr int32_t Max_Step_Output = 1 + 1 + 269 + 1 + 2;
  // Input is taken in pieces that leave room beside a match waiting for more bytes (which is
  // shorter than Max_Match).
  static constexpr int32_t Lookahead_Size = 8192;

  explicit WT_LZ_Compressor(WT_File& file) noexcept;

  // A stream of target version 22 or below is read back without dictionary and with offsets
  // counted from the oldest byte, which this coder does not write: for those, begin_run leaves
  // the run closed and the file writes the bytes plainly.
  WT_Result::Enum begin_run() override;
  bool run_open() const override { return m_run_open; }
  WT_Result::Enum end_run() override;
  WT_Result::Enum compress_bytes(int32_t count, const void* bytes) override;

 private:
  static constexpr int64_t No_Position = -1;

  // The oldest position the history still holds.
  int64_t oldest_position() const noexcept {
    return m_next_position > History_Size ? m_next_position - History_Size : 0;
  }
  bool holds(int64_t position) const noexcept {
    return position >= 0 && position >= oldest_position();
  }
  uint8_t history_byte(int64_t position) const noexcept {
    return m_history[position & (History_Size - 1)];
  }
  static uint32_t hash(uint8_t w0, uint8_t w1, uint8_t w2, uint8_t w3) noexcept {
    return ((((((uint32_t{w3} << 3) ^ w2) << 2) ^ w1) << 3) ^ w0);
  }

  void add_to_history(uint8_t value) noexcept;
  void add_literal(uint8_t value) noexcept;
  void put_literal_token() noexcept;
  // How far the lookahead matches the history from position on, starting at length; says
  // whether the match stopped only because the lookahead ended.
  int32_t match_length(int64_t position, int32_t length, bool& reaches_end) const noexcept;
  void search_chain(int64_t position) noexcept;
  void write_match() noexcept;
  WT_Result::Enum code_lookahead();
  // Output goes to a buffer that holds room for one step's tokens before the step starts.
  void put(uint8_t byte) noexcept;
  void put(int32_t count, const uint8_t* bytes) noexcept;
  WT_Result::Enum make_room();
  WT_Result::Enum flush_output();
  void drop_lookahead(int32_t count) noexcept;

  WT_File& m_file;
  bool m_run_open = false;
  // end_run has coded everything; the run's last bytes may still wait in the output buffer.
  bool m_run_closing = false;

  // History: the byte at absolute position p (counted from the run's first dictionary byte)
  // sits at p mod History_Size. Chains link positions, newest first; a link to a position the
  // history no longer holds ends the chain, as the byte has left it.
  int64_t m_next_position = 0;
  uint8_t m_history[History_Size];
  int64_t m_chain[History_Size];
  int64_t m_heads[Bucket_Count];

  uint8_t m_lookahead[Lookahead_Size];
  int32_t m_lookahead_start = 0;
  int32_t m_lookahead_count = 0;

  uint8_t m_literals[Literal_Flush];
  int32_t m_literal_count = 0;

  // The best match so far for the lookahead's first byte.
  int64_t m_candidate = No_Position;
  int32_t m_best_length = 0;
  bool m_candidate_reaches_end = false;
  int32_t m_candidates_examined = 0;

  uint8_t m_output[Output_Buffer_Size];
  int32_t m_output_count = 0;
};

#endif
