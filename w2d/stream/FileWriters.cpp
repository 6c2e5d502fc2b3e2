// The primitive writers of the W2D file: every byte an object writes goes through them and
// then through write_bytes, so the compressor sees the whole stream in order. The numeric
// writers format into stack buffers; nothing is allocated per call.
#include <bit>
#include <charconv>
#include <algorithm>
#include <cstring>

#include "w2d/compress/Compressor.h"
#include "w2d/stream/File.h"
#include "w2d/stream/NumberText.h"
#include "w2d/stream/StreamFormat.h"

namespace {

// Text and binary runs are gathered in pieces of this size, so that a long list costs one
// write per piece rather than one per value.
constexpr int32_t Chunk = 1024;

const char hex_digits[] = "0123456789ABCDEF";

// A stack buffer that goes out through the file whenever it fills.
class Chunk_Writer {
 public:
  explicit Chunk_Writer(WT_File& file) noexcept : m_file(file) {}

  // Room for `size` more bytes (at most Chunk), flushing first when needed.
  WT_Result::Enum reserve(int32_t size) {
    if (m_length + size <= Chunk) return WT_Result::Result_Done;
    return flush();
  }
  char* cursor() noexcept { return m_buffer + m_length; }
  int32_t room() const noexcept { return Chunk - m_length; }
  void advance(std::size_t length) noexcept { m_length += static_cast<int32_t>(length); }
  void put(char byte) noexcept { m_buffer[m_length++] = byte; }
  WT_Result::Enum flush() {
    const int32_t length = m_length;
    m_length = 0;
    return length == 0 ? WT_Result::Result_Done : m_file.write_bytes(length, m_buffer);
  }

 private:
  WT_File& m_file;
  char m_buffer[Chunk];
  int32_t m_length = 0;
};

void put_little_endian(uint8_t* bytes, uint32_t value, int count) noexcept {
  for (int i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Two coordinates of `width` bytes each, little-endian. On a little-endian host the values'
// own bytes are already in stream order, and the copy lets the compiler vectorize point runs.
template <class Coordinate>
void put_point(uint8_t* bytes, const WT_Logical_Point& point) noexcept {
  const Coordinate pair[2] = {static_cast<Coordinate>(point.m_x), static_cast<Coordinate>(point.m_y)};
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes, pair, sizeof(pair));
  } else {
    put_little_endian(bytes, static_cast<uint32_t>(pair[0]), sizeof(Coordinate));
    put_little_endian(bytes + sizeof(Coordinate), static_cast<uint32_t>(pair[1]), sizeof(Coordinate));
  }
}

bool fits_int16(int32_t value) noexcept { return value >= INT16_MIN && value <= INT16_MAX; }

// Bytes that a reader would take as the end of a bare token, or as its syntax, force quotes.
constexpr bool forces_quotes(uint8_t byte) noexcept {
  return byte <= 0x20 || byte == '\'' || byte == '(' || byte == ')' || byte == '\\' ||
         byte == '{' || byte == '}';
}

struct Quote_Table {
  bool forces[256] = {};
  constexpr Quote_Table() {
    for (int byte = 0; byte < 256; ++byte) forces[byte] = forces_quotes(static_cast<uint8_t>(byte));
  }
};
constexpr Quote_Table quote_table;

bool needs_quotes(int32_t length, const char* text) noexcept {
  if (length == 0 || text[0] == '"') return true;
  for (int32_t i = 0; i < length; ++i)
    if (quote_table.forces[static_cast<uint8_t>(text[i])]) return true;
  return false;
}

}  // namespace

WT_Result::Enum WT_File::write_raw(int32_t count, const void* bytes) {
  if (m_write_callback == nullptr) return WT_Result::Result_Stream_Write_Failed;
  return m_write_callback(*this, count, bytes);
}

