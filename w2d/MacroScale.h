// The size at which macros are drawn (streams of version 601 and above; older streams carry the
// marker size in the same opcode).
#ifndef W2D_MACROSCALE_H
#define W2D_MACROSCALE_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Macro_Scale : public WT_Attribute {
 public:
  WT_Macro_Scale() noexcept = default;
  explicit WT_Macro_Scale(int32_t scale) noexcept : m_scale(scale) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Macro_Scale; }
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t scale() const noexcept { return m_scale; }
  void set_scale(int32_t scale) noexcept { m_scale = scale; }

 private:
  int32_t m_scale = 0;
};

#endif
