// The base of the informational strings of a stream's drawing info (author, comments, title and
// the rest): one text each, written as "(Name text)".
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
  // The reader comes with the informational forms.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;

  // Writes "(" name, the text, ")". Comes with the informational forms.
  virtual WT_Result::Enum emit_named(WT_File& file, const char* name);

  WT_Toolkit_String& text() noexcept { return m_text; }
  const WT_Toolkit_String& text() const noexcept { return m_text; }

 protected:
  WT_Toolkit_String m_text;
  int32_t m_stage = 0;
};

#endif
