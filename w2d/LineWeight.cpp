// The line weight's comparison; reading and writing come with its opcode.
#include "w2d/LineWeight.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Line_Weight::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_line_weight(), file);
}

bool WT_Line_Weight::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Line_Weight) return false;
  return static_cast<const WT_Line_Weight&>(other).m_weight == m_weight;
}
