// The pen-pattern options' flags and comparison; reading and writing come with their opcode.
#include "w2d/PenPatOptions.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_PenPat_Options::emit_if_changed(WT_File& file) {
  WT_Rendering_Options& options = file.current_rendition().rendering_options();
  options.mark_changed(WT_Rendering_Options::PenPat_Options_Bit);
  return emit_when_different(*this, options.penpat_options(), file);
}

bool WT_PenPat_Options::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::PenPat_Options) return false;
  const auto& options = static_cast<const WT_PenPat_Options&>(other);
  for (int32_t i = 0; i < Flag_Count; ++i)
    if (options.m_flags[i] != m_flags[i]) return false;
  return true;
}

bool WT_PenPat_Options::flag(int32_t number) const noexcept {
  if (number < 1 || number > Flag_Count) return false;
  return m_flags[number - 1];
}

void WT_PenPat_Options::set_flag(int32_t number, bool on) noexcept {
  if (number < 1 || number > Flag_Count) return;
  m_flags[number - 1] = on;
}
