// The point list's readers, skippers and writer, and the room that merging grows.
#include "w2d/PointSet.h"

#include <algorithm>
#include <new>

#include "w2d/Origin.h"
#include "w2d/PointDeltas.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

enum class Point_Form { Int32, Int16, Text };

// ASCII lists break their line after this many points, so that long lists stay readable.
constexpr int32_t Text_Points_Per_Line = 4;

}  // namespace

WT_Point_Set_Data& WT_Point_Set::set_points(int32_t count, const WT_Logical_Point* points,
                                            bool copy) {
  const bool from_merge_room =
      points != nullptr && !m_merge_room.empty() && points >= m_merge_room.data() &&
      points < m_merge_room.data() + m_merge_room.size();
  WT_Point_Set_Data::set_points(count, points, copy);
  if (copy || !from_merge_room) std::vector<WT_Logical_Point>().swap(m_merge_room);
  return *this;
}

void WT_Point_Set::copy_points(int32_t count, const WT_Logical_Point* points) {
  if (count <= 0 || count > Small_Count || points == nullptr) {
    set_points(count, points, true);
    return;
  }
  set_points(count, points, false);
  // Into the small room, which cannot fail.
  private_points();
}

WT_Result::Enum WT_Point_Set::fail_read() noexcept {
  m_read_stage = Read_Failed;
  return WT_Result::Result_Bad_Stream_Data;
}

