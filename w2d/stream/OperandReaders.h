// Readers of operand shapes that several text and block opcodes share: a byte looked at and
// given back, a separator byte, one value between the opcode's name and its ')', and the skip
// of a whole opcode in either form.
#ifndef W2D_OPERANDREADERS_H
#define W2D_OPERANDREADERS_H

#include <cstdint>

#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace WT_Operand_Readers {

// The next byte, left in the stream.
inline WT_Result::Enum peek_byte(WT_File& file, uint8_t& byte) {
  if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
  return file.push_back_bytes(byte);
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
