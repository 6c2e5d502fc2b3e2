// The contrast colour's comparison; reading and writing come with its opcode.
#include "w2d/ContrastColor.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Contrast_Color::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_contrast_color(), file);
}

bool WT_Contrast_Color::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Contrast_Color) return false;
  return static_cast<const WT_Contrast_Color&>(other).m_color == m_color;
}
