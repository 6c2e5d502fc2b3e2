// Memory buffer streams: reading and seeking (including seeks far outside the array), chaining,
// the output stream's growth rule and maximum, write-behind draining and the destructor's
// handling of downstream failures.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/Exception.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::messageOf;

namespace {

// Byte i is i * 7 + 1 modulo 256, giving 1, 8, 15 and so on. Because 7 is odd, 256 neighbouring
// bytes are all different, so a copy that starts a few bytes off or lands in the wrong place fails
// the comparisons.
std::vector<unsigned char> pattern(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  return bytes;
}

// Records every write and flush, and can be told to throw.
class RecordingOutputStream : public DWFOutputStream {
 public:
  // Foreign stands for an exception outside the DWFException family: fail() throws a plain int for
  // it, which a handler for library exceptions alone would let through.
  enum class Failure { None, InvalidArgument, IO, Foreign };

  // One entry per call, kept apart from the bytes, so that a test can tell one write of 20000 from
  // two of 10000.
  std::vector<uint64_t> writes;
  std::string bytes;
  int flushes = 0;
  Failure failure = Failure::None;
  // Points at a flag owned by the test, which must outlive this stream because the destructor
  // writes through it. Null means nobody is told.
  bool* deleted = nullptr;

  ~RecordingOutputStream() override {
    if (deleted != nullptr) *deleted = true;
  }
  void flush() override {
    // Failing before anything is recorded keeps the counters exact: a call that throws leaves
    // flushes, writes and bytes as they were.
    fail();
    ++flushes;
  }
  uint64_t write(const void* buffer, uint64_t count) override {
    fail();
    writes.push_back(count);
    bytes.append(static_cast<const char*>(buffer), count);
    return count;
  }

 private:
  void fail() {
    switch (failure) {
      case Failure::None:
        return;
      case Failure::InvalidArgument:
        _DWFCORE_THROW(DWFInvalidArgumentException, u"No file");
      case Failure::IO:
        _DWFCORE_THROW(DWFIOException, u"Disk full");
      case Failure::Foreign:
        throw 42;
    }
  }
};

}  // namespace

TEST(BufferInputStream, ReadsAndStopsAtTheEnd) {
  // reads and expected run in parallel: expected[i] is what the read of reads[i] bytes returns.
  // Each expected list must add up to size, because the pieces are compared with the whole array
  // afterwards; for "in pieces" that is 3 + 3 + 3 + 1 + 0 = 10.
  struct Row {
    const char* what;
    std::size_t size;
    std::vector<uint64_t> reads;
    std::vector<uint64_t> expected;
  } rows[] = {
      {"empty stream", 0, {1, 10, 0}, {0, 0, 0}},
      {"10 of 4", 4, {10, 10}, {4, 0}},
      {"in pieces", 10, {3, 3, 3, 3, 3}, {3, 3, 3, 1, 0}},
      {"zero-byte read", 5, {0, 5, 1}, {0, 5, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<unsigned char> data = pattern(row.size);
    DWFBufferInputStream stream(data.data(), data.size());
    EXPECT_EQ(stream.available(), row.size);
    std::vector<unsigned char> got;
    for (std::size_t i = 0; i < row.reads.size(); ++i) {
      // The extra byte keeps chunk[count] a valid index even when the read is filled completely.
      // The data in these rows goes no higher than 64, so 0xEE cannot be mistaken for a byte that
      // was copied one too far.
      std::vector<unsigned char> chunk(row.reads[i] + 1, 0xEE);
      const uint64_t count = stream.read(chunk.data(), row.reads[i]);
      EXPECT_EQ(count, row.expected[i]) << "read " << i;
      EXPECT_EQ(chunk[count], 0xEE) << "wrote past the count";
      got.insert(got.end(), chunk.begin(), chunk.begin() + count);
    }
    EXPECT_EQ(got, data);
    EXPECT_EQ(stream.available(), 0u);
  }
  // A null array reads as empty whatever count came with it.
  DWFBufferInputStream none(nullptr, 100);
  unsigned char out[4];
  EXPECT_EQ(none.available(), 0u);
  EXPECT_EQ(none.read(out, sizeof out), 0u);
}

TEST(BufferInputStream, SeekClampsIntoTheData) {
  // The extreme offsets catch position arithmetic done in 32 bits: from position 3, adding
  // INT32_MAX overflows, yet the seek has to end at 10, the size of the data.
  constexpr int32_t kMin = INT32_MIN;
  constexpr int32_t kMax = INT32_MAX;
  // seek returns the position before the move, and available shows where the move ended. In the
  // first row, seek(0, 7) returns 0 and leaves 10 - 7 = 3 bytes; seek(0, -5) then returns 7 and
  // leaves all 10.
  struct Step {
    int origin;
    int32_t offset;
    uint32_t previous;
    uint64_t available;
  };
  struct Row {
    const char* what;
    std::vector<Step> steps;
  } rows[] = {
      {"from start, negative means the start", {{0, 7, 0, 3}, {0, -5, 7, 10}}},
      {"start then current", {{0, 4, 0, 6}, {1, 2, 4, 4}}},
      {"from start beyond the end", {{0, 11, 0, 0}, {0, kMax, 10, 0}}},
      {"from current, far back", {{0, 6, 0, 4}, {1, kMin, 6, 10}, {1, -1, 0, 10}}},
      {"from current, far forward", {{0, 3, 0, 7}, {1, kMax, 3, 0}, {1, 1, 10, 0}}},
      {"from current, exactly to the ends", {{1, 10, 0, 0}, {1, -10, 10, 10}}},
      {"from end, negative moves back", {{2, -4, 0, 4}, {2, 0, 6, 0}}},
      {"from end, positive gives the end", {{2, 3, 0, 0}, {2, kMax, 10, 0}}},
      {"from end, far back gives the start", {{2, kMin, 0, 10}, {2, -11, 0, 10}}},
      {"other origins count from the end", {{7, -1, 0, 1}, {-1, -2, 9, 2}}},
  };
  const std::vector<unsigned char> data = pattern(10);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets a new stream, so its first step starts from position 0. The steps within a row
    // build on each other and cannot be reordered.
    DWFBufferInputStream stream(data.data(), data.size());
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
      const Step& step = row.steps[i];
      EXPECT_EQ(stream.seek(step.origin, step.offset), step.previous) << "step " << i;
      EXPECT_EQ(stream.available(), step.available) << "step " << i;
    }
    // Whatever the seeks did, a read stays inside the array (the sanitizer checks the copy).
    const uint64_t position = data.size() - stream.available();
    unsigned char out[32];
    const uint64_t count = stream.read(out, sizeof out);
    ASSERT_EQ(count, data.size() - position);
    EXPECT_EQ(std::memcmp(out, data.data() + position, count), 0);
  }
}

