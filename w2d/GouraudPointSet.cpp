// The Gouraud point list's resumable readers and its writer.
#include "w2d/GouraudPointSet.h"

#include <cstring>

#include "w2d/Origin.h"
#include "w2d/PointDeltas.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

// ASCII lists break their line before every third vertex: a vertex and its colour take about
// as much room as two plain points.
constexpr int32_t Text_Vertices_Per_Line = 3;

}  // namespace

WT_Gouraud_Point_Set::~WT_Gouraud_Point_Set() = default;

// Makes a malformed count final: with the stage at Read_Failed, read_vertices returns the same
// error on later calls without reading further.
WT_Result::Enum WT_Gouraud_Point_Set::fail_read() noexcept {
  m_stage = Read_Failed;
  return WT_Result::Result_Bad_Stream_Data;
}

// One state machine serves all three forms; wide has no effect when text is set. What a resumed
// call needs is kept in m_stage, m_read_count and m_next_vertex, and a failing file call returns
// before these move on, so the next call repeats just the item that was interrupted.
WT_Result::Enum WT_Gouraud_Point_Set::read_vertices(WT_File& file, bool wide, bool text) {
  switch (m_stage) {
    case Reading_Count: {
      if (text) {
        if (WT_Result::Enum result = file.read_decimal_int32(m_read_count)) return result;
        if (m_read_count < 1 || m_read_count > Max_Count) return fail_read();
      } else if (WT_Result::Enum result = file.read_packed_count(m_read_count)) {
        return result;
      }
      if (!discard_mode()) {
        // Both arrays get their full size before the first vertex is read, so that the loop can
        // store in place and a resumed call finds the earlier vertices still there. If either
        // allocation fails the read is over, and later calls report Result_Bad_Stream_Data.
        if (m_points.allocate(m_read_count) != WT_Result::Result_Done ||
            m_colors.allocate(m_read_count) != WT_Result::Result_Done) {
          m_stage = Read_Failed;
          return WT_Result::Result_No_Memory;
        }
        // The flags described the points held before; the new ones start as neither transformed
        // nor relative.
        m_transformed = false;
        m_relative = false;
      }
      // The count is consumed by now, so the stage has to move on before any point is tried: a
      // resumed call would otherwise take vertex data for a count.
      m_next_vertex = 0;
      m_stage = Reading_Point;
      if (discard_mode() && !text) {
        // At most Max_Count vertices of 12 bytes: no overflow.
        m_stage = Reading_Count;
        // A vertex is two coordinates and four colour bytes: 4 + 4 + 4 = 12 wide, 2 + 2 + 4 = 8
        // narrow. Five narrow vertices skip 40 bytes.
        return file.skip_bytes(m_read_count * (wide ? 12 : 8));
      }
      break;
    }
    case Reading_Point:
    case Reading_Color:
      break;
    // The ASCII list is complete and only its ')' is outstanding. read_shaded avoids calling in
    // here at this stage, so only a direct call gets this result.
    case Finished:
      return WT_Result::Result_Not_Supported;
    case Read_Failed:
      return WT_Result::Result_Bad_Stream_Data;
  }

  // In discard mode nothing was allocated, so the pointers are null and each vertex is read into
  // the two locals of the loop and dropped.
  WT_Logical_Point* points = discard_mode() ? nullptr : m_points.owned_items();
  WT_RGBA32* colors = discard_mode() ? nullptr : m_colors.owned_items();
  for (; m_next_vertex < m_read_count; ++m_next_vertex) {
    WT_Logical_Point point;
    WT_RGBA32 color;
    WT_Logical_Point& point_read = points != nullptr ? points[m_next_vertex] : point;
    WT_RGBA32& color_read = colors != nullptr ? colors[m_next_vertex] : color;
    // Skipped when the last call stopped between a point and its colour. If input runs out after
    // the point of vertex 2, m_next_vertex is 2 and the stage Reading_Color, so the next call goes
    // straight to that colour; reading a point again would shift everything after it.
    if (m_stage == Reading_Point) {
      if (text) {
        if (WT_Result::Enum result = file.read_point_text(point_read)) return result;
      } else if (wide) {
        if (WT_Result::Enum result = file.read_points32(1, &point_read)) return result;
      } else {
        WT_Logical_Point_16 narrow;
        if (WT_Result::Enum result = file.read_points16(1, &narrow)) return result;
        // Only the width changes here: the value is still a delta until make_absolute has run.
        point_read = WT_Logical_Point(narrow.m_x, narrow.m_y);
      }
      m_stage = Reading_Color;
    }
    WT_Result::Enum result = text ? file.read_rgba_text(color_read) : file.read_rgba_bytes(color_read);
    if (result != WT_Result::Result_Done) return result;
    m_stage = Reading_Point;
  }

  // A binary list ends with its last colour, so the reader is ready for another count at once. An
  // ASCII list waits at Finished until read_shaded has passed its ')'.
  m_stage = text ? Finished : Reading_Count;
  if (discard_mode()) return WT_Result::Result_Done;
  // Binary points arrive as deltas and have to be flagged as such before make_absolute resolves
  // them. The transform comes last, so that it works on absolute points in every form.
  m_relative = !text;
  if (!text) {
    if (WT_Result::Enum result = make_absolute(file)) return result;
  }
  if (file.heuristics().apply_transform()) return apply_transform(file.heuristics().transform());
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Gouraud_Point_Set::read_points32(WT_File& file) {
  return read_vertices(file, true, false);
}

WT_Result::Enum WT_Gouraud_Point_Set::read_points_text(WT_File& file) {
  return read_vertices(file, false, true);
}

WT_Result::Enum WT_Gouraud_Point_Set::read_points16(WT_File& file) {
  return read_vertices(file, false, false);
}

WT_Result::Enum WT_Gouraud_Point_Set::read_shaded(const WT_Opcode& opcode, WT_File& file,
                                                  const char* name, uint8_t byte32,
                                                  uint8_t byte16) {
  if (opcode.form() == WT_Opcode::Named) {
    // The opcode's text keeps its '('.
    if (std::strcmp(opcode.text() + 1, name) != 0) return WT_Result::Result_Opcode_Form_Mismatch;
    // A call that resumes while looking for the ')' finds the list finished and must not enter the
    // reader again.
    if (m_stage != Finished) {
      if (WT_Result::Enum result = read_points_text(file)) return result;
    }
    if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
    // Reset only after the ')' has been passed; until then Finished is what tells a resumed call
    // that the vertices are in.
    m_stage = Reading_Count;
    return WT_Result::Result_Done;
  }
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  const auto byte = static_cast<uint8_t>(opcode.text()[0]);
  if (byte == byte16) return read_points16(file);
  if (byte == byte32) return read_points32(file);
  return WT_Result::Result_Opcode_Form_Mismatch;
}

// The named form can be passed over as a whole by its parentheses. The binary forms have no
// closing mark, so their length is known only from the count, and the ordinary readers run in
// discard mode to find it.
WT_Result::Enum WT_Gouraud_Point_Set::discard_shaded(const WT_Opcode& opcode, WT_File& file,
                                                     uint8_t byte32, uint8_t byte16,
                                                     WT_Result::Enum other_byte_result) {
  if (opcode.form() == WT_Opcode::Named) return opcode.skip_operands(file);
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  const auto byte = static_cast<uint8_t>(opcode.text()[0]);
  if (byte != byte16 && byte != byte32) return other_byte_result;
  set_discard_mode(true);
  return byte == byte16 ? read_points16(file) : read_points32(file);
}

WT_Result::Enum WT_Gouraud_Point_Set::emit_points(WT_File& file, const char* name, uint8_t byte32,
                                                  uint8_t byte16) {
  if (count() == 0) return WT_Result::Result_Done;
  const WT_File_Heuristics& heuristics = file.heuristics();
  // The transform changes the set's own points and has to precede the deltas, which are taken from
  // the points as they will be written.
  if (heuristics.apply_transform()) {
    if (WT_Result::Enum result = apply_transform(heuristics.transform())) return result;
  }
  const WT_RGBA32 no_color;
  // Guards lists with fewer colours than points: with 5 points and 3 colours, vertices 3 and 4 get
  // no_color instead of a read past the array.
  const auto color_of = [&](int32_t vertex) -> const WT_RGBA32& {
    return vertex < color_count() ? colors()[vertex] : no_color;
  };

  if (heuristics.binary() && count() <= Max_Count) {
    // The deltas go into the output only: the set keeps its absolute points.
    const WT_Point_Deltas deltas(file, count(), points(), relative());
    // The origin has to stand before the opcode byte, because it is a record of its own and not
    // part of the list.
    if (WT_Result::Enum result = deltas.emit_origin(file)) return result;
    // One opcode byte covers the whole list, so the narrow form is chosen for all vertices or for
    // none.
    if (WT_Result::Enum result = file.write_byte(deltas.narrow() ? byte16 : byte32)) return result;
    if (WT_Result::Enum result = file.write_packed_count(count())) return result;
    for (int32_t i = 0; i < count(); ++i) {
      // Deltas go out one at a time because each vertex's colour follows its point directly.
      if (WT_Result::Enum result = deltas.write(file, i, 1)) return result;
      if (WT_Result::Enum written = file.write_rgba(color_of(i))) return written;
    }
    return WT_Result::Result_Done;
  }

  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  if (WT_Result::Enum result = file.write_byte('(')) return result;
  if (WT_Result::Enum result = file.write_text(name)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(count())) return result;
  for (int32_t i = 0; i < count(); ++i) {
    // Vertex 0 also satisfies this, so the list never starts on the line of the count: 7 vertices
    // break before 0, 3 and 6, and the others get a single blank.
    if (i % Text_Vertices_Per_Line == 0) {
      if (WT_Result::Enum result = file.write_nested_line_break()) return result;
      if (WT_Result::Enum result = file.write_text("    ")) return result;
    } else if (WT_Result::Enum result = file.write_byte(' ')) {
      return result;
    }
    if (WT_Result::Enum result = file.write_point_list_text(1, points() + i)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = file.write_rgba_text(color_of(i))) return result;
  }
  return file.write_byte(')');
}
