// The shapes that the options nested in fonts and texts share: an option is read in the form of
// the opcode that started it (its own parenthesised name in an ASCII stream, the owner's
// single-byte opcode in a binary one), and written in the form of the file.
//
// ASCII form of a value option:  " (Name " value ")"
// binary form:                    the value alone, little-endian (no stage: read whole or not)
#ifndef W2D_OPTIONVALUES_H
#define W2D_OPTIONVALUES_H

#include <cstdint>

#include "w2d/stream/Opcode.h"
#include "w2d/stream/Result.h"

class WT_File;

namespace WT_Option_Values {

// Stages of an option read in its parenthesised form.
enum Text_Stage : int32_t {
  Read_Value = 0,     // the value after the option's name
  Read_Close = 1,     // anything else up to the option's own ')'
  Read_Complete = 2,  // read: a second read of the option is refused
};

// The option's value comes in its parenthesised form (else in the owner's binary form).
inline bool in_text_form(const WT_Opcode& option_code) noexcept {
  return option_code.form() == WT_Opcode::Named;
}

// The last step of every parenthesised option: up to and including its ')'.
WT_Result::Enum finish_text_option(int32_t& stage, const WT_Opcode& option_code, WT_File& file);

// An int32 or uint16 option: the binary value, or the decimal value and the option's ')'.
// Result_Not_Supported for an option already read in its parenthesised form.
WT_Result::Enum read_int32_option(int32_t& stage, int32_t& value, const WT_Opcode& option_code,
                                  WT_File& file);
WT_Result::Enum read_uint16_option(int32_t& stage, uint16_t& value, const WT_Opcode& option_code,
                                   WT_File& file);
// The value as an int32 or uint16 in a binary file, else the prefix (" (Height "), "%d" and ")".
WT_Result::Enum write_int32_option(WT_File& file, const char* prefix, int32_t value);
WT_Result::Enum write_uint16_option(WT_File& file, const char* prefix, uint16_t value);

// A value in the range 0 to 255 that the ASCII form gives as a word of the table or as a decimal
// number: a token of at most 80 bytes, compared exactly with the words; any other token counts
// by its leading decimal digits (none gives 0), and a number outside 0..255 is malformed. The
// binary form is one byte.
struct Named_Byte {
  const char* word;
  uint8_t value;
};
WT_Result::Enum read_named_byte_option(int32_t& stage, uint8_t& value, const Named_Byte* words,
                                       int32_t word_count, const WT_Opcode& option_code,
                                       WT_File& file);

// A double truncated toward zero and held to the int32 range (NaN gives 0).
int32_t truncated_int32(double value) noexcept;

}  // namespace WT_Option_Values

#endif
