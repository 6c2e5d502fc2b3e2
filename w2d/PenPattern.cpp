// The pen pattern's map ownership and comparison; reading and writing come with its opcode.
#include "w2d/PenPattern.h"

#include <new>

#include "w2d/ColorMap.h"
#include "w2d/stream/File.h"

WT_Pen_Pattern::WT_Pen_Pattern(const WT_Pen_Pattern& other)
    : WT_Attribute(other), m_pattern(other.m_pattern), m_value(other.m_value) {
  set_color_map(other.m_color_map, other.m_owns_color_map);
}

WT_Pen_Pattern& WT_Pen_Pattern::operator=(const WT_Pen_Pattern& other) {
  if (this == &other) return *this;
  set_color_map(other.m_color_map, other.m_owns_color_map);
  m_pattern = other.m_pattern;
  m_value = other.m_value;
  return *this;
}

WT_Pen_Pattern::~WT_Pen_Pattern() { release_color_map(); }

void WT_Pen_Pattern::release_color_map() noexcept {
  if (m_owns_color_map) delete m_color_map;
  m_color_map = nullptr;
  m_owns_color_map = false;
}

void WT_Pen_Pattern::set_color_map(const WT_Color_Map* map, bool copy) {
  const WT_Color_Map* replacement = map;
  if (map != nullptr && copy) {
    // Copied before the old map goes, so that a failed copy leaves the pattern as it was.
    replacement = new (std::nothrow) WT_Color_Map(*map);
    if (replacement == nullptr) throw WT_Result::Result_No_Memory;
  }
  release_color_map();
  m_color_map = replacement;
  m_owns_color_map = map != nullptr && copy;
}

WT_Result::Enum WT_Pen_Pattern::emit_if_changed(WT_File& file) {
  WT_Pen_Pattern& in_force = file.current_rendition().modify_pen_pattern();
  if (*this == in_force) return WT_Result::Result_Done;
  // Copied only once written: a failed write leaves the current pattern as the stream has it.
  if (WT_Result::Enum result = emit(file)) return result;
  in_force = *this;
  return WT_Result::Result_Done;
}

bool WT_Pen_Pattern::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Pen_Pattern) return false;
  const auto& pattern = static_cast<const WT_Pen_Pattern&>(other);
  if (pattern.m_pattern != m_pattern || pattern.m_value != m_value) return false;
  if (m_color_map == nullptr || pattern.m_color_map == nullptr)
    return m_color_map == pattern.m_color_map;
  return *m_color_map == *pattern.m_color_map;
}
