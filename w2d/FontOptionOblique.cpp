// The font's oblique option: a uint16, "(Oblique n)" in ASCII.
#include "w2d/FontOptionOblique.h"

#include "w2d/OptionValues.h"

// Reads and writes the slant through the shared uint16 helpers; unlike the rotation, it is handed
// over as stored, with no quarter turns of the output transform added.
WT_Result::Enum WT_Font_Option_Oblique::read_option(WT_Object&, const WT_Opcode& option_code, WT_File& file) {
  if (WT_Result::Enum result =
          WT_Option_Values::read_uint16_option(m_stage, m_oblique, option_code, file))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Font_Option_Oblique::emit_option(const WT_Object&, WT_File& file) const {
  return WT_Option_Values::write_uint16_option(file, " (Oblique ", m_oblique);
}
