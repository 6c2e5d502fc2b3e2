// A point list with one colour per vertex, the data of the Gouraud-shaded drawables.
#ifndef W2D_GOURAUDPOINTSETDATA_H
#define W2D_GOURAUDPOINTSETDATA_H

#include <cstdint>

#include "w2d/PointSetData.h"
#include "w2d/RGBA32.h"

class WT_Gouraud_Point_Set_Data : public WT_Point_Set_Data {
 public:
  WT_Gouraud_Point_Set_Data() noexcept = default;
  // Takes count points and as many colours, owned copies or the caller's arrays (see
  // set_vertices); throws the bare WT_Result::Result_No_Memory when a copy cannot be allocated.
  WT_Gouraud_Point_Set_Data(int32_t count, const WT_Logical_Point* points,
                            const WT_RGBA32* colors, bool copy);
  WT_Gouraud_Point_Set_Data(const WT_Gouraud_Point_Set_Data&) = default;
  WT_Gouraud_Point_Set_Data& operator=(const WT_Gouraud_Point_Set_Data&) = default;
  ~WT_Gouraud_Point_Set_Data() override;

  // The points as set_points takes them, and one colour for each point kept. Colours play no
  // part in the inherited equality, which compares points and flags only.
  WT_Gouraud_Point_Set_Data& set_vertices(int32_t count, const WT_Logical_Point* points,
                                          const WT_RGBA32* colors, bool copy);

  // Null when there are no colours.
  const WT_RGBA32* colors() const noexcept { return m_colors.items(); }
  int32_t color_count() const noexcept { return m_colors.count(); }
  // 0 when the colours are borrowed.
  int32_t color_capacity() const noexcept { return m_colors.capacity(); }

 protected:
  WT_Held_Array<WT_RGBA32> m_colors;
};

#endif
