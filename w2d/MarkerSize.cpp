// Writing, reading and comparing the marker size, through the size opcode of the macro scale.
#include "w2d/MarkerSize.h"

#include "w2d/MacroScale.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/StreamFormat.h"

WT_Result::Enum WT_Marker_Size::emit(WT_File& file) {
  return WT_Macro_Scale::emit_size(file, m_size);
}

WT_Result::Enum WT_Marker_Size::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result = WT_Macro_Scale::read_size(opcode, file, m_size)) return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Marker_Size::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Marker_Size_Action);
}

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
