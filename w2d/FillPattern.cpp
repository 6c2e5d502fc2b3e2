// The fill pattern's names, option names and comparison; reading and writing come with its
// opcode.
#include "w2d/FillPattern.h"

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

// Comes with the rendition's modify accessors.
WT_Result::Enum WT_Fill_Pattern::emit_if_changed(WT_File&) {
  return WT_Result::Result_Not_Supported;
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
