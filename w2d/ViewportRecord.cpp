// The viewport's opcode: read resumably with its nested clip and options, written always in
// the ASCII form.
#include <algorithm>
#include <cstring>
#include <new>

#include "w2d/ContourSet.h"
#include "w2d/PointSet.h"
#include "w2d/Viewport.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

// Streams before this drawing version carry the clip as one point list.
constexpr int32_t Contour_Clip_Version = 42;
// The units option is written this much further in.
constexpr int32_t Units_Indentation = 5;

// The numbers are not the visiting order. A full read goes 0, 1, 2, 3, then either 8 or 9 and 4
// for the clip, then alternates between 5 and 6 for the options and ends with 7. Stage_Start must
// stay 0, since a new or freshly assigned viewport has that value in m_stage.
enum Stage : int32_t {
  Stage_Start = 0,
  Stage_Empty_Check = 1,
  Stage_Name = 2,
  Stage_Clip_Start = 3,
  Stage_Clip = 4,
  Stage_Option_Opcode = 5,
  Stage_Option = 6,
  Stage_Close = 7,
  // The clip's two ways in, once the byte before it has been looked at.
  Stage_Point_List = 8,
  Stage_Clip_Opcode = 9,
};

// The opcodes of a contour set, in both forms.
bool is_contour_opcode(const WT_Opcode& opcode) noexcept {
  if (opcode.form() == WT_Opcode::Single_Byte)
    return opcode.text()[0] == 0x0B || opcode.text()[0] == 'k';
  // The whole name must match, so a longer name such as "(Contours" is refused.
  return opcode.form() == WT_Opcode::Named && std::strcmp(opcode.text(), "(Contour") == 0;
}

// The next byte, left in the stream.
WT_Result::Enum peek(WT_File& file, uint8_t& byte) {
  // Putting the byte back lets a caller look at it again after an interrupted read, and leaves it
  // for whichever reader comes next.
  if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
  return file.push_back_bytes(byte);
}

// Restores the file's form when the viewport is written, whatever happens.
class Ascii_Scope {
 public:
  explicit Ascii_Scope(WT_File& file) noexcept
      : m_file(file), m_binary(file.heuristics().binary()) {
    // The old form was saved in the initialiser list, before this line overwrites it.
    file.heuristics().set_binary(false);
  }
  Ascii_Scope(const Ascii_Scope&) = delete;
  Ascii_Scope& operator=(const Ascii_Scope&) = delete;
  ~Ascii_Scope() { m_file.heuristics().set_binary(m_binary); }

 private:
  WT_File& m_file;
  bool m_binary;
};

}  // namespace

WT_Result::Enum WT_Viewport::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  m_read_serial = file.take_next_object_serial();
  // When more input is needed, the stage and the half-read objects are kept, and the next call
  // continues from them.
  const WT_Result::Enum result = read_stage(opcode, file);
  // Malformed input leaves no reading state behind for the next read to trip over.
  if (result != WT_Result::Result_Done && result != WT_Result::Result_Need_More_Input) {
    delete_reading_state();
    m_stage = Stage_Start;
  }
  return result;
}

