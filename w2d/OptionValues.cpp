// Reading and writing the value shapes of nested options.
#include "w2d/OptionValues.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"

namespace WT_Option_Values {

namespace {

// The longest word or number of a byte-valued option.
constexpr int32_t Max_Named_Byte_Token = 80;

// The value of a token without a word of its own: its leading decimal digits after an optional
// sign, as C's atoi takes them, held to 64 bits so that no run of digits overflows.
int64_t leading_number(const char* token) noexcept {
  const char* next = token;
  bool negative = false;
  if (*next == '+' || *next == '-') negative = *next++ == '-';
  int64_t magnitude = 0;
  while (*next >= '0' && *next <= '9') {
    if (magnitude < INT32_MAX) magnitude = magnitude * 10 + (*next - '0');
    ++next;
  }
  return negative ? -magnitude : magnitude;
}

template <class Value, class Read_Text>
WT_Result::Enum read_value_option(int32_t& stage, Value& value, const WT_Opcode& option_code,
                                  WT_File& file, Read_Text read_text) {
  if (!in_text_form(option_code)) {
    uint8_t bytes[sizeof(Value)];
    if (WT_Result::Enum result = file.read_bytes(sizeof(Value), bytes)) return result;
    if constexpr (sizeof(Value) == 4)
      value = static_cast<Value>(WT_Little_Endian::read_int32(bytes));
    else
      value = static_cast<Value>(WT_Little_Endian::read_uint16(bytes));
    return WT_Result::Result_Done;
  }
  if (stage == Read_Value) {
    if (WT_Result::Enum result = read_text(value)) return result;
    stage = Read_Close;
  }
  return finish_text_option(stage, option_code, file);
}

}  // namespace

WT_Result::Enum finish_text_option(int32_t& stage, const WT_Opcode& option_code, WT_File& file) {
  if (stage != Read_Close) return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = option_code.skip_operands(file)) return result;
  stage = Read_Complete;
  return WT_Result::Result_Done;
}

WT_Result::Enum read_int32_option(int32_t& stage, int32_t& value, const WT_Opcode& option_code,
                                  WT_File& file) {
  return read_value_option(stage, value, option_code, file,
                           [&file](int32_t& read) { return file.read_decimal_int32(read); });
}

WT_Result::Enum read_uint16_option(int32_t& stage, uint16_t& value, const WT_Opcode& option_code,
                                   WT_File& file) {
  return read_value_option(stage, value, option_code, file,
                           [&file](uint16_t& read) { return file.read_decimal_uint16(read); });
}

WT_Result::Enum write_int32_option(WT_File& file, const char* prefix, int32_t value) {
  if (file.heuristics().binary()) return file.write_int32(value);
  if (WT_Result::Enum result = file.write_text(prefix)) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(value)) return result;
  return file.write_byte(')');
}

WT_Result::Enum write_uint16_option(WT_File& file, const char* prefix, uint16_t value) {
  if (file.heuristics().binary()) return file.write_uint16(value);
  if (WT_Result::Enum result = file.write_text(prefix)) return result;
  if (WT_Result::Enum result = file.write_decimal_uint32(value)) return result;
  return file.write_byte(')');
}

WT_Result::Enum read_named_byte_option(int32_t& stage, uint8_t& value, const Named_Byte* words,
                                       int32_t word_count, const WT_Opcode& option_code,
                                       WT_File& file) {
  if (!in_text_form(option_code)) return file.read_bytes(1, &value);
  if (stage == Read_Value) {
    char* token = nullptr;
    if (WT_Result::Enum result = file.read_string_token(token, Max_Named_Byte_Token))
      return result;
    const std::unique_ptr<char[]> owned(token);
    const char* text = token != nullptr ? token : "";
    int64_t number = -1;
    for (int32_t i = 0; i < word_count && number < 0; ++i)
      if (std::strcmp(text, words[i].word) == 0) number = words[i].value;
    if (number < 0) number = leading_number(text);
    if (number < 0 || number > 255) return WT_Result::Result_Bad_Stream_Data;
    value = static_cast<uint8_t>(number);
    stage = Read_Close;
  }
  return finish_text_option(stage, option_code, file);
}

int32_t truncated_int32(double value) noexcept {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace WT_Option_Values
