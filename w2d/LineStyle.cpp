// Writing, reading and comparing the line style, and copying its options. The options' own
// readers and writers are in w2d/LineStyleOptions.cpp.
#include "w2d/LineStyle.h"

#include <type_traits>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/OperandReaders.h"

namespace {

// In option-number order.
const char* const option_names[] = {"(AdaptPatterns", "(LinePatternScale", "(LineJoin",
                                    "(DashStartCap",  "(DashEndCap",       "(LineStartCap",
                                    "(LineEndCap",    "(MiterAngle",       "(MiterLength"};

const char* const cap_keywords[] = {"butt", "square", "round", "diamond"};
const char* const join_keywords[] = {"miter", "bevel", "round", "diamond"};

// From Read_After_Name on, the stages are read_options_then_close's.
enum Read_Stage : int32_t {
  Read_White_Space = 0,
  Read_After_Name = 2,
};

// Whether an option's value differs from the current style's; a NaN scale always does.
bool differs(const WT_Pattern_Scale& mine, const WT_Pattern_Scale& current) noexcept {
  return !mine.same_scale(current);
}
template <class Option>
bool differs(const Option& mine, const Option& current) noexcept {
  return mine.value() != current.value();
}

// Caps and joins can be written only with a keyword; the other values always can.
bool writable(const WT_Option&) noexcept { return true; }
bool writable(const WT_Line_Style::WT_Line_Join& join) noexcept {
  return WT_Line_Style::join_keyword(join.value()) != nullptr;
}
template <class Cap>
  requires std::is_base_of_v<WT_Line_Style::Value_Option<int32_t>, Cap>
bool writable(const Cap& cap) noexcept {
  return WT_Line_Style::cap_keyword(cap.value()) != nullptr;
}

}  // namespace

template <class Visit>
void WT_Line_Style::for_each_option(WT_Line_Style& other, Visit&& visit) {
  visit(Adapt_Patterns_Bit, m_adapt_patterns, other.m_adapt_patterns);
  visit(Pattern_Scale_Bit, m_pattern_scale, other.m_pattern_scale);
  visit(Line_Join_Bit, m_line_join, other.m_line_join);
  visit(Dash_Start_Cap_Bit, m_dash_start_cap, other.m_dash_start_cap);
  visit(Dash_End_Cap_Bit, m_dash_end_cap, other.m_dash_end_cap);
  visit(Line_Start_Cap_Bit, m_line_start_cap, other.m_line_start_cap);
  visit(Line_End_Cap_Bit, m_line_end_cap, other.m_line_end_cap);
  visit(Miter_Angle_Bit, m_miter_angle, other.m_miter_angle);
  visit(Miter_Length_Bit, m_miter_length, other.m_miter_length);
}

WT_Option* WT_Line_Style::option_of_number(int32_t option_number, uint16_t& bit) noexcept {
  using Code = WT_Line_Style_Option_Code;
  switch (option_number) {
    case Code::Adapt_Patterns_Option: bit = Adapt_Patterns_Bit; return &m_adapt_patterns;
    case Code::Pattern_Scale_Option: bit = Pattern_Scale_Bit; return &m_pattern_scale;
    case Code::Line_Join_Option: bit = Line_Join_Bit; return &m_line_join;
    case Code::Dash_Start_Cap_Option: bit = Dash_Start_Cap_Bit; return &m_dash_start_cap;
    case Code::Dash_End_Cap_Option: bit = Dash_End_Cap_Bit; return &m_dash_end_cap;
    case Code::Line_Start_Cap_Option: bit = Line_Start_Cap_Bit; return &m_line_start_cap;
    case Code::Line_End_Cap_Option: bit = Line_End_Cap_Bit; return &m_line_end_cap;
    case Code::Miter_Angle_Option: bit = Miter_Angle_Bit; return &m_miter_angle;
    case Code::Miter_Length_Option: bit = Miter_Length_Bit; return &m_miter_length;
    default: return nullptr;
  }
}

WT_Result::Enum WT_Line_Style::emit(WT_File& file) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  WT_Line_Style& current = file.current_rendition().modify_line_style();
  // Only the options this style carries are compared, and only those that differ are written.
  uint16_t different = 0;
  bool all_writable = true;
  for_each_option(current, [&](uint16_t bit, const auto& mine, const auto& theirs) {
    if ((m_option_mask & bit) == 0 || !differs(mine, theirs)) return;
    different |= bit;
    all_writable = all_writable && writable(mine);
  });
  // Refused before anything is written or taken over, so that no unclosed opcode is left.
  if (!all_writable) return WT_Result::Result_Not_Supported;
  // The mask bits that belong to no option stay out of the current style's.
  current.m_option_mask |= m_option_mask & All_Option_Bits;
  if (different == 0) return WT_Result::Result_Done;
  // A changed block reference goes out ahead of the style, never between its options.
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(LineStyle")) return result;
  WT_Result::Enum failure = WT_Result::Result_Done;
  for_each_option(current, [&](uint16_t bit, const auto& mine, auto& theirs) {
    if (failure != WT_Result::Result_Done || (different & bit) == 0) return;
    failure = file.write_byte(' ');
    if (failure == WT_Result::Result_Done) failure = mine.emit_option(*this, file);
    // The current style takes each option once it is out, so that after a failure it holds
    // what the stream has.
    if (failure == WT_Result::Result_Done) theirs = mine;
  });
  if (failure != WT_Result::Result_Done) return failure;
  return file.write_byte(')');
}

WT_Result::Enum WT_Line_Style::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  if (m_stage == Read_White_Space) {
    if (WT_Result::Enum result = file.skip_white_space()) return result;
    m_stage = Read_After_Name;
  }
  // An option the style does not know is skipped whole; one that is no named opcode fails.
  if (WT_Result::Enum result = WT_Operand_Readers::read_options_then_close(
          opcode, file, m_option_code, m_stage, Read_After_Name, [&] {
            // A word or a block is no option: skipping it from its own opening depth would
            // consume the style's ')' and go on inside the objects that follow.
            if (m_option_code.form() != WT_Opcode::Named) return WT_Result::Result_Bad_Stream_Data;
            const int32_t option_number = m_option_code.option_number();
            if (option_number == WT_Line_Style_Option_Code::Unknown_Option)
              return m_option_code.skip_operands(file);
            uint16_t bit = 0;
            WT_Option* option = option_of_number(option_number, bit);
            if (option == nullptr) return WT_Result::Result_Not_Supported;
            m_option_mask |= bit;
            return option->read_option(*this, m_option_code, file);
          }))
    return result;
  m_stage = Read_White_Space;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Line_Style::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Line_Style_Action);
}

WT_Result::Enum WT_Line_Style::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}

WT_Result::Enum WT_Line_Style::default_action(WT_Object& object, WT_File& file) {
  auto* read = dynamic_cast<WT_Line_Style*>(&object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  assign_set_options(file.current_rendition().modify_line_style(), *read);
  return WT_Result::Result_Done;
}

int32_t WT_Line_Style::WT_Line_Style_Option_Code::look_up_option_number() const {
  return position_in(option_names,
                     static_cast<int32_t>(sizeof(option_names) / sizeof(*option_names)));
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
