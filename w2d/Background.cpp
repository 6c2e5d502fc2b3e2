// The background's comparison; reading and writing come with its opcode.
#include "w2d/Background.h"

// Comes with the rendering options' change writer.
WT_Result::Enum WT_Background::emit_if_changed(WT_File&) { return WT_Result::Result_Not_Supported; }

bool WT_Background::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Background) return false;
  return static_cast<const WT_Background&>(other).m_color == m_color;
}
