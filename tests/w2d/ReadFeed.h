// A W2D stream read from memory for the reading tests: the bytes arrive whole or one at a time,
// and the file's read, seek, end-seek and tell callbacks work on them. The reading loop is run
// to its end in either feed and what it delivered is kept as a trace, so that both feeds can be
// compared.
#ifndef TESTS_W2D_READFEED_H
#define TESTS_W2D_READFEED_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "w2d/stream/File.h"
#include "w2d/Object.h"

namespace w2d_test {

// `arrived` bytes are there; `ended` says no more will come, and a read at the end of what has
// arrived then answers Result_Stream_At_End rather than delivering nothing.
struct Feed {
  std::vector<uint8_t> bytes;
  int64_t position = 0;
  int64_t arrived = 0;
  bool ended = true;
};

inline WT_Result::Enum feed_read(WT_File& file, int32_t count, int32_t& count_read, void* buffer) {
  auto* feed = static_cast<Feed*>(file.stream_handle());
  const int64_t n = std::max<int64_t>(0, std::min<int64_t>(count, feed->arrived - feed->position));
  if (n > 0) std::memcpy(buffer, feed->bytes.data() + feed->position, static_cast<size_t>(n));
  feed->position += n;
  count_read = static_cast<int32_t>(n);
  return n == 0 && feed->ended ? WT_Result::Result_Stream_At_End : WT_Result::Result_Done;
}

// Moves within what has arrived; a seek past it moves as far as it can, and fails only when no
// more bytes will come or it would move before the start.
inline WT_Result::Enum feed_seek(WT_File& file, int32_t distance, int32_t& moved) {
  auto* feed = static_cast<Feed*>(file.stream_handle());
  const int64_t wanted = feed->position + distance;
  const int64_t target = std::clamp<int64_t>(wanted, 0, feed->arrived);
  moved = static_cast<int32_t>(target - feed->position);
  feed->position = target;
  if (target == wanted) return WT_Result::Result_Done;
  return wanted < 0 || feed->ended ? WT_Result::Result_Stream_At_End : WT_Result::Result_Done;
}

inline WT_Result::Enum feed_end_seek(WT_File& file) {
  auto* feed = static_cast<Feed*>(file.stream_handle());
  feed->position = feed->arrived;
  return WT_Result::Result_Done;
}

inline WT_Result::Enum feed_tell(WT_File& file, int32_t& position) {
  position = static_cast<int32_t>(static_cast<Feed*>(file.stream_handle())->position);
  return WT_Result::Result_Done;
}

// The file reads `feed`, all of whose bytes have arrived; opening and closing only attach and
// forget it.
inline void attach_feed(WT_File& file, Feed& feed, WT_File::Mode mode = WT_File::Mode_Read) {
  feed.position = 0;
  feed.arrived = static_cast<int64_t>(feed.bytes.size());
  feed.ended = true;
  file.set_stream_handle(&feed);
  file.set_read_callback(feed_read);
  file.set_seek_callback(feed_seek);
  file.set_end_seek_callback(feed_end_seek);
  file.set_tell_callback(feed_tell);
  file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
  file.set_close_callback([](WT_File& f) {
    f.set_stream_handle(nullptr);
    return WT_Result::Result_Done;
  });
  file.set_file_mode(mode);
}

inline std::vector<uint8_t> bytes_of(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// What a waiting reader is given: one more byte, or, once all are there, the news that no more
// will come.
inline void let_one_more_byte_arrive(Feed& feed) {
  if (feed.arrived < static_cast<int64_t>(feed.bytes.size()))
    ++feed.arrived;
  else
    feed.ended = true;
}

// One call of the loop that did not wait: the class of the object it fetched (-1 for none) and
// its result.
struct Step {
  int32_t class_code;
  WT_Result::Enum result;
  bool operator==(const Step& other) const {
    return class_code == other.class_code && result == other.result;
  }
};

// Runs run_next_object until it gives anything but Result_Done and Result_Need_More_Input,
// adding one byte whenever it waits when bytewise. The calls are bounded, so that a loop that
// fails to make progress ends the test instead of hanging it. After each step, on_step(step,
// object fetched) may look at the object and the file while they are as the step left them.
template <class On_Step>
std::vector<Step> run_loop(WT_File& file, Feed& feed, bool bytewise, On_Step&& on_step) {
  feed.position = 0;
  feed.arrived = bytewise ? 0 : static_cast<int64_t>(feed.bytes.size());
  feed.ended = !bytewise;
  std::vector<Step> steps;
  const int64_t bound = 64 + 8 * static_cast<int64_t>(feed.bytes.size());
  for (int64_t call = 0; call < bound; ++call) {
    const WT_Result::Enum result = file.run_next_object();
    if (result == WT_Result::Result_Need_More_Input) {
      let_one_more_byte_arrive(feed);
      continue;
    }
    const WT_Object* object = file.fetched_object();
    steps.push_back({object == nullptr ? -1 : object->class_code(), result});
    on_step(steps.back(), object);
    if (result != WT_Result::Result_Done) return steps;
  }
  steps.push_back({-3, WT_Result::Result_Done});  // the loop did not end
  return steps;
}

inline std::vector<Step> run_loop(WT_File& file, Feed& feed, bool bytewise) {
  return run_loop(file, feed, bytewise, [](const Step&, const WT_Object*) {});
}

}  // namespace w2d_test

#endif
