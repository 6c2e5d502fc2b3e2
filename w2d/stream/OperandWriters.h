// Writers of operand shapes that several text and block opcodes share, paired with the readers
// in w2d/stream/OperandReaders.h: the opening of a sized block, two numbers joined by a comma,
// and a number then a name up to the ')'. Bytes go out through the file's primitive writers.
#ifndef W2D_OPERANDWRITERS_H
#define W2D_OPERANDWRITERS_H

#include <cstdint>

#include "w2d/ToolkitString.h"
#include "w2d/stream/File.h"

namespace WT_Operand_Writers {

// A sized block's '{', its size (which counts the code, the operands and the closing '}') and its
// code; the operands and the '}' are the caller's.
inline WT_Result::Enum write_block_opening(WT_File& file, int32_t size, uint16_t code) {
  if (WT_Result::Enum result = file.write_byte('{')) return result;
  if (WT_Result::Enum result = file.write_int32(size)) return result;
  return file.write_uint16(code);
}

// " first,second" in decimal; read_comma_pair reads it back.
inline WT_Result::Enum write_comma_pair(WT_File& file, uint16_t first, uint16_t second) {
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(first)) return result;
  if (WT_Result::Enum result = file.write_byte(',')) return result;
  return file.write_decimal_int32(second);
}

// On a line of its own: the opening (the opcode's name and the space after it), the number, a
// space, the name unless it is null, and the ')'. read_number_and_name reads it back; without a
// name, the ')' ends an empty one. A name the reader would refuse leaves nothing written.
inline WT_Result::Enum write_number_and_name(WT_File& file, const char* opening, int32_t number,
                                             WT_Toolkit_String* name) {
  if (name != nullptr) {
    if (WT_Result::Enum result = name->check_writable(file)) return result;
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  // A name held as bytes (or none) goes out with the rest in one write.
  if (name != nullptr && name->form() != WT_Toolkit_String::Wide_Form) {
    const bool ascii = name->form() == WT_Toolkit_String::ASCII_Form;
    return file.write_number_and_token(opening, number, ascii ? name->length() : 0,
                                       ascii ? name->narrow_text() : "");
  }
  if (WT_Result::Enum result = file.write_text(opening)) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(number)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (name != nullptr) {
    if (WT_Result::Enum result = name->write_to_file(file, false)) return result;
  }
  return file.write_byte(')');
}

}  // namespace WT_Operand_Writers

#endif
