// The scoring positions. Their reader and writer are not built yet.
#include "w2d/TextOptionScoring.h"

#include <new>

WT_Text_Option_Scoring::~WT_Text_Option_Scoring() = default;

WT_Result::Enum WT_Text_Option_Scoring::read_option(WT_Object&, const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Text_Option_Scoring::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Text_Option_Scoring::set(uint16_t count, const uint16_t* positions) {
  try {
    if (positions == nullptr) count = 0;
    m_positions.assign(positions, positions + count);
  } catch (const std::bad_alloc&) {
    m_positions.clear();
    return WT_Result::Result_No_Memory;
  }
  return WT_Result::Result_Done;
}
