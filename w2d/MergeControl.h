// How overlapping lines combine: the later one covers, merges with or shows through the earlier.
//
//   "(LinesOverwrite"  quoted keyword ")"       text only, in binary streams too
//
// The keyword is 'opaque', 'merge' or 'transparent'; a mode without one writes none.
#ifndef W2D_MERGECONTROL_H
#define W2D_MERGECONTROL_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Merge_Control : public WT_Attribute {
 public:
  // The stream's own numbers for the modes.
  enum Mode : int32_t {
    Opaque = 309,
    Merge = 310,
    Transparent = 311,
  };

  WT_Merge_Control() noexcept = default;
  explicit WT_Merge_Control(int32_t mode) noexcept : m_mode(mode) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Merge_Control; }
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable. A keyword read that names no mode (case matters) leaves the mode as it was.
  // Result_Opcode_Form_Mismatch for any form but "(LinesOverwrite".
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Up to the opcode's ')'.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  // Any number is kept; only the three modes have a keyword.
  int32_t mode() const noexcept { return m_mode; }
  void set_mode(int32_t mode) noexcept { m_mode = mode; }
  // "opaque", "merge", "transparent", or null for a number that is no mode.
  static const char* keyword(int32_t mode) noexcept;

 private:
  int32_t m_mode = Opaque;
  int32_t m_stage = 0;
};

#endif
