// The LZ coder of compressed runs. Each step codes the first lookahead byte: as the start of
// the longest match found along its hash chain, or as a literal. A match that runs to the end
// of the bytes given so far might grow with the next bytes, so it waits for them (or for
// end_run) before it is written.
#include "w2d/compress/LZCompressor.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "w2d/compress/Dictionary.h"
#include "w2d/stream/File.h"
#include "w2d/stream/StreamFormat.h"

namespace {

// Streams of target versions below this are read back without dictionary priming and with
// offsets counted from the oldest byte, which this coder does not write.
constexpr int32_t Oldest_Compressed_Target = 23;
// Only matches longer than this are coded; a token with a match nibble says 4 or more.
constexpr int32_t Shortest_Match = 3;
constexpr uint8_t End_Token = 0x00;

}  // namespace

WT_LZ_Compressor::WT_LZ_Compressor(WT_File& file) noexcept : m_file(file) {}

WT_Result::Enum WT_LZ_Compressor::begin_run() {
  if (m_run_open) return WT_Result::Result_Done;
  const int32_t target = m_file.heuristics().target_version();
  if (target < Oldest_Compressed_Target) return WT_Result::Result_Done;
  std::fill(std::begin(m_heads), std::end(m_heads), No_Position);
  m_next_position = 0;
  m_lookahead_start = 0;
  m_lookahead_count = 0;
  m_literal_count = 0;
  m_candidate = No_Position;
  m_output_count = 0;
  m_run_closing = false;
  if (WT_Result::Enum result = write_run_marker(m_file)) return result;
  m_candidates_examined = 0;
  m_run_open = true;
  const int32_t first = WT_Stream_Format::lz_writer_skips_dictionary_start(target)
                            ? WT_Stream_Format::LZ_Short_Dictionary_Skip
                            : 0;
  for (int32_t i = first; i < WT_Stream_Format::Dictionary_Length; ++i)
    add_to_history(WT_Compression_Dictionary[i]);
  return WT_Result::Result_Done;
}

void WT_LZ_Compressor::add_to_history(uint8_t value) noexcept {
  const int64_t position = m_next_position++;
  m_history[position & (History_Size - 1)] = value;
  // A byte joins its chain once the three after it are known: the chain is that of the four
  // bytes it begins.
  if (m_next_position - oldest_position() < 4) return;
  const int64_t start = position - 3;
  const uint32_t bucket = hash(history_byte(start), history_byte(start + 1),
                               history_byte(start + 2), value);
  m_chain[start & (History_Size - 1)] = m_heads[bucket];
  m_heads[bucket] = start;
}

void WT_LZ_Compressor::put(uint8_t byte) noexcept { m_output[m_output_count++] = byte; }

void WT_LZ_Compressor::put(int32_t count, const uint8_t* bytes) noexcept {
  std::memcpy(m_output + m_output_count, bytes, static_cast<std::size_t>(count));
  m_output_count += count;
}

WT_Result::Enum WT_LZ_Compressor::make_room() {
  if (Output_Buffer_Size - m_output_count >= Max_Step_Output) return WT_Result::Result_Done;
  return flush_output();
}

WT_Result::Enum WT_LZ_Compressor::flush_output() {
  // On a failure the bytes stay, so that a later call writes them first.
  if (WT_Result::Enum result = write_through(m_file, m_output_count, m_output)) return result;
  m_output_count = 0;
  return WT_Result::Result_Done;
}

void WT_LZ_Compressor::add_literal(uint8_t value) noexcept {
  add_to_history(value);
  m_literals[m_literal_count++] = value;
  if (m_literal_count < Literal_Flush) return;
  put(0x0F);
  put(static_cast<uint8_t>(Literal_Flush - 15));
  put(Literal_Flush, m_literals);
  m_literal_count = 0;
}

void WT_LZ_Compressor::put_literal_token() noexcept {
  const int32_t literals = m_literal_count;
  put(static_cast<uint8_t>(std::min(literals, 15)));
  if (literals >= 15) put(static_cast<uint8_t>(literals - 15));
  put(literals, m_literals);
  m_literal_count = 0;
}

int32_t WT_LZ_Compressor::match_length(int64_t position, int32_t length,
                                       bool& reaches_end) const noexcept {
  reaches_end = false;
  // A match that could not grow anyway (at its longest, or at the newest history byte) is not
  // held back for more input.
  while (length < Max_Match && position + length < m_next_position) {
    if (length == m_lookahead_count) {
      reaches_end = true;
      break;
    }
    if (m_lookahead[m_lookahead_start + length] != history_byte(position + length)) break;
    ++length;
  }
  return length;
}

