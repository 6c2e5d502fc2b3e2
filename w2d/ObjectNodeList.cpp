// The object-node list as an object that is never read or written.
#include "w2d/ObjectNodeList.h"

#include "w2d/stream/File.h"
#include "w2d/ObjectNode.h"

WT_Object_Node_List::~WT_Object_Node_List() { delete_all_items(); }

bool WT_Object_Node_List::add_named(WT_Object_Node* node) noexcept {
  try {
    m_by_number[node->number()] = node;
  } catch (...) {
    return false;
  }
  add_front(node);
  return true;
}

WT_Object_Node* WT_Object_Node_List::find_named(int32_t number) const noexcept {
  const auto found = m_by_number.find(number);
  return found != m_by_number.end() ? found->second : nullptr;
}

void WT_Object_Node_List::delete_all_items() {
  m_by_number.clear();
  WT_Item_List::delete_all_items();
}

WT_Result::Enum WT_Object_Node_List::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Object_Node_List::dispatch(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Object_Node_List::discard_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Object_Node_List::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  return WT_Result::Result_Not_Supported;
}
