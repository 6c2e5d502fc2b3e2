// A closed area through its points, read from the polygon opcodes while the fill is on (with
// the fill off the same opcodes are read as polylines). Written at once, never held or merged,
// in the point-list forms (see w2d/PointSet.h) with 'P', 'p' and 0x10.
#ifndef W2D_POLYGON_H
#define W2D_POLYGON_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/PointSet.h"

class WT_Polygon : public WT_Drawable, public WT_Point_Set {
 public:
  // Colour, visibility, URL, layer, viewport, fill pattern, merge control, block reference, pen
  // pattern, object node, delineate, user fill and hatch patterns and contrast colour; the
  // larger mask adds the fill, for when the polygon has to turn it on.
  static constexpr uint32_t Attribute_Mask = 0x1E2F210D;
  static constexpr uint32_t Attribute_Mask_With_Fill = 0x1E2F210F;

  WT_Polygon() noexcept = default;
  // The points as WT_Point_Set_Data::set_points takes them: an owned copy, or the caller's array.
  WT_Polygon(int32_t count, const WT_Logical_Point* points, bool copy)
      : WT_Point_Set(count, points, copy) {}
  WT_Polygon(const WT_Polygon&) = default;
  WT_Polygon& operator=(const WT_Polygon&) = default;
  ~WT_Polygon() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Polygon; }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Writes the held drawable, turns the fill on, lets the attributes out and writes the points.
  WT_Result::Enum emit(WT_File& file) override;
  void recompute_bounds(WT_File& file) override;
};

#endif
