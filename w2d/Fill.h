// Area filling on or off. While it is on, the polygon and ellipse opcodes that follow are read
// as filled shapes.
#ifndef W2D_FILL_H
#define W2D_FILL_H

#include "w2d/Attribute.h"

class WT_Fill : public WT_Attribute {
 public:
  WT_Fill() noexcept = default;
  explicit WT_Fill(bool on) noexcept : m_on(on) {}
  WT_Fill& operator=(bool on) noexcept {
    m_on = on;
    return *this;
  }

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Fill; }
  // 'F' when on, 'f' when off, the same byte in both stream forms.
  WT_Result::Enum emit(WT_File& file) override;
  // The opcode is the whole fill: Result_Opcode_Form_Mismatch for anything but 'F' and 'f'.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  bool on() const noexcept { return m_on; }
  void set_on(bool on) noexcept { m_on = on; }

 private:
  bool m_on = false;
};

#endif
