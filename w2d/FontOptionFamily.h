// The design family of the font, used to pick a similar font when the named one is missing; an
// option of the font.
#ifndef W2D_FONTOPTIONFAMILY_H
#define W2D_FONTOPTIONFAMILY_H

#include <cstdint>

#include "w2d/Option.h"

class WT_Font_Option_Family : public WT_Option {
 public:
  enum Family : uint8_t {
    Unknown = 0x00,
    Roman = 0x10,
    Swiss = 0x20,
    Modern = 0x30,
    Script = 0x40,
    Decorative = 0x50,
  };

  WT_Font_Option_Family() noexcept = default;
  explicit WT_Font_Option_Family(uint8_t family) noexcept : m_family(family) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Family; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  uint8_t family() const noexcept { return m_family; }
  void set_family(uint8_t family) noexcept { m_family = family; }
  // The ASCII form's word for a value, or null for a value without one.
  static const char* name(uint8_t family) noexcept;

 private:
  // Where the option's reader stands between calls (WT_Option_Values::Text_Stage).
  int32_t m_stage = 0;
  uint8_t m_family = Roman;
};

#endif
