// The fill pattern's names, option names, writing and comparison; reading comes with its
// opcode's reader.
#include "w2d/FillPattern.h"

#include "w2d/File.h"

namespace {

// Indexed by pattern id.
const char* const pattern_names[WT_Fill_Pattern::Count] = {
    "",           "Solid",       "Checkerboard", "Crosshatch",    "Diamonds",    "Horizontal Bars",
    "Slant Left", "Slant Right", "Square Dots",  "Vertical Bars", "User Defined"};

const char* const option_names[] = {"(FillPatternScale"};

}  // namespace

int32_t WT_Fill_Pattern::WT_Fill_Pattern_Option_Code::look_up_option_number() const {
  return position_in(option_names, 1);
}

WT_Fill_Pattern::WT_Fill_Pattern(int32_t pattern_id, double scale) noexcept
    : m_scale(scale), m_pattern_id(pattern_id), m_option_flags(Scale_Option) {}

WT_Result::Enum WT_Fill_Pattern::emit(WT_File& file) {
  const char* const pattern_name = name(m_pattern_id);
  if (pattern_name == nullptr) return WT_Result::Result_Bad_Stream_Data;
  // A pending block reference goes out ahead of the opcode, as for every attribute; letting it
  // out from the scale option would put its record inside "(FillPattern ...)".
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  WT_Fill_Pattern& in_force = file.current_rendition().modify_fill_pattern();
  bool scale_differs = false;
  if (has_scale()) {
    in_force.m_option_flags |= Scale_Option;
    scale_differs = !m_scale.same_scale(in_force.m_scale);
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(FillPattern ")) return result;
  if (WT_Result::Enum result = file.write_string_token(pattern_name, false)) return result;
  if (scale_differs) {
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = emit_scale_option(file)) return result;
  }
  in_force = *this;
  return file.write_byte(')');
}

WT_Result::Enum WT_Fill_Pattern::emit_scale_option(WT_File& file) const {
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(FillPatternScale ")) return result;
  if (WT_Result::Enum result = file.write_real(m_scale.scale())) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Fill_Pattern::emit_if_changed(WT_File& file) {
  // The pattern's own emit brings the current rendition up to date.
  if (*this == file.current_rendition().modify_fill_pattern()) return WT_Result::Result_Done;
  return emit(file);
}

bool WT_Fill_Pattern::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Fill_Pattern) return false;
  const auto& pattern = static_cast<const WT_Fill_Pattern&>(other);
  return pattern.m_option_flags == m_option_flags && pattern.m_scale.same_scale(m_scale) &&
         pattern.m_pattern_id == m_pattern_id;
}

void WT_Fill_Pattern::set_scale(double scale) noexcept {
  m_scale.set_scale(scale);
  m_option_flags |= Scale_Option;
}

const char* WT_Fill_Pattern::name(int32_t pattern_id) noexcept {
  if (pattern_id < 0 || pattern_id >= Count) return nullptr;
  return pattern_names[pattern_id];
}
