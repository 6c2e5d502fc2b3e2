// The fill pattern's names, option names, writing, reading and comparison.
#include "w2d/FillPattern.h"

#include <cstring>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/OperandReaders.h"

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
    if (WT_Result::Enum result = m_scale.emit_option(*this, file)) return result;
  }
  in_force = *this;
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

// ---- Reading --------------------------------------------------------------------------------

namespace {

// Stages of the reader, named for what each waits for. From Read_After_Name (the byte after the
// name: ')' or an option) up to the opcode's ')', they are read_options_then_close's.
enum Read_Stage : int32_t {
  Read_White_Space = 0,  // the white space before the name
  Read_Name = 1,         // the name token
  Read_After_Name = 2,
  // An option the pattern has none of: Result_Not_Supported for good.
  Read_Failed = Read_After_Name + WT_Operand_Readers::Option_List_Close + 1,
};

// The longest name token taken; the names themselves are far shorter, but a stream may hold
// anything up to the toolkit's limit for a token.
constexpr int32_t Max_Name_Length = 65536;

}  // namespace

int32_t WT_Fill_Pattern::pattern_id_of(const char* name) noexcept {
  for (int32_t id = 0; id < Count; ++id)
    if (std::strcmp(name, pattern_names[id]) == 0) return id;
  return Solid;
}

WT_Result::Enum WT_Fill_Pattern::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (m_stage) {
    case Read_White_Space:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      m_stage = Read_Name;
      [[fallthrough]];
    case Read_Name: {
      char* name = nullptr;
      if (WT_Result::Enum result = file.read_string_token(name, Max_Name_Length)) return result;
      m_pattern_id = pattern_id_of(name);
      delete[] name;
      // A pattern read carries a scale only when its opcode holds one.
      m_option_flags = 0;
      m_stage = Read_After_Name;
      break;
    }
    case Read_Failed:
      return WT_Result::Result_Not_Supported;
    default:
      break;
  }
  // The scale is the only option a pattern has: any other fails the read for good.
  if (WT_Result::Enum result = WT_Operand_Readers::read_options_then_close(
          opcode, file, m_option_code, m_stage, Read_After_Name, [&] {
            if (m_option_code.option_number() != WT_Fill_Pattern_Option_Code::Scale_Option_Number) {
              m_stage = Read_Failed;
              return WT_Result::Result_Not_Supported;
            }
            m_option_flags |= Scale_Option;
            return m_scale.read_option(*this, m_option_code, file);
          }))
    return result;
  m_stage = Read_White_Space;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Fill_Pattern::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Fill_Pattern_Action);
}

WT_Result::Enum WT_Fill_Pattern::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}
