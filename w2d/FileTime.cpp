// The file time's comparison. Reading and writing come with the block references.
#include "w2d/FileTime.h"

WT_FileTime::~WT_FileTime() = default;

bool WT_FileTime::differs_from(const WT_Object& other) const noexcept {
  if (other.class_code() != WT_Class_Code::FileTime) return true;
  const auto& time = static_cast<const WT_FileTime&>(other);
  return time.m_low_word != m_low_word || time.m_high_word != m_high_word;
}
