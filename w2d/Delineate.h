// Delineation on or off for the shapes that follow (streams above version 600). Delineation and
// fill exclude each other in the current rendition.
#ifndef W2D_DELINEATE_H
#define W2D_DELINEATE_H

#include "w2d/Attribute.h"

class WT_Delineate : public WT_Attribute {
 public:
  WT_Delineate() noexcept = default;
  explicit WT_Delineate(bool on) noexcept : m_on(on) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Delineate; }
  // Extended binary opcode 380 in binary streams, "(Delineate)" in ASCII ones; only when on
  // (off is never written). Target versions of 600 and below have no delineation:
  // Result_Not_For_Target_Version and nothing written.
  WT_Result::Enum emit(WT_File& file) override;
  // A delineate in a stream is always on.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // A change refused by the target leaves the current rendition as it was.
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  bool on() const noexcept { return m_on; }
  void set_on(bool on) noexcept { m_on = on; }

 private:
  bool m_on = false;
};

#endif
