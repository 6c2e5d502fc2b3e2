// The input side of the W2D file: read_bytes with its put-back buffer, lazy skips and the hand-over
// between compressed runs and plain stream bytes, and the binary, token and skip readers that
// objects read their operands with. The text number readers are in FileTextReaders.cpp.
//
// Every reader is resumable. Bytes that arrive short of a read wait in the put-back buffer, and a
// reader's place (its stage, the value or the count reached) waits in the file, so the next call
// goes on where the last one stopped.
#include <algorithm>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "w2d/compress/DeCompressor.h"
#include "w2d/stream/File.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/stream/LittleEndian.h"

using WT_Stream_Format::is_white_space;

namespace {

// Skips through a compressed run, and skips on a stream without a seek callback, read and drop the
// bytes in pieces of this size: a skip of any claimed length needs no more memory than this.
constexpr int32_t Drop_Chunk = 4096;

// Point lists are read this many points at a time, so that a short read holds back at most one
// piece in the put-back buffer whatever the list's length.
constexpr int32_t Points_Per_Read = 128;

// Stages of the skip to a matching ')'.
enum Skip_Stage : int32_t {
  Skip_Idle = 0,
  Skip_Scanning = 1,     // the next byte of the operands
  Skip_Block_Size = 2,   // the int32 size after a '{'
  Skip_Block_Bytes = 3,  // a captured block's bytes
};

int32_t smaller(int32_t a, int32_t b) noexcept { return a < b ? a : b; }

}  // namespace

WT_Result::Enum WT_File::fail_reading(WT_Result::Enum code) noexcept {
  m_reading_failure = code;
  return code;
}

void WT_File::reset_reading_state() noexcept {
  m_reading_failure = WT_Result::Result_Done;
  m_shared_stage = 0;
  m_decimal_stage = 0;
  m_real_stage = 0;
  m_point_stage = 0;
  m_box_stage = 0;
  m_color_stage = 0;
  m_hex_byte_count = 0;
  m_hex_half_byte = false;
  m_color_list_index = 0;
  m_decimal_sign = 1;
  m_decimal_magnitude = 0;
  m_real_sign = 1.0;
  m_points_read = 0;
  m_token.clear();
  m_token_started = false;
  m_quote = 0;
  m_in_quotes = false;
  m_escape_pending = false;
  m_skip_stage = Skip_Idle;
  m_skip_block_remaining = 0;
}

void WT_File::set_decompressor(WT_DeCompressor* decompressor) {
  if (decompressor == m_decompressor) return;
  delete m_decompressor;
  m_decompressor = decompressor;
}

bool WT_File::may_read_ahead() const noexcept {
  return m_decompression_kind == 0 && m_mode == Mode_Read;
}

void WT_File::forget_stale_read_ahead() noexcept {
  if (m_read_ahead_next < m_read_ahead_end &&
      m_read_ahead_place != m_physical_position + m_put_back.count()) {
    m_read_ahead_next = 0;
    m_read_ahead_end = 0;
  }
}

// A compressed run's decoder reads the stream through the read callback itself, so the raw
// bytes read ahead go back to the stream as leftover input, ahead of the rest.
WT_Result::Enum WT_File::give_back_read_ahead() {
  const int32_t waiting = m_read_ahead_end - m_read_ahead_next;
  const uint8_t* first_waiting = m_read_ahead + m_read_ahead_next;
  // Emptied also when nothing waits: bytes taken from it before the run must not look like the
  // source of a byte the run's readers give back (push_back_bytes steps back over the
  // read-ahead's last byte when it matches).
  m_read_ahead_next = 0;
  m_read_ahead_end = 0;
  if (waiting <= 0) return WT_Result::Result_Done;
  // The bytes are copied out before the read-ahead is used again.
  const WT_Result::Enum result = hand_back_input(waiting, first_waiting);
  // The bytes are gone from here either way: reading cannot go on in step without them.
  return result == WT_Result::Result_Done ? result : fail_reading(result);
}

void WT_File::return_unread_read_ahead() noexcept {
  const int32_t waiting = m_read_ahead_end - m_read_ahead_next;
  // Only to the stream's own seek: not into a compressed run, nor through the stand-ins of a
  // finished run's leftover input.
  if (waiting <= 0 || m_seek_callback == nullptr || !plain_read_ahead() ||
      m_saved_read_callback != nullptr)
    return;
  int32_t moved = 0;
  m_seek_callback(*this, -waiting, moved);
  // What the source took back is no longer waiting here; the rest still is.
  if (moved < 0 && moved >= -waiting) m_read_ahead_end += moved;
}

