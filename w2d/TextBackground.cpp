// The text background's keywords and comparison; reading and writing come with its opcode.
#include "w2d/TextBackground.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Text_Background::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_text_background(), file);
}

bool WT_Text_Background::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Text_Background) return false;
  const auto& background = static_cast<const WT_Text_Background&>(other);
  return background.m_background == m_background && background.m_offset == m_offset;
}

const char* WT_Text_Background::keyword(int32_t background) noexcept {
  switch (background) {
    case Ghosted: return "Ghosted";
    case Solid: return "Solid";
    default: return "None";
  }
}
