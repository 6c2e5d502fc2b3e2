// The text's readers: the ASCII form with its nested options, the two binary forms, and the old
// binary forms of streams before drawing version 32, which carry font values of their own.
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "w2d/Font.h"
#include "w2d/OptionValues.h"
#include "w2d/Text.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"

namespace {

// Reads a text from a stream in pieces, so that a read cut short can be called again and goes on
// where it stopped. read_operands picks one of three readers from the opcode's form, its byte and
// the drawing version, and each reader keeps its place in m_read_stage. The stage moves on only
// after a value is stored whole, so values already read are not read twice. When a reader is done,
// finish_read applies the transform, marks the text as materialized and hands the font values of
// an old form to the font action.
constexpr uint8_t Plain_Text_Opcode = 'x';
constexpr uint8_t Text_With_Options_Opcode = 0x18;
constexpr char Text_Name[] = "(Text";
// Streams before this drawing version carry the old binary forms.
constexpr int32_t First_Current_Form_Version = 32;
// Streams from this drawing version on carry the reserved option in the 0x18 form.
constexpr int32_t First_Reserved_Option_Version = 600;

// Stages of the current forms, named for what they wait for.
enum Read_Stage : int32_t {
  Read_Start = 0,
  Read_Position = 1,
  Read_String = 2,
  Read_Overscore = 3,
  Read_Underscore = 4,
  Read_Bounds = 5,
  Read_Reserved = 6,
  Read_Next_Option = 7,  // the next option's name, or the text's ')'
  Read_Option = 8,       // the value of the option whose name was read
  Read_Close = 9,        // the text's ')'
  Read_Complete = 10,
  // Unlike Read_Complete, which refuses a further read as not supported, this stage keeps
  // reporting the stream as malformed.
  Read_Failed = 11,      // malformed input: the read repeats Result_Bad_Stream_Data
  // Old_Steps + i: step i of the old form's sequence.
  Read_Old_Steps = 100,
};

// The fields of the old forms, in the order each form carries them.
enum Old_Step : int32_t {
  Old_Width_Scale,
  Old_Spacing,
  Old_Flags,
  Old_Oblique,
  Old_Overscore,
  Old_Underscore,
  Old_Rotation,
  Old_Height,
  Old_Relative_Position,
  Old_Absolute_Position,
  Old_Bounds,
  Old_String_Length,
  Old_String_Units,
  Old_End,
};
// The stage is 100 plus an index into one of these lists, so its meaning depends on the opcode:
// stage 101 is Old_Spacing here but Old_Height in the rotated list. The order is the order of the
// bytes in the stream. The position must stay ahead of Old_Bounds, which adds to it, and the
// length ahead of the units.
constexpr Old_Step Old_Plain_Steps[] = {
    Old_Width_Scale, Old_Spacing,  Old_Flags,   Old_Oblique,           Old_Overscore,
    Old_Underscore,  Old_Rotation, Old_Height,  Old_Absolute_Position, Old_Bounds,
    Old_String_Length, Old_String_Units, Old_End};
constexpr Old_Step Old_Rotated_Steps[] = {Old_Rotation,      Old_Height,       Old_Relative_Position,
                                          Old_String_Length, Old_String_Units, Old_End};
// The font options each old form carries.
constexpr uint16_t Old_Plain_Mask = 0x7E0;
// Two bits are set here and six in the plain mask, as many as the font values that each step list
// reads.
constexpr uint16_t Old_Rotated_Mask = 0x060;

// a + b held to the int32 range.
int32_t held_sum(int32_t a, int32_t b) noexcept {
  // Added in 64 bits so that the sum itself cannot overflow: 2,147,483,000 + 1,000 is held to
  // 2,147,483,647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

}  // namespace

// Chooses the reader and runs finish_read only when that reader reports Result_Done. Any result
// other than Result_Bad_Stream_Data leaves the stage where the reader stopped, so the same call
// can be made again to resume. A mismatched opcode returns before the stage is touched.
WT_Result::Enum WT_Text::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (m_read_stage == Read_Failed) return WT_Result::Result_Bad_Stream_Data;
  if (m_read_stage == Read_Complete) return WT_Result::Result_Not_Supported;
  WT_Result::Enum result;
  if (opcode.form() == WT_Opcode::Named) {
    if (std::strcmp(opcode.text(), Text_Name) != 0) return WT_Result::Result_Opcode_Form_Mismatch;
    result = read_text_form(opcode, file);
  } else if (opcode.form() == WT_Opcode::Single_Byte) {
    const auto code = static_cast<uint8_t>(opcode.text()[0]);
    if (code != Plain_Text_Opcode && code != Text_With_Options_Opcode)
      return WT_Result::Result_Opcode_Form_Mismatch;
    // Tested only at the start. Once the stage is 100 or more, the stage alone keeps a resumed
    // read in the old form.
    if (m_read_stage == Read_Start && file.drawing_version() < First_Current_Form_Version)
      m_read_stage = Read_Old_Steps;
    result = m_read_stage >= Read_Old_Steps ? read_old_form(code, file)
                                            : read_binary_form(code, file);
  } else {
    return WT_Result::Result_Opcode_Form_Mismatch;
  }
  if (result == WT_Result::Result_Bad_Stream_Data) m_read_stage = Read_Failed;
  if (result != WT_Result::Result_Done) return result;
  return finish_read(file);
}

