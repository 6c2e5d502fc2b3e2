// Default bodies of the drawable protocol.
#include "w2d/Drawable.h"

WT_Result::Enum WT_Drawable::hold_copy(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Drawable::emit_now(WT_File&) { return WT_Result::Result_Not_Supported; }

bool WT_Drawable::merge_with(const WT_Drawable&) { throw WT_Result::Result_Not_Supported; }

void WT_Drawable::recompute_bounds(WT_File&) {}

WT_Logical_Box WT_Drawable::bounds(WT_File& file) {
  if (!m_bounds_valid) {
    m_bounds = WT_Logical_Box::empty();
    recompute_bounds(file);
    m_bounds_valid = true;
  }
  return m_bounds;
}
