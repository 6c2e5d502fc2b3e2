// The macro definition's bounds. Its reader and writer are not built yet.
#include "w2d/MacroDefinition.h"

#include "w2d/Drawable.h"
#include "w2d/stream/File.h"

WT_Macro_Definition::~WT_Macro_Definition() = default;

WT_Result::Enum WT_Macro_Definition::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Macro_Definition::emit(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Macro_Definition::dispatch(WT_File&) { return WT_Result::Result_Done; }

WT_Logical_Box WT_Macro_Definition::bounds() {
  WT_File fresh_file;
  WT_Logical_Box box(0, 0, 0, 0);
  for (m_cursor = 0; m_cursor < count(); ++m_cursor) {
    // Origins count among the drawables but have no bounds.
    auto* drawable = dynamic_cast<WT_Drawable*>(current_object());
    if (drawable == nullptr) continue;
    const WT_Logical_Box nested = drawable->bounds(fresh_file);
    if (nested.m_min.m_x < box.m_min.m_x) box.m_min.m_x = nested.m_min.m_x;
    if (nested.m_min.m_y < box.m_min.m_y) box.m_min.m_y = nested.m_min.m_y;
    if (nested.m_max.m_x > box.m_max.m_x) box.m_max.m_x = nested.m_max.m_x;
    if (nested.m_max.m_y > box.m_max.m_y) box.m_max.m_y = nested.m_max.m_y;
  }
  return box;
}
