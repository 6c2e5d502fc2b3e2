// A connected run of line segments through its points. Two-point polylines have a form of their
// own; consecutive polylines that share an end point are merged into one while they are written.
//
//   two points   0x0C (int16 dx, int16 dy) * 2 | 'l' (int32 dx, int32 dy) * 2 | "L x,y x,y"
//   other counts the point-list forms (see w2d/PointSet.h) with 'P', 'p' and 0x10, the
//                polygon's opcodes, which a reader takes as a polyline while the fill is off
#ifndef W2D_POLYLINE_H
#define W2D_POLYLINE_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/PointSet.h"

class WT_Polyline : public WT_Drawable, public WT_Point_Set {
 public:
  // The attributes a polyline depends on: colour, fill, visibility, URL, line weight, line
  // style, layer, line pattern, viewport, dash pattern, fill pattern, merge control, block
  // reference, pen pattern, object node and delineate. Without_Fill leaves the fill out, for
  // when the fill in force is already off.
  static constexpr uint32_t Attribute_Mask = 0x022FA53F;
  static constexpr uint32_t Attribute_Mask_Without_Fill = 0x022FA53D;

  WT_Polyline() noexcept = default;
  // The points as WT_Point_Set_Data::set_points takes them: an owned copy, or the caller's array.
  WT_Polyline(int32_t count, const WT_Logical_Point* points, bool copy)
      : WT_Point_Set(count, points, copy) {}
  WT_Polyline(const WT_Polyline&) = default;
  WT_Polyline& operator=(const WT_Polyline&) = default;
  ~WT_Polyline() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Polyline; }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Turns the fill off (the polygon's opcodes would read back as a polygon otherwise), lets the
  // attributes out and hands the polyline to the file's holding and merging.
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum hold_copy(WT_File& file) override;
  WT_Result::Enum emit_now(WT_File& file) override;
  // Joins a polyline that begins or ends where this one begins or ends, testing first-first,
  // last-first, last-last and first-last in that order; false, and nothing changed, when none
  // holds. Throws the bare WT_Result::Result_No_Memory when the points cannot grow.
  bool merge_with(const WT_Drawable& other) override;
  void recompute_bounds(WT_File& file) override;

  // Makes this polyline what a new one is (no points, nothing read or materialized, no bounds),
  // keeping only its object: the file reuses the polylines it holds and reads this way.
  void reset_as_new() noexcept;
};

#endif
