// Writing, reading and comparing the visibility.
#include "w2d/Visibility.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Keeps one boolean and moves it between object and stream as a single letter whose case carries
// the value. When reading, read_operands takes the value from an opcode and dispatch passes the
// object on under the visibility slot. When writing, emit_if_changed works against the file's
// current rendition.
WT_Result::Enum WT_Visibility::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  return file.write_byte(m_visible ? 'V' : 'v');
}

WT_Result::Enum WT_Visibility::read_operands(const WT_Opcode& opcode, WT_File&) {
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  const char code = opcode.text()[0];
  if (code != 'V' && code != 'v') return WT_Result::Result_Opcode_Form_Mismatch;
  // Reached only after both checks, so a mismatch leaves the old value and m_materialized
  // untouched.
  m_visible = code == 'V';
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Visibility::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Visibility_Action);
}

WT_Result::Enum WT_Visibility::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_visibility(), file);
}

bool WT_Visibility::operator==(const WT_Attribute& other) const {
  // Must come first: the cast below is valid only for a WT_Visibility.
  if (other.class_code() != WT_Class_Code::Visibility) return false;
  return static_cast<const WT_Visibility&>(other).m_visible == m_visible;
}
