// The font's family option and its words: one byte in binary files, a word (or a number) in
// ASCII ones.
#include "w2d/FontOptionFamily.h"

#include <iterator>

#include "w2d/OptionValues.h"
#include "w2d/stream/File.h"

namespace {

// The words a reader knows, in the order it compares them.
constexpr WT_Option_Values::Named_Byte words[] = {
    {"unknown", 0x00}, {"roman", 0x10},  {"swiss", 0x20},
    {"modern", 0x30},  {"script", 0x40}, {"decorative", 0x50},
};

}  // namespace

WT_Result::Enum WT_Font_Option_Family::read_option(WT_Object&, const WT_Opcode& option_code, WT_File& file) {
  if (WT_Result::Enum result = WT_Option_Values::read_named_byte_option(
          m_stage, m_family, words, static_cast<int32_t>(std::size(words)), option_code, file))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Font_Option_Family::emit_option(const WT_Object&, WT_File& file) const {
  if (file.heuristics().binary()) return file.write_byte(m_family);
  // The ASCII form has words only: a value without one cannot be written there.
  const char* word = name(m_family);
  if (word == nullptr) return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = file.write_text(" (Family ")) return result;
  if (WT_Result::Enum result = file.write_text(word)) return result;
  return file.write_byte(')');
}

const char* WT_Font_Option_Family::name(uint8_t family) noexcept {
  for (const WT_Option_Values::Named_Byte& word : words)
    if (word.value == family) return word.word;
  return nullptr;
}
