// The ellipse's forms: the resumable reader, the writer that picks the shortest form, the
// transform and the bounds of an arc.
#include "w2d/Ellipse.h"

#include <cmath>
#include <cstring>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/Transform.h"
#include "w2d/stream/LittleEndian.h"

namespace {

// Opcode bytes of the binary forms, followed by the single letters and the names of the text
// forms.
constexpr uint8_t Ellipse_32 = 'e';
constexpr uint8_t Circle_16 = 0x12;
constexpr uint8_t Circle_32 = 'r';
constexpr uint8_t Arc_32 = 0x92;
constexpr char Ellipse_Text = 'E';
constexpr char Circle_Text = 'R';
constexpr char Ellipse_Name[] = "(Ellipse";
constexpr char Circle_Name[] = "(Circle";

// The operand bytes of the binary forms.
constexpr int32_t Ellipse_32_Bytes = 22;
// Two 16-bit offsets of the centre and a 16-bit radius: 2 + 2 + 2.
constexpr int32_t Circle_16_Bytes = 6;
// Two 32-bit offsets and a 32-bit radius: 4 + 4 + 4.
constexpr int32_t Circle_32_Bytes = 12;
// As the 32-bit circle, with the 16-bit start and end behind it: 12 + 2 + 2.
constexpr int32_t Arc_32_Bytes = 16;

// Streams up to this drawing version counted an arc's end one unit further.
constexpr int32_t Last_Inclusive_End_Version = 30;
// "(Ellipse" and "(Circle" keep 17 bits of the end: a full turn above a start of 0 fits.
constexpr int32_t Text_End_Mask = 0x1FFFF;

constexpr double Pi = 3.141592653589793;
constexpr double Two_Pi = 6.283185307179586;

// The fields of the ASCII forms, in the order each form carries them; the read stage is the
// index of the field awaited.
enum Step : int32_t { Center, Radii, Radius, Angles, Tilt, Close, End };
// Each table finishes with End, the step that rewinds the read stage and reports success. The
// single-letter forms have no closing parenthesis and so no Close step.
constexpr Step Circle_Steps[] = {Center, Radius, Angles, Close, End};
constexpr Step Ellipse_Steps[] = {Center, Radii, Angles, Tilt, Close, End};
constexpr Step Full_Ellipse_Steps[] = {Center, Radii, End};
constexpr Step Full_Circle_Steps[] = {Center, Radius, End};
// The read stage after malformed input: the error repeats.
constexpr int32_t Read_Failed = -1;

struct Text_Form {
  const Step* steps;
  int32_t step_count;
};

// Takes the array by reference, so the step count cannot drift from the table, and keeps the
// table's own address, which read_text_form compares to recognise a form.
template <size_t N>
constexpr Text_Form form_of(const Step (&steps)[N]) noexcept {
  return Text_Form{steps, static_cast<int32_t>(N)};
}

bool fits_16_bits(int32_t value) noexcept { return value >= INT16_MIN && value <= INT16_MAX; }

// An angle in 1/65,536 of a turn as radians, through single precision as stored streams'
// bounds were computed, so that the bounds of an arc ending on a quarter turn agree.
double radians(uint32_t angle) noexcept {
  // The product is rounded to float before the scaling. Doing it all in double would move angles
  // slightly and could change which extremes an arc is found to reach.
  const auto turned = static_cast<float>(static_cast<double>(angle) * 6.283185308);
  return static_cast<double>(turned * (1.0f / 65536.0f));
}

// A coordinate computed in double, held to the int32 range.
int32_t held(double value) noexcept {
  // Converting NaN or a value outside the int32 range to an integer is undefined in C++, so these
  // cases are settled before the cast.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// The opposite extreme of the one at `angle`, within (-pi, pi].
double opposite(double angle) noexcept {
  // For an angle of pi/2 this gives -pi/2; for 0 it gives -pi, which is moved up to pi.
  const double other = angle - Pi;
  return other <= -Pi ? other + Two_Pi : other;
}

}  // namespace

WT_Ellipse::~WT_Ellipse() = default;

// Both finish_read and emit call this. The m_transformed flag makes the second call do nothing, so
// an ellipse that is read and then written is not scaled twice.
void WT_Ellipse::apply_transform(const WT_Transform& transform) {
  if (m_transformed) return;
  const WT_Logical_Point center = transform_logical_point(m_center, transform);
  m_center = center;
  // Radii are truncated toward zero and lose their sign: 7 at a scale of 0.5 becomes 3, and 100 at
  // a scale of -2 becomes 200.
  m_major = held(std::fabs(std::trunc(static_cast<double>(m_major) * transform.m_x_scale)));
  m_minor = held(std::fabs(std::trunc(static_cast<double>(m_minor) * transform.m_y_scale)));
  // A quarter turn of the drawing is a quarter of Full_Turn on the tilt; uint16 arithmetic
  // wraps modulo one turn.
  m_tilt = static_cast<uint16_t>(m_tilt + (transform.m_rotation / 90) * (Full_Turn / 4));
  m_transformed = true;
  invalidate_bounds();
}

// The opcode picks the text or the binary reader. Only a complete read goes on to finish_read; a
// short one returns first, so the transform and the adjustment of the end are applied once, on
// whole data.
WT_Result::Enum WT_Ellipse::read_operands(const WT_Opcode& opcode, WT_File& file) {
  WT_Result::Enum result;
  if (opcode.form() == WT_Opcode::Named) {
    result = read_text_form(opcode, file);
  } else if (opcode.form() == WT_Opcode::Single_Byte) {
    // Plain char may be signed, which would make 0x92 negative; as uint8_t it compares equal to
    // Arc_32.
    const auto byte = static_cast<uint8_t>(opcode.text()[0]);
    result = byte == Ellipse_Text || byte == Circle_Text ? read_text_form(opcode, file)
                                                         : read_binary_form(byte, file);
  } else {
    return WT_Result::Result_Opcode_Form_Mismatch;
  }
  if (result != WT_Result::Result_Done) return result;
  return finish_read(file);
}

// Walks the form's table with m_read_stage as the index. A field that runs short returns without
// advancing, and the next call looks up the same table from the opcode and tries that field again,
// so the same opcode must be passed until the read ends.
WT_Result::Enum WT_Ellipse::read_text_form(const WT_Opcode& opcode, WT_File& file) {
  Text_Form form;
  if (opcode.form() == WT_Opcode::Named) {
    if (std::strcmp(opcode.text(), Circle_Name) == 0) {
      form = form_of(Circle_Steps);
    } else if (std::strcmp(opcode.text(), Ellipse_Name) == 0) {
      form = form_of(Ellipse_Steps);
    } else {
      return WT_Result::Result_Opcode_Form_Mismatch;
    }
  } else {
    form = opcode.text()[0] == Ellipse_Text ? form_of(Full_Ellipse_Steps)
                                            : form_of(Full_Circle_Steps);
  }
  for (;; ++m_read_stage) {
    // The failure sticks: once the angles were malformed, further calls give the same error
    // without touching the stream.
    if (m_read_stage == Read_Failed) return WT_Result::Result_Bad_Stream_Data;
    // Guards the table lookup against a stage that does not belong to this form.
    if (m_read_stage < 0 || m_read_stage >= form.step_count) return WT_Result::Result_Not_Supported;
    switch (form.steps[m_read_stage]) {
      case Center:
        if (WT_Result::Enum result = file.read_point_text(m_center)) return result;
        break;
      case Radii: {
        WT_Logical_Point radii;
        if (WT_Result::Enum result = file.read_point_text(radii)) return result;
        m_major = radii.m_x;
        m_minor = radii.m_y;
        break;
      }
      case Radius:
        if (WT_Result::Enum result = file.read_decimal_int32(m_major)) return result;
        m_minor = m_major;
        // Compares table addresses, not contents. The single-letter circle has no angle or tilt
        // fields, so they are set here; the equal ends 0 and 0 stand for the full circle.
        // "(Circle" reads its angles in the next step.
        if (form.steps == Full_Circle_Steps) {
          m_start = 0;
          m_end = 0;
          m_tilt = 0;
        }
        break;
      case Angles: {
        WT_Logical_Point angles;
        if (WT_Result::Enum result = file.read_point_text(angles)) return result;
        // Checked before the narrowing below, which would turn a negative angle into a plausible
        // positive one.
        if (angles.m_x < 0 || angles.m_y < 0) {
          m_read_stage = Read_Failed;
          return WT_Result::Result_Bad_Stream_Data;
        }
        // The start is cut to 16 bits and the end to 17: 65536 becomes 0 as a start but stays
        // 65536 as an end.
        m_start = static_cast<uint16_t>(angles.m_x);
        m_end = angles.m_y & Text_End_Mask;
        break;
      }
      case Tilt:
        if (WT_Result::Enum result = file.read_decimal_uint16(m_tilt)) return result;
        break;
      case Close:
        // Passes over whatever is left of the record, including operands this reader does not
        // know.
        if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
        break;
      case End:
        m_read_stage = 0;
        return WT_Result::Result_Done;
    }
  }
}

// The centre is stored relative to the file's base point. It is converted only after the whole
// block has arrived, so a read that is retried converts it once.
WT_Result::Enum WT_Ellipse::read_binary_form(uint8_t byte, WT_File& file) {
  // One read of the whole operand block: a short read keeps the bytes in the file and the next
  // call takes them again with the rest.
  uint8_t bytes[Ellipse_32_Bytes];
  switch (byte) {
    case Ellipse_32:
      if (WT_Result::Enum result = file.read_bytes(Ellipse_32_Bytes, bytes)) return result;
      m_center = file.from_relative_point(WT_Logical_Point(WT_Little_Endian::read_int32(bytes),
                                                           WT_Little_Endian::read_int32(bytes + 4)));
      m_major = WT_Little_Endian::read_int32(bytes + 8);
      m_minor = WT_Little_Endian::read_int32(bytes + 12);
      m_start = WT_Little_Endian::read_uint16(bytes + 16);
      m_end = WT_Little_Endian::read_uint16(bytes + 18);
      m_tilt = WT_Little_Endian::read_uint16(bytes + 20);
      return WT_Result::Result_Done;
    case Circle_16:
      if (WT_Result::Enum result = file.read_bytes(Circle_16_Bytes, bytes)) return result;
      m_center = file.from_relative_point(WT_Logical_Point(WT_Little_Endian::read_int16(bytes),
                                                           WT_Little_Endian::read_int16(bytes + 2)));
      m_major = m_minor = WT_Little_Endian::read_uint16(bytes + 4);
      m_start = 0;
      // The binary circles carry no angles: the end is set a whole turn above the start, the shape
      // finish_read gives a closed curve.
      m_end = Full_Turn;
      m_tilt = 0;
      return WT_Result::Result_Done;
    case Circle_32:
      if (WT_Result::Enum result = file.read_bytes(Circle_32_Bytes, bytes)) return result;
      m_center = file.from_relative_point(WT_Logical_Point(WT_Little_Endian::read_int32(bytes),
                                                           WT_Little_Endian::read_int32(bytes + 4)));
      m_major = m_minor = WT_Little_Endian::read_int32(bytes + 8);
      m_start = 0;
      m_end = Full_Turn;
      m_tilt = 0;
      return WT_Result::Result_Done;
    case Arc_32:
      if (WT_Result::Enum result = file.read_bytes(Arc_32_Bytes, bytes)) return result;
      m_center = file.from_relative_point(WT_Logical_Point(WT_Little_Endian::read_int32(bytes),
                                                           WT_Little_Endian::read_int32(bytes + 4)));
      m_major = m_minor = WT_Little_Endian::read_int32(bytes + 8);
      m_start = WT_Little_Endian::read_uint16(bytes + 12);
      m_end = WT_Little_Endian::read_uint16(bytes + 14);
      return WT_Result::Result_Done;
    default:
      return WT_Result::Result_Opcode_Form_Mismatch;
  }
}

// Brings a freshly read ellipse into the form the other methods expect: transformed if the file
// asks for it, bounds stale, and the end above the start.
WT_Result::Enum WT_Ellipse::finish_read(WT_File& file) {
  if (file.heuristics().apply_transform()) apply_transform(file.heuristics().transform());
  m_materialized = true;
  invalidate_bounds();
  if (file.drawing_version() <= Last_Inclusive_End_Version) {
    // In these old streams equal ends are left as they are; raising the end by one would turn them
    // into an arc of a single unit.
    if (m_end == m_start) return WT_Result::Result_Done;
    // An end stored as 16383 becomes 16384, the exact quarter turn. An end already at a full turn
    // is not pushed past it.
    if (m_end < Full_Turn) ++m_end;
  }
  // An arc that passes angle 0 has its end stored below its start: 49152 to 16384 becomes 49152 to
  // 81920, half a turn. Equal ends become a full turn.
  if (static_cast<uint32_t>(m_end) <= m_start) m_end += Full_Turn;
  return WT_Result::Result_Done;
}

// Binary forms are skipped by their fixed operand sizes, which must match those read_binary_form
// takes. The single-letter text forms go through the field reader, without finish_read, so no
// transform is applied.
WT_Result::Enum WT_Ellipse::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Named) return opcode.skip_operands(file);
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (static_cast<uint8_t>(opcode.text()[0])) {
    case Ellipse_32:
      return file.skip_bytes(Ellipse_32_Bytes);
    case Circle_16:
      return file.skip_bytes(Circle_16_Bytes);
    case Circle_32:
      return file.skip_bytes(Circle_32_Bytes);
    case Arc_32:
      return file.skip_bytes(Arc_32_Bytes);
    case static_cast<uint8_t>(Ellipse_Text):
    case static_cast<uint8_t>(Circle_Text):
      // Text has no length to skip by: the fields are read and forgotten with the object.
      return read_text_form(opcode, file);
    default:
      return WT_Result::Result_Opcode_Form_Mismatch;
  }
}

