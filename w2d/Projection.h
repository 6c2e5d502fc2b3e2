// How a drawing is fitted to its display: as it is, stretched, or cut off.
//
//   "(Projection"  keyword ")"      text only, in binary streams too, never after a line break
//
// The keyword is normal, stretch or chop. Reading a projection leaves the current rendition's
// alone (its default action does nothing).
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
  // A value without a keyword is refused with Result_Not_Supported before anything is written.
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable. A keyword that names no projection (case matters) is Result_Bad_Stream_Data;
  // any form but "(Projection" is Result_Opcode_Form_Mismatch.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Up to the opcode's ')'.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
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
