// The image forms (see w2d/RasterImage.h): the writer of both, the resumable reader of both and
// the skipper.
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "w2d/ColorMap.h"
#include "w2d/RasterImage.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"

namespace {

// Where the reader stands between calls. The ASCII form starts at the format name and reads the
// identifier after it; a binary opcode gives the format, and its identifier follows the corners.
enum Read_Stage : int32_t {
  Reading_Format_Name = 0,
  Reading_Columns = 1,
  Reading_Comma = 2,
  Reading_Rows = 3,
  Reading_Min_Corner = 4,
  Reading_Max_Corner = 5,
  Reading_Text_Identifier = 6,
  Reading_Binary_Identifier = 7,
  Reading_Map_Marker = 8,
  Reading_Map_Opcode = 9,
  Reading_Map = 10,
  Reaching_Data = 11,
  Reading_Data_Open = 12,
  Reading_Data_Size = 13,
  Reading_Data = 14,
  Reading_Close = 15,
  Read_Failed = 16,
};

// The size field counts the format, columns, rows, both corners, the identifier, the data size
// and the closing brace besides the map body and the data: 2 + 2 + 2 + 8 + 8 + 4 + 4 + 1.
constexpr int32_t Fixed_Binary_Bytes = 31;
// The longest format name the reader takes ("group 3X" and its kin are far shorter).
constexpr int32_t Max_Format_Name = 40;
// Data bytes are read, and RGBA pixels reordered for writing, this many at a time, so that a
// data size from the stream never allocates more than one piece beyond the bytes present.
constexpr int32_t Data_Piece = 65536;
constexpr int32_t Swap_Piece = 4096;

struct Text_Deleter {
  void operator()(char* text) const noexcept { delete[] text; }
};

}  // namespace

void WT_Raster_Image::recompute_bounds(WT_File&) {
  add_point_to_bounds(m_min_corner, nullptr);
  add_point_to_bounds(m_max_corner, nullptr);
}

WT_Result::Enum WT_Raster_Image::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  switch (opcode.form()) {
    case WT_Opcode::Named:
      return opcode.skip_operands(file);
    case WT_Opcode::Sized_Binary:
      // The size counts the two bytes of the code, which the opcode has read.
      if (opcode.binary_size() < 2) return WT_Result::Result_Bad_Stream_Data;
      return file.skip_bytes(opcode.binary_size() - 2);
    default:
      return WT_Result::Result_Opcode_Form_Mismatch;
  }
}