// The filled and the outline ellipse share this code; the class code alone decides which action
// receives the object.
WT_Result::Enum WT_Ellipse::dispatch(WT_File& file) {
  const WT_Action_Slot::Enum slot = class_code() == WT_Class_Code::Filled_Ellipse
                                        ? WT_Action_Slot::Filled_Ellipse_Action
                                        : WT_Action_Slot::Outline_Ellipse_Action;
  return WT_Default_Actions::dispatch(*this, file, slot);
}

WT_Result::Enum WT_Ellipse::emit(WT_File& file) {
  return emit_ellipse(file, class_code() == WT_Class_Code::Filled_Ellipse);
}

WT_Result::Enum WT_Ellipse::emit_ellipse(WT_File& file, bool filled) {
  // A held drawable belongs before this ellipse in the picture and was made under the attributes
  // in force until now, so it goes out before any attribute is changed.
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  WT_Rendition& pending = file.pending_rendition();
  const bool fill_on = file.current_rendition().modify_fill().on();
  uint32_t mask = filled ? Filled_Mask : Outline_Mask;
  // The fill attribute joins the mask only when its state has to switch, so a run of ellipses of
  // one kind does not repeat it.
  if (fill_on != filled) {
    pending.modify_fill().set_on(filled);
    mask = filled ? Filled_Mask_With_Fill : Outline_Mask_With_Fill;
  }
  // Attributes must precede the geometry they apply to.
  if (WT_Result::Enum result = pending.emit_changes(file, mask)) return result;
  // The transform comes before either writer, as both take the centre and radii straight from the
  // members.
  if (file.heuristics().apply_transform()) apply_transform(file.heuristics().transform());
  return file.heuristics().binary() ? write_binary(file) : write_text(file);
}

