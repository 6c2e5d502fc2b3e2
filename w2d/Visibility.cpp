// The visibility's comparison; reading and writing come with its opcode.
#include "w2d/Visibility.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Visibility::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_visibility(), file);
}

bool WT_Visibility::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Visibility) return false;
  return static_cast<const WT_Visibility&>(other).m_visible == m_visible;
}
