// A rendering option: the four corners of the area that actually carries ink. Only streams for
// target versions below 600 carry it. Its only form is the text
// "(InkedArea x,y x,y x,y x,y)", written into binary streams too.
#ifndef W2D_INKEDAREA_H
#define W2D_INKEDAREA_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/LogicalPoint.h"

class WT_Inked_Area : public WT_Attribute {
 public:
  static constexpr int32_t Point_Count = 4;

  // No inked area is set.
  WT_Inked_Area() noexcept = default;
  // These throw WT_Result::Result_No_Memory (the bare code) when the points cannot be copied.
  explicit WT_Inked_Area(const WT_Logical_Point* points);
  WT_Inked_Area(const WT_Inked_Area& other);
  WT_Inked_Area& operator=(const WT_Inked_Area& other);
  ~WT_Inked_Area() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Inked_Area; }
  // Result_Not_For_Target_Version from target version 600 on; nothing for an unset area. The
  // output transform is applied to the points written, not to the object's own, so a second
  // write of the same object writes the same points.
  WT_Result::Enum emit(WT_File& file) override;
  // The named form only (else Result_Opcode_Form_Mismatch); resumable. An object reads once: a
  // second read gives Result_Not_Supported.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Skips to the opcode's ')'; Result_Opcode_Form_Mismatch for another form.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Both unset, or both set with the same four points.
  bool operator==(const WT_Attribute& other) const override;

  // The four corners, or null when the area is not set.
  const WT_Logical_Point* points() const noexcept { return m_points; }
  // Copies four points, or removes them when given null; Result_No_Memory when the copy cannot
  // be allocated (the area then stays as it was).
  WT_Result::Enum set_points(const WT_Logical_Point* points);

 private:
  WT_Logical_Point* m_points = nullptr;
  int32_t m_points_read = 0;
  int32_t m_stage = 0;
};

#endif
