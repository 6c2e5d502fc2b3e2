// The token that introduces every W2D object: a single byte, a parenthesised name, a sized
// binary block header, a bare word or a lone ')'. The reading loop reads one into the file's
// opcode; nested readers make their own.
//
// The token's data and accessors are here; reading it (read_next), skipping an object's
// operands and building the object it names come with the opcode reader and the factory.
#ifndef W2D_OPCODE_H
#define W2D_OPCODE_H

#include <cstdint>

#include "w2d/Result.h"

class WT_File;

class WT_Opcode {
 public:
  enum Form : int32_t {
    Single_Byte = 0,  // one byte; binary operands follow at once
    Named = 1,        // '(' and a name; ASCII operands up to the matching ')'
    Sized_Binary = 2, // '{', int32 size, uint16 code
    Bare_Word = 3,    // only inside objects that read nested opcodes
    Close = 4,        // a lone ')', likewise
  };

  // Room for the 40 bytes of the longest name (its '(' included), the 7 bytes of a sized block's
  // header and the terminating 0.
  static constexpr int32_t Text_Capacity = 44;

  WT_Opcode() noexcept = default;
  virtual ~WT_Opcode();

  // The file's nesting depth when the opcode began, before its own '(' was counted.
  int32_t opening_depth() const noexcept { return m_opening_depth; }
  int32_t text_length() const noexcept { return m_text_length; }
  // The opcode's bytes, zero-terminated; a named opcode keeps its leading '('.
  const char* text() const noexcept { return m_text; }
  Form form() const noexcept { return m_form; }

  // Reads the next opcode, resumably. Comes with the opcode reader.
  WT_Result::Enum read_next(WT_File& file, bool allow_close_and_words);
  // Consumes the operands up to the ')' that closes the opcode. Comes with the opcode reader.
  WT_Result::Enum skip_operands(WT_File& file) const;

 protected:
  int32_t m_text_length = 0;
  char m_text[Text_Capacity] = {};
  Form m_form = Single_Byte;
  int32_t m_stage = 0;
  int32_t m_opening_depth = 0;
};

#endif
