// A rendering option of four on/off flags that qualify how pen patterns are drawn. Its only form
// is the text "(PenPat_Options f1 f2 f3 f4 )", each flag '1' or '0' and a blank, written into
// binary streams too; any number but 0 reads as on.
#ifndef W2D_PENPATOPTIONS_H
#define W2D_PENPATOPTIONS_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_PenPat_Options : public WT_Attribute {
 public:
  static constexpr int32_t Flag_Count = 4;

  // Flags 1 to 3 on and flag 4 off: the options a stream without the opcode is drawn with.
  WT_PenPat_Options() noexcept = default;
  WT_PenPat_Options(bool flag_1, bool flag_2, bool flag_3, bool flag_4) noexcept
      : m_flags{flag_1, flag_2, flag_3, flag_4} {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::PenPat_Options; }
  WT_Result::Enum emit(WT_File& file) override;
  // The named form only (else Result_Opcode_Form_Mismatch); resumable. An object reads once: a
  // second read gives Result_Not_Supported.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Skips to the opcode's ')'; Result_Opcode_Form_Mismatch for another form.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  // Flags are numbered 1 to 4; any other number reads as off and is not set.
  bool flag(int32_t number) const noexcept;
  void set_flag(int32_t number, bool on) noexcept;

 private:
  bool m_flags[Flag_Count] = {true, true, true, false};
  int32_t m_stage = 0;
};

#endif
