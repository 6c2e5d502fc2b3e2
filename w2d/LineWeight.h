// The width of the lines that follow, in logical units. Drawables widen their bounds by half
// of it.
//
//   0x17            int32 weight (little-endian)           target version 37 and above
//   "(LineWeight"   decimal weight ")"                     ASCII streams, and binary streams
//                                                          for older target versions
#ifndef W2D_LINEWEIGHT_H
#define W2D_LINEWEIGHT_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Line_Weight : public WT_Attribute {
 public:
  WT_Line_Weight() noexcept = default;
  explicit WT_Line_Weight(int32_t weight) noexcept : m_weight(weight) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Line_Weight; }
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable. Result_Opcode_Form_Mismatch for any form but 0x17 and "(LineWeight".
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // The binary form's four bytes are skipped lazily, at the next read.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t weight() const noexcept { return m_weight; }
  void set_weight(int32_t weight) noexcept { m_weight = weight; }

 private:
  // 0: the thinnest line the device draws.
  int32_t m_weight = 0;
  int32_t m_stage = 0;
};

#endif
