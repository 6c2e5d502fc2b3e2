// Choosing a point list's binary form and writing its deltas without touching the points.
#include "w2d/PointDeltas.h"

#include <algorithm>

#include "w2d/stream/File.h"
#include "w2d/Origin.h"

namespace {

// Points converted per write: small enough for the stack, large enough that a long list takes
// few writes.
constexpr int32_t Points_Per_Piece = 256;

// Biased by 2^15, a value that fits 16 bits has no bit above the lowest 16.
uint32_t biased(int32_t value) noexcept { return static_cast<uint32_t>(value) + 0x8000u; }

bool fits_16_bits(int32_t x, int32_t y) noexcept { return ((biased(x) | biased(y)) >> 16) == 0; }

// The file's own delta: the difference taken modulo 2^32, which the reader's sum undoes.
int32_t delta_of(int32_t to, int32_t from) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
}

}  // namespace

WT_Point_Deltas::WT_Point_Deltas(const WT_File& file, int32_t count,
                                 const WT_Logical_Point* points, bool already_relative) noexcept
    : m_points(points), m_count(count), m_already_relative(already_relative) {
  if (count <= 0 || points == nullptr) return;
  bool first_fits;
  // The high bits of every biased value after the first: none when all fit.
  uint32_t rest = 0;
  if (already_relative) {
    first_fits = fits_16_bits(points[0].m_x, points[0].m_y);
    for (int32_t i = 1; i < count; ++i) rest |= biased(points[i].m_x) | biased(points[i].m_y);
  } else {
    const WT_Logical_Point base = file.base_point();
    first_fits = fits_16_bits(delta_of(points[0].m_x, base.m_x), delta_of(points[0].m_y, base.m_y));
    for (int32_t i = 1; i < count; ++i)
      rest |= biased(delta_of(points[i].m_x, points[i - 1].m_x)) |
              biased(delta_of(points[i].m_y, points[i - 1].m_y));
  }
  const bool rest_fit = (rest >> 16) == 0;
  m_narrow = rest_fit && (first_fits || count >= 3);
  // Deltas given as they are carry no absolute first point to put in an origin.
  m_needs_origin = m_narrow && !first_fits && !already_relative;
  if (already_relative && !first_fits) m_narrow = false;
}

WT_Result::Enum WT_Point_Deltas::emit_origin(WT_File& file) const {
  if (!m_needs_origin) return WT_Result::Result_Done;
  WT_Origin origin(m_points[0]);
  return origin.emit_origin(file, false);
}

WT_Result::Enum WT_Point_Deltas::write(WT_File& file, int32_t first, int32_t count) const {
  if (first < 0 || count < 0 || count > m_count - first) return WT_Result::Result_Bad_Stream_Data;
  // A plain file takes the deltas while it puts the bytes, with the same result.
  if (!m_already_relative && file.converts_points_plainly())
    return file.write_point_deltas(count, m_points + first, m_narrow, m_needs_origin && first == 0);
  WT_Logical_Point piece[Points_Per_Piece];
  for (int32_t done = 0; done < count;) {
    const int32_t now = std::min(Points_Per_Piece, count - done);
    std::copy(m_points + first + done, m_points + first + done + now, piece);
    if (!m_already_relative) file.to_relative_points(now, piece);
    // The origin has put the reader's base point on the first point, whose delta is then 0.
    if (m_needs_origin && first + done == 0) piece[0] = WT_Logical_Point(0, 0);
    const WT_Result::Enum result = m_narrow ? file.write_points16(now, piece) : file.write_points32(now, piece);
    if (result != WT_Result::Result_Done) return result;
    done += now;
  }
  return WT_Result::Result_Done;
}
