// The Windows character set of the font; an option of the font.
#ifndef W2D_FONTOPTIONCHARSET_H
#define W2D_FONTOPTIONCHARSET_H

#include <cstdint>

#include "w2d/Option.h"

class WT_Font_Option_Charset : public WT_Option {
 public:
  // The character sets that have a name in the ASCII form.
  enum Charset : uint8_t {
    ANSI = 0,
    Default = 1,
    Symbol = 2,
    Mac = 77,
    Unicode = 87,
    Shift_JIS = 128,
    Hangeul = 129,
    Johab = 130,
    GB2312 = 134,
    Chinese_Big5 = 136,
    Greek = 161,
    Turkish = 162,
    Vietnamese = 163,
    Hebrew = 177,
    Arabic = 178,
    Baltic = 186,
    Russian = 204,
    Thai = 222,
    East_Europe = 238,
    OEM = 255,
  };

  WT_Font_Option_Charset() noexcept = default;
  explicit WT_Font_Option_Charset(uint8_t charset) noexcept : m_charset(charset) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Charset; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  uint8_t charset() const noexcept { return m_charset; }
  void set_charset(uint8_t charset) noexcept { m_charset = charset; }
  // The ASCII form's word for a value, or null for a value without one.
  static const char* name(uint8_t charset) noexcept;

 private:
  // Where the option's reader stands between calls (WT_Option_Values::Text_Stage).
  int32_t m_stage = 0;
  uint8_t m_charset = Default;
};

#endif
