// The scoring positions and their two forms.
#include "w2d/TextOptionScoring.h"

#include <new>
#include <string>

#include "w2d/TextPositionList.h"

// Does the work common to the scoring options: it stores the positions and passes them to the
// shared position list code, with the read progress kept in the object. A derived class supplies
// only the name that opens the text form.
WT_Text_Option_Scoring::~WT_Text_Option_Scoring() = default;

WT_Result::Enum WT_Text_Option_Scoring::read_option(WT_Object&, const WT_Opcode& option_code,
                                                    WT_File& file) {
  if (WT_Result::Enum result =
          WT_Text_Position_List::read(m_stage, m_positions, m_positions_read, option_code, file))
    return result;
  // Reached only when the whole list is read; an interrupted read returns above.
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Text_Option_Scoring::emit_option(const WT_Object&, WT_File& file) const {
  // " (Underscore (" in ASCII.
  const std::string prefix = std::string(" ") + option_name() + " (";
  return WT_Text_Position_List::write(m_positions, prefix.c_str(), file);
}

WT_Result::Enum WT_Text_Option_Scoring::set(uint16_t count, const uint16_t* positions) {
  try {
    if (positions == nullptr) count = 0;
    // The positions must not point into this option's own list, which assign replaces.
    m_positions.assign(positions, positions + count);
  } catch (const std::bad_alloc&) {
    m_positions.clear();
    return WT_Result::Result_No_Memory;
  }
  return WT_Result::Result_Done;
}
