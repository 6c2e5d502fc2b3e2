// Whether the graphics that follow are shown.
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
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  bool visible() const noexcept { return m_visible; }
  void set_visible(bool visible) noexcept { m_visible = visible; }

 private:
  bool m_visible = true;
};

#endif
