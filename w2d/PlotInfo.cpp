// Writing and reading the plot info, and the rescale of the old producers' millimetre sheets.
#include "w2d/PlotInfo.h"

#include <algorithm>
#include <cstring>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Writes a plotted sheet as text, reads it back in resumable steps, and converts certain old
// sheets from inch values to millimetres. Writer and reader share one field order and both leave
// the rotation out for versions 37 to 39, the writer going by the file's target version, the
// reader by the current rendition's drawing version. m_stage holds the reader's place. After
// reading, default_action rescales the sheet where needed and then copies it into the current
// rendition.
WT_Plot_Info::~WT_Plot_Info() = default;

namespace {

// Streams of these versions carry no rotation; those up to the last word version carry it as
// a word.
constexpr int32_t First_Version_Without_Rotation = 37;
constexpr int32_t Last_Version_Without_Rotation = 39;
constexpr int32_t Last_Rotation_Word_Version = 40;

// The reader takes a rotation word for version 36, nothing for 38, a word again for 40 and a
// number of degrees for 41.
bool carries_no_rotation(int32_t version) noexcept {
  return version >= First_Version_Without_Rotation && version <= Last_Version_Without_Rotation;
}

// Text that is not in ASCII form matches no word, so the reader then settles on its other choice:
// hidden, no rotation or inches.
bool is_word(WT_Toolkit_String& text, const char* word) {
  const char* narrow = text.form() == WT_Toolkit_String::ASCII_Form ? text.narrow_text() : nullptr;
  return narrow != nullptr && std::strcmp(narrow, word) == 0;
}

constexpr double Millimetres_Per_Inch = 25.4;
// The margin by which a sheet's scale is derived from its larger clip side.
constexpr double Sheet_Margin = 1.1;

// The reals have consecutive stages so that the stage minus 4 is the index into the reader's
// array: stage 7 is index 3, the lower clip y. Read_Matrix is then 10 and Read_Close 11.
enum Read_Stage : int32_t {
  Read_Space = 0,
  Read_Show = 1,
  Read_Rotation = 2,
  Read_Units = 3,
  Read_First_Real = 4,  // the six reals are stages 4 to 9
  Read_Matrix = Read_First_Real + 6,
  Read_Close = Read_Matrix + 1,  // anything else up to the opcode's ')'
};

}  // namespace

