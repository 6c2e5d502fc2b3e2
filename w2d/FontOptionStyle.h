// Bold, italic and underlined for the font; an option of the font. In the ASCII form the style
// is a list of words, which the option reads as opcodes of its own.
#ifndef W2D_FONTOPTIONSTYLE_H
#define W2D_FONTOPTIONSTYLE_H

#include <cstdint>

#include "w2d/stream/Opcode.h"
#include "w2d/Option.h"

class WT_Font_Option_Style : public WT_Option {
 public:
  // Bits of the binary form's byte.
  static constexpr uint8_t Bold_Bit = 0x1;
  static constexpr uint8_t Italic_Bit = 0x2;
  static constexpr uint8_t Underlined_Bit = 0x4;

  WT_Font_Option_Style() noexcept = default;
  WT_Font_Option_Style(bool bold, bool italic, bool underlined) noexcept
      : m_bold(bold), m_italic(italic), m_underlined(underlined) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Style; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  bool bold() const noexcept { return m_bold; }
  void set_bold(bool bold) noexcept { m_bold = bold; }
  bool italic() const noexcept { return m_italic; }
  void set_italic(bool italic) noexcept { m_italic = italic; }
  bool underlined() const noexcept { return m_underlined; }
  void set_underlined(bool underlined) noexcept { m_underlined = underlined; }
  bool same_style(const WT_Font_Option_Style& other) const noexcept {
    return m_bold == other.m_bold && m_italic == other.m_italic &&
           m_underlined == other.m_underlined;
  }

 private:
  // The ASCII reader's stages start at 1000 so that they cannot be taken for the shared option
  // stages of the other font options (WT_Option_Values::Text_Stage), which it ends with.
  int32_t m_stage = 1000;
  bool m_bold = false;
  bool m_italic = false;
  bool m_underlined = false;
  WT_Opcode m_word;
};

#endif