WT_Result::Enum WT_Raster_Image::check_map(WT_File& file) const {
  if (m_color_map == nullptr) return WT_Result::Result_Stream_Write_Failed;
  if (file.heuristics().binary() &&
      (m_color_map->count() < 1 || m_color_map->count() > WT_Color_Map::Largest_Binary_Count))
    return WT_Result::Result_Not_For_Target_Version;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Raster_Image::emit_checked(WT_File& file, const Form_Rules& rules,
                                              uint32_t mask) {
  if (WT_Result::Enum result = file.pending_rendition().emit_changes(file, mask)) return result;
  if (file.heuristics().apply_transform()) {
    if (WT_Result::Enum result = apply_transform(file.heuristics().transform())) return result;
  }
  return file.heuristics().binary() ? emit_binary(file, rules) : emit_text(file, rules);
}

WT_Result::Enum WT_Raster_Image::emit_binary(WT_File& file, const Form_Rules& rules) {
  const bool mapped = is_mapped(rules);
  const int32_t map_length = mapped ? m_color_map->binary_entries_length() : 0;
  const int64_t size = static_cast<int64_t>(data_size()) + map_length + Fixed_Binary_Bytes;
  if (size > INT32_MAX) return WT_Result::Result_Not_For_Target_Version;
  // The deltas are worked out here, so that the image keeps absolute corners for a second
  // write; corners a client made relative go out as they are. Either way the file's base point
  // moves to the maximum, as a reader's will.
  WT_Logical_Point corners[2] = {m_min_corner, m_max_corner};
  if (m_relative) {
    file.from_relative_point(m_min_corner);
    file.from_relative_point(m_max_corner);
  } else {
    corners[0] = file.to_relative_point(m_min_corner);
    corners[1] = file.to_relative_point(m_max_corner);
  }
  if (WT_Result::Enum result = file.write_byte('{')) return result;
  if (WT_Result::Enum result = file.write_int32(static_cast<int32_t>(size))) return result;
  if (WT_Result::Enum result = file.write_uint16(m_format)) return result;
  if (WT_Result::Enum result = file.write_uint16(m_columns)) return result;
  if (WT_Result::Enum result = file.write_uint16(m_rows)) return result;
  if (WT_Result::Enum result = file.write_points32(2, corners)) return result;
  if (WT_Result::Enum result = file.write_int32(m_identifier)) return result;
  if (mapped) {
    if (WT_Result::Enum result = m_color_map->write_entries_binary(file))
      return result;
  }
  if (WT_Result::Enum result = file.write_int32(data_size())) return result;
  if (m_format == rules.swapped_format && rules.swapped_format != 0) {
    // Held B, G, R, A, carried R, G, B, A like every colour of a binary stream.
    uint8_t piece[Swap_Piece];
    for (int32_t done = 0; done < data_size();) {
      const int32_t now = data_size() - done < Swap_Piece ? data_size() - done : Swap_Piece;
      std::memcpy(piece, data() + done, static_cast<size_t>(now));
      for (int32_t i = 0; i + 3 < now; i += 4) std::swap(piece[i], piece[i + 2]);
      if (WT_Result::Enum result = file.write_bytes(now, piece)) return result;
      done += now;
    }
  } else if (data_size() > 0) {
    if (WT_Result::Enum result = file.write_bytes(data_size(), data())) return result;
  }
  return file.write_byte('}');
}

WT_Result::Enum WT_Raster_Image::emit_text(WT_File& file, const Form_Rules& rules) {
  const char* name = nullptr;
  for (int32_t i = 0; i < rules.name_count; ++i)
    if (rules.names[i].format == m_format) name = rules.names[i].name;
  if (name == nullptr) return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  if (WT_Result::Enum result = file.write_text(rules.opcode_text)) return result;
  if (WT_Result::Enum result = file.write_string_token(name, true)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_identifier)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_columns)) return result;
  if (WT_Result::Enum result = file.write_byte(',')) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_rows)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  // ASCII corners are absolute: a client's relative corners count from the base point.
  WT_Logical_Point corners[2] = {m_min_corner, m_max_corner};
  if (m_relative) {
    corners[0] = file.from_relative_point(m_min_corner);
    corners[1] = file.from_relative_point(m_max_corner);
  }
  if (WT_Result::Enum result = file.write_point_list_text(2, corners)) return result;
  if (is_mapped(rules)) {
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (rules.writes_map_marker) {
      if (WT_Result::Enum result =
              file.write_decimal_int32(m_color_map->binary_entries_length()))
        return result;
      if (WT_Result::Enum result = file.write_byte(' ')) return result;
    }
    if (WT_Result::Enum result = m_color_map->emit_text(file)) return result;
  }
  if (WT_Result::Enum result = file.write_text(" (")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(data_size())) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_hex_bytes(data_size(), data())) return result;
  return file.write_text("))");
}

WT_Result::Enum WT_Raster_Image::read_image(const WT_Opcode& opcode, WT_File& file,
                                            const Form_Rules& rules, uint8_t refused_format) {
  if (m_read_stage == Read_Failed) return m_read_failure;
  switch (opcode.form()) {
    case WT_Opcode::Named:
      return read_text_form(opcode, file, rules, refused_format);
    case WT_Opcode::Sized_Binary:
      if (m_read_stage == Reading_Format_Name) {
        // An object made for the ASCII form, given a binary opcode: the code is the format.
        m_format = static_cast<uint8_t>(opcode.binary_code());
        m_read_stage = Reading_Columns;
      }
      if (m_read_stage == Reading_Columns && m_format != opcode.binary_code())
        return fail_read(WT_Result::Result_Bad_Stream_Data);
      if (m_read_stage == Reading_Columns && (m_format == refused_format || !is_known(rules)))
        return fail_read(WT_Result::Result_Bad_Stream_Data);
      return read_binary_form(opcode, file, rules);
    default:
      return WT_Result::Result_Opcode_Form_Mismatch;
  }
}

bool WT_Raster_Image::is_known(const Form_Rules& rules) const noexcept {
  for (int32_t i = 0; i < rules.name_count; ++i)
    if (rules.names[i].format == m_format) return true;
  return false;
}

