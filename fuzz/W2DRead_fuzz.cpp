// Fuzz target for the W2D reading loop: the input is read as a W2D stream from memory, once
// delivered whole and once one byte at a time, with every unknown object written back into a
// scratch stream. Both feeds must deliver the same objects and end with the same result; any
// input must end in a result code, never in a crash, an out-of-bounds access, a leak or a hang.
// The same bytes are then opened in the two directory modes, which search the stream's end for a
// trailer and seek to the offset before it, or read the whole stream before it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "w2d/stream/File.h"
#include "w2d/Object.h"
#include "w2d/Unknown.h"

namespace {

// A stream may hold many tiny objects; reading stops after this many, which keeps a run of
// the largest inputs the fuzzer makes well below a second in both feeds.
constexpr int kMaxObjects = 4096;

struct Feed {
  const uint8_t* bytes = nullptr;
  int64_t size = 0;
  int64_t position = 0;
  int64_t arrived = 0;
  bool ended = true;
};

WT_Result::Enum feed_read(WT_File& file, int32_t count, int32_t& count_read, void* buffer) {
  auto* feed = static_cast<Feed*>(file.stream_handle());
  int64_t n = feed->arrived - feed->position;
  if (n > count) n = count;
  if (n < 0) n = 0;
  if (n > 0) std::memcpy(buffer, feed->bytes + feed->position, static_cast<size_t>(n));
  feed->position += n;
  count_read = static_cast<int32_t>(n);
  return n == 0 && feed->ended ? WT_Result::Result_Stream_At_End : WT_Result::Result_Done;
}

// Moves within what has arrived; a seek past it moves as far as it can, and fails only when no
// more bytes will come or it would move before the start.
WT_Result::Enum feed_seek(WT_File& file, int32_t distance, int32_t& moved) {
  auto* feed = static_cast<Feed*>(file.stream_handle());
  const int64_t wanted = feed->position + distance;
  int64_t target = wanted;
  if (target < 0) target = 0;
  if (target > feed->arrived) target = feed->arrived;
  moved = static_cast<int32_t>(target - feed->position);
  feed->position = target;
  if (target == wanted) return WT_Result::Result_Done;
  return wanted < 0 || feed->ended ? WT_Result::Result_Stream_At_End : WT_Result::Result_Done;
}

WT_Result::Enum feed_end_seek(WT_File& file) {
  auto* feed = static_cast<Feed*>(file.stream_handle());
  feed->position = feed->arrived;
  return WT_Result::Result_Done;
}

WT_Result::Enum feed_tell(WT_File& file, int32_t& position) {
  position = static_cast<int32_t>(static_cast<Feed*>(file.stream_handle())->position);
  return WT_Result::Result_Done;
}

// Where the unknown objects are written back.
WT_Result::Enum discard_write(WT_File&, int32_t, const void*) { return WT_Result::Result_Done; }

WT_File* g_scratch = nullptr;

WT_Result::Enum write_back_unknown(WT_Object& object, WT_File&) {
  return object.emit(*g_scratch);
}

void attach(WT_File& file, Feed& feed, WT_File::Mode mode) {
  file.set_stream_handle(&feed);
  file.set_read_callback(feed_read);
  file.set_seek_callback(feed_seek);
  file.set_end_seek_callback(feed_end_seek);
  file.set_tell_callback(feed_tell);
  file.set_write_callback(discard_write);
  file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
  file.set_close_callback([](WT_File& f) {
    f.set_stream_handle(nullptr);
    return WT_Result::Result_Done;
  });
  file.set_file_mode(mode);
}

struct Step {
  int32_t class_code;
  WT_Result::Enum result;
};

std::vector<Step> read_stream(const uint8_t* data, size_t size, bool bytewise) {
  std::vector<Step> steps;
  WT_File file;
  Feed feed;
  feed.bytes = data;
  feed.size = static_cast<int64_t>(size);
  feed.arrived = bytewise ? 0 : feed.size;
  feed.ended = !bytewise;
  attach(file, feed, WT_File::Mode_Read);
  file.set_action(WT_Action_Slot::Unknown_Action, write_back_unknown);
  if (file.open_file() != WT_Result::Result_Done) __builtin_trap();
  // Each call either consumes a byte, is given one, or ends: the bound is never reached by a
  // loop that makes progress.
  const int64_t bound = 16 + 4 * feed.size;
  for (int64_t call = 0; call < bound && static_cast<int>(steps.size()) < kMaxObjects; ++call) {
    const WT_Result::Enum result = file.run_next_object();
    if (result == WT_Result::Result_Need_More_Input) {
      if (feed.arrived < feed.size)
        ++feed.arrived;
      else
        feed.ended = true;
      continue;
    }
    const WT_Object* object = file.fetched_object();
    steps.push_back({object == nullptr ? -1 : object->class_code(), result});
    if (result != WT_Result::Result_Done) return steps;
  }
  // Stopped by the caps, not by the stream: no result to compare.
  steps.push_back({-2, WT_Result::Result_Done});
  file.close_file();
  return steps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Positions in a stream are int32; inputs stay far below that anyway.
  if (size > (1u << 20)) return 0;
  WT_File scratch;
  g_scratch = &scratch;
  scratch.set_write_callback(discard_write);

  const std::vector<Step> whole = read_stream(data, size, false);
  const std::vector<Step> bytewise = read_stream(data, size, true);
  // The caps may cut the two feeds at different places; otherwise they must agree.
  const bool capped = whole.back().class_code == -2 || bytewise.back().class_code == -2;
  if (!capped) {
    if (whole.size() != bytewise.size()) __builtin_trap();
    for (size_t i = 0; i < whole.size(); ++i)
      if (whole[i].class_code != bytewise[i].class_code || whole[i].result != bytewise[i].result)
        __builtin_trap();
  }

  for (const WT_File::Mode mode : {WT_File::Mode_Read_Directory, WT_File::Mode_Update_Directory}) {
    WT_File directory;
    Feed feed;
    feed.bytes = data;
    feed.size = static_cast<int64_t>(size);
    feed.arrived = feed.size;
    attach(directory, feed, mode);
    directory.open_file();
    directory.close_file();
  }
  g_scratch = nullptr;
  return 0;
}
