// The horizontal alignment of the text that follows, against its insertion point.
#ifndef W2D_TEXTHALIGN_H
#define W2D_TEXTHALIGN_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Text_HAlign : public WT_Attribute {
 public:
  enum Alignment : int32_t {
    Left = 0,
    Center = 1,
    Right = 2,
  };

  WT_Text_HAlign() noexcept = default;
  explicit WT_Text_HAlign(int32_t alignment) noexcept : m_alignment(alignment) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Text_HAlign; }
  // "(TextHAlign <keyword>)", or the extended binary record 371 (w2d/TextAttributeForms.h).
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable; either form.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t alignment() const noexcept { return m_alignment; }
  void set_alignment(int32_t alignment) noexcept { m_alignment = alignment; }
  // The keyword written for a value; a value that is no alignment is written as "Left".
  static const char* keyword(int32_t alignment) noexcept;

 private:
  int32_t m_alignment = Left;
  int32_t m_stage = 0;
};

#endif
