// The file time's comparison and its record: binary the two words little-endian, ASCII the two
// words in fixed-width decimal, so that a block reference rewritten in place keeps its length.
#include "w2d/FileTime.h"

#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"

namespace {

constexpr uint16_t Binary_Code = 333;
// The size field: the code, the two words and '}'.
constexpr int32_t Record_Size = 11;

enum Stage : int32_t { Stage_Low = 0, Stage_High = 1, Stage_Close = 2 };

}  // namespace

WT_FileTime::~WT_FileTime() = default;

bool WT_FileTime::differs_from(const WT_Object& other) const noexcept {
  if (other.class_code() != WT_Class_Code::FileTime) return true;
  const auto& time = static_cast<const WT_FileTime&>(other);
  return time.m_low_word != m_low_word || time.m_high_word != m_high_word;
}

WT_Result::Enum WT_FileTime::read_operands(const WT_Opcode& opcode, WT_File& file) {
  const bool named = opcode.form() == WT_Opcode::Named;
  if (!named && opcode.form() != WT_Opcode::Sized_Binary)
    return WT_Result::Result_Opcode_Form_Mismatch;
  for (uint32_t* word : {&m_reading_low, &m_reading_high}) {
    if (m_stage != (word == &m_reading_low ? Stage_Low : Stage_High)) continue;
    if (named) {
      if (WT_Result::Enum result = file.read_decimal_uint32(*word)) return result;
    } else {
      uint8_t bytes[4];
      if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
      *word = WT_Little_Endian::read_uint32(bytes);
    }
    ++m_stage;
  }
  if (WT_Result::Enum result = WT_Field_Record::read_close(opcode, file)) {
    if (result != WT_Result::Result_Need_More_Input) m_stage = Stage_Low;
    return result;
  }
  m_stage = Stage_Low;
  set(m_reading_low, m_reading_high);
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_FileTime::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::FileTime_Action);
}

WT_Result::Enum WT_FileTime::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  return emit_record(file);
}

WT_Result::Enum WT_FileTime::emit_record(WT_File& file) const {
  if (file.heuristics().binary()) {
    if (WT_Result::Enum result =
            WT_Field_Record::write_binary_start(file, Record_Size, Binary_Code))
      return result;
    if (WT_Result::Enum result = file.write_uint32(m_low_word)) return result;
    if (WT_Result::Enum result = file.write_uint32(m_high_word)) return result;
    return file.write_byte('}');
  }
  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(Time ")) return result;
  if (WT_Result::Enum result = file.write_padded_uint32(m_low_word)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_padded_uint32(m_high_word)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_FileTime::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Field_Record::skip(opcode, file);
}
