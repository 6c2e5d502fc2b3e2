// The sheet a drawing was plotted to: whether the paper is shown, its rotation and units, the
// paper size, the printable (clip) rectangle on it and the 2D transform from drawing units to
// paper units. Its only form is the text, written into binary streams too:
//
//   "(PlotInfo " ("show " | "hide ") [rotation "%d" ' '] ("in " | "mm ")
//   width ' ' height ' ' clip x min ' ' clip y min ' ' clip x max ' ' clip y max ' '
//   "((" row 0 ")(" row 1 ")(" row 2 "))" ')'
//
// The rotation is missing from streams of versions 37 to 39, and is the word "flipped" (90) or
// another word (0) in streams of version 40 and below.
#ifndef W2D_PLOTINFO_H
#define W2D_PLOTINFO_H

#include <cstdint>

#include "w2d/Matrix2D.h"
#include "w2d/Object.h"
#include "w2d/Point2D.h"
#include "w2d/ToolkitString.h"

class WT_Plot_Info : public WT_Object {
 public:
  enum Paper_Units : int32_t {
    Millimeters = 0,
    Inches = 1,
  };

  // A letter sheet in inches, upright, hidden, with a quarter-inch margin and the identity
  // transform.
  WT_Plot_Info() noexcept = default;
  WT_Plot_Info(const WT_Plot_Info&) = default;
  // Copies every field, the transform included; throws a WT_Result when the scratch text cannot
  // be copied.
  WT_Plot_Info& operator=(const WT_Plot_Info&) = default;
  ~WT_Plot_Info() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Plot_Info; }
  // Writes the rotation of the file's output transform, not the object's own. A drawable held
  // back for merging stays held: it goes out after the plot info. Result_Not_Supported for
  // units other than millimetres and inches.
  WT_Result::Enum emit(WT_File& file) override;
  // The named form only (else Result_Opcode_Form_Mismatch); resumable, with the rules of the
  // current rendition's drawing version. Discarding reads the operands too.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;

  // The default action: a plot info in millimetres from one of the old producer builds (the
  // file's old-creator flag) carries inch values, and is rescaled first; the current
  // rendition's plot info then becomes a copy, so that it holds the millimetre values. Throws a
  // WT_Result when the scratch text cannot be copied.
  static WT_Result::Enum default_action(WT_Object& object, WT_File& file);
  // Turns the paper of inch values into millimetres: the paper size times 25.4, the upper clip
  // corner kept at its distance from the paper's edge, the diagonal scale grown with the
  // larger clip side. The lower clip corner and every other field keep their values.
  void rescale_inch_values_to_millimetres() noexcept;

  double paper_width() const noexcept { return m_paper_width; }
  double paper_height() const noexcept { return m_paper_height; }
  void set_paper_size(double width, double height) noexcept {
    m_paper_width = width;
    m_paper_height = height;
  }
  const WT_Point2D& lower_left() const noexcept { return m_lower_left; }
  const WT_Point2D& upper_right() const noexcept { return m_upper_right; }
  void set_clip(const WT_Point2D& lower_left, const WT_Point2D& upper_right) noexcept {
    m_lower_left = lower_left;
    m_upper_right = upper_right;
  }
  // Element (0, 0) is the x scale and (1, 1) the y scale.
  const WT_Matrix2D& transform() const noexcept { return m_transform; }
  void set_transform(const WT_Matrix2D& transform) noexcept {
    m_transform = WT_Matrix2D_IO(transform);
  }
  Paper_Units units() const noexcept { return m_units; }
  void set_units(Paper_Units units) noexcept { m_units = units; }
  bool show() const noexcept { return m_show; }
  void set_show(bool show) noexcept { m_show = show; }
  // Degrees: 0, 90, 180 or 270.
  int32_t rotation() const noexcept { return m_rotation; }
  void set_rotation(int32_t rotation) noexcept { m_rotation = rotation; }

 protected:
  double m_paper_height = 11.0;
  double m_paper_width = 8.5;
  WT_Point2D m_lower_left{0.25, 0.25};
  WT_Point2D m_upper_right{8.25, 10.75};
  WT_Matrix2D_IO m_transform;
  Paper_Units m_units = Inches;
  bool m_show = false;
  // The words of the ASCII form as the reader takes them.
  WT_Toolkit_String m_scratch;
  int32_t m_rotation = 0;
  int32_t m_stage = 0;
};

#endif
