// Writing, reading and comparing the macro index, and the symbol opcode it shares with the
// marker symbol.
#include "w2d/MacroIndex.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/StreamFormat.h"

// Carries one int32 between the stream and the object through two static helpers that take the
// value as a parameter, so the marker symbol can pass its own member to the same code. The members
// wrap these helpers: emit puts the version test in front, and read_operands marks the object
// materialized behind a complete read.
WT_Result::Enum WT_Macro_Index::read_symbol(const WT_Opcode& opcode, WT_File& file,
                                            int32_t& value) {
  if (opcode.form() != WT_Opcode::Single_Byte || opcode.text()[0] != 'G')
    return WT_Result::Result_Opcode_Form_Mismatch;
  return file.read_decimal_int32(value);
}

WT_Result::Enum WT_Macro_Index::emit_symbol(WT_File& file, int32_t value) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  // The symbol has no binary form: the text goes into binary streams too.
  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("G ")) return result;
  return file.write_decimal_int32(value);
}

WT_Result::Enum WT_Macro_Index::emit(WT_File& file) {
  // Tested before emit_symbol touches the file, so a refused index leaves no part of an opcode
  // behind.
  if (!WT_Stream_Format::writes_macro_attributes(file.heuristics().target_version()))
    return WT_Result::Result_Not_For_Target_Version;
  return emit_symbol(file, m_index);
}

WT_Result::Enum WT_Macro_Index::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result = read_symbol(opcode, file, m_index)) return result;
  // Reached only on Result_Done; a failed or interrupted read has already returned and leaves the
  // flag as it was.
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Macro_Index::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Macro_Index_Action);
}

WT_Result::Enum WT_Macro_Index::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_macro_index(), file);
}

bool WT_Macro_Index::operator==(const WT_Attribute& other) const {
  // The class test guards the cast, and keeps a marker symbol with the same number from comparing
  // equal.
  if (other.class_code() != WT_Class_Code::Macro_Index) return false;
  return static_cast<const WT_Macro_Index&>(other).m_index == m_index;
}