// The bytes read ahead, then one call of the read callback: into the read-ahead for a small
// read, straight into the caller's buffer for a large one. Bytes already taken from the
// read-ahead are delivered whatever the callback then says; it says it again on the next read.
WT_Result::Enum WT_File::read_from_callback(int32_t count, int32_t& count_read, void* buffer) {
  count_read = 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  const int32_t served = smaller(count, m_read_ahead_end - m_read_ahead_next);
  if (served > 0) {
    std::memcpy(bytes, m_read_ahead + m_read_ahead_next, static_cast<size_t>(served));
    m_read_ahead_next += served;
    count_read = served;
    if (served == count) return WT_Result::Result_Done;
  }
  const auto delivered = [served](WT_Result::Enum result) {
    return served > 0 ? WT_Result::Result_Done : result;
  };
  if (m_read_callback == nullptr) return delivered(WT_Result::Result_Stream_Read_Failed);
  const int32_t wanted = count - served;
  if (wanted < Read_Ahead_Size && may_read_ahead()) {
    int32_t got = 0;
    const WT_Result::Enum result = m_read_callback(*this, Read_Ahead_Size, got, m_read_ahead);
    // A client's callback that reports more than it was asked for cannot be believed.
    if (got < 0 || got > Read_Ahead_Size) return delivered(WT_Result::Result_Stream_Read_Failed);
    const int32_t taken = smaller(wanted, got);
    if (taken > 0) std::memcpy(bytes + served, m_read_ahead, static_cast<size_t>(taken));
    m_read_ahead_next = taken;
    m_read_ahead_end = got;
    count_read += taken;
    return delivered(result);
  }
  int32_t got = 0;
  const WT_Result::Enum result = m_read_callback(*this, wanted, got, bytes + served);
  if (got < 0 || got > wanted) return delivered(WT_Result::Result_Stream_Read_Failed);
  count_read += got;
  return delivered(result);
}

