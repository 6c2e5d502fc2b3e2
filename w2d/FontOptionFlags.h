// Further flags of the font, carried for the drawing's producer; an option of the font.
#ifndef W2D_FONTOPTIONFLAGS_H
#define W2D_FONTOPTIONFLAGS_H

#include <cstdint>

#include "w2d/Option.h"

class WT_Font_Option_Flags : public WT_Option {
 public:
  WT_Font_Option_Flags() noexcept = default;
  explicit WT_Font_Option_Flags(int32_t flags) noexcept : m_flags(flags) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Flags; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  int32_t flags() const noexcept { return m_flags; }
  void set_flags(int32_t flags) noexcept { m_flags = flags; }

 private:
  // Where the option's reader stands between calls (WT_Option_Values::Text_Stage).
  int32_t m_stage = 0;
  int32_t m_flags = 0;
};

#endif
