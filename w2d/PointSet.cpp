// The point list's reset; its readers and writer are not built yet.
#include "w2d/PointSet.h"

WT_Point_Set::~WT_Point_Set() = default;

void WT_Point_Set::clear() noexcept {
  m_points.clear();
  m_transformed = false;
  m_relative = false;
  m_points_read = 0;
}

WT_Result::Enum WT_Point_Set::read_points32(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Point_Set::read_points_text(WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Point_Set::read_points16(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Point_Set::emit_points(WT_File&, char, uint8_t, uint8_t) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Point_Set::skip_points32(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Point_Set::skip_points_text(WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Point_Set::skip_points16(WT_File&) { return WT_Result::Result_Not_Supported; }
