// The size at which markers are drawn, in streams below version 601 (newer streams carry the
// macro scale in the same opcode, whose forms are in w2d/MacroScale.h).
#ifndef W2D_MARKERSIZE_H
#define W2D_MARKERSIZE_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Marker_Size : public WT_Attribute {
 public:
  WT_Marker_Size() noexcept = default;
  explicit WT_Marker_Size(int32_t size) noexcept : m_size(size) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Marker_Size; }
  // Written for any target version when asked directly; the rendition asks for it only below
  // 601 (emit_if_changed refuses it from there on).
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t size() const noexcept { return m_size; }
  void set_size(int32_t size) noexcept { m_size = size; }

 private:
  int32_t m_size = 0;
};

#endif
