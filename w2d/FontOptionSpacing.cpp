// The font's spacing option: a uint16, "(Spacing n)" in ASCII.
#include "w2d/FontOptionSpacing.h"

#include "w2d/OptionValues.h"

// Reads and writes the spacing through the shared uint16 helpers; unlike the height, it is handed
// over as stored, without the output transform's scale, so 1024 stays 1024.
WT_Result::Enum WT_Font_Option_Spacing::read_option(WT_Object&, const WT_Opcode& option_code, WT_File& file) {
  if (WT_Result::Enum result =
          WT_Option_Values::read_uint16_option(m_stage, m_spacing, option_code, file))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Font_Option_Spacing::emit_option(const WT_Object&, WT_File& file) const {
  return WT_Option_Values::write_uint16_option(file, " (Spacing ", m_spacing);
}
