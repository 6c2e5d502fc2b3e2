// The vertical alignment of the text that follows: which of its lines passes through the
// insertion point.
#ifndef W2D_TEXTVALIGN_H
#define W2D_TEXTVALIGN_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Text_VAlign : public WT_Attribute {
 public:
  enum Alignment : int32_t {
    Descentline = 0,
    Baseline = 1,
    Halfline = 2,
    Capline = 3,
    Ascentline = 4,
  };

  WT_Text_VAlign() noexcept = default;
  explicit WT_Text_VAlign(int32_t alignment) noexcept : m_alignment(alignment) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Text_VAlign; }
  // "(TextVAlign <keyword>)", or the extended binary record 373 (w2d/TextAttributeForms.h).
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable; either form.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t alignment() const noexcept { return m_alignment; }
  void set_alignment(int32_t alignment) noexcept { m_alignment = alignment; }
  // The keyword written for a value; a value that is no alignment is written as "Baseline".
  static const char* keyword(int32_t alignment) noexcept;

 private:
  // Text sits on its baseline unless a stream says otherwise.
  int32_t m_alignment = Baseline;
  int32_t m_stage = 0;
};

#endif
