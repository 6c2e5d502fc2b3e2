// A rendering option saying that the stream was optimized for plotting. Its only form is the
// text "(PlotOptimized 1)" or "(PlotOptimized 0)", written into binary streams too; any number
// but 0 reads as true.
#ifndef W2D_PLOTOPTIMIZED_H
#define W2D_PLOTOPTIMIZED_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Plot_Optimized : public WT_Attribute {
 public:
  WT_Plot_Optimized() noexcept = default;
  explicit WT_Plot_Optimized(bool optimized) noexcept : m_optimized(optimized) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Plot_Optimized; }
  WT_Result::Enum emit(WT_File& file) override;
  // The named form only (else Result_Opcode_Form_Mismatch); resumable.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Skips to the opcode's ')'; Result_Opcode_Form_Mismatch for another form.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  bool optimized() const noexcept { return m_optimized; }
  void set_optimized(bool optimized) noexcept { m_optimized = optimized; }

 private:
  bool m_optimized = false;
  // The reader's place: the number, then the rest up to ')'. Kept so that a read that waits
  // for input after the number does not read a second number.
  int32_t m_stage = 0;
};

#endif
