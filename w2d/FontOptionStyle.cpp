// The font's style option: one byte of three bits in binary files; in ASCII ones the words of
// the set flags, "(Style bold italic)", which the option reads as opcodes of its own.
#include "w2d/FontOptionStyle.h"

#include <cstring>

#include "w2d/OptionValues.h"
#include "w2d/stream/File.h"

namespace {

// Stages of the ASCII reader; it ends with the shared closing stages.
enum Style_Stage : int32_t {
  Start = 1000,        // the flags are cleared: the list names every flag that is set
  Next_Word = 1001,    // the next word, a nested option or the list's ')'
  Skip_Nested = 1002,  // a nested parenthesised option, passed over whole
};

}  // namespace

WT_Result::Enum WT_Font_Option_Style::read_option(WT_Object&, const WT_Opcode& option_code,
                                                  WT_File& file) {
  using namespace WT_Option_Values;
  if (!in_text_form(option_code)) {
    uint8_t bits = 0;
    if (WT_Result::Enum result = file.read_bytes(1, &bits)) return result;
    m_bold = (bits & Bold_Bit) != 0;
    m_italic = (bits & Italic_Bit) != 0;
    m_underlined = (bits & Underlined_Bit) != 0;
    m_materialized = true;
    return WT_Result::Result_Done;
  }
  for (;;) {
    switch (m_stage) {
      case Start:
        m_bold = m_italic = m_underlined = false;
        m_stage = Next_Word;
        [[fallthrough]];
      case Next_Word:
        if (WT_Result::Enum result = m_word.read_next(file, true)) return result;
        if (m_word.form() == WT_Opcode::Close) {
          m_stage = Read_Close;
          break;
        }
        if (m_word.form() == WT_Opcode::Named) {
          m_stage = Skip_Nested;
          break;
        }
        if (m_word.form() != WT_Opcode::Bare_Word) return WT_Result::Result_Bad_Stream_Data;
        // Words that name no flag are passed over.
        if (std::strcmp(m_word.text(), "bold") == 0) m_bold = true;
        if (std::strcmp(m_word.text(), "italic") == 0) m_italic = true;
        if (std::strcmp(m_word.text(), "underlined") == 0) m_underlined = true;
        break;
      case Skip_Nested:
        if (WT_Result::Enum result = m_word.skip_operands(file)) return result;
        m_stage = Next_Word;
        break;
      default:
        if (WT_Result::Enum result = finish_text_option(m_stage, option_code, file))
          return result;
        m_materialized = true;
        return WT_Result::Result_Done;
    }
  }
}

WT_Result::Enum WT_Font_Option_Style::emit_option(const WT_Object&, WT_File& file) const {
  if (file.heuristics().binary()) {
    const auto bits = static_cast<uint8_t>((m_bold ? Bold_Bit : 0) | (m_italic ? Italic_Bit : 0) |
                                           (m_underlined ? Underlined_Bit : 0));
    return file.write_byte(bits);
  }
  if (WT_Result::Enum result = file.write_text(" (Style")) return result;
  if (m_bold)
    if (WT_Result::Enum result = file.write_text(" bold")) return result;
  if (m_italic)
    if (WT_Result::Enum result = file.write_text(" italic")) return result;
  if (m_underlined)
    if (WT_Result::Enum result = file.write_text(" underlined")) return result;
  return file.write_byte(')');
}
