// The font's pitch option and its word table; its reader and writer come with the font's opcode.
#include "w2d/FontOptionPitch.h"

WT_Result::Enum WT_Font_Option_Pitch::read_option(WT_Object&, const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Font_Option_Pitch::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

const char* WT_Font_Option_Pitch::name(uint8_t pitch) noexcept {
  switch (pitch) {
    case Default_Pitch: return "default";
    case Fixed: return "fixed";
    case Variable: return "variable";
    default: return nullptr;
  }
}
