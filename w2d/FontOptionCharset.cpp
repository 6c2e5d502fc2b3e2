// The font's charset option and its words: one byte in binary files, a word (or a number) in
// ASCII ones.
#include "w2d/FontOptionCharset.h"

#include <iterator>

#include "w2d/OptionValues.h"
#include "w2d/stream/File.h"

namespace {

// The words a reader knows, in the order it compares them.
constexpr WT_Option_Values::Named_Byte words[] = {
    {"ANSI", 0},        {"DEFAULT", 1},   {"SYMBOL", 2},      {"MAC", 77},
    {"UNICODE", 87},    {"SHIFTJIS", 128}, {"HANGEUL", 129},  {"JOHAB", 130},
    {"GB2312", 134},    {"CHINESEBIG5", 136}, {"GREEK", 161}, {"TURKISH", 162},
    {"VIETNAMESE", 163}, {"HEBREW", 177},  {"ARABIC", 178},   {"BALTIC", 186},
    {"RUSSIAN", 204},   {"THAI", 222},    {"EASTEUROPE", 238}, {"OEM", 255},
};

}  // namespace

WT_Result::Enum WT_Font_Option_Charset::read_option(WT_Object&, const WT_Opcode& option_code, WT_File& file) {
  if (WT_Result::Enum result = WT_Option_Values::read_named_byte_option(
          m_stage, m_charset, words, static_cast<int32_t>(std::size(words)), option_code, file))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Font_Option_Charset::emit_option(const WT_Object&, WT_File& file) const {
  if (file.heuristics().binary()) return file.write_byte(m_charset);
  if (WT_Result::Enum result = file.write_text(" (Charset ")) return result;
  // A character set without a word goes out as its number.
  if (const char* word = name(m_charset)) {
    if (WT_Result::Enum result = file.write_text(word)) return result;
  } else if (WT_Result::Enum result = file.write_decimal_uint32(m_charset)) {
    return result;
  }
  return file.write_byte(')');
}

const char* WT_Font_Option_Charset::name(uint8_t charset) noexcept {
  for (const WT_Option_Values::Named_Byte& word : words)
    if (word.value == charset) return word.word;
  return nullptr;
}
