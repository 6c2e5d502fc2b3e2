// The font's family option and its word table; its reader and writer come with the font's opcode.
#include "w2d/FontOptionFamily.h"

WT_Result::Enum WT_Font_Option_Family::read_option(WT_Object&, const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Font_Option_Family::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

const char* WT_Font_Option_Family::name(uint8_t family) noexcept {
  switch (family) {
    case Unknown: return "unknown";
    case Roman: return "roman";
    case Swiss: return "swiss";
    case Modern: return "modern";
    case Script: return "script";
    case Decorative: return "decorative";
    default: return nullptr;
  }
}
