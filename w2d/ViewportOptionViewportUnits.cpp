// The viewport's units option; it comes with the units' reader and writer.
#include "w2d/ViewportOptionViewportUnits.h"

WT_Result::Enum WT_Viewport_Option_Viewport_Units::read_option(WT_Object&, const WT_Opcode&,
                                                               WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Viewport_Option_Viewport_Units::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}
