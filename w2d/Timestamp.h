// The base of the four time stamps of a stream's drawing info (created, modified, and the
// source's created and modified): a time value between two texts, written in both stream forms
// as "(Name %d first second)", each text a bare or quoted token or a wide string ('' when empty).
#ifndef W2D_TIMESTAMP_H
#define W2D_TIMESTAMP_H

#include <cstdint>

#include "w2d/Object.h"
#include "w2d/ToolkitString.h"

class WT_Timestamp : public WT_Object {
 public:
  WT_Timestamp() noexcept = default;
  // Throws a WT_Result when a text cannot be copied.
  WT_Timestamp(const WT_Toolkit_String& first_text, int32_t time_value,
               const WT_Toolkit_String& second_text)
      : m_first_text(first_text), m_time_value(time_value), m_second_text(second_text) {}
  WT_Timestamp(const WT_Timestamp& other);
  // Copies both texts and the time value; throws a WT_Result when a text cannot be copied.
  WT_Timestamp& operator=(const WT_Timestamp& other);
  ~WT_Timestamp() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  // Each class writes itself under its own name.
  WT_Result::Enum emit(WT_File& file) override { return emit_named(file, written_name()); }
  // The named form only (else Result_Opcode_Form_Mismatch): the decimal time value, both texts,
  // then anything up to the opcode's ')'. Resumable. Discarding reads them too, so that wide
  // texts in binary streams keep the reading in step.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;

  // The name the class is written under ("Created", ...).
  virtual const char* written_name() const noexcept = 0;
  // Writes the time stamp under the name, after what the pending rendition holds back.
  WT_Result::Enum emit_named(WT_File& file, const char* name);

  // The default action of the four classes: the time stamp becomes the current rendition's
  // drawing-info member of its class, whose change bit is set. Result_Not_Supported for an
  // object that is no time stamp; throws a WT_Result when a text cannot be copied.
  static WT_Result::Enum default_action(WT_Object& object, WT_File& file);

  WT_Toolkit_String& first_text() noexcept { return m_first_text; }
  const WT_Toolkit_String& first_text() const noexcept { return m_first_text; }
  int32_t time_value() const noexcept { return m_time_value; }
  void set_time_value(int32_t time_value) noexcept { m_time_value = time_value; }
  WT_Toolkit_String& second_text() noexcept { return m_second_text; }
  const WT_Toolkit_String& second_text() const noexcept { return m_second_text; }

 protected:
  WT_Toolkit_String m_first_text;
  int32_t m_time_value = 0;
  WT_Toolkit_String m_second_text;
  int32_t m_stage = 0;
};

#endif
