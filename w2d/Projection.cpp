// The projection's keywords and comparison; reading and writing come with its opcode.
#include "w2d/Projection.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Projection::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_projection(), file);
}

bool WT_Projection::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Projection) return false;
  return static_cast<const WT_Projection&>(other).m_projection == m_projection;
}

const char* WT_Projection::keyword(int32_t projection) noexcept {
  switch (projection) {
    case Normal: return "normal";
    case Stretch: return "stretch";
    case Chop: return "chop";
    default: return nullptr;
  }
}
