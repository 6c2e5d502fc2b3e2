// The password bytes and their record. The 32 bytes go out exactly as held, in clear also in the
// ASCII form; nothing here prints them anywhere else.
#include "w2d/Password.h"

#include <algorithm>
#include <cstddef>

#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

constexpr uint16_t Binary_Code = 331;
// The size field: the code, the 32 bytes and '}'.
constexpr int32_t Record_Size = 2 + WT_Password::Size + 1;

enum Stage : int32_t {
  Stage_Open_Quote = 0,
  Stage_Bytes = 1,
  Stage_Close_Quote = 2,
  Stage_Close = 3,
};

}  // namespace

WT_Password::~WT_Password() = default;

void WT_Password::set(int32_t count, const uint8_t* bytes) noexcept {
  m_bytes.fill(0);
  if (bytes == nullptr) return;
  for (int32_t i = 0; i < count && i < Size; ++i) m_bytes[static_cast<std::size_t>(i)] = bytes[i];
}

WT_Result::Enum WT_Password::read_operands(const WT_Opcode& opcode, WT_File& file) {
  return read_record(opcode, file, true);
}

WT_Result::Enum WT_Password::read_record(const WT_Opcode& opcode, WT_File& file, bool keep) {
  const bool named = opcode.form() == WT_Opcode::Named;
  if (!named && opcode.form() != WT_Opcode::Sized_Binary)
    return WT_Result::Result_Opcode_Form_Mismatch;
  // The value is read into a copy, so that a record cut short leaves the password as it was.
  if (named && m_stage == Stage_Open_Quote) {
    if (WT_Result::Enum result = file.skip_white_space()) return result;
    uint8_t quote = 0;
    if (WT_Result::Enum result = file.read_bytes(1, &quote)) return result;
    if (quote != '\'') return WT_Result::Result_Bad_Stream_Data;
    m_stage = Stage_Bytes;
  }
  if (!named && m_stage == Stage_Open_Quote) m_stage = Stage_Bytes;
  if (m_stage == Stage_Bytes) {
    if (WT_Result::Enum result = file.read_bytes(Size, m_reading.data())) return result;
    m_stage = named ? Stage_Close_Quote : Stage_Close;
  }
  if (m_stage == Stage_Close_Quote) {
    uint8_t quote = 0;
    if (WT_Result::Enum result = file.read_bytes(1, &quote)) return result;
    if (quote != '\'') {
      m_stage = Stage_Open_Quote;
      return WT_Result::Result_Bad_Stream_Data;
    }
    m_stage = Stage_Close;
  }
  if (WT_Result::Enum result = WT_Field_Record::read_close(opcode, file)) {
    if (result != WT_Result::Result_Need_More_Input) m_stage = Stage_Open_Quote;
    return result;
  }
  m_stage = Stage_Open_Quote;
  if (!keep) return WT_Result::Result_Done;
  set(Size, m_reading.data());
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Password::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Password_Action);
}

WT_Result::Enum WT_Password::emit(WT_File& file) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  if (m_bytes[0] == 0) m_bytes.fill(0);
  return emit_record(file);
}

WT_Result::Enum WT_Password::emit_record(WT_File& file) const {
  // An empty password (first byte zero) is all zeros, whatever its later bytes held.
  std::array<uint8_t, Size> bytes{};
  if (m_bytes[0] != 0)
    std::copy(m_bytes.begin(), m_bytes.begin() + Size, bytes.begin());
  if (file.heuristics().binary()) {
    if (WT_Result::Enum result =
            WT_Field_Record::write_binary_start(file, Record_Size, Binary_Code))
      return result;
    if (WT_Result::Enum result = file.write_bytes(Size, bytes.data())) return result;
    return file.write_byte('}');
  }
  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(Psswd '")) return result;
  if (WT_Result::Enum result = file.write_bytes(Size, bytes.data())) return result;
  return file.write_text("')");
}

WT_Result::Enum WT_Password::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  // The bytes may hold quotes and parentheses, which would mislead a skip to the closing ')'.
  if (opcode.form() == WT_Opcode::Named) return read_record(opcode, file, false);
  return WT_Field_Record::skip(opcode, file);
}
