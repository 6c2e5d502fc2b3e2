// Building, copying and comparing contour sets, the conversions of their points, and their
// resumable reader and writer.
#include "w2d/ContourSet.h"

#include <cstring>
#include <new>

#include "w2d/Origin.h"
#include "w2d/PointDeltas.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/Transform.h"

namespace {

constexpr uint8_t Contours_16 = 0x0B;
constexpr uint8_t Contours_32 = 'k';
constexpr char Contour_Name[] = "(Contour";

// Where the reader stands between calls.
enum Read_Stage : int32_t {
  Reading_Contour_Count = 0,
  Reading_Lengths = 1,
  Reading_Points = 2,
  Reading_Close = 3,  // ASCII: up to the closing ')'
  Read_Failed = 4,    // malformed counts: the error repeats
};

// The top of the range is what the long form can say: a 0 byte, then a uint16 of the count less
// 256, so 65,791 goes out as 65,535. That leading 0 is the escape, which is why a count of 0 has
// no packed form.
bool fits_packed_count(int32_t count) noexcept {
  return count >= 1 && count <= WT_Contour_Set::Max_Point_Count;
}

}  // namespace

// A negative count is taken as 0, which gives one contour of no points. The length is a local
// variable, so set must copy it; a borrowed pointer would dangle once the constructor returns.
WT_Contour_Set::WT_Contour_Set(WT_File& file, int32_t point_count,
                               const WT_Logical_Point* points) {
  const int32_t length = point_count < 0 ? 0 : point_count;
  if (WT_Result::Enum result =
          set(file.take_next_object_serial(), 1, &length, length, points, true))
    throw WT_Result(result);
}

// Without copy, both arrays stay the source's, so they must outlive this set's use of them.
WT_Contour_Set::WT_Contour_Set(const WT_Contour_Set& other, bool copy) : WT_Drawable(other) {
  if (WT_Result::Enum result = set(other.m_serial, other.contour_count(), other.contour_lengths(),
                                   other.total_point_count(), other.points(), copy))
    throw WT_Result(result);
  // The copy's points are what the source's are: already transformed points must not be
  // transformed again when the copy is written.
  m_transformed = other.m_transformed;
  // set has just cleared this flag. Left false on a relative source, it would make the writer take
  // deltas for absolute points and work out deltas of them again.
  m_relative = other.m_relative;
}

// The arrays are copied here in every case, even when the other set has borrowed its own. The two
// flags follow set because set clears them.
WT_Contour_Set& WT_Contour_Set::operator=(const WT_Contour_Set& other) {
  if (this == &other) return *this;
  WT_Drawable::operator=(other);
  if (WT_Result::Enum result = set(other.m_serial, other.contour_count(), other.contour_lengths(),
                                   other.total_point_count(), other.points(), true))
    throw WT_Result(result);
  m_transformed = other.m_transformed;
  m_relative = other.m_relative;
  return *this;
}

WT_Contour_Set::~WT_Contour_Set() = default;

