// Copying and comparing units. Reading and writing come with the drawing-info forms.
#include "w2d/Units.h"

#include "w2d/SameText.h"

WT_Units::WT_Units(const WT_Units& other)
    : WT_Object(other),
      m_transform(other.m_transform),
      m_second_transform(other.m_second_transform),
      m_name(other.m_name),
      m_extra_value(other.m_extra_value),
      m_stage(other.m_stage) {}

WT_Units& WT_Units::operator=(const WT_Units& other) {
  if (this == &other) return *this;
  m_name = other.m_name;
  m_materialized = other.m_materialized;
  m_transform = other.m_transform;
  m_second_transform = other.m_second_transform;
  m_extra_value = other.m_extra_value;
  m_stage = other.m_stage;
  return *this;
}

WT_Units::~WT_Units() = default;

bool WT_Units::operator==(const WT_Units& other) const {
  return static_cast<const WT_Matrix&>(m_transform) == other.m_transform &&
         same_text(m_name, other.m_name, true);
}
