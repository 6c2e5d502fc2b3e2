// The viewport's units option: the units' own reader and writer, inside the viewport's opcode.
#include "w2d/ViewportOptionViewportUnits.h"

WT_Result::Enum WT_Viewport_Option_Viewport_Units::read_option(WT_Object&,
                                                               const WT_Opcode& option_code,
                                                               WT_File& file) {
  return WT_Units::read_operands(option_code, file);
}

WT_Result::Enum WT_Viewport_Option_Viewport_Units::emit_option(const WT_Object&,
                                                               WT_File& file) const {
  // The units' writer works on a copy of what it writes; the option itself is left alone.
  WT_Units units(*this);
  return units.emit(file);
}