// Reads the position and the string, then loops over nested options in whatever order they come
// until the text's own ')' is met. The position is used as read: this form neither sets m_relative
// nor calls make_absolute.
WT_Result::Enum WT_Text::read_text_form(const WT_Opcode& opcode, WT_File& file) {
  for (;;) {
    switch (m_read_stage) {
      case Read_Start:
      case Read_Position:
        if (WT_Result::Enum result = file.read_point_text(m_position)) return result;
        m_read_stage = Read_String;
        [[fallthrough]];
      case Read_String:
        if (WT_Result::Enum result = m_string.read_from_file(file)) return result;
        m_read_stage = Read_Next_Option;
        [[fallthrough]];
      case Read_Next_Option:
        // The option's name is kept in a member, so a read resumed at Read_Option still knows
        // which option it is in.
        if (WT_Result::Enum result = m_option_code.read_next_option(file)) return result;
        if (m_option_code.form() == WT_Opcode::Close) {
          m_read_stage = Read_Close;
          break;
        }
        m_read_stage = Read_Option;
        [[fallthrough]];
      case Read_Option: {
        WT_Result::Enum result;
        switch (m_option_code.option_number()) {
          case WT_Text_Optioncode::Unknown_Option:
            // An option with an unknown name is passed over whole, and the loop goes on to the
            // next one.
            result = m_option_code.skip_operands(file);
            break;
          case WT_Text_Optioncode::Overscore_Option:
            result = m_overscore.read_option(*this, m_option_code, file);
            break;
          case WT_Text_Optioncode::Underscore_Option:
            result = m_underscore.read_option(*this, m_option_code, file);
            break;
          case WT_Text_Optioncode::Bounds_Option:
            result = m_bounds_option.read_option(*this, m_option_code, file);
            break;
          case WT_Text_Optioncode::Reserved_Option:
            result = m_reserved.read_option(*this, m_option_code, file);
            break;
          default:
            result = WT_Result::Result_Not_Supported;
            break;
        }
        if (result != WT_Result::Result_Done) return result;
        // Reached only when the option was read whole; until then the stage stays at Read_Option
        // and the same option is resumed.
        m_read_stage = Read_Next_Option;
        break;
      }
      case Read_Close:
        return opcode.skip_operands(file);
      default:
        return WT_Result::Result_Not_Supported;
    }
  }
}

