// The reserved positions. Their reader and writer are not built yet.
#include "w2d/TextOptionReserved.h"

#include <new>

WT_Text_Option_Reserved::~WT_Text_Option_Reserved() = default;

WT_Result::Enum WT_Text_Option_Reserved::read_option(WT_Object&, const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Text_Option_Reserved::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Text_Option_Reserved::set(uint16_t count, const uint16_t* values) {
  try {
    if (values == nullptr) count = 0;
    m_values.assign(values, values + count);
  } catch (const std::bad_alloc&) {
    m_values.clear();
    return WT_Result::Result_No_Memory;
  }
  return WT_Result::Result_Done;
}