WT_Result::Enum WT_Plot_Info::emit(WT_File& file) {
  WT_Rendition& pending = file.pending_rendition();
  pending.mark_changed(WT_Rendition::BlockRef_Bit);
  if (WT_Result::Enum result = pending.emit_changes(file, WT_Rendition::BlockRef_Bit))
    return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(PlotInfo ")) return result;
  if (WT_Result::Enum result = file.write_text(m_show ? "show " : "hide ")) return result;
  if (!carries_no_rotation(file.heuristics().target_version())) {
    if (WT_Result::Enum result = file.write_decimal_int32(file.heuristics().transform().m_rotation))
      return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
  }
  if (m_units != Inches && m_units != Millimeters) return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = file.write_text(m_units == Inches ? "in " : "mm ")) return result;
  // Stream order, with width before height, unlike the fields in the class. The reader's pointer
  // array must list the same six in the same order.
  const double reals[] = {m_paper_width,  m_paper_height,  m_lower_left.m_x,
                          m_lower_left.m_y, m_upper_right.m_x, m_upper_right.m_y};
  for (double value : reals) {
    if (WT_Result::Enum result = file.write_real(value)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
  }
  if (WT_Result::Enum result = m_transform.write_text(file)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Plot_Info::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  const int32_t version = file.current_rendition().drawing_info().drawing_version();
  double* const reals[] = {&m_paper_width,  &m_paper_height,  &m_lower_left.m_x,
                           &m_lower_left.m_y, &m_upper_right.m_x, &m_upper_right.m_y};
  switch (m_stage) {
    case Read_Space:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      m_stage = Read_Show;
      [[fallthrough]];
    case Read_Show:
      // m_scratch is used again for the later words, so each word is turned into its field before
      // the next is read.
      if (WT_Result::Enum result = m_scratch.read_from_file(file)) return result;
      m_show = is_word(m_scratch, "show");
      m_stage = carries_no_rotation(version) ? Read_Units : Read_Rotation;
      // Falling through would take the unit word for a rotation; calling itself enters the switch
      // at Read_Units.
      if (m_stage == Read_Units) return read_operands(opcode, file);
      [[fallthrough]];
    case Read_Rotation:
      if (version > Last_Rotation_Word_Version) {
        int32_t rotation = 0;
        // For example, 134 gives 1.49 + 0.5, cut to 1, so 90; 135 gives 1.5 + 0.5 = 2, so 180.
        if (WT_Result::Enum result = file.read_decimal_int32(rotation)) return result;
        // To the nearest quarter turn, halves upwards.
        m_rotation = static_cast<int32_t>(rotation / 90.0 + 0.5) * 90;
      } else {
        if (WT_Result::Enum result = m_scratch.read_from_file(file)) return result;
        m_rotation = is_word(m_scratch, "flipped") ? 90 : 0;
      }
      m_stage = Read_Units;
      [[fallthrough]];
    case Read_Units:
      if (WT_Result::Enum result = m_scratch.read_from_file(file)) return result;
      m_units = is_word(m_scratch, "mm") ? Millimeters : Inches;
      m_stage = Read_First_Real;
      [[fallthrough]];
    case Read_First_Real:
    case Read_First_Real + 1:
    case Read_First_Real + 2:
    case Read_First_Real + 3:
    case Read_First_Real + 4:
    case Read_First_Real + 5:
      // A resumed call comes in through one of the six labels and goes on at the real it stopped
      // at.
      while (m_stage < Read_Matrix) {
        double value = 0;
        if (WT_Result::Enum result = file.read_decimal_double(value)) return result;
        *reals[m_stage - Read_First_Real] = value;
        ++m_stage;
      }
      // The matrix text may leave elements out; those keep the identity's values.
      m_transform = WT_Matrix2D_IO();
      [[fallthrough]];
    // A resumed call enters here, below the reset, so matrix elements already read are not wiped.
    case Read_Matrix:
      if (WT_Result::Enum result = m_transform.read_text(file)) return result;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      return finish_named_operands(opcode, file, m_stage);
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Plot_Info::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Plot_Info_Action);
}

// The default letter sheet becomes 215.9 by 279.4 with its upper clip corner at (215.65, 279.15).
// The larger clip side grows from 10.5 to 278.9, so a scale of 1 becomes 278.9 / 10.5, about
// 26.56. Nothing records that the rescale was done: a second call would multiply again.
void WT_Plot_Info::rescale_inch_values_to_millimetres() noexcept {
  const double width = m_paper_width;
  const double height = m_paper_height;
  const WT_Point2D lower = m_lower_left;
  const WT_Point2D upper = m_upper_right;
  const double scale = m_transform(0, 0);
  const double new_width = width * Millimetres_Per_Inch;
  const double new_height = height * Millimetres_Per_Inch;
  const WT_Point2D new_upper(new_width - (width - upper.m_x), new_height - (height - upper.m_y));
  // In this order, so that the values match those of the streams' own producer.
  const double new_scale =
      (std::max(new_upper.m_x - lower.m_x, new_upper.m_y - lower.m_y) * Sheet_Margin) /
      ((std::max(upper.m_x - lower.m_x, upper.m_y - lower.m_y) * Sheet_Margin) / scale);
  m_paper_width = new_width;
  m_paper_height = new_height;
  m_upper_right = new_upper;
  // Both diagonal elements get the scale derived from the old x scale; the old y scale plays no
  // part.
  m_transform(0, 0) = new_scale;
  m_transform(1, 1) = new_scale;
}

WT_Result::Enum WT_Plot_Info::default_action(WT_Object& object, WT_File& file) {
  auto* read = dynamic_cast<WT_Plot_Info*>(&object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  if (file.heuristics().old_creator() && read->m_units != Inches)
    read->rescale_inch_values_to_millimetres();
  file.current_rendition().plot_info() = *read;
  return WT_Result::Result_Done;
}
