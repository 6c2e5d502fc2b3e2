// The vertical alignment's keywords and comparison; reading and writing come with its opcode.
#include "w2d/TextVAlign.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Text_VAlign::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_text_valign(), file);
}

bool WT_Text_VAlign::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Text_VAlign) return false;
  return static_cast<const WT_Text_VAlign&>(other).m_alignment == m_alignment;
}

const char* WT_Text_VAlign::keyword(int32_t alignment) noexcept {
  switch (alignment) {
    case Descentline: return "Descentline";
    case Halfline: return "Halfline";
    case Capline: return "Capline";
    case Ascentline: return "Ascentline";
    default: return "Baseline";
  }
}
