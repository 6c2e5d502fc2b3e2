// The base of the options inside another opcode (font, line-style, text, viewport and pattern
// options). An option is read and written only by its owner, never as an object of its own.
#ifndef W2D_OPTION_H
#define W2D_OPTION_H

#include "w2d/Object.h"

class WT_Option : public WT_Object {
 public:
  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Option; }

  // Options are never read or written as objects: their owner calls read_option and
  // emit_option instead.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit(WT_File& file) override;
  // Options call no action.
  WT_Result::Enum dispatch(WT_File& file) override;

  // Reads the option's value after its option code; resumable.
  virtual WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                                      WT_File& file) = 0;
  virtual WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const = 0;
  // Skips an option that its owner does not want: a parenthesised option up to its ')'; an
  // option in binary form has nothing of its own to skip.
  virtual WT_Result::Enum discard_option(const WT_Opcode& option_code, WT_File& file);
};

#endif
