// Setting, copying, writing and reading named views.
#include "w2d/NamedView.h"

#include <cmath>
#include <new>

#include "w2d/DrawingInfo.h"
#include "w2d/SameText.h"
#include "w2d/Transform.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Holds one view's box and name and moves them between memory and the stream. read_operands fills
// them in stages that m_stage remembers between calls, default_action then lists a copy in the
// current rendition's drawing info, and emit writes the text form. The m_written flag ties these
// together: a change or a read clears it, a completed emit sets it, and while it is set emit
// writes nothing.
WT_Named_View::WT_Named_View(const WT_Logical_Box& box, const WT_Toolkit_String& name)
    : m_box(box), m_name(name) {}

// The new view has no box yet, so set cannot return early here and takes both members. The written
// flag and the read stage start from their defaults, so copying a half-read view gives one that is
// idle.
WT_Named_View::WT_Named_View(const WT_Named_View& other) : WT_Item(other), WT_Object(other) {
  set(other);
}

WT_Named_View& WT_Named_View::operator=(const WT_Named_View& other) {
  if (this != &other) set(other);
  return *this;
}

WT_Named_View::~WT_Named_View() = default;

void WT_Named_View::free_item() { delete this; }

void WT_Named_View::set(const WT_Named_View& other) {
  // Returning here keeps m_written, so setting an equal view does not cause a second write. Two
  // views without a box do not count as equal, even under the same name.
  if (m_box && other.m_box && *m_box == *other.m_box && same_text(m_name, other.m_name, true))
    return;
  // Cleared ahead of the name copy, which can throw: by then the box may already be the new one,
  // and the view must count as unwritten.
  m_written = false;
  m_box = other.m_box;
  m_name = other.m_name;
}

void WT_Named_View::set_box(const WT_Logical_Box& box) noexcept {
  m_written = false;
  m_box = box;
}

std::unique_ptr<WT_Named_View> WT_Named_View::copy() const {
  try {
    return std::make_unique<WT_Named_View>(*this);
  } catch (const WT_Result&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void WT_Named_View::set_name(const WT_Toolkit_String& name) {
  m_written = false;
  m_name = name;
}

WT_Result::Enum WT_Named_View::emit(WT_File& file) {
  if (m_written) return WT_Result::Result_Done;
  if (!m_box) return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = begin_named_emit(file, "NamedView")) return result;
  WT_Logical_Box box = *m_box;
  if (file.heuristics().apply_transform())
    box = transform_logical_box(box, file.heuristics().transform());
  // Normalised after the transform, so that the corners go out minimum first whatever the
  // transform did to them. Only the local box changes; m_box keeps its own coordinates.
  box = box.normalized();
  const WT_Logical_Point corners[2] = {box.m_min, box.m_max};
  if (WT_Result::Enum result = file.write_point_list_text(2, corners)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = m_name.write_to_file(file, false)) return result;
  if (WT_Result::Enum result = file.write_byte(')')) return result;
  // Set only once the closing bracket is out, so a view whose write failed part way is still owed
  // to the stream.
  m_written = true;
  return WT_Result::Result_Done;
}

namespace {

enum Read_Stage : int32_t {
  Read_Space = 0,
  Read_Box = 1,
  Read_Name = 2,
  Read_Close = 3,  // anything else up to the opcode's ')'
};

// (coordinate + offset) * scale, truncated, as the reading side of the output transform has
// always taken a named view; clamped to the int32 range (NaN gives 0) so that no file value
// overflows.
int32_t read_coordinate(int32_t coordinate, int32_t offset, double scale) noexcept {
  // The sum is made in double, where two int32 values cannot overflow. For example, 10 with offset
  // 5 and scale -0.5 gives -7.5, truncated towards zero to -7.
  const double value =
      std::trunc((static_cast<double>(coordinate) + static_cast<double>(offset)) * scale);
  // Tested first because NaN fails both range comparisons and would reach the cast, which is
  // undefined for it.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

WT_Result::Enum WT_Named_View::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // Each stage falls through to the next, so one call reads everything when the input is there;
  // after a wait, the next call enters at the stage that stopped.
  switch (m_stage) {
    case Read_Space:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      m_stage = Read_Box;
      [[fallthrough]];
    case Read_Box: {
      WT_Logical_Box box;
      if (WT_Result::Enum result = file.read_logical_box_text(box)) return result;
      if (file.heuristics().apply_transform()) {
        const WT_Transform& transform = file.heuristics().transform();
        for (WT_Logical_Point* corner : {&box.m_min, &box.m_max}) {
          corner->m_x = read_coordinate(corner->m_x, transform.m_translate.m_x,
                                        transform.m_x_scale);
          corner->m_y = read_coordinate(corner->m_y, transform.m_translate.m_y,
                                        transform.m_y_scale);
        }
      }
      // The box is stored already transformed and the stage moves on at once, so a wait in the
      // name cannot apply the transform twice.
      set_box(box);
      m_stage = Read_Name;
      [[fallthrough]];
    }
    case Read_Name:
      if (WT_Result::Enum result = m_name.read_from_file(file)) return result;
      m_written = false;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      return finish_named_operands(opcode, file, m_stage);
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Named_View::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Named_View_Action);
}

WT_Result::Enum WT_Named_View::default_action(WT_Object& object, WT_File& file) {
  auto* read = dynamic_cast<WT_Named_View*>(&object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  WT_Drawing_Info& info = file.current_rendition().drawing_info();
  info.mark_changed(WT_Drawing_Info::Named_Views_Bit);
  // Names are not compared here: a second view of the same name is listed as well, behind the
  // first.
  info.named_views().add_copy(*read);
  return WT_Result::Result_Done;
}
