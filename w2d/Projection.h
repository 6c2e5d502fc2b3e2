// How a drawing is fitted to its display: as it is, stretched, or cut off.
#ifndef W2D_PROJECTION_H
#define W2D_PROJECTION_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Projection : public WT_Attribute {
 public:
  enum Projection : int32_t {
    Normal = 0,
    Stretch = 1,
    Chop = 2,
  };

  WT_Projection() noexcept = default;
  explicit WT_Projection(int32_t projection) noexcept : m_projection(projection) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Projection; }
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t projection() const noexcept { return m_projection; }
  void set_projection(int32_t projection) noexcept { m_projection = projection; }
  // "normal", "stretch", "chop", or null for a number that is no projection.
  static const char* keyword(int32_t projection) noexcept;

 private:
  int32_t m_projection = Normal;
  int32_t m_stage = 0;
};

#endif