// The byte after a compressed run must be the run's closing '}'; it is read from the stream
// itself, and then the run's decompressor goes.
WT_Result::Enum WT_File::finish_compressed_run() {
  uint8_t closing = 0;
  int32_t got = 0;
  const WT_Result::Enum result = read_from_callback(1, got, &closing);
  if (got == 0)
    return result != WT_Result::Result_Done ? result : WT_Result::Result_Need_More_Input;
  if (closing != '}') return fail_reading(WT_Result::Result_Bad_Stream_Data);
  set_decompressor(nullptr);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::read_input(int32_t count, int32_t& count_read, void* buffer) {
  count_read = 0;
  if (m_decompression_kind == 0) {
    // A decompressor left over means its run has just ended.
    if (m_decompressor != nullptr) {
      if (WT_Result::Enum result = finish_compressed_run()) return result;
    }
    return read_from_callback(count, count_read, buffer);
  }
  if (WT_Result::Enum result = give_back_read_ahead()) return result;
  if (m_decompressor == nullptr) {
    WT_DeCompressor* decompressor = nullptr;
    if (WT_Result::Enum result = WT_DeCompressor::create(*this, m_decompression_kind, decompressor))
      return result;
    set_decompressor(decompressor);
    if (WT_Result::Enum result = decompressor->begin_run()) {
      // A coder that could not start is unusable; the next read tries a new one.
      set_decompressor(nullptr);
      return result;
    }
  }
  int32_t delivered = 0;
  WT_Result::Enum result = m_decompressor->decompress_bytes(count, delivered, buffer);
  if (delivered < 0 || delivered > count) return WT_Result::Result_Stream_Read_Failed;
  count_read = delivered;
  if (result != WT_Result::Result_Compressed_Run_Ended) return result;
  // The run is over whatever the coder did about it; what follows is plain stream.
  m_decompression_kind = 0;
  if (delivered == count) return WT_Result::Result_Done;
  result = finish_compressed_run();
  if (result == WT_Result::Result_Need_More_Input)
    return delivered == 0 ? WT_Result::Result_Need_More_Input : WT_Result::Result_Done;
  if (result != WT_Result::Result_Done) return result;
  int32_t more = 0;
  result = read_from_callback(count - delivered, more, static_cast<uint8_t*>(buffer) + delivered);
  count_read += more;
  // What arrived is kept; the next read meets the callback's failure again.
  if (result != WT_Result::Result_Done && count_read > 0) return WT_Result::Result_Done;
  return result;
}

WT_Result::Enum WT_File::skip_input(int32_t distance, int32_t& distance_skipped) {
  distance_skipped = 0;
  uint8_t scratch[Drop_Chunk];
  while (distance_skipped < distance) {
    const int32_t remaining = distance - distance_skipped;
    if (m_decompression_kind == 0 && m_decompressor == nullptr && m_seek_callback != nullptr) {
      // The bytes read ahead come first; only the rest is sought over.
      const int32_t passed = smaller(remaining, m_read_ahead_end - m_read_ahead_next);
      if (passed > 0) {
        m_read_ahead_next += passed;
        distance_skipped += passed;
        continue;
      }
      int32_t moved = 0;
      const WT_Result::Enum result = m_seek_callback(*this, remaining, moved);
      if (moved < 0 || moved > remaining) return WT_Result::Result_Stream_Read_Failed;
      distance_skipped += moved;
      return result;
    }
    // Inside a compressed run (or at its closing '}', which must be checked, not sought over),
    // or on a stream that cannot seek: read and drop.
    int32_t got = 0;
    const WT_Result::Enum result = read_input(smaller(remaining, Drop_Chunk), got, scratch);
    distance_skipped += got;
    if (result != WT_Result::Result_Done) return result;
    if (got == 0) return WT_Result::Result_Need_More_Input;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::carry_out_pending_skip() {
  if (m_logical_position <= m_physical_position) return WT_Result::Result_Done;
  const int32_t pending = m_logical_position - m_physical_position;
  const int32_t held = m_put_back.count();
  if (held >= pending) {
    m_put_back.drop(pending);
    m_physical_position = m_logical_position;
    return WT_Result::Result_Done;
  }
  m_put_back.clear();
  m_physical_position += held;
  int32_t skipped = 0;
  const WT_Result::Enum result = skip_input(m_logical_position - m_physical_position, skipped);
  m_physical_position += skipped;
  if (m_physical_position == m_logical_position) return WT_Result::Result_Done;
  return result != WT_Result::Result_Done ? result : WT_Result::Result_Need_More_Input;
}

// Inline: it is the common case of every small read.
inline const uint8_t* WT_File::take_read_ahead(int32_t count) noexcept {
  if (m_reading_failure != WT_Result::Result_Done || count <= 0 ||
      count > m_read_ahead_end - m_read_ahead_next || !plain_read_ahead() ||
      !m_put_back.is_empty() || m_logical_position != m_physical_position ||
      m_read_ahead_place != m_physical_position ||
      static_cast<int64_t>(m_logical_position) + count > INT32_MAX)
    return nullptr;
  const uint8_t* bytes = m_read_ahead + m_read_ahead_next;
  m_read_ahead_next += count;
  m_logical_position += count;
  m_physical_position = m_logical_position;
  m_read_ahead_place = m_physical_position;
  return bytes;
}

WT_Result::Enum WT_File::read_bytes(int32_t count, void* buffer) {
  // The common case first: no failure, plain stream, nothing held back or to skip, and the
  // bytes wanted all waiting in the read-ahead, which is in step (the put-back buffer is empty,
  // so it begins at the physical position). Once a compressed run is due, its bytes are the
  // decoder's, which the slow path hands them to.
  if (buffer != nullptr) {
    if (const uint8_t* bytes = take_read_ahead(count)) {
      // One byte (an opcode, a count) is the most common read of all: no call for it.
      if (count == 1)
        *static_cast<uint8_t*>(buffer) = *bytes;
      else
        std::memcpy(buffer, bytes, static_cast<size_t>(count));
      return WT_Result::Result_Done;
    }
  }
  forget_stale_read_ahead();
  const WT_Result::Enum result = read_bytes_through_put_back(count, buffer);
  note_read_ahead_place();
  return result;
}

WT_Result::Enum WT_File::read_bytes_through_put_back(int32_t count, void* buffer) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (count < 0 || (count > 0 && buffer == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  if (count == 0) return WT_Result::Result_Done;
  // Positions are int32: a stream cannot be read past 2 GiB.
  if (static_cast<int64_t>(m_logical_position) + count > INT32_MAX)
    return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = carry_out_pending_skip()) return result;
  auto* bytes = static_cast<uint8_t*>(buffer);
  const int32_t held = m_put_back.count();
  if (held < count) {
    int32_t count_read = 0;
    const WT_Result::Enum result = read_input(count - held, count_read, bytes + held);
    if (result != WT_Result::Result_Done || count_read < count - held) {
      // The bytes that did arrive wait behind the ones already held.
      if (count_read > 0) {
        if (WT_Result::Enum kept = m_put_back.append(count_read, bytes + held))
          return fail_reading(kept);
      }
      return result != WT_Result::Result_Done ? result : WT_Result::Result_Need_More_Input;
    }
  }
  m_put_back.pop(held < count ? held : count, bytes);
  m_logical_position += count;
  m_physical_position += count;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::push_back_bytes(uint8_t byte) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (m_logical_position != m_physical_position) return WT_Result::Result_Not_Supported;
  // The byte given back is most often the one just taken from the read-ahead: stepping back
  // over it gives the same stream. Only while the plain stream is read (a run's bytes come from
  // its decoder), and not at the stream's first bytes, so that the place noted for the
  // read-ahead never becomes 0, the sum a close leaves.
  if (m_read_ahead_next > 0 && plain_read_ahead() && m_put_back.is_empty() &&
      m_physical_position > 1 && m_read_ahead_place == m_physical_position &&
      m_read_ahead[m_read_ahead_next - 1] == byte) {
    --m_read_ahead_next;
    --m_logical_position;
    m_physical_position = m_logical_position;
    m_read_ahead_place = m_physical_position;
    return WT_Result::Result_Done;
  }
  forget_stale_read_ahead();
  if (WT_Result::Enum result = m_put_back.push_front(byte)) return fail_reading(result);
  --m_logical_position;
  m_physical_position = m_logical_position;
  note_read_ahead_place();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::skip_bytes(int32_t count) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (count < 0 || static_cast<int64_t>(m_logical_position) + count > INT32_MAX)
    return fail_reading(WT_Result::Result_Bad_Stream_Data);
  m_logical_position += count;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::skip_white_space() {
  // Straight over the read-ahead while it is in step: the first other byte is then left where
  // it is rather than read and given back.
  while (m_reading_failure == WT_Result::Result_Done && m_read_ahead_next < m_read_ahead_end &&
         plain_read_ahead() && m_put_back.is_empty() && m_logical_position == m_physical_position &&
         m_read_ahead_place == m_physical_position && m_logical_position < INT32_MAX) {
    if (!is_white_space(m_read_ahead[m_read_ahead_next])) return WT_Result::Result_Done;
    ++m_read_ahead_next;
    ++m_logical_position;
    m_physical_position = m_logical_position;
    m_read_ahead_place = m_physical_position;
  }
  for (;;) {
    uint8_t byte = 0;
    if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
    if (!is_white_space(byte)) return push_back_bytes(byte);
  }
}

bool WT_File::take_first_non_white_byte(uint8_t& byte) noexcept {
  if (m_reading_failure != WT_Result::Result_Done || !plain_read_ahead() ||
      !m_put_back.is_empty() || m_logical_position != m_physical_position ||
      m_read_ahead_place != m_physical_position)
    return false;
  // Each byte taken keeps the read-ahead in step.
  while (m_read_ahead_next < m_read_ahead_end && m_logical_position < INT32_MAX) {
    const uint8_t next = m_read_ahead[m_read_ahead_next];
    ++m_read_ahead_next;
    ++m_logical_position;
    m_physical_position = m_logical_position;
    m_read_ahead_place = m_physical_position;
    if (!is_white_space(next)) {
      byte = next;
      return true;
    }
  }
  return false;
}

bool WT_File::peek_past_white_space(uint8_t& byte) noexcept {
  if (!read_ahead_in_step()) return false;
  while (m_read_ahead_next < m_read_ahead_end && m_logical_position < INT32_MAX) {
    const uint8_t next = m_read_ahead[m_read_ahead_next];
    if (!is_white_space(next)) {
      byte = next;
      return true;
    }
    step_read_ahead(1);
  }
  return false;
}

int32_t WT_File::take_name_run(char* text, int32_t room) noexcept {
  if (!read_ahead_in_step()) return -1;
  const uint8_t* const bytes = m_read_ahead + m_read_ahead_next;
  const int32_t waiting = read_ahead_waiting();
  int32_t length = 0;
  while (length < waiting && WT_Stream_Format::is_name_byte(bytes[length])) ++length;
  if (length == waiting || length > room) return -1;
  const uint8_t end = bytes[length];
  if (!is_white_space(end) && end != '(' && end != ')') return -1;
  std::memcpy(text, bytes, static_cast<size_t>(length));
  step_read_ahead(length);
  return length;
}

WT_Result::Enum WT_File::read_rgba_bytes(WT_RGBA32& color) {
  uint8_t bytes[4];
  if (WT_Result::Enum result = read_bytes(4, bytes)) return result;
  // Streams up to drawing version 32 stored colours in memory order.
  if (WT_Stream_Format::reads_colors_as_rgba(drawing_version()))
    color = WT_RGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
  else
    color = WT_RGBA32(bytes[2], bytes[1], bytes[0], bytes[3]);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::read_rgba_list(int32_t count, WT_RGBA32* colors) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (count < 0 || (count > 0 && colors == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  while (m_color_list_index < count) {
    if (WT_Result::Enum result = read_rgba_bytes(colors[m_color_list_index])) return result;
    ++m_color_list_index;
  }
  m_color_list_index = 0;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::read_points32(int32_t count, WT_Logical_Point* points) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (count < 0 || (count > 0 && points == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  uint8_t bytes[Points_Per_Read * 8];
  while (m_points_read < count) {
    const int32_t now = smaller(count - m_points_read, Points_Per_Read);
    if (WT_Result::Enum result = read_bytes(now * 8, bytes)) return result;
    for (int32_t i = 0; i < now; ++i)
      points[m_points_read + i] =
          WT_Logical_Point(WT_Little_Endian::read_int32(bytes + 8 * i),
                           WT_Little_Endian::read_int32(bytes + 8 * i + 4));
    m_points_read += now;
  }
  m_points_read = 0;
  return WT_Result::Result_Done;
}

// Both point-pair readers: the narrow points, or the same values widened.
template <class Point>
WT_Result::Enum WT_File::read_pairs16(int32_t count, Point* points) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (count < 0 || (count > 0 && points == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  uint8_t bytes[Points_Per_Read * 4];
  while (m_points_read < count) {
    const int32_t now = smaller(count - m_points_read, Points_Per_Read);
    if (WT_Result::Enum result = read_bytes(now * 4, bytes)) return result;
    // Through a local pointer: as far as the compiler knows, a point's int32 coordinates might
    // alias the file's count, which it would then reload and re-add for every point.
    Point* first = points + m_points_read;
    for (int32_t i = 0; i < now; ++i)
      first[i] = Point(WT_Little_Endian::read_int16(bytes + 4 * i),
                       WT_Little_Endian::read_int16(bytes + 4 * i + 2));
    m_points_read += now;
  }
  m_points_read = 0;
  return WT_Result::Result_Done;
}

// A list had whole in one call: the base point cannot change between its first and its last
// point, so summing while taking them gives what the sum after the read gives. A list read in
// pieces is summed after its last piece, as before.
#if defined(__SSE2__)
namespace {

// The 16-bit deltas summed two points to a register, four points a step while four are left,
// then two: the same sums modulo 2^32 as the loop that takes one point at a time, which goes on
// from where this stops (`done`, with the base reached in x and y).
void sum_deltas16_in_pairs(const uint8_t* bytes, int32_t count, WT_Logical_Point* points,
                           int32_t& done, uint32_t& x, uint32_t& y) {
  static_assert(sizeof(WT_Logical_Point) == 8 && offsetof(WT_Logical_Point, m_y) == 4);
  // Lanes x, y, x, y: the base added to both points of a register.
  __m128i base = _mm_set_epi32(static_cast<int32_t>(y), static_cast<int32_t>(x),
                               static_cast<int32_t>(y), static_cast<int32_t>(x));
  // Each 16-bit value doubled into a 32-bit lane and shifted back: sign-extended.
  const auto widen_low = [](__m128i raw) { return _mm_srai_epi32(_mm_unpacklo_epi16(raw, raw), 16); };
  const auto widen_high = [](__m128i raw) { return _mm_srai_epi32(_mm_unpackhi_epi16(raw, raw), 16); };
  // The second point of a register gets the first added: both are then sums from the base.
  const auto sum_pair = [](__m128i pair, __m128i from) {
    return _mm_add_epi32(_mm_add_epi32(pair, _mm_slli_si128(pair, 8)), from);
  };
  const auto last_of = [](__m128i pair) { return _mm_shuffle_epi32(pair, _MM_SHUFFLE(3, 2, 3, 2)); };
  int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 4 * i));
    const __m128i first = sum_pair(widen_low(raw), base);
    const __m128i second = sum_pair(widen_high(raw), last_of(first));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(points + i), first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(points + i + 2), second);
    base = last_of(second);
  }
  if (i + 2 <= count) {
    const __m128i raw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 4 * i));
    const __m128i pair = sum_pair(widen_low(raw), base);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(points + i), pair);
    base = last_of(pair);
    i += 2;
  }
  done = i;
  x = static_cast<uint32_t>(_mm_cvtsi128_si32(base));
  y = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(base, _MM_SHUFFLE(1, 1, 1, 1))));
}

}  // namespace
#endif

