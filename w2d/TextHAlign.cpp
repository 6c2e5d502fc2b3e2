// The horizontal alignment's keywords and comparison; reading and writing come with its opcode.
#include "w2d/TextHAlign.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Text_HAlign::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_text_halign(), file);
}

bool WT_Text_HAlign::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Text_HAlign) return false;
  return static_cast<const WT_Text_HAlign&>(other).m_alignment == m_alignment;
}

const char* WT_Text_HAlign::keyword(int32_t alignment) noexcept {
  switch (alignment) {
    case Center: return "Center";
    case Right: return "Right";
    default: return "Left";
  }
}
