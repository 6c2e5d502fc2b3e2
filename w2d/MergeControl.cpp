// The merge control's keywords and comparison; reading and writing come with its opcode.
#include "w2d/MergeControl.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Merge_Control::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_merge_control(), file);
}

bool WT_Merge_Control::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Merge_Control) return false;
  return static_cast<const WT_Merge_Control&>(other).m_mode == m_mode;
}

const char* WT_Merge_Control::keyword(int32_t mode) noexcept {
  switch (mode) {
    case Opaque: return "opaque";
    case Merge: return "merge";
    case Transparent: return "transparent";
    default: return nullptr;
  }
}
