// The reserved positions and their two forms, those of the scoring options.
#include "w2d/TextOptionReserved.h"

#include <new>

#include "w2d/TextPositionList.h"

// Keeps a list of 16-bit positions and hands its reading and writing to the shared position list
// code. The stage and the count read so far live in the object, so an interrupted read can resume.
WT_Text_Option_Reserved::~WT_Text_Option_Reserved() = default;

WT_Result::Enum WT_Text_Option_Reserved::read_option(WT_Object&, const WT_Opcode& option_code,
                                                     WT_File& file) {
  if (WT_Result::Enum result =
          WT_Text_Position_List::read(m_stage, m_values, m_values_read, option_code, file))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Text_Option_Reserved::emit_option(const WT_Object&, WT_File& file) const {
  return WT_Text_Position_List::write(m_values, " (CharPos (", file);
}

WT_Result::Enum WT_Text_Option_Reserved::set(uint16_t count, const uint16_t* values) {
  try {
    // A null pointer empties the list, whatever count says.
    if (values == nullptr) count = 0;
    m_values.assign(values, values + count);
  } catch (const std::bad_alloc&) {
    // A failed copy leaves an empty list, not the previous one.
    m_values.clear();
    return WT_Result::Result_No_Memory;
  }
  return WT_Result::Result_Done;
}