void WT_LZ_Compressor::search_chain(int64_t position) noexcept {
  for (; holds(position) && m_candidates_examined < Max_Candidates;
       position = m_chain[position & (History_Size - 1)]) {
    ++m_candidates_examined;
    // An item can only beat the best by matching at the best's length too; most fail there.
    if (m_best_length >= Max_Match || position + m_best_length >= m_next_position ||
        (m_best_length < m_lookahead_count &&
         m_lookahead[m_lookahead_start + m_best_length] != history_byte(position + m_best_length)))
      continue;
    bool reaches_end = false;
    const int32_t length = match_length(position, 0, reaches_end);
    const bool accepted = length > m_best_length ||
                          (reaches_end && length >= m_best_length && length > Shortest_Match);
    if (!accepted) continue;
    m_candidate = position;
    m_best_length = length;
    m_candidate_reaches_end = reaches_end;
    if (reaches_end) return;
  }
}

void WT_LZ_Compressor::write_match() noexcept {
  const int32_t length = m_best_length;
  const int32_t literals = m_literal_count;
  put(static_cast<uint8_t>(std::min(literals, 15) | (std::min(length - Shortest_Match, 15) << 4)));
  if (literals >= 15) put(static_cast<uint8_t>(literals - 15));
  put(literals, m_literals);
  m_literal_count = 0;
  if (length >= 18) put(static_cast<uint8_t>(length - 18));
  const auto distance = static_cast<uint32_t>(m_next_position - 1 - m_candidate);
  put(static_cast<uint8_t>(distance & 0xFF));
  put(static_cast<uint8_t>(distance >> 8));
  m_candidate = No_Position;
  for (int32_t i = 0; i < length; ++i) add_to_history(m_lookahead[m_lookahead_start + i]);
  drop_lookahead(length);
}

void WT_LZ_Compressor::drop_lookahead(int32_t count) noexcept {
  m_lookahead_start += count;
  m_lookahead_count -= count;
  if (m_lookahead_count == 0) m_lookahead_start = 0;
}

WT_Result::Enum WT_LZ_Compressor::code_lookahead() {
  for (;;) {
    // Every step writes whole tokens or nothing: a write failure leaves the coder as it was.
    if (WT_Result::Enum result = make_room()) return result;
    if (m_candidate != No_Position) {
      // A match waited for more input: grow it, then see whether the rest of its chain now
      // offers a longer one.
      bool reaches_end = false;
      m_best_length = match_length(m_candidate, m_best_length, reaches_end);
      if (reaches_end) return WT_Result::Result_Done;
      m_candidate_reaches_end = false;
      search_chain(m_chain[m_candidate & (History_Size - 1)]);
      if (m_candidate_reaches_end) return WT_Result::Result_Done;
      write_match();
      continue;
    }
    if (m_lookahead_count <= Shortest_Match) return WT_Result::Result_Done;
    const uint8_t* first = m_lookahead + m_lookahead_start;
    const int64_t head = m_heads[hash(first[0], first[1], first[2], first[3])];
    if (holds(head)) {
      m_best_length = Shortest_Match;
      m_candidates_examined = 0;
      m_candidate_reaches_end = false;
      search_chain(head);
      if (m_candidate != No_Position) {
        if (m_candidate_reaches_end) return WT_Result::Result_Done;
        write_match();
        continue;
      }
    }
    const uint8_t literal = first[0];
    drop_lookahead(1);
    add_literal(literal);
  }
}

WT_Result::Enum WT_LZ_Compressor::compress_bytes(int32_t count, const void* bytes) {
  if (count < 0 || (count > 0 && bytes == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  if (!m_run_open || m_run_closing) return WT_Result::Result_Not_Supported;
  const auto* input = static_cast<const uint8_t*>(bytes);
  // Bytes left from an earlier call whose output could not be written go first.
  if (m_output_count > 0) {
    if (WT_Result::Enum result = flush_output()) return result;
  }
  while (count > 0) {
    if (m_lookahead_start > 0) {
      std::memmove(m_lookahead, m_lookahead + m_lookahead_start,
                   static_cast<std::size_t>(m_lookahead_count));
      m_lookahead_start = 0;
    }
    const int32_t piece = std::min(count, Lookahead_Size - m_lookahead_count);
    std::memcpy(m_lookahead + m_lookahead_count, input, static_cast<std::size_t>(piece));
    m_lookahead_count += piece;
    input += piece;
    count -= piece;
    if (WT_Result::Enum result = code_lookahead()) return result;
  }
  return flush_output();
}

WT_Result::Enum WT_LZ_Compressor::end_run() {
  if (!m_run_open) return WT_Result::Result_Done;
  if (!m_run_closing) {
    if (m_candidate != No_Position) {
      if (WT_Result::Enum result = make_room()) return result;
      write_match();
    }
    while (m_lookahead_count > 0) {
      if (WT_Result::Enum result = make_room()) return result;
      const uint8_t literal = m_lookahead[m_lookahead_start];
      drop_lookahead(1);
      add_literal(literal);
    }
    if (WT_Result::Enum result = make_room()) return result;
    if (m_literal_count > 0) put_literal_token();
    put(End_Token);
    put('}');
    m_run_closing = true;
  }
  if (WT_Result::Enum result = flush_output()) return result;
  m_run_open = false;
  m_run_closing = false;
  m_next_position = 0;
  m_candidate = No_Position;
  return WT_Result::Result_Done;
}
