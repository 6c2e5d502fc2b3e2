// The scale of a fill or line pattern, an option inside its owner's opcode: the fill pattern,
// the user fill pattern and the line style each hold one. Its writer names itself after the
// owner ("(FillPatternScale" or "(LinePatternScale").
#ifndef W2D_PATTERNSCALE_H
#define W2D_PATTERNSCALE_H

#include <cstdint>

#include "w2d/Option.h"

class WT_Pattern_Scale : public WT_Option {
 public:
  WT_Pattern_Scale() noexcept = default;
  explicit WT_Pattern_Scale(double scale) noexcept : m_scale(scale) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Pattern_Scale; }
  // Resumable: the decimal real after the option's name, then up to the option's ')'. The
  // option code must be the named form ("(FillPatternScale", "(LinePatternScale"), else
  // Result_Opcode_Form_Mismatch and nothing is read.
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  // "(FillPatternScale s)" for a fill pattern or a user fill pattern, "(LinePatternScale s)"
  // for any other owner, after a line break in ASCII streams; s in the file's number format.
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  double scale() const noexcept { return m_scale; }
  void set_scale(double scale) noexcept { m_scale = scale; }
  // Ordered comparison: a NaN scale equals nothing, itself included, so it is always written.
  bool same_scale(const WT_Pattern_Scale& other) const noexcept { return m_scale == other.m_scale; }

 private:
  int32_t m_stage = 0;
  // 0: the owner carries no scale of its own.
  double m_scale = 0.0;
};

#endif
