// The marker size's comparison; reading and writing come with its opcode.
#include "w2d/MarkerSize.h"

#include "w2d/stream/File.h"
#include "w2d/stream/StreamFormat.h"

WT_Result::Enum WT_Marker_Size::emit_if_changed(WT_File& file) {
  // From these versions on the size bit writes the macro scale; a marker size is refused.
  if (WT_Stream_Format::writes_macro_attributes(file.heuristics().target_version()))
    return WT_Result::Result_Not_For_Target_Version;
  return emit_when_different(*this, file.current_rendition().modify_marker_size(), file);
}

bool WT_Marker_Size::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Marker_Size) return false;
  return static_cast<const WT_Marker_Size&>(other).m_size == m_size;
}
