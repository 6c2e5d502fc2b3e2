// The macro that macro draws use (streams of version 601 and above; older streams carry the
// marker symbol in the same opcode).
#ifndef W2D_MACROINDEX_H
#define W2D_MACROINDEX_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Macro_Index : public WT_Attribute {
 public:
  WT_Macro_Index() noexcept = default;
  explicit WT_Macro_Index(int32_t index) noexcept : m_index(index) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Macro_Index; }
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t index() const noexcept { return m_index; }
  void set_index(int32_t index) noexcept { m_index = index; }

 private:
  int32_t m_index = 0;
};

#endif
