// The drawing's background colour, a rendering option. Only streams for target versions below
// 600 carry it.
#ifndef W2D_BACKGROUND_H
#define W2D_BACKGROUND_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/Color.h"

class WT_Background : public WT_Attribute {
 public:
  // Opaque black with no map index.
  WT_Background() noexcept = default;
  explicit WT_Background(const WT_Color& color) noexcept : m_color(color) {}
  // Takes every field of the colour (components, index, mapping mode).
  WT_Background& operator=(const WT_Color& color) noexcept {
    m_color = color;
    return *this;
  }

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Background; }
  // "(Background r,g,b,a)", or "(Background n)" after the pending colour map when the colour
  // has an index and indexed colours are allowed; in both stream forms, and only for target
  // versions below 600 (nothing is written for the others).
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // The colours' equality: components and index.
  bool operator==(const WT_Attribute& other) const override;

  const WT_Color& color() const noexcept { return m_color; }
  WT_Color& color() noexcept { return m_color; }
  void set_color(const WT_Color& color) noexcept { m_color = color; }

 private:
  WT_Color m_color{0, 0, 0, 255};
  int32_t m_stage = 0;
};

#endif
