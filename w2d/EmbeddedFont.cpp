// Writing and reading embedded fonts.
#include "w2d/EmbeddedFont.h"

#include <algorithm>
#include <new>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/OperandReaders.h"

WT_Embedded_Font::WT_Embedded_Font(int32_t font_value, uint8_t font_code_1, uint8_t font_code_2,
                                   int32_t text_1_length, const uint8_t* text_1,
                                   int32_t text_2_length, const uint8_t* text_2,
                                   int32_t data_length, const uint8_t* data, bool copy)
    : m_font_value(font_value), m_font_code_1(font_code_1), m_font_code_2(font_code_2) {
  WT_Result::Enum result = set_font_text_1(text_1_length, text_1, copy);
  if (result == WT_Result::Result_Done) result = set_font_text_2(text_2_length, text_2, copy);
  if (result == WT_Result::Result_Done) result = set_font_data(data_length, data, copy);
  if (result != WT_Result::Result_Done) throw WT_Result(result);
}

WT_Embedded_Font::~WT_Embedded_Font() = default;

WT_Result::Enum WT_Embedded_Font::set_font_text_1(int32_t length, const uint8_t* bytes,
                                                  bool copy) {
  return m_font_text_1.set(length, bytes, copy);
}

WT_Result::Enum WT_Embedded_Font::set_font_text_2(int32_t length, const uint8_t* bytes,
                                                  bool copy) {
  return m_font_text_2.set(length, bytes, copy);
}

WT_Result::Enum WT_Embedded_Font::set_font_data(int32_t length, const uint8_t* bytes, bool copy) {
  return m_font_data.set(length, bytes, copy);
}

namespace {

constexpr uint16_t Binary_Code = 318;
// The size field counts the code (2), the value (4), the two codes (2), the three lengths (12)
// and the '}' (1), besides the bytes of the three runs.
constexpr int32_t Binary_Fixed_Size = 21;
// A run is read in pieces of at most this many bytes, so that memory follows what arrives.
constexpr int32_t Run_Piece = 4096;

enum Read_Stage : int32_t {
  Read_Value = 0,  // binary streams: the value and both codes
  Read_Code_1 = 1,  // ASCII streams only, as the next two
  Read_Code_2 = 2,
  Read_Run_Length = 3,  // a run's length ...
  Read_Run_Space = 4,   // ... the white space after it (ASCII streams) ...
  Read_Run_Bytes = 5,   // ... and its bytes; the runs in turn, counted by m_run_index
  Read_Open = 6,        // ASCII streams: the '(' before the data
  Read_Data_Length = 7,  // ASCII streams: the data's length ...
  Read_Data = 8,         // ... and its hexadecimal pairs
  Read_Close = 9,  // the binary '}', or the skip past both ')' of the ASCII form
};

// The binary form carries its three runs alike; the ASCII form its two texts alike and then
// the data in a parenthesis of its own.
constexpr int32_t Binary_Run_Count = 3;
constexpr int32_t Ascii_Text_Count = 2;

}  // namespace

WT_Result::Enum WT_Embedded_Font::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if ((m_font_value & 0xFF) == 0 || m_font_code_1 < First_Code_1 || m_font_code_1 > Last_Code_1 ||
      m_font_code_2 < First_Code_2 || m_font_code_2 > Last_Code_2)
    return WT_Result::Result_Not_Supported;
  const int32_t length_1 = m_font_text_1.count();
  const int32_t length_2 = m_font_text_2.count();
  const int32_t length_3 = m_font_data.count();
  if (file.heuristics().binary()) {
    const int64_t size = int64_t{length_1} + length_2 + length_3 + Binary_Fixed_Size;
    // The size field is an int32.
    if (size > INT32_MAX) return WT_Result::Result_Not_Supported;
    if (WT_Result::Enum result = file.write_byte('{')) return result;
    if (WT_Result::Enum result = file.write_int32(static_cast<int32_t>(size))) return result;
    if (WT_Result::Enum result = file.write_uint16(Binary_Code)) return result;
    if (WT_Result::Enum result = file.write_int32(m_font_value)) return result;
    if (WT_Result::Enum result = file.write_byte(m_font_code_1)) return result;
    if (WT_Result::Enum result = file.write_byte(m_font_code_2)) return result;
    for (const WT_Held_Array<uint8_t>* run : {&m_font_text_1, &m_font_text_2, &m_font_data}) {
      if (WT_Result::Enum result = file.write_int32(run->count())) return result;
      if (WT_Result::Enum result = file.write_bytes(run->count(), run->items())) return result;
    }
    return file.write_byte('}');
  }
  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(Embedded_Font ")) return result;
  const int32_t numbers[] = {m_font_value, m_font_code_1, m_font_code_2};
  for (int32_t number : numbers) {
    if (WT_Result::Enum result = file.write_decimal_int32(number)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
  }
  if (WT_Result::Enum result = file.write_decimal_int32(length_1)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_bytes(length_1, m_font_text_1.items())) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(length_2)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_bytes(length_2, m_font_text_2.items())) return result;
  if (WT_Result::Enum result = file.write_text(" (")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(length_3)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_hex_bytes(length_3, m_font_data.items())) return result;
  return file.write_text("))");
}