// Unequal radii need the full ellipse form; equal ones use the shorter circle or arc forms. The
// fields go out in the order read_binary_form takes them.
WT_Result::Enum WT_Ellipse::write_binary(WT_File& file) {
  const WT_Logical_Point delta = file.to_relative_point(m_center);
  const WT_Logical_Point radii(m_major, m_minor);
  if (m_major != m_minor) {
    if (WT_Result::Enum result = file.write_byte(Ellipse_32)) return result;
    if (WT_Result::Enum result = file.write_points32(1, &delta)) return result;
    if (WT_Result::Enum result = file.write_points32(1, &radii)) return result;
    if (WT_Result::Enum result = file.write_uint16(m_start)) return result;
    // Only 16 bits of the end are kept: 81920 goes out as 16384, and finish_read adds the turn
    // back because that lies below a start of 49152.
    if (WT_Result::Enum result = file.write_uint16(static_cast<uint16_t>(m_end))) return result;
    return file.write_uint16(m_tilt);
  }
  if (static_cast<int32_t>(m_start) == m_end) {
    // The 16-bit form is used only when both offsets and the radius fit; a radius of 40000 takes
    // the 32-bit form.
    if (fits_16_bits(delta.m_x) && fits_16_bits(delta.m_y) && fits_16_bits(m_major)) {
      if (WT_Result::Enum result = file.write_byte(Circle_16)) return result;
      if (WT_Result::Enum result = file.write_points16(1, &delta)) return result;
      return file.write_uint16(static_cast<uint16_t>(m_major));
    }
    if (WT_Result::Enum result = file.write_byte(Circle_32)) return result;
    if (WT_Result::Enum result = file.write_points32(1, &delta)) return result;
    return file.write_int32(m_major);
  }
  // A circle needs no tilt of its own: it turns the arc's ends instead.
  if (WT_Result::Enum result = file.write_byte(Arc_32)) return result;
  if (WT_Result::Enum result = file.write_points32(1, &delta)) return result;
  if (WT_Result::Enum result = file.write_int32(m_major)) return result;
  // The sums wrap modulo one turn: a start of 60000 with a tilt of 10000 is written as 4464.
  if (WT_Result::Enum result = file.write_uint16(static_cast<uint16_t>(m_start + m_tilt)))
    return result;
  return file.write_uint16(static_cast<uint16_t>(m_end + m_tilt));
}