TEST(BufferInputStream, SeekFarOutsideAHeapArrayNeverReadsOutside) {
  // A heap array of its own, so that any copy from outside it is caught by the sanitizer.
  auto* bytes = new unsigned char[16];
  std::memset(bytes, 0x5A, 16);
  // The true argument hands the array to the stream, which is why the test has no delete of its
  // own.
  DWFBufferInputStream stream(bytes, 16, true);
  const int32_t offsets[] = {INT32_MAX, INT32_MIN, 17, -17, 1 << 30, -(1 << 30)};
  for (int origin = 0; origin <= 2; ++origin) {
    for (int32_t offset : offsets) {
      // Repeating matters for origin 1, where the moves add up: one step of 1 << 30 still fits in
      // 32 signed bits, but two make 2^31, which does not. Clamping after every seek keeps the sum
      // from growing.
      for (int repeat = 0; repeat < 3; ++repeat) stream.seek(origin, offset);
      unsigned char out[64];
      const uint64_t count = stream.read(out, sizeof out);
      // The stream is shared by all the rounds, so the starting position varies and any count from
      // 0 to 16 is acceptable. What matters is that each byte returned comes from the array, which
      // holds nothing but 0x5A.
      EXPECT_LE(count, 16u);
      for (uint64_t i = 0; i < count; ++i) ASSERT_EQ(out[i], 0x5A);
    }
  }
}

TEST(BufferInputStream, ChainedSourcePassesThroughAndIsDeletedWhenOwned) {
  const std::vector<unsigned char> outer = pattern(3);
  const std::vector<unsigned char> inner = pattern(8);
  DWFBufferInputStream stream(outer.data(), outer.size());
  // The raw pointer is kept to look at the source behind the stream's back. It is valid until the
  // chain is cleared at the end of the test, since the stream owns the source from the next line
  // on.
  auto* source = new DWFBufferInputStream(inner.data(), inner.size());
  stream.setChainedSource(source, true);
  EXPECT_EQ(stream.available(), 8u);
  unsigned char out[8];
  EXPECT_EQ(stream.read(out, 5), 5u);
  EXPECT_EQ(std::memcmp(out, inner.data(), 5), 0);
  // The seek acts on the source, not on the stream's own three bytes: after reading 5 of 8, moving
  // back 2 returns the old position 5 and leaves 8 - 3 = 5 available in both objects.
  EXPECT_EQ(stream.seek(1, -2), 5u);
  EXPECT_EQ(source->available(), 5u);
  // Chaining the same source again must not delete it under the stream.
  stream.setChainedSource(source, true);
  EXPECT_EQ(stream.available(), 5u);
  // Replacing an owned source deletes it (the sanitizer reports a leak otherwise); clearing the
  // chain returns to the stream's own bytes.
  stream.setChainedSource(nullptr, false);
  EXPECT_EQ(stream.available(), 3u);
}

