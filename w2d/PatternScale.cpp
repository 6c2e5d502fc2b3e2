// The pattern scale option; its reader and writer come with its owners' opcodes.
#include "w2d/PatternScale.h"

WT_Result::Enum WT_Pattern_Scale::read_option(WT_Object&, const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Pattern_Scale::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}
