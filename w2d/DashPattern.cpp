// The dash pattern's storage, copies and comparison; reading and writing come with its opcode.
#include "w2d/DashPattern.h"

#include <cstring>
#include <new>

#include "w2d/stream/File.h"

WT_Dash_Pattern::WT_Dash_Pattern(int32_t number, int32_t count, const int16_t* values) {
  const WT_Result::Enum result = set_dashes(number, count, values);
  if (result != WT_Result::Result_Done) throw WT_Result(result);
}

WT_Dash_Pattern::WT_Dash_Pattern(const WT_Dash_Pattern& other)
    : WT_Attribute(other), WT_Item(other) {
  m_materialized = false;
  const WT_Result::Enum result = set_dashes(other.m_number, other.m_count, other.m_values);
  if (result != WT_Result::Result_Done) throw WT_Result(result);
}

WT_Dash_Pattern& WT_Dash_Pattern::operator=(const WT_Dash_Pattern& other) {
  const WT_Result::Enum result = set_dashes(other.m_number, other.m_count, other.m_values);
  if (result != WT_Result::Result_Done) throw WT_Result(result);
  return *this;
}

WT_Dash_Pattern& WT_Dash_Pattern::operator=(int32_t number) noexcept {
  delete[] m_values;
  m_values = nullptr;
  m_count = 0;
  m_capacity = 0;
  m_number = number;
  return *this;
}

WT_Dash_Pattern::~WT_Dash_Pattern() { delete[] m_values; }

WT_Result::Enum WT_Dash_Pattern::emit_if_changed(WT_File& file) {
  WT_Dash_Pattern& in_force = file.current_rendition().modify_dash_pattern();
  if (*this == in_force) return WT_Result::Result_Done;
  if (WT_Result::Enum result = in_force.set_dashes(number(), count(), values()))
    throw WT_Result(result);
  return emit(file);
}

bool WT_Dash_Pattern::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Dash_Pattern) return false;
  const auto& pattern = static_cast<const WT_Dash_Pattern&>(other);
  if (pattern.m_number != m_number || pattern.m_count != m_count) return false;
  return m_count == 0 || std::memcmp(pattern.m_values, m_values, sizeof(int16_t) * m_count) == 0;
}

WT_Result::Enum WT_Dash_Pattern::set_dashes(int32_t number, int32_t count, const int16_t* values) {
  if (count < 0 || count > Max_Count) return WT_Result::Result_Bad_Stream_Data;
  if (count % 2 != 0) return WT_Result::Result_Not_For_Target_Version;
  int16_t* copy = nullptr;
  if (count > 0 && values != nullptr) {
    // Copied before the old values go, so that a pattern may be set from its own values.
    copy = new (std::nothrow) int16_t[count];
    if (copy == nullptr) return WT_Result::Result_No_Memory;
    std::memcpy(copy, values, sizeof(int16_t) * count);
  }
  delete[] m_values;
  m_values = copy;
  m_number = number;
  m_count = static_cast<int16_t>(copy == nullptr ? 0 : count);
  m_capacity = m_count;
  return WT_Result::Result_Done;
}

void WT_Dash_Pattern::free_item() { delete this; }

const WT_Dash_Pattern& WT_Dash_Pattern::no_dash_pattern() noexcept {
  static const WT_Dash_Pattern pattern;
  return pattern;
}
