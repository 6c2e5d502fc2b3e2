// The drawing's units: a name ("mm", "ft") and the 4 x 4 matrix that takes logical coordinates
// to those units. Its only form is the text "(Units name ((m00 m01 m02 m03)(...)(...)(...)))",
// written into binary streams too; points are row vectors, so row 3 holds the translation.
#ifndef W2D_UNITS_H
#define W2D_UNITS_H

#include <cstdint>

#include "w2d/Matrix.h"
#include "w2d/Object.h"
#include "w2d/ToolkitString.h"

class WT_Units : public WT_Object {
 public:
  WT_Units() noexcept = default;
  // Throws a WT_Result when the name cannot be copied.
  WT_Units(const WT_Matrix& transform, const WT_Toolkit_String& name)
      : m_transform(transform), m_name(name) {}
  WT_Units(const WT_Units& other);
  // Copies materialized, both matrices, the name and the two numbers after it; throws a
  // WT_Result when the name cannot be copied.
  WT_Units& operator=(const WT_Units& other);
  ~WT_Units() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Units; }
  // Writes the name and the matrix as the output transform makes it: its offsets added to
  // row 3, its scales applied to the diagonal, and (with the units flag of the heuristics) its
  // rotation. The object keeps its own matrix. A rotation that is no quarter turn throws
  // WT_Result::Result_Not_Supported.
  WT_Result::Enum emit(WT_File& file) override;
  // The named form only (else Result_Opcode_Form_Mismatch); resumable. Discarding reads the
  // operands too.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;

  // Exactly equal names and 16 equal transform values (a NaN equals nothing). The second
  // matrix does not count.
  bool operator==(const WT_Units& other) const;
  bool operator!=(const WT_Units& other) const { return !(*this == other); }

  const WT_Matrix& transform() const noexcept { return m_transform; }
  void set_transform(const WT_Matrix& transform) noexcept { m_transform = WT_Matrix_IO(transform); }
  // Copied with the units but neither written nor read.
  const WT_Matrix& second_transform() const noexcept { return m_second_transform; }
  WT_Toolkit_String& name() noexcept { return m_name; }
  const WT_Toolkit_String& name() const noexcept { return m_name; }

 protected:
  WT_Matrix_IO m_transform;
  WT_Matrix m_second_transform;
  WT_Toolkit_String m_name;
  // Carried with the units: copied, never written or read.
  int32_t m_extra_value = 0;
  int32_t m_stage = 0;
};

#endif