TEST(BufferOutputStream, GrowthRuleAndCopies) {
  DWFBufferOutputStream stream(16384, -1);
  // A junk non-null start value proves that buffer() itself sets the pointer to null when nothing
  // has been written.
  unsigned char* copy = reinterpret_cast<unsigned char*>(1);
  EXPECT_EQ(stream.buffer(&copy), 0u);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(stream.rawBuffer(), nullptr);

  const std::vector<unsigned char> data = pattern(30000);
  EXPECT_EQ(stream.write(data.data(), 20000), 20000u);
  // Growth takes the larger of twice the bytes needed and twice the old capacity: 2 x 20000 =
  // 40000 beats 2 x 16384 = 32768.
  EXPECT_EQ(stream.capacity(), 40000u);
  EXPECT_EQ(stream.bytesWritten(), 20000u);

  ASSERT_EQ(stream.buffer(&copy), 20000u);
  // buffer() hands out a new array that the caller must release with delete[], unlike rawBuffer(),
  // which exposes the stream's own storage.
  std::unique_ptr<unsigned char[]> owned(copy);
  EXPECT_NE(copy, stream.rawBuffer());
  EXPECT_EQ(std::memcmp(copy, data.data(), 20000), 0);
  // The copy is independent of later writes.
  EXPECT_EQ(stream.write(data.data(), 30000), 30000u);
  EXPECT_EQ(stream.capacity(), 100000u);  // 2 x (20000 + 30000) beats 2 x 40000
  EXPECT_EQ(std::memcmp(copy, data.data(), 20000), 0);
  EXPECT_EQ(std::memcmp(stream.rawBuffer() + 20000, data.data(), 30000), 0);

  // Doubling wins when the bytes needed are few.
  DWFBufferOutputStream small(4, 0);
  small.write(data.data(), 4);
  // The fifth byte does not fit in 4, so the capacity becomes 2 x 5 = 10 rather than 2 x 4 = 8.
  // The next six bring the need to 11 and the capacity to 22. The maximum of 0 given above sets no
  // limit, just like -1.
  small.write(data.data(), 1);
  EXPECT_EQ(small.capacity(), 10u);
  small.write(data.data(), 6);
  EXPECT_EQ(small.capacity(), 22u);
}

TEST(BufferOutputStream, Failures) {
  const std::vector<unsigned char> data = pattern(64);
  {
    // The maximum applies to the grown capacity, not to the bytes held: 65 bytes would fit in 100,
    // but growth asks for 2 x 65 = 130 and is refused.
    DWFBufferOutputStream stream(64, 100);
    EXPECT_EQ(stream.write(data.data(), 64), 64u);
    const unsigned char* before = stream.rawBuffer();
    try {
      stream.write(data.data(), 1);
      ADD_FAILURE() << "no exception";
    } catch (const DWFIOException& e) {
      EXPECT_EQ(messageOf(e), u"Cannot resize stream buffer - exceeded requested maximum");
      EXPECT_STREQ(e.function(), "DWFCore::DWFBufferOutputStream::write");
    }
    EXPECT_EQ(stream.bytesWritten(), 64u);
    EXPECT_EQ(stream.capacity(), 64u);
    // An unchanged pointer shows that the refusal came before the old array was replaced, so what
    // was written earlier stays readable.
    EXPECT_EQ(stream.rawBuffer(), before);
    EXPECT_EQ(std::memcmp(stream.rawBuffer(), data.data(), 64), 0);
  }
  {
    // With a starting size of 0, the first write throws instead of growing. The text equals that
    // of buffer(nullptr) below, so the exception type is what tells the two apart.
    DWFBufferOutputStream stream(0, -1);
    try {
      stream.write(data.data(), 1);
      ADD_FAILURE() << "no exception";
    } catch (const DWFNullPointerException& e) {
      EXPECT_EQ(messageOf(e), u"No buffer provided");
    }
  }
  {
    DWFBufferOutputStream stream(16, -1);
    try {
      stream.buffer(nullptr);
      ADD_FAILURE() << "no exception";
    } catch (const DWFInvalidArgumentException& e) {
      EXPECT_EQ(messageOf(e), u"No buffer provided");
      EXPECT_STREQ(e.function(), "DWFCore::DWFBufferOutputStream::buffer");
    }
  }
  {
    // A count whose doubled size cannot be expressed fails as a resize, before any copy.
    DWFBufferOutputStream stream(16, -1);
    stream.write(data.data(), 8);
    try {
      // Added in 64 bits, 8 + (UINT64_MAX - 4) wraps around to 3, which would seem to fit in the
      // 16 bytes. The overflow has to be noticed before the sum is used.
      stream.write(data.data(), UINT64_MAX - 4);
      ADD_FAILURE() << "no exception";
    } catch (const DWFMemoryException& e) {
      EXPECT_EQ(messageOf(e), u"Failed to resize buffer");
    }
    EXPECT_EQ(stream.bytesWritten(), 8u);
    EXPECT_EQ(stream.capacity(), 16u);
  }
}

