// Whether the font's characters have one width or their own; an option of the font.
#ifndef W2D_FONTOPTIONPITCH_H
#define W2D_FONTOPTIONPITCH_H

#include <cstdint>

#include "w2d/Option.h"

class WT_Font_Option_Pitch : public WT_Option {
 public:
  enum Pitch : uint8_t {
    Default_Pitch = 0,
    Fixed = 1,
    Variable = 2,
  };

  WT_Font_Option_Pitch() noexcept = default;
  explicit WT_Font_Option_Pitch(uint8_t pitch) noexcept : m_pitch(pitch) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Pitch; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  uint8_t pitch() const noexcept { return m_pitch; }
  void set_pitch(uint8_t pitch) noexcept { m_pitch = pitch; }
  // The ASCII form's word for a value, or null for a value without one.
  static const char* name(uint8_t pitch) noexcept;

 private:
  // Where the option's reader stands between calls (WT_Option_Values::Text_Stage).
  int32_t m_stage = 0;
  uint8_t m_pitch = Variable;
};

#endif
