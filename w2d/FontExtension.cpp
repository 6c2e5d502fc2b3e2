// The font extension's copies, comparison and text form.
#include "w2d/FontExtension.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Carries the two names between memory and the stream's text form, resuming a read that stops
// partway. emit_if_changed compares this object with the rendition's copy through operator== and
// leads to emit when they differ. Reading moves m_stage forward one step per finished part, so the
// same object has to be passed back until Result_Done.
WT_Font_Extension::WT_Font_Extension(const WT_Toolkit_String& first_name,
                                     const WT_Toolkit_String& second_name)
    : m_first_name(first_name), m_second_name(second_name) {}

// Only the names are taken over; the target keeps its own m_stage and materialized mark.
WT_Font_Extension& WT_Font_Extension::operator=(const WT_Font_Extension& other) {
  m_first_name = other.m_first_name;
  m_second_name = other.m_second_name;
  return *this;
}

WT_Result::Enum WT_Font_Extension::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_font_extension(), file);
}

bool WT_Font_Extension::operator==(const WT_Attribute& other) const {
  // The class check has to come first, since the static_cast below is valid only for another font
  // extension.
  if (other.class_code() != WT_Class_Code::Font_Extension) return false;
  const auto& extension = static_cast<const WT_Font_Extension&>(other);
  return m_first_name.same_as(extension.m_first_name, true) &&
         m_second_name.same_as(extension.m_second_name, true);
}

WT_Result::Enum WT_Font_Extension::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(FontExtension ")) return result;
  if (WT_Result::Enum result = m_first_name.write_to_file(file, true)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = m_second_name.write_to_file(file, true)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Font_Extension::read_operands(const WT_Opcode& opcode, WT_File& file) {
  enum Read_Stage : int32_t { Read_First_Name = 0, Read_Second_Name = 1, Read_Close = 2 };
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // A nonzero result leaves m_stage where it was, so the next call re-enters at the unfinished
  // part and keeps a first name already read.
  switch (m_stage) {
    case Read_First_Name:
      // The string reader passes the white space before the name itself.
      if (WT_Result::Enum result = m_first_name.read_from_file(file)) return result;
      m_stage = Read_Second_Name;
      [[fallthrough]];
    case Read_Second_Name:
      if (WT_Result::Enum result = m_second_name.read_from_file(file)) return result;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
      // Back to the first stage, so the object can read another extension from the start.
      m_stage = Read_First_Name;
      m_materialized = true;
      return WT_Result::Result_Done;
    default:
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Font_Extension::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Font_Extension_Action);
}