WT_Result::Enum WT_File::write_bytes(int32_t count, const void* bytes) {
  if (count < 0 || (count > 0 && bytes == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  if (count == 0) return WT_Result::Result_Done;
  if (WT_Result::Enum result = settle_compressed_run()) return result;
  // Bytes written while the compressor starts (its marker, anything let out ahead of it) are
  // not part of the run.
  if (m_compressor != nullptr && !m_compressor_starting && m_compressor->run_open())
    return m_compressor->compress_bytes(count, bytes);
  return write_raw(count, bytes);
}

WT_Result::Enum WT_File::settle_compressed_run() {
  // Nothing written while a coder starts may start or end one: that coder is the file's now.
  if (m_compressor_starting) return WT_Result::Result_Done;
  if (!m_heuristics.allow_compression()) return end_compressed_run();
  if (m_compressor != nullptr) return WT_Result::Result_Done;
  // What must precede the run (the held drawable, a changed block reference) goes out before
  // the coder exists. Its own writes come back here and may start the run themselves: the
  // held drawable then opens it, and these bytes follow in the same run.
  if (WT_Result::Enum result = prepare_to_emit()) return result;
  if (m_compressor != nullptr || !m_heuristics.allow_compression()) return WT_Result::Result_Done;
  WT_Compressor* compressor = nullptr;
  if (WT_Result::Enum result = WT_Compressor::create(*this, compressor)) return result;
  m_compressor = compressor;
  m_compressor_starting = true;
  const WT_Result::Enum result = compressor->begin_run();
  m_compressor_starting = false;
  // A coder that could not start is unusable; the next write tries a new one.
  if (result != WT_Result::Result_Done) set_compressor(nullptr);
  return result;
}

WT_Result::Enum WT_File::end_compressed_run() {
  if (m_compressor == nullptr) return WT_Result::Result_Done;
  // The coder goes whatever its end answers: a failed end leaves a run no reader can finish,
  // which the failure reports, and a new run must not be coded into it.
  const WT_Result::Enum result =
      m_compressor->run_open() ? m_compressor->end_run() : WT_Result::Result_Done;
  set_compressor(nullptr);
  return result;
}

WT_Result::Enum WT_File::write_text(const char* text) {
  if (text == nullptr) return WT_Result::Result_Done;
  const std::size_t length = std::strlen(text);
  if (length > INT32_MAX) return WT_Result::Result_Bad_Stream_Data;
  return write_bytes(static_cast<int32_t>(length), text);
}

WT_Result::Enum WT_File::write_byte(uint8_t value) { return write_bytes(1, &value); }

WT_Result::Enum WT_File::write_int16(int16_t value) {
  return write_uint16(static_cast<uint16_t>(value));
}

WT_Result::Enum WT_File::write_uint16(uint16_t value) {
  uint8_t bytes[2];
  put_little_endian(bytes, value, 2);
  return write_bytes(2, bytes);
}

WT_Result::Enum WT_File::write_int32(int32_t value) {
  return write_uint32(static_cast<uint32_t>(value));
}

WT_Result::Enum WT_File::write_uint32(uint32_t value) {
  uint8_t bytes[4];
  put_little_endian(bytes, value, 4);
  return write_bytes(4, bytes);
}

WT_Result::Enum WT_File::write_decimal_uint32(uint32_t value) {
  char text[WT_Number_Text::Integer_Buffer];
  const std::size_t length = WT_Number_Text::format_unsigned(text, value, 0, false);
  return write_bytes(static_cast<int32_t>(length), text);
}

WT_Result::Enum WT_File::write_decimal_int32(int32_t value) {
  char text[WT_Number_Text::Integer_Buffer];
  const std::size_t length = WT_Number_Text::format_signed(text, value, 0, false);
  return write_bytes(static_cast<int32_t>(length), text);
}

// The fixed width of block-reference and directory fields, so that a record rewritten in place
// with other values keeps its length.
static constexpr int Padded_Width = 11;

WT_Result::Enum WT_File::write_padded_int32(int32_t value) {
  char text[WT_Number_Text::Integer_Buffer];
  const std::size_t length = WT_Number_Text::format_signed(text, value, Padded_Width, true);
  return write_bytes(static_cast<int32_t>(length), text);
}

WT_Result::Enum WT_File::write_padded_uint32(uint32_t value) {
  char text[WT_Number_Text::Integer_Buffer];
  const std::size_t length = WT_Number_Text::format_unsigned(text, value, Padded_Width, true);
  return write_bytes(static_cast<int32_t>(length), text);
}

WT_Result::Enum WT_File::write_int16_width6(int16_t value) {
  char text[WT_Number_Text::Integer_Buffer];
  const std::size_t length = WT_Number_Text::format_signed(text, value, 6, false);
  return write_bytes(static_cast<int32_t>(length), text);
}

WT_Result::Enum WT_File::write_formatted_real(const char* format, double value) {
  char text[WT_Number_Text::Real_Buffer];
  const std::size_t length = WT_Number_Text::format_real(text, sizeof(text), format, value);
  if (length == 0) return WT_Result::Result_Not_Supported;
  return write_bytes(static_cast<int32_t>(length), text);
}

WT_Result::Enum WT_File::write_padded_real(double value) {
  return write_formatted_real("%011g", value);
}

WT_Result::Enum WT_File::write_real(double value) {
  return write_formatted_real(m_number_format, value);
}

WT_Result::Enum WT_File::write_padded_point(const WT_Logical_Point& point) {
  char text[2 * WT_Number_Text::Integer_Buffer + 1];
  std::size_t length = WT_Number_Text::format_signed(text, point.m_x, Padded_Width, true);
  text[length++] = ',';
  length += WT_Number_Text::format_signed(text + length, point.m_y, Padded_Width, true);
  return write_bytes(static_cast<int32_t>(length), text);
}

WT_Result::Enum WT_File::write_point_list_text(int32_t count, const WT_Logical_Point* points) {
  if (count < 0 || (count > 0 && points == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  Chunk_Writer out(*this);
  // A blank, two numbers of at most 11 characters and the comma.
  constexpr int32_t widest_point = 1 + 11 + 1 + 11;
  for (int32_t i = 0; i < count; ++i) {
    if (WT_Result::Enum result = out.reserve(widest_point)) return result;
    if (i > 0) out.put(' ');
    out.advance(WT_Number_Text::format_signed(out.cursor(), points[i].m_x, 0, false));
    out.put(',');
    out.advance(WT_Number_Text::format_signed(out.cursor(), points[i].m_y, 0, false));
  }
  return out.flush();
}

WT_Result::Enum WT_File::write_points32(int32_t count, const WT_Logical_Point* points) {
  if (count < 0 || (count > 0 && points == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  uint8_t buffer[Chunk];
  constexpr int32_t per_chunk = Chunk / 8;
  for (int32_t first = 0; first < count; first += per_chunk) {
    const int32_t points_now = count - first < per_chunk ? count - first : per_chunk;
    for (int32_t i = 0; i < points_now; ++i) put_point<int32_t>(buffer + 8 * i, points[first + i]);
    if (WT_Result::Enum result = write_bytes(8 * points_now, buffer)) return result;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::write_points16(int32_t count, const WT_Logical_Point* points) {
  if (count < 0 || (count > 0 && points == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  // Checked whole first, so that a refused list writes nothing.
  for (int32_t i = 0; i < count; ++i)
    if (!fits_int16(points[i].m_x) || !fits_int16(points[i].m_y))
      return WT_Result::Result_Bad_Stream_Data;
  uint8_t buffer[Chunk];
  constexpr int32_t per_chunk = Chunk / 4;
  for (int32_t first = 0; first < count; first += per_chunk) {
    const int32_t points_now = count - first < per_chunk ? count - first : per_chunk;
    for (int32_t i = 0; i < points_now; ++i) put_point<int16_t>(buffer + 4 * i, points[first + i]);
    if (WT_Result::Enum result = write_bytes(4 * points_now, buffer)) return result;
  }
  return WT_Result::Result_Done;
}

namespace {

// The deltas of points [0, count) from base, put as int16 or int32 pairs; base ends on the last
// point. True when every 16-bit delta fits (always for int32 pairs). Apart from the loop's work
// nothing branches per point: the range test collects the high bits of every biased value.
// Always inline: called, it hands the base back through memory in two 32-bit halves, which the
// caller's 64-bit load of the point then waits for (the store cannot be forwarded), a stall that
// cost more than the deltas of a short list.
template <class Coordinate>
[[gnu::always_inline]] inline bool put_deltas(uint8_t* bytes, int32_t count,
                                              const WT_Logical_Point* points,
                                              WT_Logical_Point& base) noexcept {
  uint32_t biased = 0;
  int32_t x = base.m_x;
  int32_t y = base.m_y;
  for (int32_t i = 0; i < count; ++i) {
    // The difference modulo 2^32, which the reader's sum undoes.
    const auto dx = static_cast<int32_t>(static_cast<uint32_t>(points[i].m_x) - static_cast<uint32_t>(x));
    const auto dy = static_cast<int32_t>(static_cast<uint32_t>(points[i].m_y) - static_cast<uint32_t>(y));
    x = points[i].m_x;
    y = points[i].m_y;
    biased |= (static_cast<uint32_t>(dx) + 0x8000u) | (static_cast<uint32_t>(dy) + 0x8000u);
    put_point<Coordinate>(bytes + 2 * sizeof(Coordinate) * i, WT_Logical_Point(dx, dy));
  }
  base = WT_Logical_Point(x, y);
  return sizeof(Coordinate) == 4 || (biased >> 16) == 0;
}

}  // namespace

WT_Result::Enum WT_File::write_point_deltas(int32_t count, const WT_Logical_Point* points,
                                            bool narrow, bool zero_first) {
  if (count < 0 || (count > 0 && points == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  // The pieces whose deltas are taken together (the base point stands on a piece's last point
  // before any of it is written, also for anything its writing lets out first), and the points
  // of each write_bytes within them.
  constexpr int32_t per_piece = 256;
  const int32_t per_write = narrow ? Chunk / 4 : Chunk / 8;
  static_assert(per_piece % (Chunk / 8) == 0 && per_piece % (Chunk / 4) == 0);
  const int32_t point_size = narrow ? 4 : 8;
  WT_Logical_Point base = m_base_point;
  uint8_t buffer[Chunk];
  for (int32_t first = 0; first < count; first += per_write) {
    if (first % per_piece == 0) m_base_point = points[std::min(count, first + per_piece) - 1];
    const int32_t points_now = std::min(per_write, count - first);
    int32_t done = 0;
    if (zero_first && first == 0) {
      // The origin before the list has put the reader's base point on the first point.
      std::memset(buffer, 0, static_cast<std::size_t>(point_size));
      base = points[0];
      done = 1;
    }
    const bool fits = narrow ? put_deltas<int16_t>(buffer + point_size * done, points_now - done,
                                              points + first + done, base)
                        : put_deltas<int32_t>(buffer + point_size * done, points_now - done,
                                              points + first + done, base);
    // As write_points16 refuses a piece: before any of its bytes.
    if (!fits) return WT_Result::Result_Bad_Stream_Data;
    if (WT_Result::Enum result = write_bytes(point_size * points_now, buffer)) return result;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::write_short_narrow_list(uint8_t opcode, bool counted, int32_t count,
                                                 const WT_Logical_Point* points, bool& written) {
  written = false;
  // A compressed run (open, due or starting) is fed the pieces it always was.
  if (count < 1 || count > Short_List_Points || points == nullptr || !converts_points_plainly() ||
      m_compressor != nullptr || m_compressor_starting || m_heuristics.allow_compression())
    return WT_Result::Result_Done;
  uint8_t buffer[4 + 4 * Short_List_Points];
  int32_t length = 0;
  buffer[length++] = opcode;
  if (counted) {
    if (count < 256) {
      buffer[length++] = static_cast<uint8_t>(count);
    } else {
      buffer[length++] = 0;
      put_little_endian(buffer + length, static_cast<uint32_t>(count - 256), 2);
      length += 2;
    }
  }
  WT_Logical_Point base = m_base_point;
  // Every delta, the first one included, must fit: otherwise the list takes another form.
  if (!put_deltas<int16_t>(buffer + length, count, points, base)) return WT_Result::Result_Done;
  length += 4 * count;
  // As write_point_deltas moves it: before the bytes go out.
  m_base_point = base;
  written = true;
  return write_bytes(length, buffer);
}

WT_Result::Enum WT_File::write_rgba(const WT_RGBA32& color) {
  const uint8_t bytes[4] = {color.m_r, color.m_g, color.m_b, color.m_a};
  return write_bytes(4, bytes);
}

WT_Result::Enum WT_File::write_rgba_text(const WT_RGBA32& color) {
  char text[4 * 4];
  std::size_t length = 0;
  const uint8_t components[4] = {color.m_r, color.m_g, color.m_b, color.m_a};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text[length++] = ',';
    length += WT_Number_Text::format_unsigned(text + length, components[i], 0, false);
  }
  return write_bytes(static_cast<int32_t>(length), text);
}

// A hex run breaks into groups of this many bytes, each on a line of its own in ASCII streams.
static constexpr int32_t Hex_Group = 30;

WT_Result::Enum WT_File::write_hex_bytes(int32_t count, const uint8_t* bytes) {
  if (count < 0 || (count > 0 && bytes == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  const bool ascii = !m_heuristics.binary();
  Chunk_Writer out(*this);
  for (int32_t i = 0; i < count; ++i) {
    if (i % Hex_Group == 0) {
      if (ascii) {
        if (WT_Result::Enum result = out.flush()) return result;
        if (WT_Result::Enum result = write_line_break()) return result;
      }
      if (WT_Result::Enum result = out.reserve(1)) return result;
      out.put('\t');
    }
    if (WT_Result::Enum result = out.reserve(2)) return result;
    out.put(hex_digits[bytes[i] >> 4]);
    out.put(hex_digits[bytes[i] & 0x0F]);
  }
  return out.flush();
}

WT_Result::Enum WT_File::write_packed_count(int32_t count) {
  // A 0 byte is the escape of the long form, so a count of 0 would read back as another count.
  if (count < 1 || count > WT_Stream_Format::Max_Packed_Count)
    return WT_Result::Result_Bad_Stream_Data;
  if (count < 256) return write_byte(static_cast<uint8_t>(count));
  uint8_t bytes[3] = {0, 0, 0};
  put_little_endian(bytes + 1, static_cast<uint32_t>(count - 256), 2);
  return write_bytes(3, bytes);
}

WT_Result::Enum WT_File::write_string_token(const char* text, bool force_quotes) {
  const std::size_t length = text == nullptr ? 0 : std::strlen(text);
  if (length > INT32_MAX) return WT_Result::Result_Bad_Stream_Data;
  return write_string_token(static_cast<int32_t>(length), text, force_quotes);
}

namespace {

// The bytes into the writer, in pieces as it fills.
WT_Result::Enum put_bytes(Chunk_Writer& out, std::size_t length, const char* bytes) {
  for (std::size_t done = 0; done < length;) {
    if (WT_Result::Enum result = out.reserve(1)) return result;
    const std::size_t piece = std::min(length - done, static_cast<std::size_t>(out.room()));
    std::memcpy(out.cursor(), bytes + done, piece);
    out.advance(piece);
    done += piece;
  }
  return WT_Result::Result_Done;
}

// A string token's bytes, as write_string_token describes them, into the writer; the text has
// been checked.
WT_Result::Enum put_string_token(Chunk_Writer& out, int32_t length, const char* text,
                                 bool force_quotes) {
  if (!force_quotes && !needs_quotes(length, text))
    return put_bytes(out, static_cast<std::size_t>(length), text);
  // Quotes and an escape before every byte at most: a token that fits so goes in one pass, and
  // one with nothing to escape (the common case) in one copy.
  if (2 * static_cast<int64_t>(length) + 2 <= out.room()) {
    out.put('\'');
    int32_t plain = 0;
    while (plain < length && text[plain] != '\\' && text[plain] != '\'') ++plain;
    if (plain > 0) {
      std::memcpy(out.cursor(), text, static_cast<std::size_t>(plain));
      out.advance(static_cast<std::size_t>(plain));
    }
    for (int32_t i = plain; i < length; ++i) {
      if (text[i] == '\\' || text[i] == '\'') out.put('\\');
      out.put(text[i]);
    }
    out.put('\'');
    return WT_Result::Result_Done;
  }
  if (WT_Result::Enum result = out.reserve(1)) return result;
  out.put('\'');
  for (int32_t i = 0; i < length; ++i) {
    if (WT_Result::Enum result = out.reserve(2)) return result;
    if (text[i] == '\\' || text[i] == '\'') out.put('\\');
    out.put(text[i]);
  }
  if (WT_Result::Enum result = out.reserve(1)) return result;
  out.put('\'');
  return WT_Result::Result_Done;
}

// A token that write_string_token would refuse.
bool bad_token(int32_t length, const char* text) noexcept {
  // A longer token would stop every reader of the stream at it.
  return length < 0 || (length > 0 && text == nullptr) ||
         length > WT_Stream_Format::Max_Token_Length;
}

}  // namespace

WT_Result::Enum WT_File::write_string_token(int32_t length, const char* text, bool force_quotes) {
  if (bad_token(length, text)) return WT_Result::Result_Bad_Stream_Data;
  if (!force_quotes && !needs_quotes(length, text)) return write_bytes(length, text);
  Chunk_Writer out(*this);
  if (WT_Result::Enum result = put_string_token(out, length, text, true)) return result;
  return out.flush();
}

WT_Result::Enum WT_File::write_number_and_token(const char* opening, int32_t number,
                                                int32_t length, const char* text) {
  if (bad_token(length, text)) return WT_Result::Result_Bad_Stream_Data;
  Chunk_Writer out(*this);
  if (opening != nullptr) {
    if (WT_Result::Enum result = put_bytes(out, std::strlen(opening), opening)) return result;
  }
  // The number and the blank after it.
  if (WT_Result::Enum result =
          out.reserve(static_cast<int32_t>(WT_Number_Text::Integer_Buffer) + 1))
    return result;
  // The plain decimal form, without the formatter's width and padding.
  out.advance(static_cast<std::size_t>(
      std::to_chars(out.cursor(), out.cursor() + WT_Number_Text::Integer_Buffer, number).ptr -
      out.cursor()));
  out.put(' ');
  if (WT_Result::Enum result = put_string_token(out, length, text, false)) return result;
  if (WT_Result::Enum result = out.reserve(1)) return result;
  out.put(')');
  return out.flush();
}

WT_Result::Enum WT_File::write_wide_string(const DWFCore::DWFWChar* text) {
  const std::size_t count = DWFCore::DWFWCharLength(text);
  if (count > INT32_MAX) return WT_Result::Result_Bad_Stream_Data;
  return write_wide_string(static_cast<int32_t>(count), text);
}

WT_Result::Enum WT_File::write_wide_string(int32_t count, const DWFCore::DWFWChar* units) {
  if (count < 0 || (count > 0 && units == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  // Refused before any byte goes out when the reader would refuse it: the stream stays whole.
  const int32_t most = m_heuristics.binary() ? WT_Stream_Format::Max_Binary_Wide_Units
                                             : WT_Stream_Format::Max_Hex_Wide_Units;
  if (count > most) return WT_Result::Result_Bad_Stream_Data;
  Chunk_Writer out(*this);
  if (m_heuristics.binary()) {
    out.put('{');
    put_little_endian(reinterpret_cast<uint8_t*>(out.cursor()), static_cast<uint32_t>(count), 4);
    out.advance(4);
    for (int32_t i = 0; i < count; ++i) {
      if (WT_Result::Enum result = out.reserve(2)) return result;
      put_little_endian(reinterpret_cast<uint8_t*>(out.cursor()), units[i], 2);
      out.advance(2);
    }
    if (WT_Result::Enum result = out.reserve(1)) return result;
    out.put('}');
    return out.flush();
  }
  out.put('"');
  for (int32_t i = 0; i < count; ++i) {
    if (WT_Result::Enum result = out.reserve(4)) return result;
    for (int shift = 12; shift >= 0; shift -= 4) out.put(hex_digits[(units[i] >> shift) & 0x0F]);
  }
  if (WT_Result::Enum result = out.reserve(1)) return result;
  out.put('"');
  return out.flush();
}

WT_Result::Enum WT_File::write_line_break() {
  if (m_heuristics.binary()) return WT_Result::Result_Done;
  Chunk_Writer out(*this);
  out.put('\r');
  out.put('\n');
  for (int32_t i = 0; i < m_indentation; ++i) {
    if (WT_Result::Enum result = out.reserve(1)) return result;
    out.put(' ');
  }
  return out.flush();
}

WT_Result::Enum WT_File::write_nested_line_break() {
  if (m_heuristics.binary()) return WT_Result::Result_Done;
  if (WT_Result::Enum result = write_line_break()) return result;
  return write_bytes(3, "   ");
}
