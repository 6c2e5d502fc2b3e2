// Copying time stamps. Reading and writing are not built yet.
#include "w2d/Timestamp.h"

WT_Timestamp::WT_Timestamp(const WT_Timestamp& other)
    : WT_Object(other),
      m_first_text(other.m_first_text),
      m_time_value(other.m_time_value),
      m_second_text(other.m_second_text) {}

WT_Timestamp& WT_Timestamp::operator=(const WT_Timestamp& other) {
  if (this == &other) return *this;
  m_first_text = other.m_first_text;
  m_time_value = other.m_time_value;
  m_second_text = other.m_second_text;
  return *this;
}

WT_Timestamp::~WT_Timestamp() = default;

WT_Result::Enum WT_Timestamp::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Timestamp::emit_named(WT_File&, const char*) {
  return WT_Result::Result_Not_Supported;
}