WT_Result::Enum WT_Ellipse::write_text(WT_File& file) {
  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  const WT_Logical_Point radii(m_major, m_minor);
  if (m_major != m_minor) {
    const bool full = static_cast<int32_t>(m_start) == m_end && m_tilt == 0;
    if (WT_Result::Enum result = file.write_text(full ? "E " : "(Ellipse ")) return result;
    if (WT_Result::Enum result = file.write_point_list_text(1, &m_center)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = file.write_point_list_text(1, &radii)) return result;
    if (full) return WT_Result::Result_Done;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = file.write_decimal_int32(m_start)) return result;
    if (WT_Result::Enum result = file.write_byte(',')) return result;
    // The end is written unreduced, so 81920 stays 81920; the reader's 17-bit mask has room for
    // it.
    if (WT_Result::Enum result = file.write_decimal_uint32(static_cast<uint32_t>(m_end)))
      return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = file.write_decimal_int32(m_tilt)) return result;
    return file.write_byte(')');
  }
  // As in the binary arc, the tilt moves into the ends of a circle. The cut to 16 bits makes 0 and
  // 65536 compare equal, so a full turn is recognised and takes the short "R" form.
  const auto start = static_cast<uint16_t>(m_start + m_tilt);
  const auto end = static_cast<uint16_t>(m_end + m_tilt);
  const bool full = start == end;
  if (WT_Result::Enum result = file.write_text(full ? "R " : "(Circle ")) return result;
  if (WT_Result::Enum result = file.write_point_list_text(1, &m_center)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_major)) return result;
  if (full) return WT_Result::Result_Done;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  // An arc from 49152 to 81920 appears as 49152,16384; finish_read restores the larger end.
  const WT_Logical_Point angles(start, end);
  if (WT_Result::Enum result = file.write_point_list_text(1, &angles)) return result;
  return file.write_byte(')');
}

