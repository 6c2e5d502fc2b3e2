// The font's width scale option: a uint16, "(Widthscale n)" in ASCII.
#include "w2d/FontOptionWidthScale.h"

#include "w2d/OptionValues.h"

// Moves one uint16 through the shared option helpers in both directions. The stage member lets an
// interrupted read go on at the next call, and the option is marked materialized only after the
// helper reports completion.
WT_Result::Enum WT_Font_Option_Width_Scale::read_option(WT_Object&, const WT_Opcode& option_code, WT_File& file) {
  if (WT_Result::Enum result =
          WT_Option_Values::read_uint16_option(m_stage, m_width_scale, option_code, file))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Font_Option_Width_Scale::emit_option(const WT_Object&, WT_File& file) const {
  return WT_Option_Values::write_uint16_option(file, " (Widthscale ", m_width_scale);
}
