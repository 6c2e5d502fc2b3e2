// Taking the points and colours of a Gouraud point list.
#include "w2d/GouraudPointSetData.h"

WT_Gouraud_Point_Set_Data::WT_Gouraud_Point_Set_Data(int32_t count, const WT_Logical_Point* points,
                                                     const WT_RGBA32* colors, bool copy) {
  set_vertices(count, points, colors, copy);
}

WT_Gouraud_Point_Set_Data::~WT_Gouraud_Point_Set_Data() = default;

WT_Gouraud_Point_Set_Data& WT_Gouraud_Point_Set_Data::set_vertices(int32_t count,
                                                                   const WT_Logical_Point* points,
                                                                   const WT_RGBA32* colors,
                                                                   bool copy) {
  set_points(count, points, copy);
  // The colours follow the points kept, so that every vertex has exactly one.
  const int32_t kept = colors == nullptr ? 0 : this->count();
  if (!copy) {
    m_colors.borrow(kept, colors);
  } else if (m_colors.copy(kept, colors, kept) != WT_Result::Result_Done) {
    throw WT_Result::Result_No_Memory;
  }
  return *this;
}
