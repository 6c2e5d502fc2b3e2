// The size at which macros are drawn (streams of version 601 and above; older streams carry the
// marker size in the same opcode).
//
//   's'  int32 scale (little-endian)
//   "S"  blank, decimal scale                 after a line break in ASCII streams
//
// Only target versions of 601 and above write it.
#ifndef W2D_MACROSCALE_H
#define W2D_MACROSCALE_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Macro_Scale : public WT_Attribute {
 public:
  WT_Macro_Scale() noexcept = default;
  explicit WT_Macro_Scale(int32_t scale) noexcept : m_scale(scale) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Macro_Scale; }
  // Result_Not_For_Target_Version for a target version of 600 or below, before anything else.
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t scale() const noexcept { return m_scale; }
  void set_scale(int32_t scale) noexcept { m_scale = scale; }

  // The reader and writer of both size classes (this and the marker size), which share the
  // opcode. The reader is resumable through the file's readers; a single-byte opcode other than
  // 's' and 'S', or any other form, is Result_Opcode_Form_Mismatch.
  static WT_Result::Enum read_size(const WT_Opcode& opcode, WT_File& file, int32_t& value);
  static WT_Result::Enum emit_size(WT_File& file, int32_t value);

 private:
  int32_t m_scale = 0;
};

#endif
