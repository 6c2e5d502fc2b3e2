// The GUID's record in both forms: binary the four parts little-endian, ASCII the first three in
// decimal and the last eight bytes as hexadecimal pairs.
#include "w2d/Guid.h"

#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"

namespace {

// Reads and writes one GUID as a binary or a text record. Reading can be resumed: m_stage tells
// which part comes next and m_reading holds the parts already read, so a call that ran out of
// input is repeated with the same opcode. The value is replaced only once the record's close has
// been read. Writing goes through emit_record, which GUID lists also call to nest the record in
// their own.
constexpr uint16_t Binary_Code = 330;
// The size field: the code, 4 + 2 + 2 + 8 value bytes and '}'.
constexpr int32_t Record_Size = 19;

// The values must stay consecutive and in reading order, because the loop over the two 16-bit
// parts advances with ++m_stage. The first must be 0, where m_stage begins.
enum Stage : int32_t {
  Stage_Data1 = 0,
  Stage_Data2 = 1,
  Stage_Data3 = 2,
  Stage_Data4 = 3,
  Stage_Close = 4,
};

}  // namespace

WT_Guid::~WT_Guid() = default;

// A GUID put in a list must come from new, since this deletes it.
void WT_Guid::free_item() { delete this; }

WT_Result::Enum WT_Guid::read_operands(const WT_Opcode& opcode, WT_File& file) {
  const bool named = opcode.form() == WT_Opcode::Named;
  if (!named && opcode.form() != WT_Opcode::Sized_Binary)
    return WT_Result::Result_Opcode_Form_Mismatch;
  // The parts go into m_reading, so that a record cut short leaves the value as it was.
  if (m_stage == Stage_Data1) {
    if (named) {
      if (WT_Result::Enum result = file.read_decimal_uint32(m_reading.data1)) return result;
    } else {
      uint8_t bytes[4];
      if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
      m_reading.data1 = WT_Little_Endian::read_uint32(bytes);
    }
    m_stage = Stage_Data2;
  }
  for (uint16_t* part : {&m_reading.data2, &m_reading.data3}) {
    // Skips a part that an earlier call has read. Resumed at stage 2, the loop passes over data2,
    // reads data3 and leaves m_stage at 3; from stage 1 it reads both.
    if (m_stage != (part == &m_reading.data2 ? Stage_Data2 : Stage_Data3)) continue;
    if (named) {
      if (WT_Result::Enum result = file.read_decimal_uint16(*part)) return result;
    } else {
      uint8_t bytes[2];
      if (WT_Result::Enum result = file.read_bytes(2, bytes)) return result;
      *part = WT_Little_Endian::read_uint16(bytes);
    }
    ++m_stage;
  }
  if (m_stage == Stage_Data4) {
    const int32_t count = static_cast<int32_t>(m_reading.data4.size());
    if (WT_Result::Enum result = named ? file.read_hex_bytes(count, m_reading.data4.data())
                                       : file.read_bytes(count, m_reading.data4.data()))
      return result;
    m_stage = Stage_Close;
  }
  if (WT_Result::Enum result = WT_Field_Record::read_close(opcode, file)) {
    // When only input is lacking, the stage stays at Stage_Close and the next call retries just
    // the close. Any other failure here starts over at the first part, with m_value untouched.
    if (result != WT_Result::Result_Need_More_Input) m_stage = Stage_Data1;
    return result;
  }
  // Back to the start, so that the same object can read another record.
  m_stage = Stage_Data1;
  m_value = m_reading;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Guid::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Guid_Action);
}

WT_Result::Enum WT_Guid::emit(WT_File& file) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  return emit_record(file);
}

WT_Result::Enum WT_Guid::emit_record(WT_File& file) const {
  const int32_t count = static_cast<int32_t>(m_value.data4.size());
  if (file.heuristics().binary()) {
    if (WT_Result::Enum result =
            WT_Field_Record::write_binary_start(file, Record_Size, Binary_Code))
      return result;
    if (WT_Result::Enum result = file.write_uint32(m_value.data1)) return result;
    if (WT_Result::Enum result = file.write_uint16(m_value.data2)) return result;
    if (WT_Result::Enum result = file.write_uint16(m_value.data3)) return result;
    if (WT_Result::Enum result = file.write_bytes(count, m_value.data4.data())) return result;
    return file.write_byte('}');
  }
  // With parts 1, 2 and 3 the text is "(Guid 1 2 3 ", then sixteen hexadecimal digits and " )".
  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(Guid ")) return result;
  if (WT_Result::Enum result = file.write_decimal_uint32(m_value.data1)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  // The 16-bit part widens to int32_t without a sign: 65535 is written as 65535.
  if (WT_Result::Enum result = file.write_decimal_int32(m_value.data2)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_value.data3)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_hex_bytes(count, m_value.data4.data())) return result;
  return file.write_text(" )");
}

WT_Result::Enum WT_Guid::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Field_Record::skip(opcode, file);
}
