// The macro scale's comparison; reading and writing come with its opcode.
#include "w2d/MacroScale.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Macro_Scale::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_macro_scale(), file);
}

bool WT_Macro_Scale::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Macro_Scale) return false;
  return static_cast<const WT_Macro_Scale&>(other).m_scale == m_scale;
}
