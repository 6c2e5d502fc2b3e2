// The marker symbol's comparison; reading and writing come with its opcode.
#include "w2d/MarkerSymbol.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Marker_Symbol::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_marker_symbol(), file);
}

bool WT_Marker_Symbol::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Marker_Symbol) return false;
  return static_cast<const WT_Marker_Symbol&>(other).m_symbol == m_symbol;
}
