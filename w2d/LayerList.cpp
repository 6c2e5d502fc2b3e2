// The layer list as an object that is never read or written.
#include "w2d/LayerList.h"

#include "w2d/stream/File.h"

WT_Layer_List::~WT_Layer_List() { delete_all_items(); }

WT_Result::Enum WT_Layer_List::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Layer_List::dispatch(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Layer_List::discard_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Layer_List::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  return WT_Result::Result_Not_Supported;
}
