// The ring buffer under the file's put-back, token and leftover buffers and the LZ history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "w2d/stream/FIFO.h"
#include "w2d/compress/HistoryItem.h"

namespace {

std::string contents(const WT_FIFO<char>& fifo) {
  std::string text(static_cast<std::size_t>(fifo.count()), '\0');
  EXPECT_EQ(fifo.peek(fifo.count(), 0, text.data()), WT_Result::Result_Done);
  return text;
}

}  // namespace

TEST(W2DFIFO, GrowsByAQuarterBeyondTheNeed) {
  struct Row {
    int32_t append;
    int32_t capacity;
  };
  // (count + n + 1) + a quarter of it, when the items no longer fit.
  const Row rows[] = {{10, 13}, {3, 13}, {1, 18}, {0, 18}, {4, 18}, {1, 25}};
  WT_FIFO<char> fifo;
  std::string expected;
  for (const Row& row : rows) {
    const std::string items(static_cast<std::size_t>(row.append), static_cast<char>('a' + expected.size() % 26));
    ASSERT_EQ(fifo.append(row.append, items.data()), WT_Result::Result_Done);
    expected += items;
    EXPECT_EQ(fifo.capacity(), row.capacity) << "after " << expected.size() << " items";
    EXPECT_EQ(contents(fifo), expected);
  }
}

TEST(W2DFIFO, KeepsOrderAcrossTheWrapAndWhenGrowingWrapped) {
  WT_FIFO<char> fifo;
  ASSERT_EQ(fifo.append(10, "0123456789"), WT_Result::Result_Done);  // capacity 13
  char out[8];
  ASSERT_EQ(fifo.pop(8, out), WT_Result::Result_Done);
  EXPECT_EQ(std::string(out, 8), "01234567");
  // Start is 8 of 13: these wrap past the end of the buffer.
  ASSERT_EQ(fifo.append(9, "abcdefghi"), WT_Result::Result_Done);
  EXPECT_EQ(fifo.capacity(), 13);
  EXPECT_EQ(contents(fifo), "89abcdefghi");
  // Peek from beyond the wrap point.
  char peeked[3];
  ASSERT_EQ(fifo.peek(3, 6, peeked), WT_Result::Result_Done);
  EXPECT_EQ(std::string(peeked, 3), "efg");
  // Growing a wrapped buffer puts the items in order at the front of the new one.
  ASSERT_EQ(fifo.append(5, "VWXYZ"), WT_Result::Result_Done);
  EXPECT_EQ(fifo.capacity(), 21);
  EXPECT_EQ(contents(fifo), "89abcdefghiVWXYZ");
  ASSERT_EQ(fifo.push_front('!'), WT_Result::Result_Done);
  EXPECT_EQ(contents(fifo), "!89abcdefghiVWXYZ");
}

TEST(W2DFIFO, PushFrontGrowsAndComesOutFirst) {
  WT_FIFO<char> fifo;
  ASSERT_EQ(fifo.push_front('c'), WT_Result::Result_Done);
  EXPECT_EQ(fifo.capacity(), 2);  // (0 + 2) + a quarter of it
  ASSERT_EQ(fifo.push_front('b'), WT_Result::Result_Done);
  ASSERT_EQ(fifo.push_front('a'), WT_Result::Result_Done);
  EXPECT_EQ(fifo.capacity(), 5);  // (2 + 2) + 1
  ASSERT_EQ(fifo.append(2, "de"), WT_Result::Result_Done);
  EXPECT_EQ(contents(fifo), "abcde");
}

TEST(W2DFIFO, EmptiedBufferStartsOverAtItsFront) {
  WT_FIFO<char> fifo;
  ASSERT_EQ(fifo.append(5, "abcde"), WT_Result::Result_Done);  // capacity 7
  char out[5];
  ASSERT_EQ(fifo.pop(3, out), WT_Result::Result_Done);
  ASSERT_EQ(fifo.pop(2, out), WT_Result::Result_Done);
  EXPECT_TRUE(fifo.is_empty());
  // The whole capacity is usable at once again, with no growth.
  ASSERT_EQ(fifo.append(7, "1234567"), WT_Result::Result_Done);
  EXPECT_EQ(fifo.capacity(), 7);
  EXPECT_EQ(contents(fifo), "1234567");
  fifo.drop(2);
  EXPECT_EQ(contents(fifo), "34567");
  fifo.drop(100);
  EXPECT_TRUE(fifo.is_empty());
}

TEST(W2DFIFO, RefusesCountsOutsideWhatIsHeld) {
  WT_FIFO<char> fifo;
  ASSERT_EQ(fifo.append(3, "abc"), WT_Result::Result_Done);
  char out[4] = {};
  struct Row {
    const char* what;
    WT_Result::Enum result;
  };
  const Row rows[] = {
      {"pop more than held", fifo.pop(4, out)},
      {"pop negative", fifo.pop(-1, out)},
      {"peek past the end", fifo.peek(2, 2, out)},
      {"peek negative offset", fifo.peek(1, -1, out)},
      {"append negative", fifo.append(-1, "x")},
      {"append without items", fifo.append(2, nullptr)},
  };
  for (const Row& row : rows) EXPECT_EQ(row.result, WT_Result::Result_Bad_Stream_Data) << row.what;
  EXPECT_EQ(contents(fifo), "abc");
}

TEST(W2DFIFO, HistoryIsMadeAtItsSize) {
  WT_FIFO<WT_History_Item> history(65537);
  EXPECT_EQ(history.capacity(), 65537);
  EXPECT_EQ(history.count(), 0);
  WT_History_Item item;
  item.m_value = 7;
  ASSERT_EQ(history.append(1, &item), WT_Result::Result_Done);
  EXPECT_EQ(history.at(0).m_value, 7);
  EXPECT_EQ(history.at(0).m_older, nullptr);
  EXPECT_THROW(WT_FIFO<WT_History_Item>(-1), WT_Result::Enum);
}
