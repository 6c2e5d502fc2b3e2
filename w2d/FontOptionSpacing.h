// The space between the font's characters, 1,024 being their natural spacing; an option of the
// font.
#ifndef W2D_FONTOPTIONSPACING_H
#define W2D_FONTOPTIONSPACING_H

#include <cstdint>

#include "w2d/Option.h"

class WT_Font_Option_Spacing : public WT_Option {
 public:
  WT_Font_Option_Spacing() noexcept = default;
  explicit WT_Font_Option_Spacing(uint16_t spacing) noexcept : m_spacing(spacing) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Spacing; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  uint16_t spacing() const noexcept { return m_spacing; }
  void set_spacing(uint16_t spacing) noexcept { m_spacing = spacing; }

 private:
  // Where the option's reader stands between calls (WT_Option_Values::Text_Stage).
  int32_t m_stage = 0;
  uint16_t m_spacing = 1024;
};

#endif