WT_Result::Enum WT_Point_Set::read_count(WT_File& file, bool text) {
  if (!text) return file.read_packed_count(m_read_count);
  if (WT_Result::Enum result = file.read_decimal_int32(m_read_count)) return result;
  if (m_read_count < 1) return fail_read();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Point_Set::finish_binary_read(WT_File& file) {
  m_relative = true;
  if (WT_Result::Enum result = make_absolute(file)) return result;
  if (file.heuristics().apply_transform()) return apply_transform(file.heuristics().transform());
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Point_Set::finish_text_read(WT_File& file) {
  m_relative = false;
  if (file.heuristics().apply_transform()) return apply_transform(file.heuristics().transform());
  return WT_Result::Result_Done;
}

// fixed_count 0: the list carries its count; else that many points and no count.
WT_Result::Enum WT_Point_Set::read_points(WT_File& file, bool wide, bool text,
                                          int32_t fixed_count) {
  const Point_Form form = text ? Point_Form::Text : wide ? Point_Form::Int32 : Point_Form::Int16;
  switch (m_read_stage) {
    case Reading_Count: {
      if (fixed_count == 0) {
        if (WT_Result::Enum result = read_count(file, text)) return result;
      } else {
        m_read_count = fixed_count;
      }
      // Only merged lists are longer than a packed count can say, and only in the ASCII form.
      // Their room grows with the points that arrive, so that a count from the stream never
      // costs more memory than the points present.
      const bool growing = m_read_count > Max_Count;
      if (m_read_count <= Small_Count) {
        take_small_list(m_read_count);
      } else {
        m_merge_room.clear();
        if (m_points.allocate(growing ? 0 : m_read_count) != WT_Result::Result_Done) {
          m_read_stage = Read_Failed;
          return WT_Result::Result_No_Memory;
        }
        m_transformed = false;
        m_relative = false;
        m_points_read = 0;
      }
      // A text read cut short shows the points read so far and, after them, zeros, as a new
      // set would; the binary readers clear the points themselves when they cannot take the
      // list whole.
      if (form == Point_Form::Text && m_read_count <= Max_Count)
        std::fill(points_room(), points_room() + m_read_count, WT_Logical_Point());
      m_read_stage = Reading_Points;
      [[fallthrough]];
    }
    case Reading_Points: {
      WT_Logical_Point* points = points_room();
      bool absolute = false;
      switch (form) {
        case Point_Form::Int32:
          if (WT_Result::Enum result = file.read_point_deltas32(m_read_count, points, absolute))
            return result;
          break;
        case Point_Form::Int16:
          if (WT_Result::Enum result = file.read_point_deltas16(m_read_count, points, absolute))
            return result;
          break;
        case Point_Form::Text:
          if (m_read_count > Max_Count) return read_long_text_list(file);
          for (; m_points_read < m_read_count; ++m_points_read)
            if (WT_Result::Enum result = file.read_point_text(points[m_points_read]))
              return result;
          break;
      }
      m_read_stage = Reading_Count;
      // Deltas summed as they were read are absolute already, as the text form's points are.
      return form == Point_Form::Text || absolute ? finish_text_read(file)
                                                  : finish_binary_read(file);
    }
    case Read_Failed:
      break;
  }
  return WT_Result::Result_Bad_Stream_Data;
}

WT_Result::Enum WT_Point_Set::read_long_text_list(WT_File& file) {
  for (; m_points_read < m_read_count; ++m_points_read) {
    if (static_cast<size_t>(m_points_read) == m_merge_room.size()) {
      const size_t room = std::min<size_t>(static_cast<size_t>(m_read_count),
                                           2 * m_merge_room.size() + Max_Count);
      try {
        m_merge_room.resize(room);
      } catch (const std::bad_alloc&) {
        m_read_stage = Read_Failed;
        return WT_Result::Result_No_Memory;
      }
    }
    WT_Logical_Point& point = m_merge_room[static_cast<size_t>(m_points_read)];
    if (WT_Result::Enum result = file.read_point_text(point)) return result;
  }
  m_points.borrow(m_read_count, m_merge_room.data());
  m_read_stage = Reading_Count;
  return finish_text_read(file);
}

WT_Result::Enum WT_Point_Set::read_points32(WT_File& file) {
  return read_points(file, true, false, 0);
}

WT_Result::Enum WT_Point_Set::read_points_text(WT_File& file) {
  return read_points(file, false, true, 0);
}

WT_Result::Enum WT_Point_Set::read_points16(WT_File& file) {
  return read_points(file, false, false, 0);
}

WT_Result::Enum WT_Point_Set::read_point_list(const WT_Opcode& opcode, WT_File& file, char letter,
                                              uint8_t byte32, uint8_t byte16) {
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  const auto byte = static_cast<uint8_t>(opcode.text()[0]);
  if (byte == byte16) return read_points16(file);
  if (byte == byte32) return read_points32(file);
  if (byte == static_cast<uint8_t>(letter)) return read_points_text(file);
  return WT_Result::Result_Opcode_Form_Mismatch;
}

WT_Result::Enum WT_Point_Set::skip_point_list(const WT_Opcode& opcode, WT_File& file, char letter,
                                              uint8_t byte32, uint8_t byte16) {
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  const auto byte = static_cast<uint8_t>(opcode.text()[0]);
  if (byte == byte16) return skip_points16(file);
  if (byte == byte32) return skip_points32(file);
  if (byte == static_cast<uint8_t>(letter)) return skip_points_text(file);
  return WT_Result::Result_Opcode_Form_Mismatch;
}

WT_Result::Enum WT_Point_Set::read_fixed_points16(WT_File& file, int32_t count) {
  return read_points(file, false, false, count);
}

WT_Result::Enum WT_Point_Set::read_fixed_points32(WT_File& file, int32_t count) {
  return read_points(file, true, false, count);
}

WT_Result::Enum WT_Point_Set::read_fixed_points_text(WT_File& file, int32_t count) {
  return read_points(file, false, true, count);
}

WT_Result::Enum WT_Point_Set::skip_points(WT_File& file, int32_t bytes_per_point) {
  if (m_read_stage == Read_Failed) return WT_Result::Result_Bad_Stream_Data;
  if (WT_Result::Enum result = read_count(file, false)) return result;
  // At most Max_Count points of 8 bytes: no overflow.
  return file.skip_bytes(m_read_count * bytes_per_point);
}

WT_Result::Enum WT_Point_Set::skip_points32(WT_File& file) { return skip_points(file, 8); }

WT_Result::Enum WT_Point_Set::skip_points16(WT_File& file) { return skip_points(file, 4); }

WT_Result::Enum WT_Point_Set::skip_points_text(WT_File& file) {
  switch (m_read_stage) {
    case Reading_Count:
      if (WT_Result::Enum result = read_count(file, true)) return result;
      m_points_read = 0;
      m_read_stage = Reading_Points;
      [[fallthrough]];
    case Reading_Points:
      for (; m_points_read < m_read_count; ++m_points_read) {
        WT_Logical_Point dropped;
        if (WT_Result::Enum result = file.read_point_text(dropped)) return result;
      }
      m_read_stage = Reading_Count;
      return WT_Result::Result_Done;
    case Read_Failed:
      break;
  }
  return WT_Result::Result_Bad_Stream_Data;
}

WT_Result::Enum WT_Point_Set::emit_points(WT_File& file, char letter, uint8_t byte32,
                                          uint8_t byte16) {
  // Nothing to draw; a list of no points has no binary form (its count byte would be the
  // escape of the long count).
  if (count() == 0) return WT_Result::Result_Done;
  const WT_File_Heuristics& heuristics = file.heuristics();
  if (heuristics.apply_transform()) {
    if (WT_Result::Enum result = apply_transform(heuristics.transform())) return result;
  }
  if (heuristics.binary() && count() <= Max_Count) {
    // A short list in the 16-bit form goes out in one piece when the file allows it.
    if (!relative()) {
      bool written = false;
      const WT_Result::Enum result =
          file.write_short_narrow_list(byte16, true, count(), points(), written);
      if (written) return result;
    }
    // The deltas go into the output only: the set keeps its absolute points.
    const WT_Point_Deltas deltas(file, count(), points(), relative());
    if (WT_Result::Enum result = deltas.emit_origin(file)) return result;
    if (WT_Result::Enum result = file.write_byte(deltas.narrow() ? byte16 : byte32)) return result;
    if (WT_Result::Enum result = file.write_packed_count(count())) return result;
    return deltas.write(file, 0, count());
  }

  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  const char opening[2] = {letter, ' '};
  if (WT_Result::Enum result = file.write_bytes(2, opening)) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(count())) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  for (int32_t first = 0; first < count(); first += Text_Points_Per_Line) {
    const int32_t now = std::min(Text_Points_Per_Line, count() - first);
    if (WT_Result::Enum result = file.write_point_list_text(now, points() + first)) return result;
    if (first + now == count()) break;
    if (WT_Result::Enum result = file.write_nested_line_break()) return result;
    if (WT_Result::Enum result = file.write_text("    ")) return result;
  }
  return WT_Result::Result_Done;
}

WT_Logical_Point* WT_Point_Set::private_points() {
  if (m_points.is_owned()) return m_points.owned_items();
  const WT_Logical_Point* current = points();
  if (current == nullptr) return nullptr;
  if (current == small_room()) return small_room();
  if (!m_merge_room.empty() && current == m_merge_room.data()) return m_merge_room.data();
  if (count() <= Small_Count) {
    std::copy(current, current + count(), small_room());
    m_points.borrow(count(), small_room());
    return small_room();
  }
  return WT_Point_Set_Data::private_points();
}

WT_Logical_Point* WT_Point_Set::prepare_merge(int64_t new_count, int32_t offset) {
  const int32_t held = count();
  if (new_count > INT32_MAX / 2 || offset < 0 || offset + static_cast<int64_t>(held) > new_count)
    throw WT_Result::Result_No_Memory;
  const WT_Logical_Point* current = points();
  const bool in_room = current != nullptr && !m_merge_room.empty() &&
                       current >= m_merge_room.data() &&
                       current < m_merge_room.data() + m_merge_room.size();
  if (in_room && static_cast<int64_t>(m_merge_room.size()) >= new_count) {
    // Up by offset in place, last point first, so that nothing is overwritten before it is read.
    WT_Logical_Point* room = m_merge_room.data();
    std::copy_backward(room, room + held, room + offset + held);
    return room;
  }
  std::vector<WT_Logical_Point> grown;
  try {
    grown.resize(static_cast<size_t>(2 * new_count));
  } catch (const std::bad_alloc&) {
    throw WT_Result::Result_No_Memory;
  }
  if (held > 0) std::copy(current, current + held, grown.begin() + offset);
  // The set may refer to the old room: it lets go of it before the room goes.
  m_points.clear();
  m_merge_room.swap(grown);
  return m_merge_room.data();
}

void WT_Point_Set::finish_merge(int32_t new_count) noexcept {
  m_points.borrow(new_count, m_merge_room.data());
}
