// Writing, reading and comparing the marker symbol, through the symbol opcode of the macro
// index.
#include "w2d/MarkerSymbol.h"

#include "w2d/MacroIndex.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/StreamFormat.h"

// Keeps the marker symbol's own value, version test and comparison, and leaves the stream form to
// the static helpers of WT_Macro_Index. The version test is the reverse of the one in the macro
// index's emit, so for a given target version only one of the two classes writes the shared
// opcode.
WT_Result::Enum WT_Marker_Symbol::emit(WT_File& file) {
  if (WT_Stream_Format::writes_macro_attributes(file.heuristics().target_version()))
    return WT_Result::Result_Not_For_Target_Version;
  return WT_Macro_Index::emit_symbol(file, m_symbol);
}

WT_Result::Enum WT_Marker_Symbol::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result = WT_Macro_Index::read_symbol(opcode, file, m_symbol)) return result;
  // Set only after read_symbol has delivered the whole number; a resumed read passes here on its
  // last call.
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Marker_Symbol::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Marker_Symbol_Action);
}

WT_Result::Enum WT_Marker_Symbol::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_marker_symbol(), file);
}

bool WT_Marker_Symbol::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Marker_Symbol) return false;
  return static_cast<const WT_Marker_Symbol&>(other).m_symbol == m_symbol;
}
