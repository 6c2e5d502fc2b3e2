// Whether the graphics that follow are shown: the single byte 'V' (visible) or 'v' (hidden),
// with no operands, the same in both stream forms.
#ifndef W2D_VISIBILITY_H
#define W2D_VISIBILITY_H

#include "w2d/Attribute.h"

class WT_Visibility : public WT_Attribute {
 public:
  WT_Visibility() noexcept = default;
  explicit WT_Visibility(bool visible) noexcept : m_visible(visible) {}
  WT_Visibility& operator=(bool visible) noexcept {
    m_visible = visible;
    return *this;
  }

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Visibility; }
  WT_Result::Enum emit(WT_File& file) override;
  // The byte opcodes 'V' and 'v' only; anything else is Result_Opcode_Form_Mismatch.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Nothing follows the opcode.
  WT_Result::Enum discard_operands(const WT_Opcode&, WT_File&) override {
    return WT_Result::Result_Done;
  }
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Compared as booleans, whatever value a rendition stored as "visible".
  bool operator==(const WT_Attribute& other) const override;

  bool visible() const noexcept { return m_visible; }
  void set_visible(bool visible) noexcept { m_visible = visible; }

 private:
  bool m_visible = true;
};

#endif
