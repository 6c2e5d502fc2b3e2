// Writing, reading and comparing the merge control.
#include "w2d/MergeControl.h"

#include "w2d/stream/OperandReaders.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

// The longest keyword taken; the keywords themselves are shorter.
constexpr int32_t Max_Keyword_Length = 40;

}  // namespace

WT_Result::Enum WT_Merge_Control::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(LinesOverwrite ")) return result;
  if (const char* mode_keyword = keyword(m_mode)) {
    if (WT_Result::Enum result = file.write_string_token(mode_keyword, true)) return result;
  }
  return file.write_byte(')');
}

WT_Result::Enum WT_Merge_Control::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // The token is consumed once read: a resumed call goes on with the close, not with a second
  // token.
  if (WT_Result::Enum result = WT_Operand_Readers::read_value_then_close(
          opcode, file, m_stage, [this](WT_File& from) {
            // A word that names no mode leaves the mode as it was.
            bool found = false;
            return WT_Operand_Readers::read_keyword(from, Max_Keyword_Length, keyword, Opaque,
                                                    Transparent, m_mode, found);
          }))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Merge_Control::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Merge_Control_Action);
}

WT_Result::Enum WT_Merge_Control::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}

WT_Result::Enum WT_Merge_Control::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_merge_control(), file);
}

bool WT_Merge_Control::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Merge_Control) return false;
  return static_cast<const WT_Merge_Control&>(other).m_mode == m_mode;
}

const char* WT_Merge_Control::keyword(int32_t mode) noexcept {
  switch (mode) {
    case Opaque: return "opaque";
    case Merge: return "merge";
    case Transparent: return "transparent";
    default: return nullptr;
  }
}
