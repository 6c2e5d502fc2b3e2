// The font's style option; its reader and writer come with the font's opcode.
#include "w2d/FontOptionStyle.h"

WT_Result::Enum WT_Font_Option_Style::read_option(WT_Object&, const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Font_Option_Style::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}