WT_Result::Enum WT_Embedded_Font::read_run(WT_File& file, bool hex,
                                           WT_Held_Array<uint8_t>& target) {
  while (m_run_done < m_run_length) {
    const int32_t piece = std::min(Run_Piece, m_run_length - m_run_done);
    const auto end = static_cast<size_t>(m_run_done) + static_cast<size_t>(piece);
    try {
      // The same size again when the piece resumes: the bytes already there stay put.
      if (m_run.size() < end) m_run.resize(end);
    } catch (const std::bad_alloc&) {
      return WT_Result::Result_No_Memory;
    }
    uint8_t* bytes = m_run.data() + m_run_done;
    const WT_Result::Enum result =
        hex ? file.read_hex_bytes(piece, bytes) : file.read_bytes(piece, bytes);
    if (result != WT_Result::Result_Done) return result;
    m_run_done += piece;
  }
  if (WT_Result::Enum result = target.set(m_run_length, m_run.data(), true)) return result;
  std::vector<uint8_t>().swap(m_run);
  m_run_done = 0;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Embedded_Font::read_operands(const WT_Opcode& opcode, WT_File& file) {
  WT_Result::Enum result = WT_Result::Result_Opcode_Form_Mismatch;
  if (opcode.form() == WT_Opcode::Sized_Binary)
    result = read_binary(opcode, file);
  else if (opcode.form() == WT_Opcode::Named)
    result = read_ascii(opcode, file);
  if (result == WT_Result::Result_Done) {
    m_stage = Read_Value;
    m_materialized = true;
  }
  return result;
}

WT_Held_Array<uint8_t>& WT_Embedded_Font::run(int32_t index) noexcept {
  return index == 0 ? m_font_text_1 : index == 1 ? m_font_text_2 : m_font_data;
}

WT_Result::Enum WT_Embedded_Font::take_run_length(int32_t length) noexcept {
  if (length < 0) return WT_Result::Result_Bad_Stream_Data;
  m_run_length = length;
  m_run_done = 0;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Embedded_Font::read_binary(const WT_Opcode& opcode, WT_File& file) {
  uint8_t bytes[6] = {};
  switch (m_stage) {
    case Read_Value:
      // The value and both codes: all six bytes or none.
      if (WT_Result::Enum result = file.read_bytes(6, bytes)) return result;
      m_font_value = WT_Little_Endian::read_int32(bytes);
      m_font_code_1 = bytes[4];
      m_font_code_2 = bytes[5];
      m_binary_lengths = 0;
      m_run_index = 0;
      m_stage = Read_Run_Length;
      [[fallthrough]];
    case Read_Run_Length:
    case Read_Run_Bytes:
      while (m_run_index < Binary_Run_Count) {
        if (m_stage == Read_Run_Length) {
          if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
          const int32_t length = WT_Little_Endian::read_int32(bytes);
          if (WT_Result::Enum result = take_run_length(length)) return result;
          // Each length must leave room for the rest of the block, and the three runs and the
          // fixed part fill it exactly: the size field bounds every run.
          m_binary_lengths += length;
          const int64_t taken = m_binary_lengths + Binary_Fixed_Size;
          if (taken > opcode.binary_size() ||
              (m_run_index == Binary_Run_Count - 1 && taken != opcode.binary_size()))
            return WT_Result::Result_Bad_Stream_Data;
          m_stage = Read_Run_Bytes;
        }
        if (WT_Result::Enum result = read_run(file, false, run(m_run_index))) return result;
        ++m_run_index;
        m_stage = Read_Run_Length;
      }
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      return WT_Operand_Readers::expect_byte(file, '}');
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Embedded_Font::read_ascii(const WT_Opcode& opcode, WT_File& file) {
  switch (m_stage) {
    case Read_Value: {
      // Signed, as the writer puts it ("%d"): a value with its top bit set reads back.
      int32_t value = 0;
      if (WT_Result::Enum result = file.read_decimal_int32(value)) return result;
      m_font_value = value;
      m_stage = Read_Code_1;
      [[fallthrough]];
    }
    case Read_Code_1:
    case Read_Code_2:
      while (m_stage != Read_Run_Length) {
        uint16_t code = 0;
        if (WT_Result::Enum result = file.read_decimal_uint16(code)) return result;
        uint8_t& target = m_stage == Read_Code_1 ? m_font_code_1 : m_font_code_2;
        target = static_cast<uint8_t>(code & 0xFF);
        ++m_stage;
      }
      m_run_index = 0;
      [[fallthrough]];
    case Read_Run_Length:
    case Read_Run_Space:
    case Read_Run_Bytes:
      while (m_run_index < Ascii_Text_Count) {
        if (m_stage == Read_Run_Length) {
          int32_t length = 0;
          if (WT_Result::Enum result = file.read_decimal_int32(length)) return result;
          if (WT_Result::Enum result = take_run_length(length)) return result;
          m_stage = Read_Run_Space;
        }
        if (m_stage == Read_Run_Space) {
          if (WT_Result::Enum result = file.skip_white_space()) return result;
          m_stage = Read_Run_Bytes;
        }
        if (WT_Result::Enum result = read_run(file, false, run(m_run_index))) return result;
        ++m_run_index;
        m_stage = Read_Run_Length;
      }
      m_stage = Read_Open;
      [[fallthrough]];
    case Read_Open: {
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      uint8_t byte = 0;
      if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
      if (byte != '(') return WT_Result::Result_Bad_Stream_Data;
      // The data's own parenthesis: the skip at the end then consumes both closing ones.
      file.set_nesting_depth(file.nesting_depth() + 1);
      m_stage = Read_Data_Length;
      [[fallthrough]];
    }
    case Read_Data_Length: {
      int32_t length = 0;
      if (WT_Result::Enum result = file.read_decimal_int32(length)) return result;
      if (WT_Result::Enum result = take_run_length(length)) return result;
      m_stage = Read_Data;
      [[fallthrough]];
    }
    case Read_Data:
      if (WT_Result::Enum result = read_run(file, true, m_font_data)) return result;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      return opcode.skip_operands(file);
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Embedded_Font::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Embedded_Font_Action);
}