// Reads the fields in a fixed order with no names between them, each case falling through to the
// next. The stage therefore says both where to resume and which field the next bytes belong to.
WT_Result::Enum WT_Text::read_binary_form(uint8_t code, WT_File& file) {
  // The options read their binary forms when handed the text's own opcode.
  WT_Opcode binary_code;
  const bool with_options = code == Text_With_Options_Opcode;
  switch (m_read_stage) {
    case Read_Start:
    case Read_Position:
      // Moves off Read_Start before any byte is taken, so the old-form test in read_operands no
      // longer applies to a resumed read.
      m_read_stage = Read_Position;
      // The file keeps a short read's bytes: the point is stored whole or not at all.
      if (WT_Result::Enum result = file.read_points32(1, &m_position)) return result;
      m_read_stage = Read_String;
      [[fallthrough]];
    case Read_String:
      if (WT_Result::Enum result = m_string.read_from_file(file)) return result;
      // The 'x' form ends with the string; only 0x18 goes on to the options.
      if (!with_options) break;
      m_read_stage = Read_Overscore;
      [[fallthrough]];
    case Read_Overscore:
      if (WT_Result::Enum result = m_overscore.read_option(*this, binary_code, file)) return result;
      m_read_stage = Read_Underscore;
      [[fallthrough]];
    case Read_Underscore:
      if (WT_Result::Enum result = m_underscore.read_option(*this, binary_code, file))
        return result;
      m_read_stage = Read_Bounds;
      [[fallthrough]];
    case Read_Bounds:
      if (WT_Result::Enum result = m_bounds_option.read_option(*this, binary_code, file))
        return result;
      m_read_stage = Read_Reserved;
      [[fallthrough]];
    case Read_Reserved:
      // Streams from version 32 to 599 have no such field, and trying to read it there would
      // consume bytes of whatever follows the text.
      if (file.drawing_version() >= First_Reserved_Option_Version)
        if (WT_Result::Enum result = m_reserved.read_option(*this, binary_code, file))
          return result;
      break;
    default:
      return WT_Result::Result_Not_Supported;
  }
  // Done last, after every early return for a short read, so that resuming cannot shift the
  // position twice.
  m_relative = true;
  return make_absolute(file);
}

// Walks the step list that belongs to the opcode, one field at a time. Font values collect in
// m_old_font until finish_read passes them on, while the other fields go straight into the text.
WT_Result::Enum WT_Text::read_old_form(uint8_t code, WT_File& file) {
  const bool plain = code == Plain_Text_Opcode;
  const Old_Step* steps = plain ? Old_Plain_Steps : Old_Rotated_Steps;
  const int32_t step_count = plain ? static_cast<int32_t>(std::size(Old_Plain_Steps))
                                   : static_cast<int32_t>(std::size(Old_Rotated_Steps));
  // Created on the first call only; a resumed read must keep the font values it has already taken.
  if (!m_old_font) {
    m_old_font.reset(new (std::nothrow) WT_Font());
    if (!m_old_font) return WT_Result::Result_No_Memory;
    m_old_font->set_option_mask(plain ? Old_Plain_Mask : Old_Rotated_Mask);
  }
  WT_Opcode binary_code;
  // A break in the switch ends one step and the loop moves to the next. A return leaves the stage
  // on the unfinished step.
  for (;; ++m_read_stage) {
    const int32_t index = m_read_stage - Read_Old_Steps;
    if (index < 0 || index >= step_count) return WT_Result::Result_Not_Supported;
    // Sized for the largest step, the eight int32 values of Old_Bounds.
    uint8_t bytes[32];
    switch (steps[index]) {
      case Old_Width_Scale:
        if (WT_Result::Enum result = file.read_bytes(2, bytes)) return result;
        m_old_font->width_scale().set_width_scale(WT_Little_Endian::read_uint16(bytes));
        break;
      case Old_Spacing:
        if (WT_Result::Enum result = file.read_bytes(2, bytes)) return result;
        m_old_font->spacing().set_spacing(WT_Little_Endian::read_uint16(bytes));
        break;
      case Old_Flags:
        if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
        m_old_font->flags().set_flags(WT_Little_Endian::read_int32(bytes));
        break;
      case Old_Oblique:
        if (WT_Result::Enum result = file.read_bytes(2, bytes)) return result;
        m_old_font->oblique().set_oblique(WT_Little_Endian::read_uint16(bytes));
        break;
      case Old_Overscore:
        if (WT_Result::Enum result = m_overscore.read_option(*this, binary_code, file))
          return result;
        break;
      case Old_Underscore:
        if (WT_Result::Enum result = m_underscore.read_option(*this, binary_code, file))
          return result;
        break;
      case Old_Rotation:
        if (WT_Result::Enum result = file.read_bytes(2, bytes)) return result;
        m_old_font->rotation().set_rotation(WT_Little_Endian::read_uint16(bytes));
        break;
      case Old_Height: {
        if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
        int32_t height = WT_Little_Endian::read_int32(bytes);
        // The height follows the vertical scale only: with m_y_scale at 0.5, a height of 200
        // becomes 100.
        if (file.heuristics().apply_transform())
          height = WT_Option_Values::truncated_int32(static_cast<double>(height) *
                                                     file.heuristics().transform().m_y_scale);
        m_old_font->height().set_height(height);
        break;
      }
      case Old_Relative_Position:
        if (WT_Result::Enum result = file.read_points32(1, &m_position)) return result;
        // The point stays relative until Old_End, where make_absolute is called.
        m_relative = true;
        break;
      case Old_Absolute_Position:
        if (WT_Result::Enum result = file.read_points32(1, &m_position)) return result;
        // The stream holds a relative point here as well, but it is converted at once because
        // Old_Bounds needs the final position. Clearing m_relative records that the conversion is
        // done.
        m_position = file.from_relative_point(m_position);
        m_relative = false;
        break;
      case Old_Bounds: {
        // Eight int32 values v1 to v8 give the four corners from the position.
        if (WT_Result::Enum result = file.read_bytes(32, bytes)) return result;
        // Nine elements so that the indices match v1 to v8; v[0] is not used.
        int32_t v[9];
        for (int32_t i = 1; i <= 8; ++i) v[i] = WT_Little_Endian::read_int32(bytes + 4 * (i - 1));
        WT_Logical_Point corners[4];
        // Corners 1 and 3 build on corner 0, and corner 2 builds on corner 1, so corner 0 must
        // come first. With the position (100, 200) and v1 to v8 equal to 1 to 8, the corners are
        // (105, 207), (113, 213), (116, 217) and (106, 209).
        corners[0] = WT_Logical_Point(held_sum(m_position.m_x, v[5]), held_sum(m_position.m_y, v[7]));
        corners[1] = WT_Logical_Point(held_sum(corners[0].m_x, v[8]), held_sum(corners[0].m_y, v[6]));
        corners[2] = WT_Logical_Point(held_sum(corners[1].m_x, v[3]), held_sum(corners[1].m_y, v[4]));
        corners[3] = WT_Logical_Point(held_sum(corners[0].m_x, v[1]), held_sum(corners[0].m_y, v[2]));
        m_bounds_option.set_bounds(corners);
        break;
      }
      case Old_String_Length:
        if (WT_Result::Enum result = file.read_packed_count(m_old_string_length)) return result;
        try {
          // The length counts 16-bit units, not bytes; the extra element holds the terminating
          // zero.
          m_old_string_units.assign(static_cast<size_t>(m_old_string_length) + 1, 0);
        } catch (const std::bad_alloc&) {
          return WT_Result::Result_No_Memory;
        }
        break;
      case Old_String_Units:
        if (WT_Result::Enum result = read_old_string(file)) return result;
        break;
      case Old_End:
        return make_absolute(file);
    }
  }
}