template <class Coordinate>
bool WT_File::sum_deltas_from_read_ahead(int32_t count, WT_Logical_Point* points) {
  constexpr int32_t point_size = 2 * static_cast<int32_t>(sizeof(Coordinate));
  if (m_points_read != 0 || count <= 0 || count > Points_Per_Read || points == nullptr ||
      !converts_points_plainly())
    return false;
  const uint8_t* bytes = take_read_ahead(count * point_size);
  if (bytes == nullptr) return false;
  sum_deltas<Coordinate>(bytes, count, points);
  return true;
}

template <class Coordinate>
void WT_File::sum_deltas(const uint8_t* bytes, int32_t count, WT_Logical_Point* points) noexcept {
  constexpr int32_t point_size = 2 * static_cast<int32_t>(sizeof(Coordinate));
  // The sum modulo 2^32, as from_relative_point takes it.
  auto x = static_cast<uint32_t>(m_base_point.m_x);
  auto y = static_cast<uint32_t>(m_base_point.m_y);
  int32_t i = 0;
#if defined(__SSE2__)
  if constexpr (sizeof(Coordinate) == 2) sum_deltas16_in_pairs(bytes, count, points, i, x, y);
#endif
  for (; i < count; ++i) {
    const uint8_t* pair = bytes + point_size * i;
    if constexpr (sizeof(Coordinate) == 2) {
      x += static_cast<uint32_t>(static_cast<int32_t>(WT_Little_Endian::read_int16(pair)));
      y += static_cast<uint32_t>(static_cast<int32_t>(WT_Little_Endian::read_int16(pair + 2)));
    } else {
      x += WT_Little_Endian::read_uint32(pair);
      y += WT_Little_Endian::read_uint32(pair + 4);
    }
    points[i] = WT_Logical_Point(static_cast<int32_t>(x), static_cast<int32_t>(y));
  }
  m_base_point = WT_Logical_Point(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

// The reading loop sums the short lists it reads straight from the read-ahead.
template void WT_File::sum_deltas<int16_t>(const uint8_t*, int32_t, WT_Logical_Point*) noexcept;

template <class Coordinate>
WT_Result::Enum WT_File::read_point_deltas(int32_t count, WT_Logical_Point* points,
                                           bool& absolute) {
  absolute = false;
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (sum_deltas_from_read_ahead<Coordinate>(count, points)) {
    absolute = true;
    return WT_Result::Result_Done;
  }
  // A list that may arrive in pieces shows, until it is whole, the points read so far and zeros
  // after them, as a new list would: the room may hold an earlier list's points. Nothing has
  // been taken into it while the count of points read is 0.
  if (m_points_read == 0 && count > 0 && points != nullptr)
    std::fill(points, points + count, WT_Logical_Point());
  if constexpr (sizeof(Coordinate) == 2)
    return read_pairs16(count, points);
  else
    return read_points32(count, points);
}

WT_Result::Enum WT_File::read_point_deltas16(int32_t count, WT_Logical_Point* points,
                                             bool& absolute) {
  return read_point_deltas<int16_t>(count, points, absolute);
}

WT_Result::Enum WT_File::read_point_deltas32(int32_t count, WT_Logical_Point* points,
                                             bool& absolute) {
  return read_point_deltas<int32_t>(count, points, absolute);
}

WT_Result::Enum WT_File::read_points16(int32_t count, WT_Logical_Point_16* points) {
  return read_pairs16(count, points);
}

WT_Result::Enum WT_File::read_points16_widened(int32_t count, WT_Logical_Point* points) {
  return read_pairs16(count, points);
}

WT_Result::Enum WT_File::read_packed_count(int32_t& count) {
  // Stage 0: the count byte; stage 1: the uint16 after a 0 byte.
  if (m_shared_stage == 0) {
    uint8_t byte = 0;
    if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
    if (byte != 0) {
      count = byte;
      return WT_Result::Result_Done;
    }
    m_shared_stage = 1;
  }
  uint8_t bytes[2];
  if (WT_Result::Enum result = read_bytes(2, bytes)) return result;
  count = 256 + static_cast<uint16_t>(WT_Little_Endian::read_int16(bytes));
  m_shared_stage = 0;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::keep_token_byte(uint8_t byte, int32_t maximum_length) {
  if (m_token.count() >= maximum_length) return fail_reading(WT_Result::Result_Bad_Stream_Data);
  if (WT_Result::Enum result = m_token.append(1, &byte)) return fail_reading(result);
  return WT_Result::Result_Done;
}

namespace {

// The bytes that end a bare token (left for the next reader).
bool ends_bare_token(uint8_t byte) noexcept {
  return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ' || byte == ')';
}

// The bytes a run of a bare token stops at: its ends, and those with a meaning of their own
// (an escape, a quote, a bracket), which the byte-wise reader handles.
bool stops_bare_run(uint8_t byte) noexcept {
  return ends_bare_token(byte) || byte == '\\' || byte == '\'' || byte == '"' || byte == '(' ||
         byte == '{';
}

}  // namespace

WT_Result::Enum WT_File::keep_token_run(int32_t maximum_length) {
  if (m_escape_pending || !read_ahead_in_step()) return WT_Result::Result_Done;
  // No further than the token may grow: the byte-wise reader then meets the byte that fails,
  // as it would have.
  const int64_t limit = std::min<int64_t>(read_ahead_waiting(),
                                          static_cast<int64_t>(maximum_length) - m_token.count());
  const uint8_t* const start = m_read_ahead + m_read_ahead_next;
  int32_t run = 0;
  if (m_in_quotes) {
    while (run < limit && start[run] != m_quote && start[run] != '\\') ++run;
  } else {
    while (run < limit && !stops_bare_run(start[run])) ++run;
  }
  if (run == 0) return WT_Result::Result_Done;
  if (WT_Result::Enum result = m_token.append(run, start)) return fail_reading(result);
  step_read_ahead(run);
  return WT_Result::Result_Done;
}

namespace {

// Where a token of size bytes and its terminating 0 go: the caller's room when it holds them,
// else a new array (null when it cannot be had).
char* token_buffer(int32_t size, char* room, int32_t room_size) noexcept {
  return size < room_size ? room : new (std::nothrow) char[static_cast<std::size_t>(size) + 1];
}


}  // namespace

bool WT_File::take_whole_token(char*& text, int32_t& length, int32_t maximum_length, char* room,
                               int32_t room_size) noexcept {
  if (!read_ahead_in_step()) return false;
  const uint8_t* const bytes = m_read_ahead + m_read_ahead_next;
  const int32_t waiting = read_ahead_waiting();
  int32_t at = 0;
  while (at < waiting && is_white_space(bytes[at])) ++at;
  if (at == waiting) return false;
  const uint8_t quote = bytes[at] == '\'' || bytes[at] == '"' ? bytes[at] : 0;
  const int32_t first = quote != 0 ? at + 1 : at;
  // One byte past the longest token allowed: a run that reaches it is the byte-wise reader's.
  const int64_t end = std::min<int64_t>(waiting, static_cast<int64_t>(first) + maximum_length + 1);
  int32_t last = first;
  if (quote != 0) {
    while (last < end && bytes[last] != quote && bytes[last] != '\\') ++last;
    if (last == end || bytes[last] != quote) return false;
  } else {
    while (last < end && !stops_bare_run(bytes[last])) ++last;
    if (last == end || !ends_bare_token(bytes[last])) return false;
  }
  const int32_t size = last - first;
  if (size > maximum_length) return false;
  char* const buffer = token_buffer(size, room, room_size);
  if (buffer == nullptr) return false;
  std::memcpy(buffer, bytes + first, static_cast<std::size_t>(size));
  buffer[size] = 0;
  text = buffer;
  length = size;
  // The closing quote is taken; the byte that ends a bare token is left for the next reader.
  step_read_ahead(quote != 0 ? last + 1 : last);
  return true;
}

WT_Result::Enum WT_File::finish_token(char*& text, int32_t& length, char* room,
                                      int32_t room_size) {
  const int32_t size = m_token.count();
  char* buffer = token_buffer(size, room, room_size);
  // The token's end has been consumed, so it could not be found again.
  if (buffer == nullptr) return fail_reading(WT_Result::Result_No_Memory);
  m_token.pop(size, reinterpret_cast<uint8_t*>(buffer));
  buffer[size] = 0;
  text = buffer;
  length = size;
  m_token.clear();
  m_token_started = false;
  m_quote = 0;
  m_in_quotes = false;
  m_escape_pending = false;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::read_string_token(char*& text, int32_t maximum_length) {
  int32_t length = 0;
  return read_string_token(text, length, maximum_length);
}

WT_Result::Enum WT_File::read_string_token(char*& text, int32_t& length, int32_t maximum_length) {
  return read_string_token(text, length, maximum_length, nullptr, 0);
}

WT_Result::Enum WT_File::read_string_token(char*& text, int32_t& length, int32_t maximum_length,
                                           char* room, int32_t room_size) {
  text = nullptr;
  length = 0;
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (maximum_length < 0) return WT_Result::Result_Bad_Stream_Data;
  if (!m_token_started) {
    if (take_whole_token(text, length, maximum_length, room, room_size))
      return WT_Result::Result_Done;
    if (WT_Result::Enum result = skip_white_space()) return result;
    m_token_started = true;
  }
  for (;;) {
    if (WT_Result::Enum result = keep_token_run(maximum_length)) return result;
    uint8_t byte = 0;
    if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
    if (m_escape_pending) {
      m_escape_pending = false;
    } else if (byte == '\\') {
      m_escape_pending = true;
      continue;
    } else if (m_in_quotes) {
      if (byte == m_quote) return finish_token(text, length, room, room_size);
    } else if (ends_bare_token(byte)) {
      if (WT_Result::Enum result = push_back_bytes(byte)) return result;
      return finish_token(text, length, room, room_size);
    } else if (byte == '\'' || byte == '"') {
      if (m_token.is_empty()) {
        m_quote = byte;
        m_in_quotes = true;
        continue;
      }
      // A double quote may stand inside a bare token; a single quote would start a quoted one.
      if (byte == '\'') return fail_reading(WT_Result::Result_Bad_Stream_Data);
    } else if (byte == '(' || byte == '{') {
      return fail_reading(WT_Result::Result_Bad_Stream_Data);
    }
    if (WT_Result::Enum result = keep_token_byte(byte, maximum_length)) return result;
  }
}

WT_Result::Enum WT_File::skip_to_matching_close(int32_t depth, WT_FIFO<uint8_t>* capture) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (m_skip_stage == Skip_Idle) {
    m_skipped_byte_count = 0;
    m_skip_target_depth = depth;
    m_in_quotes = false;
    m_escape_pending = false;
    // The common case: the ')' that ends the opcode is the next byte, waiting in the read-ahead.
    if (capture == nullptr && read_ahead_in_step() && m_read_ahead_next < m_read_ahead_end &&
        m_logical_position < INT32_MAX && m_read_ahead[m_read_ahead_next] == ')' &&
        m_nesting_depth > INT32_MIN && static_cast<int64_t>(m_nesting_depth) - 1 <= depth) {
      step_read_ahead(1);
      m_skipped_byte_count = 1;
      --m_nesting_depth;
      return WT_Result::Result_Done;
    }
    m_skip_stage = Skip_Scanning;
  }
  uint8_t block[Drop_Chunk];
  for (;;) {
    switch (m_skip_stage) {
      case Skip_Scanning: {
        uint8_t byte = 0;
        if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
        ++m_skipped_byte_count;
        if (capture != nullptr) {
          if (WT_Result::Enum result = capture->append(1, &byte)) return fail_reading(result);
        }
        if (m_escape_pending) {
          m_escape_pending = false;
        } else if (byte == '\\') {
          m_escape_pending = true;
        } else if (byte == '\'') {
          m_in_quotes = !m_in_quotes;
        } else if (m_in_quotes) {
          // Quoted text hides everything but the closing quote and escapes.
        } else if (byte == '(') {
          if (m_nesting_depth < INT32_MAX) ++m_nesting_depth;
        } else if (byte == ')') {
          const int32_t before = m_nesting_depth;
          if (m_nesting_depth > INT32_MIN) --m_nesting_depth;
          if (static_cast<int64_t>(before) - 1 <= m_skip_target_depth) {
            m_skip_stage = Skip_Idle;
            return WT_Result::Result_Done;
          }
        } else if (byte == '{') {
          m_skip_stage = Skip_Block_Size;
        }
        break;
      }
      case Skip_Block_Size: {
        uint8_t bytes[4];
        if (WT_Result::Enum result = read_bytes(4, bytes)) return result;
        m_skipped_byte_count += 4;
        if (capture != nullptr) {
          if (WT_Result::Enum result = capture->append(4, bytes)) return fail_reading(result);
        }
        // A block holds at least one byte after its size; a size of 0 or below is malformed
        // (and a negative one would move the reading position backwards).
        const int32_t size = WT_Little_Endian::read_int32(bytes);
        if (size < 1) return fail_reading(WT_Result::Result_Bad_Stream_Data);
        if (capture == nullptr) {
          if (WT_Result::Enum result = skip_bytes(size)) return result;
          m_skipped_byte_count += size;
          m_skip_stage = Skip_Scanning;
          break;
        }
        m_skip_block_remaining = size;
        m_skip_stage = Skip_Block_Bytes;
        [[fallthrough]];
      }
      case Skip_Block_Bytes:
        while (m_skip_block_remaining > 0) {
          const int32_t now = smaller(m_skip_block_remaining, Drop_Chunk);
          if (WT_Result::Enum result = read_bytes(now, block)) return result;
          if (capture != nullptr) {
            if (WT_Result::Enum result = capture->append(now, block)) return fail_reading(result);
          }
          m_skip_block_remaining -= now;
          m_skipped_byte_count += now;
        }
        m_skip_stage = Skip_Scanning;
        break;
      default:
        // A stage no code sets: the skip's state was overwritten.
        return fail_reading(WT_Result::Result_Not_Supported);
    }
  }
}
