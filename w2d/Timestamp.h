// The base of the four time stamps of a stream's drawing info (created, modified, and the
// source's created and modified): a time value between two texts.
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
  // The reader comes with the time-stamp forms.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;

  // The name the class is written under ("Created", ...).
  virtual const char* written_name() const noexcept = 0;
  // The writer comes with the time-stamp forms.
  WT_Result::Enum emit_named(WT_File& file, const char* name);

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
