// The font's flags option: an int32, "(Flags n)" in ASCII.
#include "w2d/FontOptionFlags.h"

#include "w2d/OptionValues.h"

// Reads and writes the flags through the shared int32 helpers, the value passing through
// unaltered; m_stage carries an interrupted read over to the next call.
WT_Result::Enum WT_Font_Option_Flags::read_option(WT_Object&, const WT_Opcode& option_code, WT_File& file) {
  if (WT_Result::Enum result =
          WT_Option_Values::read_int32_option(m_stage, m_flags, option_code, file))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Font_Option_Flags::emit_option(const WT_Object&, WT_File& file) const {
  return WT_Option_Values::write_int32_option(file, " (Flags ", m_flags);
}
