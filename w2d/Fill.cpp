// Writing the fill and its comparison; reading comes with its opcode's reader.
#include "w2d/Fill.h"

#include "w2d/File.h"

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
