// The informational base's fixed answers. Reading and writing are not built yet.
#include "w2d/Informational.h"

WT_Informational::~WT_Informational() = default;

WT_Result::Enum WT_Informational::dispatch(WT_File&) { return WT_Result::Result_Done; }

WT_Result::Enum WT_Informational::emit(WT_File&) { return WT_Result::Result_Done; }

WT_Result::Enum WT_Informational::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Informational::emit_named(WT_File&, const char*) {
  return WT_Result::Result_Not_Supported;
}
