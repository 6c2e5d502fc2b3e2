// A triangle strip shaded by blending its vertex colours across each triangle. Written at once,
// never held or merged, and only for target versions of 600 and above, in the Gouraud
// point-list forms (see w2d/GouraudPointSet.h) with "Gouraud", 'g' and 0x07.
#ifndef W2D_GOURAUDPOLYTRIANGLE_H
#define W2D_GOURAUDPOLYTRIANGLE_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/GouraudPointSet.h"

class WT_Gouraud_Polytriangle : public WT_Drawable, public WT_Gouraud_Point_Set {
 public:
  // Visibility, URL, layer, viewport, fill pattern, merge control, block reference, object
  // node, delineate, user fill and hatch patterns and contrast colour: not the colour, which
  // every vertex carries. The larger mask adds the fill, for when it has to go on.
  static constexpr uint32_t Attribute_Mask = 0x1E27210C;
  static constexpr uint32_t Attribute_Mask_With_Fill = 0x1E27210E;
  // The first target version that carries shaded strips.
  static constexpr int32_t First_Version = 600;

  WT_Gouraud_Polytriangle() noexcept = default;
  // count points and as many colours: owned copies, or the caller's arrays.
  WT_Gouraud_Polytriangle(int32_t count, const WT_Logical_Point* points, const WT_RGBA32* colors,
                          bool copy)
      : WT_Gouraud_Point_Set(count, points, colors, copy) {}
  WT_Gouraud_Polytriangle(const WT_Gouraud_Polytriangle&) = default;
  WT_Gouraud_Polytriangle& operator=(const WT_Gouraud_Polytriangle&) = default;
  ~WT_Gouraud_Polytriangle() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Gouraud_Polytriangle; }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // Another single byte than the two binary forms is malformed (Result_Bad_Stream_Data).
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Nothing for older target versions or for fewer than 3 vertices; else writes the held
  // drawable, turns the fill on, lets the attributes out and writes the vertices.
  WT_Result::Enum emit(WT_File& file) override;
  // The box of the points: no line weight widens it.
  void recompute_bounds(WT_File& file) override;
};

#endif
