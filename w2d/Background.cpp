// The background's comparison; reading and writing come with its opcode.
#include "w2d/Background.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Background::emit_if_changed(WT_File& file) {
  WT_Rendering_Options& options = file.current_rendition().rendering_options();
  options.mark_changed(WT_Rendering_Options::Background_Bit);
  return emit_when_different(*this, options.background(), file);
}

bool WT_Background::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Background) return false;
  return static_cast<const WT_Background&>(other).m_color == m_color;
}
