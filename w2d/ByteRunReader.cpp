// The growing read of a counted run of bytes.
#include "w2d/ByteRunReader.h"

#include <algorithm>
#include <new>

#include "w2d/FieldRecord.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

// The room added per piece.
constexpr int32_t Piece = 4096;

}  // namespace

void WT_Byte_Run_Reader::start(int32_t count) noexcept {
  m_bytes.clear();
  m_count = count < 0 ? 0 : count;
  m_done = 0;
}

void WT_Byte_Run_Reader::clear() noexcept {
  std::vector<uint8_t>().swap(m_bytes);
  m_count = 0;
  m_done = 0;
  m_stage = 0;
}

WT_Result::Enum WT_Byte_Run_Reader::read_counted_run(const WT_Opcode& opcode, WT_File& file,
                                                     int64_t room) {
  const bool binary = opcode.form() == WT_Opcode::Sized_Binary;
  WT_Result::Enum result = WT_Result::Result_Done;
  if (m_stage == 0) {
    int32_t length = 0;
    result = WT_Field_Record::read_int32(opcode, file, length);
    if (result == WT_Result::Result_Done &&
        (length < 0 || (binary && static_cast<int64_t>(length) != room)))
      result = WT_Result::Result_Bad_Stream_Data;
    if (result == WT_Result::Result_Done) {
      start(length);
      m_stage = 1;
    }
  }
  if (m_stage == 1 && result == WT_Result::Result_Done) {
    result = read(file, !binary);
    if (result == WT_Result::Result_Done) m_stage = 2;
  }
  if (m_stage == 2 && result == WT_Result::Result_Done)
    result = WT_Field_Record::read_close(opcode, file);
  if (result != WT_Result::Result_Need_More_Input && result != WT_Result::Result_Done) clear();
  return result;
}

WT_Result::Enum WT_Byte_Run_Reader::read(WT_File& file, bool hex_pairs) {
  while (m_done < m_count) {
    const int32_t piece = std::min(Piece, m_count - m_done);
    // A call that resumes a piece finds the room already there, at the same place.
    try {
      m_bytes.resize(static_cast<size_t>(m_done) + static_cast<size_t>(piece));
    } catch (const std::bad_alloc&) {
      return WT_Result::Result_No_Memory;
    }
    uint8_t* at = m_bytes.data() + m_done;
    const WT_Result::Enum result =
        hex_pairs ? file.read_hex_bytes(piece, at) : file.read_bytes(piece, at);
    if (result != WT_Result::Result_Done) return result;
    m_done += piece;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Byte_Run_Reader::hand_over(WT_Held_Array<uint8_t>& data) {
  m_stage = 0;
  const WT_Result::Enum result =
      data.set(m_count, m_bytes.empty() ? nullptr : m_bytes.data(), true);
  clear();
  return result;
}
