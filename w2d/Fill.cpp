// The fill's comparison; reading and writing come with its opcode.
#include "w2d/Fill.h"

// Comes with the rendition's modify accessors.
WT_Result::Enum WT_Fill::emit_if_changed(WT_File&) { return WT_Result::Result_Not_Supported; }

bool WT_Fill::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Fill) return false;
  return static_cast<const WT_Fill&>(other).m_on == m_on;
}