WT_Result::Enum WT_Raster_Image::read_text_form(const WT_Opcode& opcode, WT_File& file,
                                                const Form_Rules& rules, uint8_t refused_format) {
  for (;;) {
    switch (m_read_stage) {
      case Reading_Format_Name: {
        char* text = nullptr;
        if (WT_Result::Enum result = file.read_string_token(text, Max_Format_Name)) return result;
        const std::unique_ptr<char[], Text_Deleter> name(text);
        int32_t found = -1;
        for (int32_t i = 0; i < rules.name_count; ++i)
          if (std::strcmp(name.get(), rules.names[i].name) == 0) found = i;
        // 15 is the number every reader of the form has answered for a name it does not know.
        if (found < 0) return fail_read(WT_Result::Result_Empty_Binary_Block);
        m_format = rules.names[found].format;
        m_read_stage = Reading_Text_Identifier;
        break;
      }
      case Reading_Text_Identifier:
        if (WT_Result::Enum result = file.read_decimal_int32(m_identifier)) return result;
        m_read_stage = Reading_Columns;
        break;
      case Reading_Columns:
        // Such images are converted before they are written: no stream holds one.
        if (m_format == refused_format) return fail_read(WT_Result::Result_Bad_Stream_Data);
        if (WT_Result::Enum result = file.read_decimal_uint16(m_columns)) return result;
        m_read_stage = Reading_Comma;
        break;
      case Reading_Comma: {
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte != ',') return fail_read(WT_Result::Result_Bad_Stream_Data);
        m_read_stage = Reading_Rows;
        break;
      }
      case Reading_Rows:
        if (WT_Result::Enum result = file.read_decimal_uint16(m_rows)) return result;
        m_read_stage = Reading_Min_Corner;
        break;
      case Reading_Min_Corner:
        if (WT_Result::Enum result = file.read_point_text(m_min_corner)) return result;
        m_read_stage = Reading_Max_Corner;
        break;
      case Reading_Max_Corner:
        if (WT_Result::Enum result = file.read_point_text(m_max_corner)) return result;
        m_relative = false;
        if (!is_mapped(rules)) {
          m_read_stage = Reaching_Data;
        } else {
          m_read_stage = rules.writes_map_marker ? Reading_Map_Marker : Reading_Map_Opcode;
          m_opcode.reset();
        }
        break;
      case Reading_Map_Marker: {
        uint16_t marker = 0;
        if (WT_Result::Enum result = file.read_decimal_uint16(marker)) return result;
        // 0 says that no map follows; any other number announces one.
        if (marker == 0) {
          set_color_map(nullptr, false);
          m_read_stage = Reaching_Data;
        } else {
          m_read_stage = Reading_Map_Opcode;
        }
        break;
      }
      case Reading_Map_Opcode:
        if (WT_Result::Enum result = m_opcode.read_next(file, false))
          return waiting_or_failed(result);
        if (m_opcode.form() != WT_Opcode::Named ||
            std::strcmp(m_opcode.text(), WT_Color_Map::Opcode_Name) != 0)
          return fail_read(WT_Result::Result_Opcode_Form_Mismatch);
        if (WT_Result::Enum result = start_owned_map()) return fail_read(result);
        m_read_stage = Reading_Map;
        break;
      case Reading_Map:
        if (WT_Result::Enum result =
                m_owned_color_map->read_entries(m_opcode, false, true, file))
          return waiting_or_failed(result);
        m_read_stage = Reaching_Data;
        break;
      case Reaching_Data:
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        m_read_stage = Reading_Data_Open;
        break;
      case Reading_Data_Open: {
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte != '(') return fail_read(WT_Result::Result_Bad_Stream_Data);
        // The data's own parenthesis, closed with the image's at the end.
        file.set_nesting_depth(file.nesting_depth() + 1);
        m_read_stage = Reading_Data_Size;
        break;
      }
      case Reading_Data_Size:
        if (WT_Result::Enum result = file.read_decimal_int32(m_announced_size)) return result;
        if (WT_Result::Enum result = check_announced_size(rules)) return fail_read(result);
        m_read_stage = Reading_Data;
        break;
      case Reading_Data:
        if (WT_Result::Enum result = read_data(file, true)) return result;
        m_read_stage = Reading_Close;
        break;
      case Reading_Close:
        if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
        return finish_read(file);
      default:
        return WT_Result::Result_Not_Supported;
    }
  }
}

