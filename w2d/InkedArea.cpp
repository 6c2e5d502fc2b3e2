// The inked area's points and comparison; reading and writing come with its opcode.
#include "w2d/InkedArea.h"

#include <new>

#include "w2d/stream/File.h"

WT_Inked_Area::WT_Inked_Area(const WT_Logical_Point* points) {
  if (set_points(points) != WT_Result::Result_Done) throw WT_Result::Result_No_Memory;
}

WT_Inked_Area::WT_Inked_Area(const WT_Inked_Area& other) : WT_Attribute(other) {
  if (set_points(other.m_points) != WT_Result::Result_Done) throw WT_Result::Result_No_Memory;
}

WT_Inked_Area& WT_Inked_Area::operator=(const WT_Inked_Area& other) {
  if (this == &other) return *this;
  if (set_points(other.m_points) != WT_Result::Result_Done) throw WT_Result::Result_No_Memory;
  return *this;
}

WT_Inked_Area::~WT_Inked_Area() { delete[] m_points; }

WT_Result::Enum WT_Inked_Area::set_points(const WT_Logical_Point* points) {
  WT_Logical_Point* copy = nullptr;
  if (points != nullptr) {
    copy = new (std::nothrow) WT_Logical_Point[Point_Count];
    if (copy == nullptr) return WT_Result::Result_No_Memory;
    for (int32_t i = 0; i < Point_Count; ++i) copy[i] = points[i];
  }
  delete[] m_points;
  m_points = copy;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Inked_Area::emit_if_changed(WT_File& file) {
  WT_Rendering_Options& options = file.current_rendition().rendering_options();
  options.mark_changed(WT_Rendering_Options::Inked_Area_Bit);
  return emit_when_different(*this, options.inked_area(), file);
}

bool WT_Inked_Area::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Inked_Area) return false;
  const auto& area = static_cast<const WT_Inked_Area&>(other);
  if (m_points == nullptr || area.m_points == nullptr) return m_points == area.m_points;
  for (int32_t i = 0; i < Point_Count; ++i)
    if (!(m_points[i] == area.m_points[i])) return false;
  return true;
}
