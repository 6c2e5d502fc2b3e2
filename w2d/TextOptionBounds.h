// The quadrilateral a text occupies, four points in order, when the writer knows it; without it
// a reader measures the text.
#ifndef W2D_TEXTOPTIONBOUNDS_H
#define W2D_TEXTOPTIONBOUNDS_H

#include <array>
#include <cstdint>
#include <optional>

#include "w2d/LogicalPoint.h"
#include "w2d/Option.h"

class WT_Transform;

class WT_Text_Option_Bounds : public WT_Option {
 public:
  using Corners = std::array<WT_Logical_Point, 4>;

  WT_Text_Option_Bounds() noexcept = default;
  // Four points, or none for null.
  explicit WT_Text_Option_Bounds(const WT_Logical_Point* four_points) noexcept {
    set_bounds(four_points);
  }
  WT_Text_Option_Bounds(const WT_Text_Option_Bounds&) = default;
  WT_Text_Option_Bounds& operator=(const WT_Text_Option_Bounds&) = default;
  ~WT_Text_Option_Bounds() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Text_Option_Bounds; }
  // Binary: the four points as int32 pairs (32 bytes), with no empty form (Result_Not_For_
  // Target_Version without points). ASCII: nothing without points, else
  // " (Bounds x,y x,y x,y x,y)".
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  // Each does nothing without points; otherwise it takes the four points in order through the
  // file's relative-point conversion (the base point moving along) or through the transform.
  void make_absolute(WT_File& file);
  void make_relative(WT_File& file);
  void apply_transform(const WT_Transform& transform);

  bool has_bounds() const noexcept { return m_corners.has_value(); }
  // Null when there are no points.
  const WT_Logical_Point* bounds() const noexcept {
    return m_corners ? m_corners->data() : nullptr;
  }
  // Copies four points, or removes them for null. The points sit in the option itself, so that
  // setting them cannot fail.
  WT_Result::Enum set_bounds(const WT_Logical_Point* four_points) noexcept;
  bool operator==(const WT_Text_Option_Bounds& other) const noexcept {
    return m_corners == other.m_corners;
  }

 protected:
  std::optional<Corners> m_corners;
  int32_t m_stage = 0;
  // Points of the ASCII form stored so far.
  int32_t m_points_read = 0;
};

#endif
