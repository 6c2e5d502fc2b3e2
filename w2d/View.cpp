// Writing, reading and comparing the view.
#include "w2d/View.h"


#include "w2d/DrawingInfo.h"
#include "w2d/NamedView.h"
#include "w2d/Transform.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Writes a view as a box or a quoted name, reads either form back in resumable stages, and decides
// whether a view needs writing at all. emit_if_changed compares the view with the current
// rendition's, sends a named view's definition first and then hands over to emit. The two readers
// share read_form and differ only in whether a name is looked up for its box. m_named picks the
// form in both directions, and m_stage carries the reading position from one call to the next.
WT_View::WT_View(const WT_Toolkit_String& name) : m_name(name), m_named(true) {}

WT_Result::Enum WT_View::emit_if_changed(WT_File& file) {
  WT_Rendering_Options& options = file.current_rendition().rendering_options();
  options.mark_changed(WT_Rendering_Options::View_Bit);
  WT_View& in_force = options.view();
  if (*this == in_force) return WT_Result::Result_Done;
  if (m_named) {
    // The definition goes out ahead of the reference, unless it has been written already.
    WT_Drawing_Info& info = file.pending_rendition().drawing_info();
    info.mark_changed(WT_Drawing_Info::Named_Views_Bit);
    WT_Named_View* definition = info.named_views().find_by_name(m_name);
    if (definition == nullptr) return WT_Result::Result_Named_View_Not_Found;
    // The definition is written before the view in force is touched, so a failure here leaves that
    // view as it was.
    if (WT_Result::Enum result = definition->emit(file)) return result;
  }
  in_force.m_box = m_box;
  in_force.m_name = m_name;
  return emit(file);
}

bool WT_View::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::View) return false;
  return static_cast<const WT_View&>(other).m_box == m_box;
}

WT_Result::Enum WT_View::emit(WT_File& file) {
  if (WT_Result::Enum result = begin_named_emit(file, "View")) return result;
  if (m_named) {
    // Only the name goes out; a reader takes the box from the definition written earlier.
    if (WT_Result::Enum result = m_name.write_to_file(file, true)) return result;
  } else {
    WT_Logical_Box box = m_box;
    if (file.heuristics().apply_transform())
      box = transform_logical_box(box, file.heuristics().transform());
    // Normalising follows the transform because a transform that flips an axis can swap the
    // smaller and larger corners.
    box = box.normalized();
    const WT_Logical_Point corners[2] = {box.m_min, box.m_max};
    if (WT_Result::Enum result = file.write_point_list_text(2, corners)) return result;
  }
  return file.write_byte(')');
}

namespace {

// The first stage is 0, the initial value of m_stage, so a new view starts by skipping white
// space.
enum Read_Stage : int32_t {
  Read_Space = 0,
  Read_Form = 1,      // a quote says the view is given by name
  Read_Name_Or_Box = 2,
  Read_Close = 3,     // anything else up to the opcode's ')'
};

}  // namespace

WT_Result::Enum WT_View::read_operands(const WT_Opcode& opcode, WT_File& file) {
  return read_form(opcode, file, true);
}

WT_Result::Enum WT_View::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return read_form(opcode, file, false);
}

WT_Result::Enum WT_View::read_form(const WT_Opcode& opcode, WT_File& file, bool look_up) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (m_stage) {
    case Read_Space:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      m_stage = Read_Form;
      [[fallthrough]];
    case Read_Form: {
      uint8_t next = 0;
      if (WT_Result::Enum result = file.read_bytes(1, &next)) return result;
      // The byte goes back because the name or box reader needs it: the quote of 'plan', or the
      // first digit of 0,0 10,5.
      if (WT_Result::Enum result = file.push_back_bytes(next)) return result;
      m_named = next == '\'';
      m_stage = Read_Name_Or_Box;
      [[fallthrough]];
    }
    case Read_Name_Or_Box:
      if (m_named && !look_up) {
        if (WT_Result::Enum result = m_name.read_from_file(file)) return result;
      } else if (m_named) {
        WT_Drawing_Info& info = file.current_rendition().drawing_info();
        info.mark_changed(WT_Drawing_Info::Named_Views_Bit);
        if (info.named_views().is_empty()) return WT_Result::Result_Bad_Stream_Data;
        if (WT_Result::Enum result = m_name.read_from_file(file)) return result;
        if (!m_name.is_empty()) {
          const WT_Named_View* definition = info.named_views().find_by_name(m_name);
          if (definition == nullptr) return WT_Result::Result_Bad_Stream_Data;
          // A client may list a view without a box; the view then keeps its own.
          if (definition->box() != nullptr) m_box = *definition->box();
        }
      } else {
        if (WT_Result::Enum result = file.read_logical_box_text(m_box)) return result;
      }
      if (file.heuristics().apply_transform()) {
        transform_logical_point_in_place(m_box.m_min, file.heuristics().transform());
        transform_logical_point_in_place(m_box.m_max, file.heuristics().transform());
      }
      // Nothing returns between the transform and this step, so a read resumed at the closing
      // stage cannot transform the box twice.
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      return finish_named_operands(opcode, file, m_stage);
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_View::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::View_Action);
}
