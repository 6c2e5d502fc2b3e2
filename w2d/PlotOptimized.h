// A rendering option saying that the stream was optimized for plotting.
#ifndef W2D_PLOTOPTIMIZED_H
#define W2D_PLOTOPTIMIZED_H

#include "w2d/Attribute.h"

class WT_Plot_Optimized : public WT_Attribute {
 public:
  WT_Plot_Optimized() noexcept = default;
  explicit WT_Plot_Optimized(bool optimized) noexcept : m_optimized(optimized) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Plot_Optimized; }
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  bool optimized() const noexcept { return m_optimized; }
  void set_optimized(bool optimized) noexcept { m_optimized = optimized; }

 private:
  bool m_optimized = false;
};

#endif
