// The line style's option names, keywords, option copies and comparison; the options' readers
// and writers come with the style's opcode.
#include "w2d/LineStyle.h"

#include "w2d/stream/File.h"

namespace {

// In option-number order.
const char* const option_names[] = {"(AdaptPatterns", "(LinePatternScale", "(LineJoin",
                                    "(DashStartCap",  "(DashEndCap",       "(LineStartCap",
                                    "(LineEndCap",    "(MiterAngle",       "(MiterLength"};

const char* const cap_keywords[] = {"butt", "square", "round", "diamond"};
const char* const join_keywords[] = {"miter", "bevel", "round", "diamond"};

}  // namespace

int32_t WT_Line_Style::WT_Line_Style_Option_Code::look_up_option_number() const {
  return position_in(option_names,
                     static_cast<int32_t>(sizeof(option_names) / sizeof(*option_names)));
}

WT_Result::Enum WT_Line_Style::WT_Adapt_Patterns::read_option(WT_Object&, const WT_Opcode&,
                                                              WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Adapt_Patterns::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Dash_End_Cap::read_option(WT_Object&, const WT_Opcode&,
                                                            WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Dash_End_Cap::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Dash_Start_Cap::read_option(WT_Object&, const WT_Opcode&,
                                                              WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Dash_Start_Cap::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Line_End_Cap::read_option(WT_Object&, const WT_Opcode&,
                                                            WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Line_End_Cap::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Line_Join::read_option(WT_Object&, const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Line_Join::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Line_Start_Cap::read_option(WT_Object&, const WT_Opcode&,
                                                              WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Line_Start_Cap::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Miter_Angle::read_option(WT_Object&, const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Miter_Angle::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Miter_Length::read_option(WT_Object&, const WT_Opcode&,
                                                            WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::WT_Miter_Length::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Line_Style::emit_if_changed(WT_File& file) {
  // The style's own emit writes only the options that differ and brings the current rendition
  // up to date.
  if (*this == file.current_rendition().modify_line_style()) return WT_Result::Result_Done;
  return emit(file);
}

bool WT_Line_Style::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Line_Style) return false;
  const auto& style = static_cast<const WT_Line_Style&>(other);
  return style.m_option_mask == m_option_mask &&
         style.m_adapt_patterns.value() == m_adapt_patterns.value() &&
         style.m_pattern_scale.same_scale(m_pattern_scale) &&
         style.m_line_join.value() == m_line_join.value() &&
         style.m_dash_start_cap.value() == m_dash_start_cap.value() &&
         style.m_dash_end_cap.value() == m_dash_end_cap.value() &&
         style.m_line_start_cap.value() == m_line_start_cap.value() &&
         style.m_line_end_cap.value() == m_line_end_cap.value() &&
         style.m_miter_angle.value() == m_miter_angle.value() &&
         style.m_miter_length.value() == m_miter_length.value();
}

void WT_Line_Style::assign_set_options(WT_Line_Style& target, const WT_Line_Style& source) {
  const uint16_t mask = source.m_option_mask;
  target.m_option_mask |= mask;
  if (mask & Pattern_Scale_Bit) target.m_pattern_scale = source.m_pattern_scale;
  if (mask & Adapt_Patterns_Bit) target.m_adapt_patterns = source.m_adapt_patterns;
  if (mask & Dash_End_Cap_Bit) target.m_dash_end_cap = source.m_dash_end_cap;
  if (mask & Dash_Start_Cap_Bit) target.m_dash_start_cap = source.m_dash_start_cap;
  if (mask & Line_End_Cap_Bit) target.m_line_end_cap = source.m_line_end_cap;
  if (mask & Line_Join_Bit) target.m_line_join = source.m_line_join;
  if (mask & Line_Start_Cap_Bit) target.m_line_start_cap = source.m_line_start_cap;
  if (mask & Miter_Angle_Bit) target.m_miter_angle = source.m_miter_angle;
  if (mask & Miter_Length_Bit) target.m_miter_length = source.m_miter_length;
}

const char* WT_Line_Style::cap_keyword(int32_t cap) noexcept {
  if (cap < 0 || cap > Diamond_Cap) return nullptr;
  return cap_keywords[cap];
}

const char* WT_Line_Style::join_keyword(int32_t join) noexcept {
  if (join < 0 || join > Diamond_Join) return nullptr;
  return join_keywords[join];
}
