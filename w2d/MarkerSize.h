// The size at which markers are drawn, in streams below version 601 (newer streams carry the
// macro scale in the same opcode).
#ifndef W2D_MARKERSIZE_H
#define W2D_MARKERSIZE_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Marker_Size : public WT_Attribute {
 public:
  WT_Marker_Size() noexcept = default;
  explicit WT_Marker_Size(int32_t size) noexcept : m_size(size) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Marker_Size; }
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t size() const noexcept { return m_size; }
  void set_size(int32_t size) noexcept { m_size = size; }

 private:
  int32_t m_size = 0;
};

#endif
