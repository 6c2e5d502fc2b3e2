// The option base's defaults.
#include "w2d/Option.h"

#include "w2d/stream/Opcode.h"

WT_Result::Enum WT_Option::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_For_Target_Version;
}

WT_Result::Enum WT_Option::emit(WT_File&) { return WT_Result::Result_Not_For_Target_Version; }

WT_Result::Enum WT_Option::dispatch(WT_File&) { return WT_Result::Result_Done; }

WT_Result::Enum WT_Option::discard_option(const WT_Opcode& option_code, WT_File& file) {
  if (option_code.text()[0] != '(') return WT_Result::Result_Done;
  return option_code.skip_operands(file);
}
