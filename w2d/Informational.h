// The base of the informational strings of a stream's drawing info (author, comments, title and
// the rest): one text each, written as "(Name text)" in both stream forms, the text a bare or
// quoted token, or a wide string ('{' unit count, UTF-16 units, '}' in binary streams; a
// double-quoted hexadecimal run in ASCII streams).
#ifndef W2D_INFORMATIONAL_H
#define W2D_INFORMATIONAL_H

#include <cstdint>

#include "w2d/Object.h"
#include "w2d/ToolkitString.h"

class WT_Informational : public WT_Object {
 public:
  WT_Informational() noexcept = default;
  // Throws a WT_Result when the text cannot be copied.
  explicit WT_Informational(const WT_Toolkit_String& text) : m_text(text) {}
  WT_Informational(const WT_Informational&) = default;
  WT_Informational& operator=(const WT_Informational&) = default;
  ~WT_Informational() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Informational; }
  // The base is no class of the stream: code 0, and nothing to write or dispatch.
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Unknown; }
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit(WT_File& file) override;
  // The named form only (else Result_Opcode_Form_Mismatch): the text, then anything up to the
  // opcode's ')'. Resumable. Discarding reads the text too: a wide text in a binary stream is a
  // '{' block counted in units, which a plain skip would take for a byte size.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;

  // Writes "(" name, a blank, the text, ")" after what the pending rendition holds back. An
  // empty text writes nothing at all.
  virtual WT_Result::Enum emit_named(WT_File& file, const char* name);

  // The default action of every informational class: the text goes into the current
  // rendition's drawing info member of the object's class, whose change bit is set; then the
  // creator check. Result_Not_Supported for an object that is no informational text; the
  // check's own failure is not reported.
  static WT_Result::Enum default_action(WT_Object& object, WT_File& file);
  // Sets the file's old-creator flag when a creator text, converted to the ANSI code page,
  // names one of the four producer builds whose millimetre plot infos need rescaling. Every
  // other object, and an empty text, leave it alone; the flag is never cleared here.
  // Result_No_Memory when the converted text cannot be held.
  static WT_Result::Enum check_creator(WT_Object& object, WT_File& file);

  WT_Toolkit_String& text() noexcept { return m_text; }
  const WT_Toolkit_String& text() const noexcept { return m_text; }

 protected:
  WT_Toolkit_String m_text;
  int32_t m_stage = 0;
};

#endif