// Runs the stages until one returns. A break only leaves the switch, and the loop then enters the
// stage just set. Each stage moves m_stage on only after its reads succeed, so an early return
// repeats that stage on the next call. The loop is needed because the two option stages are
// visited once per option.
WT_Result::Enum WT_Viewport::read_stage(const WT_Opcode& opcode, WT_File& file) {
  for (;;) {
    switch (m_stage) {
      case Stage_Start:
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        // The old clip goes only after the white space is passed. From here m_clip is null, so the
        // clip stages can store a new set without losing one.
        delete_reading_state();
        delete m_clip;
        m_clip = nullptr;
        m_stage = Stage_Empty_Check;
        break;
      case Stage_Empty_Check:
      // Both stages look for an early ')': "(Viewport)" ends before any name, and a viewport with
      // a name but no clip ends right after it.
      case Stage_Clip_Start: {
        uint8_t next = 0;
        if (WT_Result::Enum result = peek(file, next)) return result;
        if (next == ')') {
          m_stage = Stage_Close;
          break;
        }
        if (m_stage == Stage_Empty_Check) {
          m_stage = Stage_Name;
          break;
        }
        // Drawing version 41 leads to the point list, 42 to the contour set's own opcode.
        m_stage = file.drawing_version() < Contour_Clip_Version ? Stage_Point_List
                                                                : Stage_Clip_Opcode;
        break;
      }
      case Stage_Point_List: {
        // A list that already exists was begun by an earlier call and is read further, not
        // replaced.
        if (m_point_list == nullptr) {
          m_point_list = new (std::nothrow) WT_Point_Set();
          if (m_point_list == nullptr) return WT_Result::Result_No_Memory;
        }
        if (WT_Result::Enum result = m_point_list->read_points_text(file)) return result;
        m_clip = new (std::nothrow) WT_Contour_Set();
        if (m_clip == nullptr) return WT_Result::Result_No_Memory;
        const int32_t count = m_point_list->count();
        // The whole list becomes a single contour: 4 points give one contour of length 4 and a
        // total of 4.
        if (WT_Result::Enum result = m_clip->set(file.take_next_object_serial(), 1, &count,
                                                 count, m_point_list->points(), true))
          return result;
        delete m_point_list;
        m_point_list = nullptr;
        m_stage = Stage_Option_Opcode;
        break;
      }
      case Stage_Clip_Opcode: {
        if (m_nested_opcode == nullptr) {
          m_nested_opcode = new (std::nothrow) WT_Opcode();
          if (m_nested_opcode == nullptr) return WT_Result::Result_No_Memory;
        }
        if (WT_Result::Enum result = m_nested_opcode->read_next(file, false)) return result;
        // The opcode is checked before a contour set is created, so other operands are never read
        // as contours.
        if (!is_contour_opcode(*m_nested_opcode)) return WT_Result::Result_Bad_Stream_Data;
        m_clip = new (std::nothrow) WT_Contour_Set();
        if (m_clip == nullptr) return WT_Result::Result_No_Memory;
        m_stage = Stage_Clip;
        break;
      }
      case Stage_Name:
        if (WT_Result::Enum result = m_name.read_from_file(file)) return result;
        m_stage = Stage_Clip_Start;
        break;
      case Stage_Clip:
        if (WT_Result::Enum result = m_clip->read_operands(*m_nested_opcode, file)) return result;
        // The nested opcode is released only after the clip is complete, because a resumed read
        // needs it again.
        delete m_nested_opcode;
        m_nested_opcode = nullptr;
        m_stage = Stage_Option_Opcode;
        break;
      case Stage_Option_Opcode:
        // The number cached for the previous option must not answer for the next one.
        if (m_option_code.cached_option_number() != WT_Optioncode::Not_Looked_Up)
          m_option_code.reset_option_number();
        if (WT_Result::Enum result = m_option_code.read_next(file, true)) return result;
        m_stage = m_option_code.form() == WT_Opcode::Close ? Stage_Close : Stage_Option;
        break;
      case Stage_Option:
        switch (m_option_code.option_number()) {
          case WT_Viewport_Optioncode::Units_Option:
            // operator= copies the units only when this bit is set, so a copy of this viewport
            // takes them along.
            m_option_flags |= Units_Option_Flag;
            if (WT_Result::Enum result = m_units.read_option(*this, m_option_code, file))
              return result;
            break;
          case WT_Viewport_Optioncode::Unknown_Option:
            // Only a named option can be skipped to its own ')'; a bare word or a block would
            // take the viewport's closing parenthesis with it.
            if (m_option_code.form() != WT_Opcode::Named) return WT_Result::Result_Bad_Stream_Data;
            if (WT_Result::Enum result = m_option_code.skip_operands(file)) return result;
            break;
          default:
            return WT_Result::Result_Not_Supported;
        }
        // Both option cases break out of the inner switch to here, then go back for the next
        // option or the closing parenthesis.
        m_option_code.reset_option_number();
        m_stage = Stage_Option_Opcode;
        break;
      case Stage_Close:
        if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
        // Resetting the stage lets the same object read another viewport, whose first stage drops
        // this clip.
        m_stage = Stage_Start;
        m_materialized = true;
        return WT_Result::Result_Done;
      default:
        return WT_Result::Result_Not_Supported;
    }
  }
}

WT_Result::Enum WT_Viewport::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Viewport_Action);
}

WT_Result::Enum WT_Viewport::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  // The preparation and line break above still use the file's own form; everything after this line
  // is ASCII until the scope ends.
  const Ascii_Scope ascii(file);
  WT_Viewport& in_force = file.current_rendition().modify_viewport();
  in_force.m_option_flags |= Units_Option_Flag;
  // The comparison covers the units base only. emit does not copy the units into the current
  // viewport; emit_if_changed does so after a successful write.
  const bool units_differ =
      !(static_cast<const WT_Units&>(m_units) == static_cast<const WT_Units&>(in_force.m_units));
  if (WT_Result::Enum result = file.write_text("(Viewport")) return result;
  // Without contours the output is just "(Viewport)", which the reader accepts through its empty
  // check.
  if (m_clip != nullptr && m_clip->contour_count() > 0)
    if (WT_Result::Enum result = emit_clip(file, units_differ)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Viewport::emit_clip(WT_File& file, bool units_differ) {
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = m_name.write_to_file(file, false)) return result;
  // The same limit as in reading: target version 42 gets all contours, 41 only the first. With
  // contours of 5 and 3 points, the older form holds the 5 and drops the 3.
  if (file.heuristics().target_version() >= Contour_Clip_Version) {
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = m_clip->emit_contours(file, true)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
  } else {
    // The older form carries one point list: the first contour, as much as a list holds.
    const int32_t count =
        std::min(m_clip->contour_lengths()[0], WT_Contour_Set::Max_Point_Count);
    WT_Point_Set first(count, m_clip->points(), false);
    if (WT_Result::Enum result = first.emit_points(file, ' ', 0, 0)) return result;
  }
  if (!units_differ) return WT_Result::Result_Done;
  file.set_indentation(file.indentation() + Units_Indentation);
  // The result is kept until the indentation is back, so a failed write restores it too: from 10
  // it goes to 15 and returns to 10.
  const WT_Result::Enum result = m_units.emit_option(*this, file);
  file.set_indentation(file.indentation() - Units_Indentation);
  return result;
}
