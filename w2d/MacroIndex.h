// The macro that macro draws use (streams of version 601 and above; older streams carry the
// marker symbol in the same opcode).
//
//   "G"  blank, decimal index       in both stream forms, after a nested line break in ASCII
//
// Only target versions of 601 and above write it.
#ifndef W2D_MACROINDEX_H
#define W2D_MACROINDEX_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Macro_Index : public WT_Attribute {
 public:
  WT_Macro_Index() noexcept = default;
  explicit WT_Macro_Index(int32_t index) noexcept : m_index(index) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Macro_Index; }
  // Result_Not_For_Target_Version for a target version of 600 or below, before anything else.
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t index() const noexcept { return m_index; }
  void set_index(int32_t index) noexcept { m_index = index; }

  // The reader and writer of both symbol classes (this and the marker symbol), which share the
  // opcode. The reader is resumable through the file's decimal reader; anything but the
  // single-byte 'G' is Result_Opcode_Form_Mismatch.
  static WT_Result::Enum read_symbol(const WT_Opcode& opcode, WT_File& file, int32_t& value);
  static WT_Result::Enum emit_symbol(WT_File& file, int32_t value);

 private:
  int32_t m_index = 0;
};

#endif
