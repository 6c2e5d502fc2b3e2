// The drawing info's change writer is not built yet.
#include "w2d/DrawingInfo.h"

WT_Drawing_Info::~WT_Drawing_Info() = default;

WT_Result::Enum WT_Drawing_Info::emit_changed_members(WT_File&) {
  return WT_Result::Result_Not_Supported;
}
