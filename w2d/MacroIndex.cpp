// The macro index's comparison; reading and writing come with its opcode.
#include "w2d/MacroIndex.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Macro_Index::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_macro_index(), file);
}

bool WT_Macro_Index::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Macro_Index) return false;
  return static_cast<const WT_Macro_Index&>(other).m_index == m_index;
}
