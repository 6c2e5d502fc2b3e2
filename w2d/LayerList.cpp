// The layer list: the layers it holds, and the list as an object that is never read or written.
#include "w2d/LayerList.h"

#include <new>

#include "w2d/Layer.h"
#include "w2d/stream/File.h"

WT_Layer_List::~WT_Layer_List() { delete_all_items(); }

void WT_Layer_List::add_layer(const WT_Layer& layer) {
  WT_Layer* copy = nullptr;
  try {
    copy = new (std::nothrow) WT_Layer(layer);
  } catch (const WT_Result&) {
    // The name could not be copied; the new layer was freed again.
  }
  if (copy != nullptr) add_front(copy);
}

WT_Layer* WT_Layer_List::find_layer(int32_t number) const noexcept {
  for (WT_Item* item = head(); item != nullptr; item = item->next()) {
    auto* layer = static_cast<WT_Layer*>(item);
    if (layer->number() == number) return layer;
  }
  return nullptr;
}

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
