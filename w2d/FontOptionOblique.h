// The slant of the font's characters, 65,536 units to a full turn; an option of the font.
#ifndef W2D_FONTOPTIONOBLIQUE_H
#define W2D_FONTOPTIONOBLIQUE_H

#include <cstdint>

#include "w2d/Option.h"

class WT_Font_Option_Oblique : public WT_Option {
 public:
  WT_Font_Option_Oblique() noexcept = default;
  explicit WT_Font_Option_Oblique(uint16_t oblique) noexcept : m_oblique(oblique) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Oblique; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  uint16_t oblique() const noexcept { return m_oblique; }
  void set_oblique(uint16_t oblique) noexcept { m_oblique = oblique; }

 private:
  // Where the option's reader stands between calls (WT_Option_Values::Text_Stage).
  int32_t m_stage = 0;
  uint16_t m_oblique = 0;
};

#endif