// Shifts the angle by whole turns until it is within one turn of the arc's start in the arc's
// direction, then compares it with the end. For an arc from 3.0 to 4.0, the angle -3.0 becomes
// about 3.283 and lies on it. An end at or below the start is taken as an arc running backwards.
bool WT_Ellipse::angle_on_arc(double angle, double arc_start, double arc_end) noexcept {
  // Each loop runs at most a turn or two: the angle and the arc's start lie within one turn
  // of 0.
  if (arc_start < arc_end) {
    while (angle < arc_start) angle += Two_Pi;
    while (angle - Two_Pi > arc_start) angle -= Two_Pi;
    return arc_start <= angle && angle <= arc_end;
  }
  while (angle > arc_start) angle -= Two_Pi;
  while (angle + Two_Pi < arc_start) angle += Two_Pi;
  return arc_end <= angle && angle <= arc_start;
}

// Adds the arc's two end points, then each of the four extremes of the whole tilted ellipse that
// the arc reaches. It only widens m_bounds, so it depends on bounds() having emptied the box
// first.
void WT_Ellipse::recompute_bounds(WT_File& file) {
  const double tilt = radians(m_tilt);
  const double start = radians(m_start);
  const double end = radians(static_cast<uint32_t>(m_end));
  const double a = m_major;
  const double b = m_minor;
  const double c = std::cos(tilt);
  const double s = std::sin(tilt);
  const double cx = m_center.m_x;
  const double cy = m_center.m_y;
  const auto add = [&](double x, double y) {
    // Coordinates are clamped to int32 before the base class widens them by half the line weight.
    add_point_to_bounds(WT_Logical_Point(held(x), held(y)), &file);
  };

  // Half the width and height of the whole tilted ellipse. With radii 100 and 50 and a
  // quarter-turn tilt, c is 0 and s is 1, giving 50 across and 100 up.
  const double half_x = std::trunc(std::sqrt((c * a) * (c * a) + (s * b) * (s * b)));
  const double half_y = std::trunc(std::sqrt((c * b) * (c * b) + (s * a) * (s * a)));
  const double start_x = std::trunc(std::cos(start) * c * a - std::sin(start) * s * b);
  const double start_y = std::trunc(std::sin(start) * c * b + std::cos(start) * s * a);
  const double end_x = std::trunc(std::cos(end) * c * a - std::sin(end) * s * b);
  const double end_y = std::trunc(std::sin(end) * c * b + std::cos(end) * s * a);
  add(cx + start_x, cy + start_y);
  // The upper side gets one extra unit, the lower side none: a full circle of radius 100 around
  // 0,0 with no line weight spans -100 to 101 on both axes.
  add(cx + start_x + 1, cy + start_y + 1);
  add(cx + end_x, cy + end_y);
  add(cx + end_x + 1, cy + end_y + 1);

  // Brings the start into the range atan2 gives, the same range as the extremes tested below.
  const double arc_start = std::atan2(std::sin(start), std::cos(start));
  // The end moves by the same amount as the start, which keeps the sweep: 4.712 to 7.854 becomes
  // -1.571 to 1.571.
  const double arc_end = arc_start - start + end;
  // The parameter angle at which x = cos(t)*c*a - sin(t)*s*b is greatest; the smallest x lies half
  // a turn away.
  const double largest_x = std::atan2(-s * b, c * a);
  // The y passed here is that of the start point, already in the box, so this call extends the box
  // in x alone. The calls for the y extremes reuse the start's x in the same way.
  if (angle_on_arc(largest_x, arc_start, arc_end)) add(cx + half_x + 1, cy + start_y + 1);
  if (angle_on_arc(opposite(largest_x), arc_start, arc_end)) add(cx - half_x, cy + start_y);
  // The same for y = sin(t)*c*b + cos(t)*s*a.
  const double largest_y = std::atan2(c * b, s * a);
  if (angle_on_arc(largest_y, arc_start, arc_end)) add(cx + start_x + 1, cy + half_y + 1);
  if (angle_on_arc(opposite(largest_y), arc_start, arc_end)) add(cx + start_x, cy - half_y);
}
