// Writing, reading and comparing the pen-pattern options.
#include "w2d/PenPatOptions.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

WT_Result::Enum WT_PenPat_Options::emit(WT_File& file) {
  if (WT_Result::Enum result = begin_named_emit(file, "PenPat_Options")) return result;
  for (bool on : m_flags) {
    if (WT_Result::Enum result = file.write_text(on ? "1 " : "0 ")) return result;
  }
  return file.write_byte(')');
}

namespace {

enum Read_Stage : int32_t {
  Read_Space = 0,
  Read_First_Flag = 1,  // flags 1 to 4 are stages 1 to 4
  Read_Close = 5,       // anything else up to the opcode's ')'
  Read_Complete = 6,    // the object holds what it read
};

}  // namespace

WT_Result::Enum WT_PenPat_Options::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  if (m_stage == Read_Space) {
    if (WT_Result::Enum result = file.skip_white_space()) return result;
    m_stage = Read_First_Flag;
  }
  while (m_stage >= Read_First_Flag && m_stage < Read_First_Flag + Flag_Count) {
    int32_t flag = 0;
    if (WT_Result::Enum result = file.read_decimal_int32(flag)) return result;
    m_flags[m_stage - Read_First_Flag] = flag != 0;
    ++m_stage;
  }
  if (m_stage != Read_Close) return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
  m_stage = Read_Complete;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_PenPat_Options::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::PenPat_Options_Action);
}

WT_Result::Enum WT_PenPat_Options::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}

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
