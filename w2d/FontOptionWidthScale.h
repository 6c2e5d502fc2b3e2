// How wide the font's characters are drawn, 1,024 being their natural width; an option of the
// font.
#ifndef W2D_FONTOPTIONWIDTHSCALE_H
#define W2D_FONTOPTIONWIDTHSCALE_H

#include <cstdint>

#include "w2d/Option.h"

class WT_Font_Option_Width_Scale : public WT_Option {
 public:
  WT_Font_Option_Width_Scale() noexcept = default;
  explicit WT_Font_Option_Width_Scale(uint16_t width_scale) noexcept : m_width_scale(width_scale) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Width_Scale; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  uint16_t width_scale() const noexcept { return m_width_scale; }
  void set_width_scale(uint16_t width_scale) noexcept { m_width_scale = width_scale; }

 private:
  // Where the option's reader stands between calls (WT_Option_Values::Text_Stage).
  int32_t m_stage = 0;
  uint16_t m_width_scale = 1024;
};

#endif
