// A marker drawn at each of its points, in streams up to drawing version 6.00 (later streams
// carry macro draws under the same opcodes). Consecutive polymarkers merge into one.
//
//   up to version 6.00   the point-list forms (see w2d/PointSet.h) with 'M', 'm' and 0x8D
//   from version 6.01    one two-point polyline per marker, both ends on the marker's point
#ifndef W2D_POLYMARKER_H
#define W2D_POLYMARKER_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/PointSet.h"

class WT_Polymarker : public WT_Drawable, public WT_Point_Set {
 public:
  // Colour, visibility, URL, marker size, marker symbol, layer, viewport, block reference, pen
  // pattern and object node; the symbol is left out while the marker size is not positive.
  static constexpr uint32_t Attribute_Mask = 0x002C21CD;
  static constexpr uint32_t Attribute_Mask_Without_Symbol = 0x002C214D;

  WT_Polymarker() noexcept = default;
  // Always an owned copy of the points (see WT_Point_Set_Data::set_points).
  WT_Polymarker(int32_t count, const WT_Logical_Point* points)
      : WT_Point_Set(count, points, true) {}
  WT_Polymarker(const WT_Polymarker&) = default;
  WT_Polymarker& operator=(const WT_Polymarker&) = default;
  ~WT_Polymarker() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Polymarker; }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum hold_copy(WT_File& file) override;
  WT_Result::Enum emit_now(WT_File& file) override;
  // Always merges: the other's points follow this one's. Throws the bare
  // WT_Result::Result_No_Memory when the points cannot grow.
  bool merge_with(const WT_Drawable& other) override;
  void recompute_bounds(WT_File& file) override;
};

#endif
