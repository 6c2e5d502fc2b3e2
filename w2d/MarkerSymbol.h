// The symbol with which markers are drawn, in streams below version 601 (newer streams carry the
// macro index in the same opcode, whose form is in w2d/MacroIndex.h).
#ifndef W2D_MARKERSYMBOL_H
#define W2D_MARKERSYMBOL_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Marker_Symbol : public WT_Attribute {
 public:
  WT_Marker_Symbol() noexcept = default;
  explicit WT_Marker_Symbol(int32_t symbol) noexcept : m_symbol(symbol) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Marker_Symbol; }
  // Result_Not_For_Target_Version for a target version of 601 or above, before anything else.
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t symbol() const noexcept { return m_symbol; }
  void set_symbol(int32_t symbol) noexcept { m_symbol = symbol; }

 private:
  int32_t m_symbol = 0;
};

#endif
