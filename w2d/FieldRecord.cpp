// The coded fields' records and the skip that every field object's discard uses.
#include "w2d/FieldRecord.h"

#include <cstring>
#include <memory>

#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"

namespace WT_Field_Record {

namespace {

// The longest name a coded field's reader takes.
constexpr int32_t Max_Name_Length = 40;
// The size field of a coded record: the code, the int16 value and '}'.
constexpr int32_t Coded_Record_Size = 5;

enum Stage : int32_t { Stage_Value = 0, Stage_Close = 1 };

}  // namespace

const char* name_of(const Coded_Field& field, int32_t code) noexcept {
  for (int32_t i = 0; i < field.count; ++i)
    if (field.codes[i] == code) return field.names[i];
  return nullptr;
}

bool is_code(const Coded_Field& field, int32_t code) noexcept {
  return name_of(field, code) != nullptr;
}

WT_Result::Enum write_coded(WT_File& file, const Coded_Field& field, int32_t code,
                            bool unknown_refused) {
  if (file.heuristics().binary()) {
    if (WT_Result::Enum result = write_binary_start(file, Coded_Record_Size, field.binary_code))
      return result;
    if (WT_Result::Enum result = file.write_int16(static_cast<int16_t>(code))) return result;
    return file.write_byte('}');
  }
  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  if (WT_Result::Enum result = file.write_text(field.opcode_text)) return result;
  const char* name = name_of(field, code);
  if (name != nullptr) {
    if (WT_Result::Enum result = file.write_string_token(name, true)) return result;
  } else if (unknown_refused) {
    return WT_Result::Result_Not_Supported;
  }
  return file.write_byte(')');
}

WT_Result::Enum read_coded(const WT_Opcode& opcode, WT_File& file, const Coded_Field& field,
                           bool keep_unknown_name, int32_t& code, int32_t& stage) {
  if (opcode.form() == WT_Opcode::Named) {
    if (stage == Stage_Value) {
      char* text = nullptr;
      if (WT_Result::Enum result = file.read_string_token(text, Max_Name_Length)) return result;
      const std::unique_ptr<char[]> name(text);
      bool found = false;
      for (int32_t i = 0; i < field.count && !found; ++i) {
        if (std::strcmp(field.names[i], name.get()) != 0) continue;
        code = field.codes[i];
        found = true;
      }
      if (!found && !keep_unknown_name) return WT_Result::Result_Not_Supported;
      stage = Stage_Close;
    }
    if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
    stage = Stage_Value;
    return WT_Result::Result_Done;
  }
  if (opcode.form() != WT_Opcode::Sized_Binary) return WT_Result::Result_Opcode_Form_Mismatch;
  if (stage == Stage_Value) {
    uint8_t bytes[2];
    if (WT_Result::Enum result = file.read_bytes(2, bytes)) return result;
    const int32_t value = WT_Little_Endian::read_int16(bytes);
    if (!is_code(field, value)) return WT_Result::Result_Not_Supported;
    code = value;
    stage = Stage_Close;
  }
  const WT_Result::Enum result = read_close(opcode, file);
  if (result != WT_Result::Result_Need_More_Input) stage = Stage_Value;
  return result;
}

WT_Result::Enum write_binary_start(WT_File& file, int32_t size, uint16_t code) {
  if (WT_Result::Enum result = file.write_byte('{')) return result;
  if (WT_Result::Enum result = file.write_int32(size)) return result;
  return file.write_uint16(code);
}

WT_Result::Enum read_close(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Sized_Binary) return opcode.skip_operands(file);
  uint8_t close = 0;
  if (WT_Result::Enum result = file.read_bytes(1, &close)) return result;
  return close == '}' ? WT_Result::Result_Done : WT_Result::Result_Bad_Stream_Data;
}

WT_Result::Enum read_int32(const WT_Opcode& opcode, WT_File& file, int32_t& value) {
  if (opcode.form() != WT_Opcode::Sized_Binary) return file.read_decimal_int32(value);
  uint8_t bytes[4];
  if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
  value = WT_Little_Endian::read_int32(bytes);
  return WT_Result::Result_Done;
}

WT_Result::Enum skip(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Named) return opcode.skip_operands(file);
  if (opcode.form() != WT_Opcode::Sized_Binary) return WT_Result::Result_Opcode_Form_Mismatch;
  // The size counts the code, which the opcode reader has taken, and what follows it.
  const int32_t size = opcode.binary_size();
  if (size < 2) return WT_Result::Result_Bad_Stream_Data;
  return file.skip_bytes(size - 2);
}

bool opcode_is(const WT_Opcode& opcode, uint16_t binary_code, const char* name) noexcept {
  if (opcode.form() == WT_Opcode::Sized_Binary) return opcode.binary_code() == binary_code;
  return opcode.form() == WT_Opcode::Named && std::strcmp(opcode.text(), name) == 0;
}

}  // namespace WT_Field_Record
