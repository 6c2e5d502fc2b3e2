// Writing, reading and comparing file times.
#include "w2d/FileTime.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"

// Writes a file time as a fixed-length binary or ASCII record, reads it back from either and
// compares two of them. emit lets pending output go first, then hands over to emit_record, which
// picks the form from the file's heuristics. read_operands picks by the opcode's form and, for
// ASCII, keeps its place in m_stage between calls. Writer and reader must agree on the layout, so
// a change to one needs a matching change in the other.
WT_FileTime::~WT_FileTime() = default;

bool WT_FileTime::differs_from(const WT_Object& other) const noexcept {
  if (other.class_code() != WT_Class_Code::FileTime) return true;
  const auto* time = dynamic_cast<const WT_FileTime*>(&other);
  if (time == nullptr) return true;
  return time->m_low_word != m_low_word || time->m_high_word != m_high_word;
}

namespace {

constexpr uint16_t Binary_Code = 333;
// The code, both words and the '}'.
constexpr int32_t Binary_Size = 2 + 4 + 4 + 1;

}  // namespace

WT_Result::Enum WT_FileTime::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  return emit_record(file);
}

WT_Result::Enum WT_FileTime::emit_record(WT_File& file) const {
  if (file.heuristics().binary()) {
    if (WT_Result::Enum result = file.write_byte('{')) return result;
    // The size counts what follows it: 2 bytes of code, 8 of words and the '}' make 11. The '{'
    // and the size itself are left out.
    if (WT_Result::Enum result = file.write_int32(Binary_Size)) return result;
    if (WT_Result::Enum result = file.write_uint16(Binary_Code)) return result;
    if (WT_Result::Enum result = file.write_uint32(m_low_word)) return result;
    if (WT_Result::Enum result = file.write_uint32(m_high_word)) return result;
    return file.write_byte('}');
  }
  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(Time ")) return result;
  // Padding gives small and large values the same width, so 7 takes as many characters as
  // 4294967295.
  if (WT_Result::Enum result = file.write_padded_uint32(m_low_word)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_padded_uint32(m_high_word)) return result;
  return file.write_byte(')');
}

namespace {

enum Read_Stage : int32_t {
  Read_Low_Word = 0,
  Read_High_Word = 1,
  Read_Close = 2,  // anything else up to the opcode's ')'
};

}  // namespace

WT_Result::Enum WT_FileTime::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Sized_Binary) {
    // All operand bytes or none: the file keeps a short read's bytes for the next call.
    uint8_t bytes[Binary_Operand_Size] = {};
    if (WT_Result::Enum result = file.read_bytes(Binary_Operand_Size, bytes)) return result;
    // The words fill bytes 0 to 7, so the '}' is byte 8. It is checked before either member is
    // set, so a bad record leaves the old time in place.
    if (bytes[8] != '}') return WT_Result::Result_Bad_Stream_Data;
    m_low_word = WT_Little_Endian::read_uint32(bytes);
    m_high_word = WT_Little_Endian::read_uint32(bytes + 4);
    m_materialized = true;
    return WT_Result::Result_Done;
  }
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (m_stage) {
    case Read_Low_Word:
      // The decimal reader skips the white space before each number.
      if (WT_Result::Enum result = file.read_decimal_uint32(m_low_word)) return result;
      // The stage moves on only once the word is complete. If the data ends inside the high word,
      // the next call enters at Read_High_Word and keeps the low word.
      m_stage = Read_High_Word;
      [[fallthrough]];
    case Read_High_Word:
      if (WT_Result::Enum result = file.read_decimal_uint32(m_high_word)) return result;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      return finish_named_operands(opcode, file, m_stage);
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_FileTime::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::FileTime_Action);
}
