// The overpost's reader and writer are not built yet.
#include "w2d/Overpost.h"

WT_Overpost::~WT_Overpost() = default;

WT_Result::Enum WT_Overpost::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Overpost::emit(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Overpost::dispatch(WT_File&) { return WT_Result::Result_Done; }
