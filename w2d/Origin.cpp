// The origin's reader and writer.
#include "w2d/Origin.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

// The point's two int32 values.
constexpr int32_t Operand_Bytes = 8;

bool is_origin_opcode(const WT_Opcode& opcode) noexcept {
  return opcode.form() == WT_Opcode::Single_Byte && opcode.text()[0] == 'O';
}

}  // namespace

WT_Origin::~WT_Origin() = default;

WT_Result::Enum WT_Origin::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (!is_origin_opcode(opcode)) return WT_Result::Result_Opcode_Form_Mismatch;
  // The file keeps a short read's bytes, and the next call takes them again with the rest.
  WT_Logical_Point point;
  if (WT_Result::Enum result = file.read_points32(1, &point)) return result;
  m_origin = point;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Origin::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (!is_origin_opcode(opcode)) return WT_Result::Result_Opcode_Form_Mismatch;
  return file.skip_bytes(Operand_Bytes);
}

WT_Result::Enum WT_Origin::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Origin_Action);
}

WT_Result::Enum WT_Origin::emit(WT_File& file) { return emit_origin(file, true); }

WT_Result::Enum WT_Origin::emit_origin(WT_File& file, bool move) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_byte('O')) return result;
  if (WT_Result::Enum result = file.write_points32(1, &m_origin)) return result;
  if (move) file.to_relative_point(m_origin);
  return WT_Result::Result_Done;
}
