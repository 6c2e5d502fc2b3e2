// Writing, reading and comparing the line weight.
#include "w2d/LineWeight.h"

#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/OperandReaders.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

// The writer puts this byte out and the reader compares against it, so both forms of use change
// together.
constexpr uint8_t Binary_Opcode = 0x17;
// Streams before this version have no binary line weight.
constexpr int32_t First_Binary_Version = 37;

}  // namespace

WT_Result::Enum WT_Line_Weight::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  // Both conditions must hold. A binary stream for target version 36 falls through to the text
  // form, which read_operands accepts whatever the version.
  if (file.heuristics().binary() && file.heuristics().target_version() >= First_Binary_Version) {
    if (WT_Result::Enum result = file.write_byte(Binary_Opcode)) return result;
    // The four bytes go out with the lowest first: a weight of 300 gives 17 2C 01 00 00 in
    // hexadecimal, where the text form gives "(LineWeight 300)".
    return file.write_int32(m_weight);
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(LineWeight ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_weight)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Line_Weight::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Single_Byte) {
    // The single-byte form alone does not prove a line weight, so the byte is checked before any
    // operand is consumed.
    if (static_cast<uint8_t>(opcode.text()[0]) != Binary_Opcode)
      return WT_Result::Result_Opcode_Form_Mismatch;
    uint8_t bytes[4];
    // The bytes go to a local buffer first, so a failed read leaves m_weight and m_materialized as
    // they were.
    if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
    m_weight = WT_Little_Endian::read_int32(bytes);
    m_materialized = true;
    return WT_Result::Result_Done;
  }
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // The decimal is read straight into m_weight, which may therefore change before the ')' is
  // found. Only m_materialized, set afterwards, vouches for the whole operand, and m_stage lets a
  // later call go on.
  if (WT_Result::Enum result = WT_Operand_Readers::read_value_then_close(
          opcode, file, m_stage,
          [this](WT_File& from) { return from.read_decimal_int32(m_weight); }))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Line_Weight::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Line_Weight_Action);
}

WT_Result::Enum WT_Line_Weight::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Named) return opcode.skip_operands(file);
  // This count has to match what read_operands takes for the same form, or the next opcode would
  // be looked for in the wrong place.
  if (opcode.form() == WT_Opcode::Single_Byte) return file.skip_bytes(4);
  return WT_Result::Result_Opcode_Form_Mismatch;
}

WT_Result::Enum WT_Line_Weight::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_line_weight(), file);
}

bool WT_Line_Weight::operator==(const WT_Attribute& other) const {
  // The class code is compared first because the static_cast below is valid only for a line
  // weight. Reading state such as m_stage plays no part in equality.
  if (other.class_code() != WT_Class_Code::Line_Weight) return false;
  return static_cast<const WT_Line_Weight&>(other).m_weight == m_weight;
}
