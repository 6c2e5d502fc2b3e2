// The width of the lines that follow, in logical units. Drawables widen their bounds by half
// of it.
#ifndef W2D_LINEWEIGHT_H
#define W2D_LINEWEIGHT_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Line_Weight : public WT_Attribute {
 public:
  WT_Line_Weight() noexcept = default;
  explicit WT_Line_Weight(int32_t weight) noexcept : m_weight(weight) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Line_Weight; }
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t weight() const noexcept { return m_weight; }
  void set_weight(int32_t weight) noexcept { m_weight = weight; }

 private:
  // 0: the thinnest line the device draws.
  int32_t m_weight = 0;
  int32_t m_stage = 0;
};

#endif
