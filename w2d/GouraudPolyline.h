// A polyline whose colour is blended along each segment from one vertex colour to the next.
// Written at once, never held or merged, in the Gouraud point-list forms (see
// w2d/GouraudPointSet.h) with "GourLine", 'q' and 0x11.
#ifndef W2D_GOURAUDPOLYLINE_H
#define W2D_GOURAUDPOLYLINE_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/GouraudPointSet.h"

class WT_Gouraud_Polyline : public WT_Drawable, public WT_Gouraud_Point_Set {
 public:
  // Visibility, URL, line weight, line style, layer, line pattern, viewport, dash pattern, fill
  // pattern, merge control, block reference, pen pattern and object node: not the colour,
  // which every vertex carries. The larger mask adds the fill, for when it has to go off.
  static constexpr uint32_t Attribute_Mask = 0x002FA53C;
  static constexpr uint32_t Attribute_Mask_With_Fill = 0x002FA53E;

  WT_Gouraud_Polyline() noexcept = default;
  // count points and as many colours: owned copies, or the caller's arrays.
  WT_Gouraud_Polyline(int32_t count, const WT_Logical_Point* points, const WT_RGBA32* colors,
                      bool copy)
      : WT_Gouraud_Point_Set(count, points, colors, copy) {}
  WT_Gouraud_Polyline(const WT_Gouraud_Polyline&) = default;
  WT_Gouraud_Polyline& operator=(const WT_Gouraud_Polyline&) = default;
  ~WT_Gouraud_Polyline() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Gouraud_Polyline; }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Writes the held drawable, turns the fill off, lets the attributes out and writes the
  // vertices.
  WT_Result::Enum emit(WT_File& file) override;
  // The box of the points: no line weight widens it.
  void recompute_bounds(WT_File& file) override;
};

#endif
