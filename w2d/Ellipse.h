// An ellipse or elliptical arc: centre, two radii, start and end angles and the tilt of the
// major axis. Angles are in 1/65,536 of a full turn. The filled and outline classes differ only
// in their class code and how they are written: the base reads, writes and bounds both.
//
//   'e'   int32 dx, dy, int32 major, int32 minor, uint16 start, uint16 end, uint16 tilt
//   0x12  int16 dx, dy, uint16 radius                 a full circle near the base point
//   'r'   int32 dx, dy, int32 radius                  a full circle
//   0x92  int32 dx, dy, int32 radius, uint16 start, uint16 end   a circular arc, tilt folded in
//   "E x,y major,minor"                               a full ellipse without tilt
//   "R x,y radius"                                    a full circle
//   "(Ellipse x,y major,minor start,end tilt)"
//   "(Circle x,y radius start,end)"                   tilt folded into the angles
//
// Binary centres are deltas from the file's base point, which moves to the centre; ASCII
// centres are absolute. All values are little-endian.
#ifndef W2D_ELLIPSE_H
#define W2D_ELLIPSE_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/LogicalPoint.h"

class WT_Transform;

class WT_Ellipse : public WT_Drawable {
 public:
  // One full turn in angle units: a full ellipse ends this far above its start.
  static constexpr int32_t Full_Turn = 65536;

  WT_Ellipse() noexcept = default;
  // end may exceed start by up to one Full_Turn; start == end also means a full ellipse.
  WT_Ellipse(const WT_Logical_Point& center, int32_t major, int32_t minor, uint16_t start = 0,
             int32_t end = 0, uint16_t tilt = 0) noexcept
      : m_center(center), m_major(major), m_minor(minor), m_start(start), m_end(end),
        m_tilt(tilt) {}
  WT_Ellipse(const WT_Ellipse&) noexcept = default;
  WT_Ellipse& operator=(const WT_Ellipse&) noexcept = default;
  ~WT_Ellipse() override;

  // Resumable. An opcode of no ellipse form is Result_Opcode_Form_Mismatch, a negative ASCII
  // angle Result_Bad_Stream_Data. The angles come back with the end above the start and at
  // most a full turn above it (streams up to drawing version 30 count an arc's end one unit
  // further, and keep an arc whose ends are equal as it is).
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The file's action for the class (filled or outline).
  WT_Result::Enum dispatch(WT_File& file) override;
  // emit_ellipse, filled for the filled class.
  WT_Result::Enum emit(WT_File& file) override;
  // Writes the held drawable, sets the fill the class needs, lets the attributes out and writes
  // the ellipse in the shortest form that carries it.
  WT_Result::Enum emit_ellipse(WT_File& file, bool filled);
  // The end points of the arc and the extremes of the ellipse that lie on the arc, each with
  // the point one unit beyond it, widened by the file's line weight.
  void recompute_bounds(WT_File& file) override;
  // Whether the angle (radians) lies on the arc from arc_start to arc_end, in either direction,
  // taking the angle round by whole turns.
  static bool angle_on_arc(double angle, double arc_start, double arc_end) noexcept;

  // The attributes an ellipse depends on. Filled: colour, visibility, URL, layer, viewport,
  // fill pattern, merge control, block reference, object node, user fill and hatch patterns
  // and contrast colour. Outline: colour, visibility, URL, line weight, line style, layer,
  // line pattern, viewport, dash pattern, fill pattern, merge control, block reference, pen
  // pattern and object node. The _With_Fill masks add the fill, for when the ellipse has to
  // switch it.
  static constexpr uint32_t Filled_Mask = 0x1C27210D;
  static constexpr uint32_t Filled_Mask_With_Fill = 0x1C27210F;
  static constexpr uint32_t Outline_Mask = 0x002FA53D;
  static constexpr uint32_t Outline_Mask_With_Fill = 0x002FA53F;

  // Once per ellipse: the centre through the transform, the radii scaled (truncated, made
  // non-negative and held to the int32 range) and the tilt turned by the transform's quarter
  // turns. Throws WT_Result::Result_Not_Supported for a rotation other than a quarter turn.
  void apply_transform(const WT_Transform& transform);

  const WT_Logical_Point& center() const noexcept { return m_center; }
  int32_t major() const noexcept { return m_major; }
  int32_t minor() const noexcept { return m_minor; }
  uint16_t start() const noexcept { return m_start; }
  int32_t end() const noexcept { return m_end; }
  uint16_t tilt() const noexcept { return m_tilt; }
  bool transformed() const noexcept { return m_transformed; }
  void set_center(const WT_Logical_Point& center) noexcept {
    m_center = center;
    invalidate_bounds();
  }
  void set_radii(int32_t major, int32_t minor) noexcept {
    m_major = major;
    m_minor = minor;
    invalidate_bounds();
  }
  void set_angles(uint16_t start, int32_t end) noexcept {
    m_start = start;
    m_end = end;
    invalidate_bounds();
  }
  void set_tilt(uint16_t tilt) noexcept {
    m_tilt = tilt;
    invalidate_bounds();
  }

 protected:
  WT_Logical_Point m_center;
  int32_t m_major = 0;
  int32_t m_minor = 0;
  uint16_t m_start = 0;
  int32_t m_end = 0;
  uint16_t m_tilt = 0;
  int32_t m_read_stage = 0;
  bool m_transformed = false;

 private:
  WT_Result::Enum read_text_form(const WT_Opcode& opcode, WT_File& file);
  WT_Result::Enum read_binary_form(uint8_t byte, WT_File& file);
  WT_Result::Enum finish_read(WT_File& file);
  WT_Result::Enum write_binary(WT_File& file);
  WT_Result::Enum write_text(WT_File& file);
};

#endif
