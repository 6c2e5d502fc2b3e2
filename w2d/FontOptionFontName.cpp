// The font's name option; its reader and writer come with the font's opcode.
#include "w2d/FontOptionFontName.h"

WT_Result::Enum WT_Font_Option_Font_Name::read_option(WT_Object&, const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Font_Option_Font_Name::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

bool WT_Font_Option_Font_Name::operator==(const WT_Font_Option_Font_Name& other) const {
  return m_name.same_as(other.m_name, true);
}
