// Reading and writing the text attributes' keyword records.
#include "w2d/TextAttributeForms.h"

#include <cstring>
#include <memory>

#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"

namespace WT_Text_Attribute_Forms {

namespace {

// The longest keyword token a reader takes.
constexpr int32_t Max_Keyword_Token = 256;

// A read keeps its step in the caller's stage, so a call that fails part way leaves the step to
// repeat and the next call enters there. The value 0 doubles as the idle stage.
enum Read_Stage : int32_t {
  Read_Keyword = 0,
  Read_Offset = 1,
  Read_Close = 2,
};

// Tries the keywords in table order and takes the first one the token begins with, so a keyword
// that is a prefix of a later one would hide it. An empty token begins with none and gives
// default_value.
int32_t keyword_value(const Form& form, const char* token) noexcept {
  for (int32_t i = 0; i < form.keyword_count; ++i) {
    const char* keyword = form.keywords[i];
    if (std::strncmp(token, keyword, std::strlen(keyword)) == 0) return i;
  }
  return form.default_value;
}

WT_Result::Enum read_text(const Form& form, int32_t& stage, int32_t& value, int32_t& offset,
                          const WT_Opcode& opcode, WT_File& file) {
  switch (stage) {
    case Read_Keyword: {
      char* token = nullptr;
      if (WT_Result::Enum result = file.read_string_token(token, Max_Keyword_Token))
        return result;
      const std::unique_ptr<char[]> owned(token);
      value = keyword_value(form, token != nullptr ? token : "");
      stage = form.has_offset ? Read_Offset : Read_Close;
      // Without an offset the switch is entered anew at Read_Close, since falling through would
      // read a number the record does not have. The call nests only once.
      if (!form.has_offset) return read_text(form, stage, value, offset, opcode, file);
      [[fallthrough]];
    }
    case Read_Offset:
      if (WT_Result::Enum result = file.read_decimal_int32(offset)) return result;
      stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
      // Reset only after the skip has succeeded: done sooner, an interrupted read would look for a
      // keyword again in the middle of the record.
      stage = Read_Keyword;
      return WT_Result::Result_Done;
    default:
      return WT_Result::Result_Not_Supported;
  }
}

}  // namespace

WT_Result::Enum read(const Form& form, int32_t& stage, int32_t& value, int32_t& offset,
                     bool& materialized, const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Named) {
    if (WT_Result::Enum result = read_text(form, stage, value, offset, opcode, file))
      return result;
    materialized = true;
    return WT_Result::Result_Done;
  }
  if (opcode.form() != WT_Opcode::Sized_Binary) {
    materialized = false;
    return WT_Result::Result_Opcode_Form_Mismatch;
  }
  // The value, the offset and the '}' at once: read_bytes takes all or none.
  uint8_t bytes[6];
  // The size written in the record also counts the two code bytes, which are not read here: 8
  // becomes 6, and 4 becomes 2.
  const int32_t count = form.has_offset ? 6 : 2;
  // No stage is needed for this form, because a failed read leaves value and offset as they were
  // and the next call asks for the whole record again.
  if (WT_Result::Enum result = file.read_bytes(count, bytes)) return result;
  value = bytes[0] < form.keyword_count ? bytes[0] : form.default_value;
  if (form.has_offset) offset = WT_Little_Endian::read_int32(bytes + 1);
  // Value and offset are already overwritten at this point, so after a wrong closing byte it is
  // materialized that tells the caller not to use them.
  if (bytes[count - 1] != '}') {
    materialized = false;
    return WT_Result::Result_Bad_Stream_Data;
  }
  materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum write(const Form& form, int32_t value, int32_t offset, WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (file.heuristics().binary()) {
    // The code, the value byte, the offset and the '}'.
    const int32_t size = form.has_offset ? 8 : 4;
    if (WT_Result::Enum result = file.write_byte('{')) return result;
    if (WT_Result::Enum result = file.write_int32(size)) return result;
    if (WT_Result::Enum result = file.write_uint16(form.binary_code)) return result;
    if (WT_Result::Enum result = file.write_byte(static_cast<uint8_t>(value))) return result;
    if (form.has_offset)
      if (WT_Result::Enum result = file.write_int32(offset)) return result;
    return file.write_byte('}');
  }
  // Keeps the table index in range: with three keywords, both 3 and -1 are written as the
  // default's keyword.
  const bool known = value >= 0 && value < form.keyword_count;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text(form.name)) return result;
  if (WT_Result::Enum result =
          file.write_text(form.keywords[known ? value : form.default_value]))
    return result;
  if (form.has_offset) {
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = file.write_decimal_int32(offset)) return result;
  }
  return file.write_byte(')');
}

}  // namespace WT_Text_Attribute_Forms
