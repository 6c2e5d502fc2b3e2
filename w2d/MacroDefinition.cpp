// The macro definition's resumable reader, its writer and its bounds.
#include "w2d/MacroDefinition.h"

#include "w2d/Drawable.h"
#include "w2d/stream/File.h"

namespace {

// Where the reader stands between calls.
enum Read_Stage : int32_t {
  // Has to stay 0, the initial value of m_read_stage. It also tells restore_fill that there is
  // nothing to put back.
  Starting = 0,  // the fill in force not yet noted
  Reading_Index = 1,
  Reading_Value = 2,
  Reaching_Group = 3,  // the white space before the group
  Reading_Group = 4,
  Reading_Close = 5,
};

}  // namespace

WT_Macro_Definition::~WT_Macro_Definition() = default;

// Runs as a state machine: each stage that succeeds moves m_read_stage on and loops, so a call
// after Result_Need_More_Input takes up the stage that ran short. Any other failure restores the
// fill and goes back to Starting.
WT_Result::Enum WT_Macro_Definition::read_operands(const WT_Opcode& opcode, WT_File& file) {
  // The form first, so that a refused opcode leaves the fill alone.
  if (opcode.form() != WT_Opcode::Named) {
    m_materialized = false;
    return WT_Result::Result_Opcode_Form_Mismatch;
  }
  WT_Fill& fill = file.current_rendition().get_fill();
  const auto fail = [&](WT_Result::Enum code) {
    // The fill is restored before the stage is reset, since restore_fill does nothing once the
    // stage is Starting.
    restore_fill(file);
    m_read_stage = Starting;
    m_materialized = false;
    return code;
  };
  const auto waiting_or_failed = [&](WT_Result::Enum code) {
    // While waiting for input the stage and the switched-off fill are left in place, so between
    // calls the file's current fill is still the one for the group.
    return code == WT_Result::Result_Need_More_Input ? code : fail(code);
  };
  for (;;) {
    switch (m_read_stage) {
      case Starting:
        m_fill_was_on = fill.on();
        if (m_fill_was_on) fill.set_on(false);
        // Forgets a fill saved by an earlier read of this object, which would otherwise be put
        // back at the end of this one.
        m_fill_saved = false;
        m_read_stage = Reading_Index;
        break;
      case Reading_Index:
        if (WT_Result::Enum result = file.read_decimal_uint16(m_index))
          return waiting_or_failed(result);
        m_read_stage = Reading_Value;
        break;
      case Reading_Value:
        if (WT_Result::Enum result = file.read_decimal_int32(m_value))
          return waiting_or_failed(result);
        m_read_stage = Reaching_Group;
        break;
      case Reaching_Group:
        // A stage of its own, so that a resumed call does not skip white space in the middle of a
        // half-read group.
        if (WT_Result::Enum result = file.skip_white_space()) return waiting_or_failed(result);
        m_read_stage = Reading_Group;
        break;
      case Reading_Group:
        if (WT_Result::Enum result = read_objects(opcode, file)) return waiting_or_failed(result);
        m_read_stage = Reading_Close;
        break;
      case Reading_Close: {
        // This stage can be repeated from its start: if the ')' has not arrived yet, skipping
        // white space again does no harm.
        if (WT_Result::Enum result = file.skip_white_space()) return waiting_or_failed(result);
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return waiting_or_failed(result);
        if (byte != ')') return fail(WT_Result::Result_Bad_Stream_Data);
        // The ')' closes the opcode's own parenthesis.
        file.set_nesting_depth(opcode.opening_depth());
        restore_fill(file);
        m_read_stage = Starting;
        m_materialized = true;
        return WT_Result::Result_Done;
      }
      default:
        return fail(WT_Result::Result_Not_Supported);
    }
  }
}

void WT_Macro_Definition::restore_fill(WT_File& file) noexcept {
  if (m_read_stage == Starting) return;
  WT_Fill& fill = file.current_rendition().get_fill();
  // The saved copy was taken after the fill had been switched off, so the on flag needs the
  // separate step below. With a fill that was on and a nested one that changed it, the copy brings
  // back the old fill, still off, and set_on(true) completes it.
  if (m_fill_saved) fill = m_saved_fill;
  if (m_fill_was_on) fill.set_on(true);
}

WT_Result::Enum WT_Macro_Definition::accept_object(WT_Object& object, WT_File& file) {
  switch (object.class_code()) {
    case WT_Class_Code::Fill:
      // Only the first nested fill triggers the save, and it must happen before dispatch changes
      // the current fill. A later save would capture a nested fill instead of the outer one.
      if (!m_fill_saved) {
        m_saved_fill = file.current_rendition().get_fill();
        m_fill_saved = true;
      }
      return object.dispatch(file);
    case WT_Class_Code::Origin:
      return object.dispatch(file);
    default:
      return WT_Result::Result_Done;
  }
}

WT_Result::Enum WT_Macro_Definition::emit(WT_File& file) {
  // Tested before the pending rendition is touched: target version 600 is refused with no side
  // effect, and 601 goes on.
  if (file.heuristics().target_version() <= Last_Version_Without)
    return WT_Result::Result_Not_For_Target_Version;
  WT_Rendition& pending = file.pending_rendition();
  pending.modify_fill().set_on(false);
  // The pending attributes, the switched-off fill among them, go out ahead of the group and not
  // inside it.
  if (WT_Result::Enum result = pending.emit_changes(file, WT_Rendition::All_Member_Bits))
    return result;
  return emit_group(file);
}

// The last blank separates the value from the group: index 3 and value 1 give "(Macro 3 1 ".
WT_Result::Enum WT_Macro_Definition::emit_head(WT_File& file) {
  if (WT_Result::Enum result = file.write_text("(Macro ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_index)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_value)) return result;
  return file.write_byte(' ');
}

WT_Result::Enum WT_Macro_Definition::dispatch(WT_File&) { return WT_Result::Result_Done; }

WT_Logical_Box WT_Macro_Definition::bounds() {
  WT_File fresh_file;
  // Because the box starts at the origin, (0,0) always belongs to the result: a single drawable
  // bounded by (10,10)-(20,20) yields (0,0)-(20,20), and an empty macro yields (0,0)-(0,0).
  WT_Logical_Box box(0, 0, 0, 0);
  // The loop variable is the member m_cursor because current_object takes no index. It is left at
  // count(), so a caller in the middle of its own walk loses its place.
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
