// The colour a viewer may use to keep drawing visible against the background.
#ifndef W2D_CONTRASTCOLOR_H
#define W2D_CONTRASTCOLOR_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/RGBA32.h"

class WT_Contrast_Color : public WT_Attribute {
 public:
  WT_Contrast_Color() noexcept = default;
  explicit WT_Contrast_Color(const WT_RGBA32& color) noexcept : m_color(color) {}
  WT_Contrast_Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) noexcept
      : m_color(red, green, blue, alpha) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Contrast_Color; }
  // Extended binary opcode 386 with the four components in binary streams,
  // "(ContrastColor r,g,b,a)" in ASCII ones; for every target version.
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // Consumes the operands (up to the ')' or past the '}'), so that reading goes on in step.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  const WT_RGBA32& color() const noexcept { return m_color; }
  void set_color(const WT_RGBA32& color) noexcept { m_color = color; }

 private:
  // All four components 0: no contrast colour has been given.
  WT_RGBA32 m_color;
  // The reader keeps its place (colour, then the closing byte), so that a short read at the
  // closing byte does not take the colour again from the following bytes.
  int32_t m_stage = 0;
};

#endif
