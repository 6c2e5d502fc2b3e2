// Readers of operand shapes that several text and block opcodes share: a byte looked at and
// given back (at once, after white space, or after a binary int16), a separator byte, one value
// between the opcode's name and its ')', a number and a name up to the ')', two numbers joined by
// a comma, a list of nested options up to the ')', and the skip of a whole opcode in either
// form. Their writers are in w2d/stream/OperandWriters.h.
#ifndef W2D_OPERANDREADERS_H
#define W2D_OPERANDREADERS_H

#include <cstdint>

#include "w2d/Optioncode.h"
#include "w2d/ToolkitString.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"

namespace WT_Operand_Readers {

// The next byte, left in the stream.
inline WT_Result::Enum peek_byte(WT_File& file, uint8_t& byte) {
  if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
  return file.push_back_bytes(byte);
}

// White space, then the next byte, left in the stream.
inline WT_Result::Enum skip_white_space_and_peek(WT_File& file, uint8_t& byte) {
  if (WT_Result::Enum result = file.skip_white_space()) return result;
  return peek_byte(file, byte);
}

// The stages of read_int16_and_peek, counted from the caller's first_stage.
enum Int16_And_Peek_Stage : int32_t {
  Int16_And_Peek_Value = 0,
  Int16_And_Peek_Next = 1,
};

// A binary int16, then the byte after it left in the stream (a block's '}' or the operand that
// follows). Resumable through `stage`, which goes from first_stage to first_stage +
// Int16_And_Peek_Next and is left there once both have arrived, for the caller to move on.
inline WT_Result::Enum read_int16_and_peek(WT_File& file, int32_t& stage, int32_t first_stage,
                                           int16_t& value, uint8_t& next_byte) {
  if (stage == first_stage + Int16_And_Peek_Value) {
    uint8_t bytes[2];
    if (WT_Result::Enum result = file.read_bytes(2, bytes)) return result;
    value = WT_Little_Endian::read_int16(bytes);
    stage = first_stage + Int16_And_Peek_Next;
  }
  if (stage == first_stage + Int16_And_Peek_Next) return peek_byte(file, next_byte);
  // A stage no code sets: the reader's state was overwritten.
  return WT_Result::Result_Not_Supported;
}

// One byte that must be `wanted`: Result_Bad_Stream_Data for any other.
inline WT_Result::Enum expect_byte(WT_File& file, uint8_t wanted) {
  uint8_t byte = 0;
  if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
  return byte == wanted ? WT_Result::Result_Done : WT_Result::Result_Bad_Stream_Data;
}

// A token of at most maximum_length bytes, compared exactly (case matters) with the keyword of
// every value from first to last (keyword_of gives it): `value` becomes the first value whose
// keyword matches, and `found` says whether one did. The value is left alone when none does.
WT_Result::Enum read_keyword(WT_File& file, int32_t maximum_length,
                             const char* (*keyword_of)(int32_t), int32_t first, int32_t last,
                             int32_t& value, bool& found);

// The stages of read_value_then_close, kept by the caller.
enum Value_Stage : int32_t {
  Value_White_Space = 0,
  Value_Read = 1,
  Value_Close = 2,  // anything else up to the opcode's ')'
};

// White space, one value (read_value(file), resumable through the file's readers), then the
// rest of the opcode up to its ')'. Resumable through `stage`, which is back at its start once
// the opcode is whole, or when the value is malformed.
template <typename Read_Value>
WT_Result::Enum read_value_then_close(const WT_Opcode& opcode, WT_File& file, int32_t& stage,
                                      Read_Value&& read_value) {
  switch (stage) {
    case Value_White_Space:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      stage = Value_Read;
      [[fallthrough]];
    case Value_Read:
      if (WT_Result::Enum result = read_value(file)) {
        if (result != WT_Result::Result_Need_More_Input) stage = Value_White_Space;
        return result;
      }
      stage = Value_Close;
      [[fallthrough]];
    case Value_Close:
      if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
      stage = Value_White_Space;
      return WT_Result::Result_Done;
    default:
      // A stage no code sets: the reader's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

// The stages of read_number_and_name, kept by the caller.
enum Number_And_Name_Stage : int32_t {
  Number_And_Name_Number = 0,
  Number_And_Name_Name = 1,
  Number_And_Name_Close = 2,  // anything else up to the opcode's ')'
};

// A decimal number, a name (empty when the ')' follows the number at once), then the rest of the
// opcode up to its ')'. `number` is set only once the whole number has arrived. Resumable through
// `stage`, which is back at its start once the opcode is whole.
inline WT_Result::Enum read_number_and_name(const WT_Opcode& opcode, WT_File& file, int32_t& stage,
                                            int32_t& number, WT_Toolkit_String& name) {
  switch (stage) {
    case Number_And_Name_Number:
      if (WT_Result::Enum result = file.read_decimal_int32(number)) return result;
      stage = Number_And_Name_Name;
      [[fallthrough]];
    case Number_And_Name_Name:
      if (WT_Result::Enum result = name.read_from_file(file)) return result;
      stage = Number_And_Name_Close;
      [[fallthrough]];
    case Number_And_Name_Close:
      if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
      stage = Number_And_Name_Number;
      return WT_Result::Result_Done;
    default:
      // A stage no code sets: the reader's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

// The stages of read_comma_pair, counted from the caller's first_stage.
enum Comma_Pair_Stage : int32_t {
  Comma_Pair_First = 0,
  Comma_Pair_Comma = 1,
  Comma_Pair_Second = 2,
};

// Two decimal uint16 values joined by a comma, "first,second" (white space may stand before each
// number), as write_comma_pair writes them. Resumable through `stage`, which runs from first_stage
// through first_stage + Comma_Pair_Comma to first_stage + Comma_Pair_Second and is left there once
// both values have arrived, for the caller to move on. A byte other than the comma is
// Result_Bad_Stream_Data, with stage left at the comma's.
inline WT_Result::Enum read_comma_pair(WT_File& file, int32_t& stage, int32_t first_stage,
                                       uint16_t& first, uint16_t& second) {
  if (stage == first_stage + Comma_Pair_First) {
    if (WT_Result::Enum result = file.read_decimal_uint16(first)) return result;
    stage = first_stage + Comma_Pair_Comma;
  }
  if (stage == first_stage + Comma_Pair_Comma) {
    if (WT_Result::Enum result = expect_byte(file, ',')) return result;
    stage = first_stage + Comma_Pair_Second;
  }
  if (stage == first_stage + Comma_Pair_Second) return file.read_decimal_uint16(second);
  // A stage no code sets: the reader's state was overwritten.
  return WT_Result::Result_Not_Supported;
}

// The stages of read_options_then_close, counted from the caller's first_stage.
enum Option_List_Stage : int32_t {
  Option_List_After_Name = 0,   // the byte after the opcode's name: ')' or the first option
  Option_List_Option_Code = 1,  // the next option's opcode, or the lone ')' that ends the list
  Option_List_Option = 2,       // the option's value
  Option_List_Close = 3,        // the opcode's ')'
};

// The options nested in an opcode, each read into option_code, up to the lone ')' that ends the
// list, then the opcode's own ')'. read_option() takes the option whose opcode option_code holds
// (its number, its form) and reads its value, resumable through the file's readers and the
// option's own; what an unknown option means is the caller's. Resumable through `stage`, which
// runs through the Option_List_Stage values counted from first_stage and is left at the last once
// the opcode is whole, for the caller to move on. A result read_option() returns leaves stage as
// it is, so a caller that marks itself failed there stays failed.
template <typename Read_Option>
WT_Result::Enum read_options_then_close(const WT_Opcode& opcode, WT_File& file,
                                        WT_Optioncode& option_code, int32_t& stage,
                                        int32_t first_stage, Read_Option&& read_option) {
  const int32_t option_code_stage = first_stage + Option_List_Option_Code;
  const int32_t option_stage = first_stage + Option_List_Option;
  const int32_t close_stage = first_stage + Option_List_Close;
  if (stage == first_stage + Option_List_After_Name) {
    uint8_t byte = 0;
    if (WT_Result::Enum result = peek_byte(file, byte)) return result;
    stage = byte == ')' ? close_stage : option_code_stage;
  }
  while (stage == option_code_stage || stage == option_stage) {
    if (stage == option_code_stage) {
      option_code.reset_option_number();
      if (WT_Result::Enum result = option_code.read_next(file, true)) return result;
      if (option_code.form() == WT_Opcode::Close) {
        stage = close_stage;
        break;
      }
      stage = option_stage;
    }
    if (WT_Result::Enum result = read_option()) return result;
    stage = option_code_stage;
  }
  // A stage no code sets: the reader's state was overwritten.
  if (stage != close_stage) return WT_Result::Result_Not_Supported;
  return opcode.skip_operands(file);
}

// Consumes a whole opcode's operands: a sized block by its size (lazily), a named opcode up to
// its ')'. Result_Opcode_Form_Mismatch for the other forms.
inline WT_Result::Enum skip_block_or_named(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Sized_Binary) {
    // The size counts the code, which the opcode reader has taken.
    if (opcode.binary_size() < 2) return WT_Result::Result_Bad_Stream_Data;
    return file.skip_bytes(opcode.binary_size() - 2);
  }
  if (opcode.form() == WT_Opcode::Named) return opcode.skip_operands(file);
  return WT_Result::Result_Opcode_Form_Mismatch;
}

}  // namespace WT_Operand_Readers

#endif
