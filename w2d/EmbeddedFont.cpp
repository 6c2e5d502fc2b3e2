// The embedded font's byte runs. Reading and writing come with the embed forms.
#include "w2d/EmbeddedFont.h"

WT_Embedded_Font::WT_Embedded_Font(int32_t font_value, uint8_t font_code_1, uint8_t font_code_2,
                                   int32_t text_1_length, const uint8_t* text_1,
                                   int32_t text_2_length, const uint8_t* text_2,
                                   int32_t data_length, const uint8_t* data, bool copy)
    : m_font_value(font_value), m_font_code_1(font_code_1), m_font_code_2(font_code_2) {
  WT_Result::Enum result = set_font_text_1(text_1_length, text_1, copy);
  if (result == WT_Result::Result_Done) result = set_font_text_2(text_2_length, text_2, copy);
  if (result == WT_Result::Result_Done) result = set_font_data(data_length, data, copy);
  if (result != WT_Result::Result_Done) throw WT_Result(result);
}

WT_Embedded_Font::~WT_Embedded_Font() = default;

WT_Result::Enum WT_Embedded_Font::set_font_text_1(int32_t length, const uint8_t* bytes,
                                                  bool copy) {
  return m_font_text_1.set(length, bytes, copy);
}

WT_Result::Enum WT_Embedded_Font::set_font_text_2(int32_t length, const uint8_t* bytes,
                                                  bool copy) {
  return m_font_text_2.set(length, bytes, copy);
}

WT_Result::Enum WT_Embedded_Font::set_font_data(int32_t length, const uint8_t* bytes, bool copy) {
  return m_font_data.set(length, bytes, copy);
}
