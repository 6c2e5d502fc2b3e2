// The delineate's comparison; reading and writing come with its opcode.
#include "w2d/Delineate.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Delineate::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_delineate(), file);
}

bool WT_Delineate::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Delineate) return false;
  return static_cast<const WT_Delineate&>(other).m_on == m_on;
}