// Turns both ways the construction can fail into null: the WT_Result thrown for a failed set and
// the bad_alloc of the allocation itself. copy_points governs the lengths as well as the points.
std::unique_ptr<WT_Contour_Set> WT_Contour_Set::copy(bool copy_points) const {
  try {
    return std::make_unique<WT_Contour_Set>(*this, copy_points);
  } catch (const WT_Result&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Works in place, so the points must be the set's own first: borrowed ones belong to the caller
// and would be changed under it. The conversion takes all points as one run, with no restart where
// a contour begins.
WT_Result::Enum WT_Contour_Set::make_absolute(WT_File& file) {
  if (!m_relative) return WT_Result::Result_Done;
  if (WT_Result::Enum result = m_points.make_owned()) return result;
  WT_Logical_Point* points = m_points.owned_items();
  file.from_relative_points(total_point_count(), points);
  m_relative = false;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Contour_Set::make_relative(WT_File& file) {
  if (m_relative) return WT_Result::Result_Done;
  if (WT_Result::Enum result = m_points.make_owned()) return result;
  WT_Logical_Point* points = m_points.owned_items();
  file.to_relative_points(total_point_count(), points);
  m_relative = true;
  return WT_Result::Result_Done;
}

// Runs at most once for the points held, since both the reader and the writer call it. A set
// transformed while it was read is therefore not transformed again when it is written out.
WT_Result::Enum WT_Contour_Set::apply_transform(const WT_Transform& transform) {
  if (m_transformed) return WT_Result::Result_Done;
  if (WT_Result::Enum result = m_points.make_owned()) return result;
  WT_Logical_Point* points = m_points.owned_items();
  for (int32_t i = 0; i < total_point_count(); ++i)
    transform_logical_point_in_place(points[i], transform);
  m_transformed = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Contour_Set::set(int32_t serial, int32_t contour_count, const int32_t* lengths,
                                    int32_t total_point_count, const WT_Logical_Point* points,
                                    bool copy) {
  if (contour_count < 0 || total_point_count < 0 || (contour_count > 0 && lengths == nullptr) ||
      (total_point_count > 0 && points == nullptr))
    return WT_Result::Result_Bad_Stream_Data;
  // Summed in 64 bits: each of up to 65,791 lengths may itself be as large.
  int64_t sum = 0;
  for (int32_t i = 0; i < contour_count; ++i) {
    if (lengths[i] < 0) return WT_Result::Result_Bad_Stream_Data;
    sum += lengths[i];
  }
  // This also refuses points without contours, as their sum is 0. The cutting loop below relies on
  // the match: with a total above the cap, the room runs out before the lengths do.
  if (sum != total_point_count) return WT_Result::Result_Bad_Stream_Data;

  // How many contours, and how many points of the last of them, fit under the cap.
  int32_t kept_contours = contour_count;
  int32_t last_length = contour_count > 0 ? lengths[contour_count - 1] : 0;
  const bool cut = total_point_count > Max_Point_Count;
  // For lengths 40,000, 30,000 and 10,000 the first leaves room for 25,791, the second is
  // shortened to that and the third is dropped. Two contours remain, and their lengths add up to
  // 65,791.
  if (cut) {
    int32_t room = Max_Point_Count;
    kept_contours = 0;
    while (room > 0) {
      last_length = lengths[kept_contours] < room ? lengths[kept_contours] : room;
      room -= last_length;
      ++kept_contours;
    }
    total_point_count = Max_Point_Count;
  }

  // Both arrays are built in locals and moved in after the last step that can fail, so running out
  // of memory also leaves the set as it was.
  WT_Held_Array<int32_t> new_lengths;
  WT_Held_Array<WT_Logical_Point> new_points;
  // Arrays inside the set's own room are copied: replacing the room frees them.
  const bool copy_lengths = copy || cut || m_lengths.holds(lengths);
  // A cut does not force a copy here: the first 65,791 points of a borrowed array serve unchanged.
  // The lengths differ, because their last entry has to be rewritten.
  const bool copy_points = copy || m_points.holds(points);
  if (copy_lengths) {
    if (WT_Result::Enum result = new_lengths.copy(kept_contours, lengths, kept_contours))
      return result;
    if (cut) new_lengths.owned_items()[kept_contours - 1] = last_length;
  } else {
    new_lengths.borrow(kept_contours, lengths);
  }
  if (copy_points) {
    if (WT_Result::Enum result = new_points.copy(total_point_count, points, total_point_count))
      return result;
  } else {
    new_points.borrow(total_point_count, points);
  }

  m_serial = serial;
  m_transformed = false;
  m_relative = false;
  // Drops a read left halfway or failed, so that the next one begins at the contour count.
  m_read_stage = 0;
  m_read_index = 0;
  m_lengths = std::move(new_lengths);
  m_points = std::move(new_points);
  invalidate_bounds();
  return WT_Result::Result_Done;
}

// Works out the form from the opcode on each call, so a read that is resumed must be given the
// same opcode again. For the ASCII form the last argument has no effect.
WT_Result::Enum WT_Contour_Set::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Named) {
    if (std::strcmp(opcode.text(), Contour_Name) != 0)
      return WT_Result::Result_Opcode_Form_Mismatch;
    return read_contours(opcode, file, true, true);
  }
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  const auto byte = static_cast<uint8_t>(opcode.text()[0]);
  if (byte != Contours_16 && byte != Contours_32) return WT_Result::Result_Opcode_Form_Mismatch;
  return read_contours(opcode, file, false, byte == Contours_32);
}

// Each stage falls through to the next while data lasts. A short read returns with the stage and
// index kept in members, and the next call re-enters the switch there without reading finished
// counts again.
WT_Result::Enum WT_Contour_Set::read_contours(const WT_Opcode& opcode, WT_File& file, bool text,
                                              bool wide) {
  switch (m_read_stage) {
    case Reading_Contour_Count: {
      int32_t contours = 0;
      WT_Result::Enum result =
          text ? file.read_decimal_int32(contours) : file.read_packed_count(contours);
      if (result != WT_Result::Result_Done) return result;
      if (contours < 0 || contours > Max_Point_Count) {
        m_read_stage = Read_Failed;
        return WT_Result::Result_Bad_Stream_Data;
      }
      m_points.clear();
      if (m_lengths.allocate(contours) != WT_Result::Result_Done) return WT_Result::Result_No_Memory;
      // A set from the stream has no identity, so comparing it goes by its contents.
      m_serial = No_Serial;
      m_transformed = false;
      m_relative = false;
      m_read_index = 0;
      m_read_total = 0;
      m_read_stage = Reading_Lengths;
      [[fallthrough]];
    }
    case Reading_Lengths: {
      int32_t* lengths = m_lengths.owned_items();
      for (; m_read_index < contour_count(); ++m_read_index) {
        int32_t length = 0;
        WT_Result::Enum result =
            text ? file.read_decimal_int32(length) : file.read_packed_count(length);
        if (result != WT_Result::Result_Done) return result;
        // Checked one length at a time, so that the sum never passes the cap.
        if (length < 0 || length > Max_Point_Count - m_read_total) {
          // The check subtracts from the cap because adding a huge ASCII length to the total could
          // overflow. With 65,000 points counted, 791 are left and a length of 800 ends here.
          m_read_stage = Read_Failed;
          return WT_Result::Result_Bad_Stream_Data;
        }
        lengths[m_read_index] = length;
        m_read_total += length;
      }
      if (m_points.allocate(m_read_total) != WT_Result::Result_Done)
        return WT_Result::Result_No_Memory;
      // The index now counts points. Carried over from three contours, it would make the text loop
      // skip the first three points.
      m_read_index = 0;
      m_read_stage = Reading_Points;
      [[fallthrough]];
    }
    case Reading_Points: {
      WT_Logical_Point* points = m_points.owned_items();
      if (text) {
        for (; m_read_index < m_read_total; ++m_read_index)
          if (WT_Result::Enum result = file.read_point_text(points[m_read_index])) return result;
        m_read_stage = Reading_Close;
      } else if (wide) {
        if (WT_Result::Enum result = file.read_points32(m_read_total, points)) return result;
      } else {
        if (WT_Result::Enum result = file.read_points16_widened(m_read_total, points))
          return result;
      }
      if (!text) {
        // The bytes just read are deltas, and make_absolute does nothing unless the flag says so.
        // The sums must be done before the transform below, which works on positions. Binary forms
        // have no closing byte, hence the break past the last stage.
        m_relative = true;
        if (WT_Result::Enum result = make_absolute(file)) return result;
        break;
      }
      [[fallthrough]];
    }
    case Reading_Close:
      if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
      break;
    // A set whose counts were malformed arrives here on every further call, until set puts the
    // stage back.
    default:
      return WT_Result::Result_Bad_Stream_Data;
  }
  m_read_stage = Reading_Contour_Count;
  if (file.heuristics().apply_transform()) {
    if (WT_Result::Enum result = apply_transform(file.heuristics().transform())) return result;
  }
  m_materialized = true;
  invalidate_bounds();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Contour_Set::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Contour_Set_Action);
}

WT_Result::Enum WT_Contour_Set::emit(WT_File& file) { return emit_contours(file, false); }

void WT_Contour_Set::recompute_bounds(WT_File& file) {
  add_points_to_bounds(points(), total_point_count(), &file);
}

WT_Result::Enum WT_Contour_Set::emit_contours(WT_File& file, bool nested) {
  if (!nested) {
    // The held drawable goes out before the attribute changes, which would otherwise come ahead of
    // it in the stream and apply to it.
    if (WT_Result::Enum result = file.flush_held_drawable()) return result;
    if (WT_Result::Enum result = file.pending_rendition().emit_changes(file, Attribute_Mask))
      return result;
  }
  // Comes after the flushing, so a standalone empty set still lets out the held drawable and the
  // pending attributes.
  if (contour_count() == 0 && total_point_count() == 0) return WT_Result::Result_Done;
  const WT_File_Heuristics& heuristics = file.heuristics();
  if (heuristics.apply_transform()) {
    // This changes the set itself, not just the output: afterwards it holds transformed points of
    // its own.
    if (WT_Result::Enum result = apply_transform(heuristics.transform())) return result;
  }
  // A packed count cannot carry 0: a set with an empty contour takes the ASCII form too.
  bool binary = heuristics.binary() && fits_packed_count(contour_count()) &&
                fits_packed_count(total_point_count());
  // Lengths 4, 0 and 4 pass the two count checks, but the 0 sends the whole set to the ASCII form.
  for (int32_t i = 0; binary && i < contour_count(); ++i)
    binary = fits_packed_count(contour_lengths()[i]);
  return binary ? write_binary(file) : write_text(file);
}

WT_Result::Enum WT_Contour_Set::write_binary(WT_File& file) {
  // The deltas run across the whole set and go into the output only: the set keeps its
  // absolute points.
  const WT_Point_Deltas deltas(file, total_point_count(), points(), m_relative);
  // The origin is an opcode of its own, so it must precede the contour opcode byte.
  if (WT_Result::Enum result = deltas.emit_origin(file)) return result;
  if (WT_Result::Enum result = file.write_byte(deltas.narrow() ? Contours_16 : Contours_32)) return result;
  if (WT_Result::Enum result = file.write_packed_count(contour_count())) return result;
  for (int32_t i = 0; i < contour_count(); ++i)
    if (WT_Result::Enum result = file.write_packed_count(contour_lengths()[i])) return result;
  return deltas.write(file, 0, total_point_count());
}

WT_Result::Enum WT_Contour_Set::write_text(WT_File& file) {
  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(Contour ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(contour_count())) return result;
  for (int32_t i = 0; i < contour_count(); ++i) {
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = file.write_decimal_int32(contour_lengths()[i])) return result;
  }
  // With no points the blank is left out too: a single empty contour is written as "(Contour 1
  // 0)".
  if (total_point_count() > 0) {
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = file.write_point_list_text(total_point_count(), points()))
      return result;
  }
  return file.write_byte(')');
}

bool WT_Contour_Set::operator==(const WT_Contour_Set& other) const noexcept {
  // Without the No_Serial test, any two sets read from a stream would count as equal, since both
  // hold -1.
  if (m_serial != No_Serial && m_serial == other.m_serial) return true;
  if (contour_count() != other.contour_count() || total_point_count() != other.total_point_count())
    return false;
  // The division into contours counts as well: the same eight points split 4 and 4 differ from a
  // split of 3 and 5.
  for (int32_t i = 0; i < contour_count(); ++i)
    if (contour_lengths()[i] != other.contour_lengths()[i]) return false;
  for (int32_t i = 0; i < total_point_count(); ++i)
    if (!(points()[i] == other.points()[i])) return false;
  return true;
}
