// Writing, reading and comparing the fill.
#include "w2d/Fill.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Writes, reads and compares a single on/off flag whose value is the opcode byte itself. Reading
// therefore takes the value from the opcode and nothing from the file, while emit_if_changed
// compares with the current rendition's fill to decide on writing.
WT_Result::Enum WT_Fill::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  return file.write_byte(m_on ? 'F' : 'f');
}

WT_Result::Enum WT_Fill::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_fill(), file);
}

bool WT_Fill::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Fill) return false;
  return static_cast<const WT_Fill&>(other).m_on == m_on;
}

WT_Result::Enum WT_Fill::read_operands(const WT_Opcode& opcode, WT_File&) {
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  const char code = opcode.text()[0];
  if (code != 'F' && code != 'f') return WT_Result::Result_Opcode_Form_Mismatch;
  // Set only after both checks, so a mismatch leaves the flag as it was. No stage is needed, as
  // there is nothing to resume.
  m_on = code == 'F';
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Fill::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Fill_Action);
}