TEST(BufferOutputStream, DownstreamDrainsOnTheWriteThatDoesNotFitAndOnFlush) {
  RecordingOutputStream target;
  const std::vector<unsigned char> data = pattern(30000);
  {
    DWFBufferOutputStream stream(&target, false, 16384, 0);
    stream.write(data.data(), 10000);
    EXPECT_TRUE(target.writes.empty());
    stream.write(data.data() + 10000, 10000);
    // 10000 + 10000 exceeds 16384, so the held bytes go downstream and the new ones take their
    // place. Draining for room does not flush the target; flush() does both.
    EXPECT_EQ(target.writes, std::vector<uint64_t>{10000});
    EXPECT_EQ(target.flushes, 0);
    EXPECT_EQ(stream.bytesWritten(), 10000u);

    stream.flush();
    EXPECT_EQ(target.writes, (std::vector<uint64_t>{10000, 10000}));
    EXPECT_EQ(target.flushes, 1);
    EXPECT_EQ(stream.bytesWritten(), 0u);
    EXPECT_EQ(stream.capacity(), 16384u);

    // A single write larger than the whole buffer with nothing held grows the buffer.
    stream.write(data.data() + 20000, 10000);
    stream.write(data.data() + 20000, 10000);
    EXPECT_EQ(target.writes.size(), 3u);
    stream.write(data.data(), 20000);
    // The held 10000 bytes are drained first, as the fourth write. Only then does the 20000-byte
    // request meet an empty buffer that is still too small and grow it to 2 x 20000.
    EXPECT_EQ(target.writes.size(), 4u);
    EXPECT_EQ(stream.capacity(), 40000u);
    // The destructor passes on the held 20000 bytes and flushes.
  }
  EXPECT_EQ(target.writes, (std::vector<uint64_t>{10000, 10000, 10000, 10000, 20000}));
  EXPECT_EQ(target.flushes, 2);
  std::string expected(reinterpret_cast<const char*>(data.data()), 20000);
  expected.append(reinterpret_cast<const char*>(data.data()) + 20000, 10000);
  expected.append(reinterpret_cast<const char*>(data.data()) + 20000, 10000);
  expected.append(reinterpret_cast<const char*>(data.data()), 20000);
  EXPECT_EQ(target.bytes, expected);
}

TEST(BufferOutputStream, DownstreamFailuresKeepTheBytesAndNeverLeaveTheDestructor) {
  const std::vector<unsigned char> data = pattern(100);
  using Failure = RecordingOutputStream::Failure;
  for (Failure failure : {Failure::InvalidArgument, Failure::IO, Failure::Foreign}) {
    SCOPED_TRACE(static_cast<int>(failure));
    // The flag lives outside the inner scope, so it can be read after the stream has deleted the
    // target.
    bool deleted = false;
    auto* target = new RecordingOutputStream;
    target->deleted = &deleted;
    {
      DWFBufferOutputStream stream(target, true, 64, -1);
      stream.write(data.data(), 60);
      // The failure is switched on after the first write, which fits in the 64 bytes and so never
      // reaches the target.
      target->failure = Failure::IO;
      // 60 + 10 does not fit in 64, so the write has to drain first, and the target throws. The 60
      // held bytes stay and the 10 new ones are not taken, which lets a caller try again.
      EXPECT_THROW(stream.write(data.data(), 10), DWFIOException);
      EXPECT_EQ(stream.bytesWritten(), 60u);
      EXPECT_THROW(stream.flush(), DWFIOException);
      EXPECT_EQ(stream.bytesWritten(), 60u);
      EXPECT_EQ(std::memcmp(stream.rawBuffer(), data.data(), 60), 0);
      // Only the destructor meets this failure. It still holds 60 bytes to pass on, and an
      // exception leaving a destructor would by default end the program, so it must swallow even
      // the plain int and still delete the target.
      target->failure = failure;
    }
    EXPECT_TRUE(deleted);
  }
}

TEST(BufferOutputStream, NotOwnedDownstreamSurvives) {
  RecordingOutputStream target;
  { DWFBufferOutputStream stream(&target, false, 16, -1); }
  // Nothing was written, so no buffer exists and nothing is passed on.
  EXPECT_TRUE(target.writes.empty());
  // No flush here, in contrast to the drain test, where the destructor had bytes to pass on and
  // flushed the target as well.
  EXPECT_EQ(target.flushes, 0);
  target.write("x", 1);
  EXPECT_EQ(target.bytes, "x");
}
