// The layer list takes copies, newest first; as an object it is never read or written.
#include "w2d/LayerList.h"

#include "w2d/File.h"
#include "w2d/Layer.h"

WT_Layer_List::~WT_Layer_List() { delete_all_items(); }

void WT_Layer_List::add_layer(const WT_Layer& layer) { add_front(new WT_Layer(layer)); }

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
