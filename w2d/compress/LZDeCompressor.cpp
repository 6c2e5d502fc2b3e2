// The LZ decoder of compressed runs.
#include "w2d/compress/LZDeCompressor.h"

#include <algorithm>

#include "w2d/compress/Dictionary.h"
#include "w2d/stream/File.h"
#include "w2d/stream/StreamFormat.h"

namespace {

// Offsets of streams from this drawing version on are distances back from the newest byte.
constexpr int32_t First_Distance_Version = 23;
constexpr int32_t Shortest_Match = 3;

}  // namespace

WT_LZ_DeCompressor::WT_LZ_DeCompressor(WT_File& file, int32_t drawing_version) noexcept
    : m_file(file), m_drawing_version(drawing_version) {}

WT_Result::Enum WT_LZ_DeCompressor::begin_run() {
  m_stage = Read_Token;
  m_run_ended = false;
  m_failure = WT_Result::Result_Done;
  m_history_start = 0;
  m_history_count = 0;
  if (WT_Stream_Format::lz_reader_primes_history(m_drawing_version)) {
    for (int32_t i = 0; i < WT_Stream_Format::Dictionary_Length; ++i)
      append_history(WT_Compression_Dictionary[i]);
  }
  return WT_Result::Result_Done;
}

void WT_LZ_DeCompressor::append_history(uint8_t byte) noexcept {
  if (m_history_count < History_Size) {
    m_history[(m_history_start + m_history_count++) & (History_Size - 1)] = byte;
    return;
  }
  // Full: the newest byte takes the oldest one's place.
  m_history[m_history_start] = byte;
  m_history_start = (m_history_start + 1) & (History_Size - 1);
}

WT_Result::Enum WT_LZ_DeCompressor::read_byte(uint8_t& byte) {
  const WT_Stream_Read_Callback read = m_file.read_callback();
  if (read == nullptr) return WT_Result::Result_Stream_Read_Failed;
  int32_t got = 0;
  const WT_Result::Enum result = read(m_file, 1, got, &byte);
  if (got == 1) return WT_Result::Result_Done;
  if (got != 0) return WT_Result::Result_Stream_Read_Failed;
  if (result == WT_Result::Result_Done) return WT_Result::Result_Need_More_Input;
  // The end of the stream inside a run is reported as such: no more input can finish the run.
  return result;
}

WT_Result::Enum WT_LZ_DeCompressor::decompress_bytes(int32_t wanted, int32_t& delivered,
                                                     void* buffer) {
  delivered = 0;
  if (m_failure != WT_Result::Result_Done) return m_failure;
  if (m_run_ended) return WT_Result::Result_Compressed_Run_Ended;
  if (wanted < 0 || (wanted > 0 && buffer == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  if (wanted == 0) return WT_Result::Result_Done;
  auto* out = static_cast<uint8_t*>(buffer);
  // The stream has nothing more for now: what was produced is delivered, and the next call
  // goes on in the same stage.
  const auto waiting = [&](WT_Result::Enum result) {
    if (result != WT_Result::Result_Need_More_Input && result != WT_Result::Result_Stream_At_End) return result;
    return delivered > 0 ? WT_Result::Result_Done : result;
  };
  for (;;) {
    // Nothing is read beyond what the request needs: a field read ahead could fail (or wait)
    // for bytes behind the ones asked for, and the answer would then depend on how the stream
    // was cut into reads.
    if (delivered == wanted) return WT_Result::Result_Done;
    uint8_t byte = 0;
    switch (m_stage) {
      case Read_Token:
        if (WT_Result::Enum result = read_byte(byte)) return waiting(result);
        if (byte == 0) {
          m_run_ended = true;
          m_file.set_decompression_kind(0);
          return WT_Result::Result_Compressed_Run_Ended;
        }
        m_token = byte;
        m_literal_count = byte & 0x0F;
        m_stage = m_literal_count == 0    ? Match_Header
                  : m_literal_count == 15 ? Extra_Literal_Length
                                          : Copy_Literals;
        break;
      case Extra_Literal_Length:
        if (WT_Result::Enum result = read_byte(byte)) return waiting(result);
        m_literal_count += byte;
        m_stage = Copy_Literals;
        break;
      case Copy_Literals: {
        const int32_t asked = std::min(m_literal_count, wanted - delivered);
        const WT_Stream_Read_Callback read = m_file.read_callback();
        if (read == nullptr) return WT_Result::Result_Stream_Read_Failed;
        int32_t got = 0;
        const WT_Result::Enum result = read(m_file, asked, got, out + delivered);
        if (got < 0 || got > asked) return WT_Result::Result_Stream_Read_Failed;
        for (int32_t i = 0; i < got; ++i) append_history(out[delivered + i]);
        delivered += got;
        m_literal_count -= got;
        if (m_literal_count == 0) m_stage = Match_Header;
        if (got == 0) {
          if (result == WT_Result::Result_Done) return waiting(WT_Result::Result_Need_More_Input);
          return waiting(result);
        }
        if (got < asked) return WT_Result::Result_Done;
        break;
      }
      case Match_Header: {
        const int32_t nibble = m_token >> 4;
        if (nibble == 0) {
          m_stage = Read_Token;
        } else if (nibble == 15) {
          m_match_length = 18;
          m_stage = Extra_Match_Length;
        } else {
          m_match_length = nibble + Shortest_Match;
          m_stage = Offset_Low_Byte;
        }
        break;
      }
      case Extra_Match_Length:
        if (WT_Result::Enum result = read_byte(byte)) return waiting(result);
        m_match_length += byte;
        m_stage = Offset_Low_Byte;
        break;
      case Offset_Low_Byte:
        if (WT_Result::Enum result = read_byte(byte)) return waiting(result);
        m_offset = byte;
        m_stage = Offset_High_Byte;
        break;
      case Offset_High_Byte: {
        if (WT_Result::Enum result = read_byte(byte)) return waiting(result);
        m_offset |= byte << 8;
        const int32_t source = m_drawing_version >= First_Distance_Version
                                   ? m_history_count - m_offset - 1
                                   : m_offset;
        // A match can only copy bytes the history holds; anything else is a corrupt run.
        if (source < 0 || source >= m_history_count) {
          m_failure = WT_Result::Result_Bad_Stream_Data;
          return m_failure;
        }
        m_match_source = source;
        m_stage = Copy_Match;
        break;
      }
      case Copy_Match: {
        const int32_t count = std::min(m_match_length, wanted - delivered);
        for (int32_t i = 0; i < count; ++i) {
          const uint8_t copied = history_at(m_match_source);
          out[delivered++] = copied;
          // When the history is full the oldest byte goes, and every index moves down by one.
          if (m_history_count == History_Size) --m_match_source;
          append_history(copied);
          ++m_match_source;
        }
        m_match_length -= count;
        if (m_match_length == 0) m_stage = Read_Token;
        break;
      }
    }
  }
}
