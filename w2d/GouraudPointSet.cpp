// The Gouraud point list's readers and writer, not built yet.
#include "w2d/GouraudPointSet.h"

WT_Gouraud_Point_Set::~WT_Gouraud_Point_Set() = default;

WT_Result::Enum WT_Gouraud_Point_Set::emit_points(WT_File&, const char*, uint8_t, uint8_t) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Gouraud_Point_Set::read_points32(WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Gouraud_Point_Set::read_points_text(WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Gouraud_Point_Set::read_points16(WT_File&) {
  return WT_Result::Result_Not_Supported;
}
