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

  // The 16-bit forms: two points, and a counted list.
  static constexpr uint8_t Two_Points_16 = 0x0C;
  static constexpr uint8_t List_16 = 0x10;

  // The short 16-bit forms, which the reading loop reads straight from its read-ahead into a
  // polyline it has in hand (w2d/stream/FileReadingLoop.cpp): for an opcode byte and the byte
  // after it, the bytes before the deltas (the opcode and its count) and the number of points,
  // 1 to Small_Count. False for any other opcode or count.
  static bool short_narrow_form(uint8_t opcode, uint8_t next, int32_t& lead,
                                int32_t& count) noexcept {
    if (opcode == Two_Points_16) {
      lead = 1;
      count = 2;
      return true;
    }
    if (opcode != List_16 || next == 0 || next > Small_Count) return false;
    lead = 2;
    count = next;
    return true;
  }

  WT_Polyline() noexcept = default;
  // The points as WT_Point_Set_Data::set_points takes them: an owned copy, or the caller's array.
  WT_Polyline(int32_t count, const WT_Logical_Point* points, bool copy)
      : WT_Point_Set(count, points, copy) {}
  WT_Polyline(const WT_Polyline&) = default;
  WT_Polyline& operator=(const WT_Polyline&) = default;
  ~WT_Polyline() override = default;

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
  // Made as new, then left as read_operands leaves it after a binary read of count points (1 to
  // Small_Count), but for the points: returns their room, which the caller fills with the
  // absolute points at once. The reading loop reads the polyline it has in hand again this way.
  WT_Logical_Point* renew_as_read(int32_t count) noexcept;
};

#endif