WT_Result::Enum WT_Raster_Image::read_binary_form(const WT_Opcode& opcode, WT_File& file,
                                                  const Form_Rules& rules) {
  for (;;) {
    switch (m_read_stage) {
      case Reading_Columns:
      case Reading_Rows: {
        uint8_t bytes[2];
        if (WT_Result::Enum result = file.read_bytes(2, bytes)) return result;
        const uint16_t value = WT_Little_Endian::read_uint16(bytes);
        if (m_read_stage == Reading_Columns) {
          m_columns = value;
          m_read_stage = Reading_Rows;
        } else {
          m_rows = value;
          m_read_stage = Reading_Min_Corner;
        }
        break;
      }
      case Reading_Min_Corner:
        if (WT_Result::Enum result = file.read_points32(1, &m_min_corner)) return result;
        m_read_stage = Reading_Max_Corner;
        break;
      case Reading_Max_Corner:
        if (WT_Result::Enum result = file.read_points32(1, &m_max_corner)) return result;
        m_relative = true;
        if (WT_Result::Enum result = make_absolute(file)) return fail_read(result);
        m_read_stage = Reading_Binary_Identifier;
        break;
      case Reading_Binary_Identifier: {
        uint8_t bytes[4];
        if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
        m_identifier = WT_Little_Endian::read_int32(bytes);
        if (is_mapped(rules)) {
          if (WT_Result::Enum result = start_owned_map()) return fail_read(result);
          m_read_stage = Reading_Map;
        } else {
          m_read_stage = Reading_Data_Size;
        }
        break;
      }
      case Reading_Map:
        if (WT_Result::Enum result = m_owned_color_map->read_entries(opcode, true, false, file))
          return waiting_or_failed(result);
        m_read_stage = Reading_Data_Size;
        break;
      case Reading_Data_Size: {
        uint8_t bytes[4];
        if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
        m_announced_size = WT_Little_Endian::read_int32(bytes);
        if (WT_Result::Enum result = check_announced_size(rules)) return fail_read(result);
        // The size field says again what the map and the data take: a block whose copies
        // disagree would put the reader out of step with those that skip it by its size.
        const int64_t expected = static_cast<int64_t>(m_announced_size) + Fixed_Binary_Bytes +
                                 (is_mapped(rules) ? m_color_map->binary_entries_length()
                                                   : 0);
        if (expected != opcode.binary_size()) return fail_read(WT_Result::Result_Bad_Stream_Data);
        m_read_stage = Reading_Data;
        break;
      }
      case Reading_Data:
        if (WT_Result::Enum result = read_data(file, false)) return result;
        if (m_format == rules.swapped_format && rules.swapped_format != 0) {
          for (size_t i = 0; i + 3 < m_incoming.size(); i += 4)
            std::swap(m_incoming[i], m_incoming[i + 2]);
        }
        m_read_stage = Reading_Close;
        break;
      case Reading_Close: {
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte != '}') return fail_read(WT_Result::Result_Bad_Stream_Data);
        return finish_read(file);
      }
      default:
        return WT_Result::Result_Not_Supported;
    }
  }
}

WT_Result::Enum WT_Raster_Image::check_announced_size(const Form_Rules& rules) {
  if (m_announced_size < 0) return WT_Result::Result_Bad_Stream_Data;
  // Pixels of 4 bytes are reordered in binary streams: the data must hold them all, no more.
  if (m_format == rules.swapped_format && rules.swapped_format != 0 &&
      static_cast<int64_t>(m_announced_size) != 4 * static_cast<int64_t>(m_rows) * m_columns)
    return WT_Result::Result_Bad_Stream_Data;
  m_data_read = 0;
  m_piece_size = 0;
  m_incoming.clear();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Raster_Image::read_data(WT_File& file, bool text) {
  while (m_data_read < m_announced_size) {
    if (m_piece_size == 0) {
      // The room grows by a piece at a time (and the vector doubles underneath), so that a
      // size from the stream never allocates more than a piece beyond the bytes that came.
      m_piece_size = m_announced_size - m_data_read < Data_Piece ? m_announced_size - m_data_read
                                                                 : Data_Piece;
      try {
        m_incoming.resize(static_cast<size_t>(m_data_read) + static_cast<size_t>(m_piece_size));
      } catch (const std::bad_alloc&) {
        m_piece_size = 0;
        return fail_read(WT_Result::Result_No_Memory);
      }
    }
    uint8_t* piece = m_incoming.data() + m_data_read;
    if (WT_Result::Enum result = text ? file.read_hex_bytes(m_piece_size, piece)
                                      : file.read_bytes(m_piece_size, piece))
      return waiting_or_failed(result);
    m_data_read += m_piece_size;
    m_piece_size = 0;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Raster_Image::start_owned_map() {
  try {
    m_owned_color_map = std::make_unique<WT_Color_Map>(WT_Color_Map::Newer_Palette_Version);
  } catch (...) {
    m_owned_color_map.reset();
    m_color_map = nullptr;
    return WT_Result::Result_No_Memory;
  }
  m_owned_color_map->clear();
  m_color_map = m_owned_color_map.get();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Raster_Image::finish_read(WT_File& file) {
  m_data.own(std::move(m_incoming));
  m_incoming = std::vector<uint8_t>();
  m_read_stage = Reading_Format_Name;
  m_transformed = false;
  invalidate_bounds();
  if (file.heuristics().apply_transform()) {
    if (WT_Result::Enum result = apply_transform(file.heuristics().transform()))
      return fail_read(result);
  }
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Raster_Image::fail_read(WT_Result::Enum code) noexcept {
  m_read_failure = code;
  m_read_stage = Read_Failed;
  m_materialized = false;
  return code;
}