// Turns pairs of little-endian bytes into wide characters: a length of 3 takes 6 bytes and fills 3
// elements, with a zero after them. Old_String_Length must have sized m_old_string_units first.
WT_Result::Enum WT_Text::read_old_string(WT_File& file) {
  // read_bytes takes all or none, so a short read leaves nothing half-stored here.
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(2 * static_cast<size_t>(m_old_string_length));
  } catch (const std::bad_alloc&) {
    return WT_Result::Result_No_Memory;
  }
  if (WT_Result::Enum result =
          file.read_bytes(2 * m_old_string_length, bytes.data()))
    return result;
  for (int32_t i = 0; i < m_old_string_length; ++i)
    m_old_string_units[static_cast<size_t>(i)] =
        static_cast<DWFCore::DWFWChar>(WT_Little_Endian::read_uint16(bytes.data() + 2 * i));
  m_old_string_units[static_cast<size_t>(m_old_string_length)] = 0;
  return m_string.set_wide(m_old_string_length, m_old_string_units.data());
}

// Runs once for each text read whole, whichever form it came in. The position must already be
// absolute here, because the transform is applied to it next.
WT_Result::Enum WT_Text::finish_read(WT_File& file) {
  // Set before the font action runs, so that a failing action cannot lead to a second read that
  // applies the transform again.
  m_read_stage = Read_Complete;
  if (file.heuristics().apply_transform()) apply_transform(file.heuristics().transform());
  m_materialized = true;
  invalidate_bounds();
  // Only the old forms create this font, so texts in the current forms end here.
  if (!m_old_font) return WT_Result::Result_Done;
  // The old forms' font values become the current font's, as a font read would make them.
  const std::unique_ptr<WT_Font> font = std::move(m_old_font);
  m_old_string_units.clear();
  // The font exists only for the length of this call and is destroyed on return, so the handler
  // must copy what it wants to keep. With no handler set, the font values are dropped.
  if (WT_Object_Handler action = file.action(WT_Action_Slot::Font_Action))
    return action(*font, file);
  return WT_Result::Result_Done;
}
