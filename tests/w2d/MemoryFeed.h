// A stream in memory behind a W2D file's read and seek callbacks, and the byte-building helpers
// shared by the tests of the primitive readers and the opcode reader.
#ifndef TESTS_W2D_MEMORYFEED_H
#define TESTS_W2D_MEMORYFEED_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "w2d/stream/File.h"
#include "w2d/stream/Result.h"

namespace w2d_feed {

using Bytes = std::vector<uint8_t>;
constexpr WT_Result::Enum Done = WT_Result::Result_Done;
constexpr WT_Result::Enum More = WT_Result::Result_Need_More_Input;
constexpr WT_Result::Enum Bad = WT_Result::Result_Bad_Stream_Data;
constexpr WT_Result::Enum At_End = WT_Result::Result_Stream_At_End;

// `arrived` bytes of the stream are there so far, at most `chunk` go out per read call, and
// `ended` says that no more will come. Seeks and bytes read are counted.
struct Feed {
  Bytes bytes;
  size_t position = 0;
  size_t arrived = 0;
  size_t chunk = SIZE_MAX;
  bool ended = true;
  int32_t seeks = 0;
  size_t bytes_read = 0;
};

inline WT_Result::Enum feed_read(WT_File& file, int32_t count, int32_t& count_read, void* buffer) {
  auto* feed = static_cast<Feed*>(file.stream_handle());
  const size_t n = std::min({static_cast<size_t>(count), feed->chunk, feed->arrived - feed->position});
  std::memcpy(buffer, feed->bytes.data() + feed->position, n);
  feed->position += n;
  feed->bytes_read += n;
  count_read = static_cast<int32_t>(n);
  return n == 0 && feed->ended ? At_End : Done;
}

inline WT_Result::Enum feed_seek(WT_File& file, int32_t distance, int32_t& moved) {
  auto* feed = static_cast<Feed*>(file.stream_handle());
  ++feed->seeks;
  const size_t room = feed->arrived - feed->position;
  moved = distance <= static_cast<int64_t>(room) ? distance : static_cast<int32_t>(room);
  feed->position += static_cast<size_t>(moved);
  return moved < distance && feed->ended ? At_End : Done;
}

inline Bytes text(const std::string& characters) { return Bytes(characters.begin(), characters.end()); }

// Hex digit pairs, blanks allowed between them.
inline Bytes hex(const char* digits) {
  Bytes bytes;
  for (const char* p = digits; *p != 0;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
    p += 2;
  }
  return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline Bytes int32_le(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

}  // namespace w2d_feed

#endif
