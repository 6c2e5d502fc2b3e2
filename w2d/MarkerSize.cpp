// The marker size's comparison; reading and writing come with its opcode.
#include "w2d/MarkerSize.h"

// Comes with the rendition's modify accessors.
WT_Result::Enum WT_Marker_Size::emit_if_changed(WT_File&) {
  return WT_Result::Result_Not_Supported;
}

bool WT_Marker_Size::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Marker_Size) return false;
  return static_cast<const WT_Marker_Size&>(other).m_size == m_size;
}
