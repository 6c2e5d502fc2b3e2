// A strip of filled triangles: every point after the second closes a triangle with the two
// points before it. Written in the point-list forms (see w2d/PointSet.h) with 'T', 't' and 0x14;
// consecutive strips that share an edge at their ends merge into one.
#ifndef W2D_POLYTRIANGLE_H
#define W2D_POLYTRIANGLE_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/PointSet.h"

class WT_Polytriangle : public WT_Drawable, public WT_Point_Set {
 public:
  // Colour, visibility, URL, layer, viewport, fill pattern, merge control, block reference, pen
  // pattern, object node, user fill and hatch patterns and contrast colour.
  static constexpr uint32_t Attribute_Mask = 0x1C2F210D;

  WT_Polytriangle() noexcept = default;
  // Always an owned copy of the points (see WT_Point_Set_Data::set_points).
  WT_Polytriangle(int32_t count, const WT_Logical_Point* points)
      : WT_Point_Set(count, points, true) {}
  WT_Polytriangle(const WT_Polytriangle&) = default;
  WT_Polytriangle& operator=(const WT_Polytriangle&) = default;
  ~WT_Polytriangle() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Polytriangle; }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The binary forms are skipped by their counts; any other byte is skipped as the ASCII form.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // A strip of fewer than 3 points draws nothing and writes nothing.
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum hold_copy(WT_File& file) override;
  WT_Result::Enum emit_now(WT_File& file) override;
  // Joins a strip whose end edge is this strip's first or last edge, in either direction; a
  // single triangle is turned so that one of its edges joins. Two single triangles sharing
  // this one's first and third points first have this one turned so that the shared edge is
  // its last. False when no edge joins. Throws the bare WT_Result::Result_No_Memory when the
  // points cannot grow.
  bool merge_with(const WT_Drawable& other) override;
  void recompute_bounds(WT_File& file) override;
};

#endif
