// The font's name option: a toolkit string, quoted always in binary files, "(Name text)" in
// ASCII ones.
#include "w2d/FontOptionFontName.h"

#include "w2d/OptionValues.h"
#include "w2d/stream/File.h"

// Reads and writes the name through the toolkit string, adding the option's parentheses only in
// the text form.
WT_Result::Enum WT_Font_Option_Font_Name::read_option(WT_Object&, const WT_Opcode& option_code,
                                                      WT_File& file) {
  using namespace WT_Option_Values;
  if (m_stage == Read_Value) {
    if (WT_Result::Enum result = m_name.read_from_file(file)) return result;
    m_materialized = true;
    // In binary the string is the whole option, so m_stage stays at Read_Value, ready for another
    // read.
    if (!in_text_form(option_code)) return WT_Result::Result_Done;
    // Recorded before the closing step, so a call resumed there does not read the name a second
    // time.
    m_stage = Read_Close;
  }
  return finish_text_option(m_stage, option_code, file);
}

WT_Result::Enum WT_Font_Option_Font_Name::emit_option(const WT_Object&, WT_File& file) const {
  if (file.heuristics().binary()) return m_name.write_to_file(file, true);
  if (WT_Result::Enum result = file.write_text(" (Name ")) return result;
  if (WT_Result::Enum result = m_name.write_to_file(file, false)) return result;
  return file.write_byte(')');
}

bool WT_Font_Option_Font_Name::operator==(const WT_Font_Option_Font_Name& other) const {
  return m_name.same_as(other.m_name, true);
}
