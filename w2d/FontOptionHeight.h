// The height of the font's characters, in logical units; an option of the font.
#ifndef W2D_FONTOPTIONHEIGHT_H
#define W2D_FONTOPTIONHEIGHT_H

#include <cstdint>

#include "w2d/Option.h"

class WT_Font_Option_Height : public WT_Option {
 public:
  WT_Font_Option_Height() noexcept = default;
  explicit WT_Font_Option_Height(int32_t height) noexcept : m_height(height) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Height; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  int32_t height() const noexcept { return m_height; }
  void set_height(int32_t height) noexcept { m_height = height; }

 private:
  // Where the option's reader stands between calls (WT_Option_Values::Text_Stage).
  int32_t m_stage = 0;
  int32_t m_height = 1000;
};

#endif
