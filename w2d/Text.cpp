// Building and copying texts, and the conversions of their points. Reading, writing and
// measuring come with the text forms.
#include "w2d/Text.h"

#include "w2d/stream/File.h"
#include "w2d/Font.h"
#include "w2d/Transform.h"

WT_Text::WT_Text() noexcept = default;

WT_Text::WT_Text(const WT_Logical_Point& position, const WT_Toolkit_String& string)
    : m_position(position), m_string(string) {}

WT_Text::WT_Text(const WT_Logical_Point& position, const WT_Toolkit_String& string,
                 const WT_Logical_Point* bounds, uint16_t overscore_count,
                 const uint16_t* overscore_positions, uint16_t underscore_count,
                 const uint16_t* underscore_positions)
    : m_position(position), m_string(string), m_bounds_option(bounds) {
  if (WT_Result::Enum result = m_overscore.set(overscore_count, overscore_positions))
    throw WT_Result(result);
  if (WT_Result::Enum result = m_underscore.set(underscore_count, underscore_positions))
    throw WT_Result(result);
}

WT_Text::WT_Text(const WT_Text& other)
    : WT_Drawable(other),
      m_position(other.m_position),
      m_string(other.m_string),
      m_bounds_option(other.m_bounds_option),
      m_overscore(other.m_overscore),
      m_underscore(other.m_underscore),
      m_reserved(other.m_reserved),
      m_transformed(other.m_transformed),
      m_relative(other.m_relative) {}

WT_Text& WT_Text::operator=(const WT_Text& other) {
  if (this == &other) return *this;
  WT_Drawable::operator=(other);
  m_position = other.m_position;
  m_string = other.m_string;
  m_bounds_option = other.m_bounds_option;
  m_overscore = other.m_overscore;
  m_underscore = other.m_underscore;
  m_reserved = other.m_reserved;
  m_transformed = other.m_transformed;
  m_relative = other.m_relative;
  return *this;
}

WT_Text::~WT_Text() = default;

WT_Result::Enum WT_Text::make_relative(WT_File& file) {
  if (m_relative) return WT_Result::Result_Done;
  m_position = file.to_relative_point(m_position);
  m_bounds_option.make_relative(file);
  m_relative = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Text::make_absolute(WT_File& file) {
  if (!m_relative) return WT_Result::Result_Done;
  m_position = file.from_relative_point(m_position);
  m_bounds_option.make_absolute(file);
  m_relative = false;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Text::apply_transform(const WT_Transform& transform) {
  if (m_transformed) return WT_Result::Result_Done;
  transform_logical_point_in_place(m_position, transform);
  m_bounds_option.apply_transform(transform);
  m_transformed = true;
  invalidate_bounds();
  return WT_Result::Result_Done;
}
