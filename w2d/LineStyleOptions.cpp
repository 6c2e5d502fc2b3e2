// Reading and writing the line style's options. Each option reads what follows its name inside
// the style's opcode, and writes itself as "(Name value)" after a line break in ASCII streams.
#include <cstring>

#include "w2d/stream/File.h"
#include "w2d/LineStyle.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/OperandReaders.h"

namespace {

// The longest word taken for a keyword option: the toolkit's limit for a token.
constexpr int32_t Max_Word_Length = 65536;

// "(Name value)" after a line break; the held drawable goes out first, as before any object.
WT_Result::Enum emit_option_text(WT_File& file, const char* name_and_blank, const char* keyword) {
  // Each of these tests relies on Result_Done being zero: any other result, a request to wait
  // included, ends the function and is passed on as it is.
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  // The check stands before the first write, so a value without a keyword leaves no half-written
  // option in the stream. The held drawable has already been flushed by then.
  if (keyword == nullptr) return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text(name_and_blank)) return result;
  if (WT_Result::Enum result = file.write_text(keyword)) return result;
  return file.write_byte(')');
}

// The name comes with its opening parenthesis and trailing blank, so "(MiterAngle " and 45 give
// "(MiterAngle 45)". The value is an int32_t, wide enough for every uint16_t that the miter
// options pass.
WT_Result::Enum emit_option_number(WT_File& file, const char* name_and_blank, int32_t value) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text(name_and_blank)) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(value)) return result;
  return file.write_byte(')');
}

}  // namespace

// Runs read_value on m_value and then takes the closing parenthesis, with m_stage recording how
// far an earlier call got. The callable is built anew on each call, so anything it must remember
// across a pause has to be a member of the option, not a local.
template <typename Value>
template <typename Read_Value>
WT_Result::Enum WT_Line_Style::Value_Option<Value>::read_value_then_close(
    const WT_Opcode& option_code, WT_File& file, Read_Value&& read_value) {
  if (WT_Result::Enum result = WT_Operand_Readers::read_value_then_close(
          option_code, file, m_stage, [&](WT_File& from) { return read_value(from, m_value); }))
    return result;
  // Reached only when both the value and the ')' have been read. After an earlier return m_value
  // may already hold the new value, so m_materialized is what tells a complete option from a
  // partial one.
  m_materialized = true;
  return WT_Result::Result_Done;
}

// ---- Adapt patterns ---------------------------------------------------------------------------

