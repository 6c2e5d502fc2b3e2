// The font's rotation option: a uint16, "(Rotation n)" in ASCII. When the file applies the
// output transform, the transform's quarter turns are added on writing, so that text turns with
// the drawing; a reader takes the value as it stands.
#include "w2d/FontOptionRotation.h"

#include "w2d/OptionValues.h"
#include "w2d/stream/File.h"

WT_Result::Enum WT_Font_Option_Rotation::read_option(WT_Object&, const WT_Opcode& option_code,
                                                     WT_File& file) {
  if (WT_Result::Enum result =
          WT_Option_Values::read_uint16_option(m_stage, m_rotation, option_code, file))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Font_Option_Rotation::emit_option(const WT_Object&, WT_File& file) const {
  uint16_t rotation = m_rotation;
  if (file.heuristics().apply_transform()) {
    // uint16 arithmetic wraps modulo a full turn.
    const int32_t quarter_turns = file.heuristics().transform().m_rotation / 90;
    rotation = static_cast<uint16_t>(rotation + quarter_turns * Quarter_Turn);
  }
  return WT_Option_Values::write_uint16_option(file, " (Rotation ", rotation);
}
