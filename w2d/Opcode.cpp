// The opcode token; its reader comes with the opcode reader.
#include "w2d/Opcode.h"

WT_Opcode::~WT_Opcode() = default;

WT_Result::Enum WT_Opcode::read_next(WT_File&, bool) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Opcode::skip_operands(WT_File&) const {
  return WT_Result::Result_Not_Supported;
}
