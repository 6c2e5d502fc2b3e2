// The angle of the font's baseline, 65,536 units to a full turn (16,384 a quarter); an option of
// the font.
#ifndef W2D_FONTOPTIONROTATION_H
#define W2D_FONTOPTIONROTATION_H

#include <cstdint>

#include "w2d/Option.h"

class WT_Font_Option_Rotation : public WT_Option {
 public:
  static constexpr uint16_t Quarter_Turn = 16384;

  WT_Font_Option_Rotation() noexcept = default;
  explicit WT_Font_Option_Rotation(uint16_t rotation) noexcept : m_rotation(rotation) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Rotation; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  uint16_t rotation() const noexcept { return m_rotation; }
  void set_rotation(uint16_t rotation) noexcept { m_rotation = rotation; }

 private:
  // Where the option's reader stands between calls (WT_Option_Values::Text_Stage).
  int32_t m_stage = 0;
  uint16_t m_rotation = 0;
};

#endif