WT_Result::Enum WT_Line_Style::WT_Adapt_Patterns::read_option(WT_Object&,
                                                              const WT_Opcode& option_code,
                                                              WT_File& file) {
  // A form other than the named one counts as bad data here, whereas the keyword and number
  // options report a form mismatch. Callers have to allow for both results.
  if (option_code.form() != WT_Opcode::Named) return WT_Result::Result_Bad_Stream_Data;
  // The result is held back instead of returned at once because an unknown word is judged only
  // after the whole option has been consumed.
  const WT_Result::Enum result =
      read_value_then_close(option_code, file, [this](WT_File& from, bool& value) {
        char* word = nullptr;
        if (WT_Result::Enum read = from.read_string_token(word, Max_Word_Length)) return read;
        // Only these exact spellings match. "True" is neither true nor false here: m_value stays
        // as it was, the ')' is consumed, and the call ends with Result_Bad_Stream_Data.
        const bool is_true = !std::strcmp(word, "true") || !std::strcmp(word, "TRUE") ||
                             !std::strcmp(word, "1");
        const bool is_false = !std::strcmp(word, "false") || !std::strcmp(word, "FALSE") ||
                              !std::strcmp(word, "0");
        // The token is an array that this function has to free, so both comparisons are finished
        // and kept as flags before it goes.
        delete[] word;
        // An unknown word leaves the value alone; the option's ')' is still read.
        m_word_known = is_true || is_false;
        // The verdict is kept in a member because the ')' may arrive only in a later call, which
        // need not run this lambda again.
        if (m_word_known) value = is_true;
        return WT_Result::Result_Done;
      });
  // This test comes before the one on m_word_known, since on a failure or a wait the flag may
  // still describe an earlier read.
  if (result != WT_Result::Result_Done) return result;
  if (!m_word_known) {
    // The shared reader has just marked the option as materialized because its ')' was found, so
    // the mark is taken back here. The stream already stands behind the option.
    m_materialized = false;
    return WT_Result::Result_Bad_Stream_Data;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Line_Style::WT_Adapt_Patterns::emit_option(const WT_Object&,
                                                              WT_File& file) const {
  // Like the pattern scale, this option lets a pending block reference out too.
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  // Only the lower-case words are written, and both are among the spellings that read_option
  // accepts.
  return emit_option_text(file, "(AdaptPatterns ", m_value ? "true" : "false");
}

// ---- Caps and join ----------------------------------------------------------------------------

template <typename Value>
WT_Result::Enum WT_Line_Style::Value_Option<Value>::read_keyword_option(
    const WT_Opcode& option_code, WT_File& file, const char* (*keyword_of)(int32_t)) {
  // The form is checked before the stream or m_stage is touched, so a refused opcode changes
  // nothing in the option.
  if (option_code.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // The lambda takes an int32_t reference, so this member works only for options whose Value is
  // int32_t. Members of a class template are instantiated only when used, which lets the bool and
  // uint16_t options share the template.
  return read_value_then_close(option_code, file, [keyword_of](WT_File& from, int32_t& value) {
    bool found = false;
    // The same bounds go with cap_keyword and join_keyword alike, so changing them for the caps
    // also changes how joins are read.
    if (WT_Result::Enum read = WT_Operand_Readers::read_keyword(from, Max_Word_Length, keyword_of,
                                                                0, Diamond_Cap, value, found))
      return read;
    // An unknown keyword is an error inside the callback, unlike an unknown word in the adapt
    // patterns option, which reports success here so that the ')' is still read.
    return found ? WT_Result::Result_Done : WT_Result::Result_Bad_Stream_Data;
  });
}

WT_Result::Enum WT_Line_Style::WT_Line_Join::read_option(WT_Object&, const WT_Opcode& option_code,
                                                         WT_File& file) {
  // Reading and writing go through the same join_keyword, so a keyword changed there changes both
  // directions together.
  return read_keyword_option(option_code, file, join_keyword);
}

WT_Result::Enum WT_Line_Style::WT_Line_Join::emit_option(const WT_Object&, WT_File& file) const {
  // When join_keyword has no word for m_value and returns null, the result is Result_Not_Supported
  // and nothing of the option is written.
  return emit_option_text(file, "(LineJoin ", join_keyword(m_value));
}

WT_Result::Enum WT_Line_Style::WT_Dash_Start_Cap::read_option(WT_Object&,
                                                              const WT_Opcode& option_code,
                                                              WT_File& file) {
  // The four cap options read their operand in the same way. Nothing here checks which cap the
  // opcode names, so the caller must have picked the right option object.
  return read_keyword_option(option_code, file, cap_keyword);
}

WT_Result::Enum WT_Line_Style::WT_Dash_Start_Cap::emit_option(const WT_Object&,
                                                              WT_File& file) const {
  // The name in this text is all that sets the four cap writers apart, so a copied writer must
  // have its name changed.
  return emit_option_text(file, "(DashStartCap ", cap_keyword(m_value));
}

WT_Result::Enum WT_Line_Style::WT_Dash_End_Cap::read_option(WT_Object&,
                                                            const WT_Opcode& option_code,
                                                            WT_File& file) {
  return read_keyword_option(option_code, file, cap_keyword);
}

WT_Result::Enum WT_Line_Style::WT_Dash_End_Cap::emit_option(const WT_Object&,
                                                            WT_File& file) const {
  return emit_option_text(file, "(DashEndCap ", cap_keyword(m_value));
}

WT_Result::Enum WT_Line_Style::WT_Line_Start_Cap::read_option(WT_Object&,
                                                              const WT_Opcode& option_code,
                                                              WT_File& file) {
  return read_keyword_option(option_code, file, cap_keyword);
}

WT_Result::Enum WT_Line_Style::WT_Line_Start_Cap::emit_option(const WT_Object&,
                                                              WT_File& file) const {
  return emit_option_text(file, "(LineStartCap ", cap_keyword(m_value));
}

WT_Result::Enum WT_Line_Style::WT_Line_End_Cap::read_option(WT_Object&,
                                                            const WT_Opcode& option_code,
                                                            WT_File& file) {
  return read_keyword_option(option_code, file, cap_keyword);
}

WT_Result::Enum WT_Line_Style::WT_Line_End_Cap::emit_option(const WT_Object&,
                                                            WT_File& file) const {
  return emit_option_text(file, "(LineEndCap ", cap_keyword(m_value));
}

// ---- Miter limits -----------------------------------------------------------------------------

template <typename Value>
WT_Result::Enum WT_Line_Style::Value_Option<Value>::read_number_option(
    const WT_Opcode& option_code, WT_File& file) {
  if (option_code.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // The uint16_t reference limits this member to options whose Value is uint16_t, and so their
  // values to the range 0 to 65535.
  return read_value_then_close(option_code, file, [](WT_File& from, uint16_t& value) {
    return from.read_decimal_uint16(value);
  });
}

WT_Result::Enum WT_Line_Style::WT_Miter_Angle::read_option(WT_Object&,
                                                           const WT_Opcode& option_code,
                                                           WT_File& file) {
  return read_number_option(option_code, file);
}

WT_Result::Enum WT_Line_Style::WT_Miter_Angle::emit_option(const WT_Object&, WT_File& file) const {
  // The uint16_t widens to int32_t without loss: 65535 is written as 65535, not as a negative
  // number.
  return emit_option_number(file, "(MiterAngle ", m_value);
}

WT_Result::Enum WT_Line_Style::WT_Miter_Length::read_option(WT_Object&,
                                                            const WT_Opcode& option_code,
                                                            WT_File& file) {
  return read_number_option(option_code, file);
}

WT_Result::Enum WT_Line_Style::WT_Miter_Length::emit_option(const WT_Object&,
                                                            WT_File& file) const {
  return emit_option_number(file, "(MiterLength ", m_value);
}
