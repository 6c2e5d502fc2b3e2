// The delineate's comparison and its two stream forms.
#include "w2d/Delineate.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"


bool WT_Delineate::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Delineate) return false;
  return static_cast<const WT_Delineate&>(other).m_on == m_on;
}

namespace {

constexpr char Delineate_Name[] = "(Delineate";
constexpr uint16_t Delineate_Code = 380;
// The size field counts the opcode number and the '}'.
constexpr int32_t Binary_Size = 3;
// Delineation begins with the versions after this one.
constexpr int32_t Last_Version_Without_Delineate = 600;

}  // namespace

WT_Result::Enum WT_Delineate::emit_if_changed(WT_File& file) {
  WT_Delineate& current = file.current_rendition().modify_delineate();
  // A target without delineation is refused before the current rendition takes the change:
  // it would otherwise say "on" for a stream that never carried it.
  if (!(*this == current) &&
      file.heuristics().target_version() <= Last_Version_Without_Delineate)
    return WT_Result::Result_Not_For_Target_Version;
  return emit_when_different(*this, current, file);
}

WT_Result::Enum WT_Delineate::emit(WT_File& file) {
  if (file.heuristics().target_version() <= Last_Version_Without_Delineate)
    return WT_Result::Result_Not_For_Target_Version;
  if (!m_on) return WT_Result::Result_Done;
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (file.heuristics().binary()) {
    if (WT_Result::Enum result = file.write_byte('{')) return result;
    if (WT_Result::Enum result = file.write_int32(Binary_Size)) return result;
    if (WT_Result::Enum result = file.write_uint16(Delineate_Code)) return result;
    return file.write_byte('}');
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  return file.write_text("(Delineate)");
}

WT_Result::Enum WT_Delineate::read_operands(const WT_Opcode& opcode, WT_File& file) {
  uint8_t closing;
  if (opcode.is_named(Delineate_Name))
    closing = ')';
  else if (opcode.form() == WT_Opcode::Sized_Binary && opcode.binary_code() == Delineate_Code)
    closing = '}';
  else
    return WT_Result::Result_Opcode_Form_Mismatch;
  m_on = true;
  uint8_t byte = 0;
  if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
  if (byte != closing) return WT_Result::Result_Bad_Stream_Data;
  if (closing == ')') file.set_nesting_depth(opcode.opening_depth());
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Delineate::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Delineate_Action);
}
