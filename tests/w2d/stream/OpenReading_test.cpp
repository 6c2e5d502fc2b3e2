// Opening in the directory modes: the six trailer endings and the directory offset before each,
// the reading of the header and the directory in mode 4, and the update mode, which must refuse
// streams it cannot safely write over (no directory, or a stream that cannot be read to its end)
// and write nothing into them when it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/w2d/ReadFeed.h"
#include "w2d/stream/File.h"
#include "w2d/stream/FileOpenReading.h"

namespace {

using w2d_test::Feed;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;
constexpr WT_Result::Enum Open_Failed = WT_Result::Result_Stream_Open_Failed;

std::string binary_offset(uint32_t offset) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(offset >> (8 * i));
  return bytes;
}

// The bytes written through the file, so that a test can show that nothing was.
std::vector<uint8_t> written;

WT_Result::Enum record_write(WT_File&, int32_t count, const void* bytes) {
  const auto* data = static_cast<const uint8_t*>(bytes);
  written.insert(written.end(), data, data + count);
  return Done;
}

struct Trailer_Row {
  const char* what;
  std::string ending;  // the bytes after the directory's offset
  bool binary;
  int32_t distance;
};

TEST(W2DOpenReading, TrailerEndingsAndTheOffsetBeforeThem) {
  const Trailer_Row rows[] = {
      {"ASCII, CR LF", ")\r\n(EndOfDWF)\r\n", false, 26},
      {"ASCII, text-mode CR CR LF", ")\r\r\n(EndOfDWF)\r\r\n", false, 28},
      {"ASCII, no line break", ")(EndOfDWF)\r\n", false, 24},
      {"binary, CR LF", "}\r\n(EndOfDWF)\r\n", true, 19},
      {"binary, text-mode CR CR LF", "}\r\r\n(EndOfDWF)\r\r\n", true, 21},
      {"binary, no line break", "}(EndOfDWF)\r\n", true, 17},
  };
  const uint32_t offset = 1234567;
  for (const Trailer_Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string offset_bytes = row.binary ? binary_offset(offset) : "00001234567";
    WT_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of("(DWF V05.99)(Directory 00000000000 " + offset_bytes +
                                     row.ending);
    w2d_test::attach_feed(file, feed);
    feed.position = 12;
    bool found = false;
    bool binary = !row.binary;
    int32_t distance = 0;
    ASSERT_EQ(WT_Directory_Opening::find_trailer(file, found, binary, distance), Done);
    EXPECT_TRUE(found);
    EXPECT_EQ(binary, row.binary);
    EXPECT_EQ(distance, row.distance);
    // The stream stands where the search began.
    EXPECT_EQ(feed.position, 12);
    feed.position = static_cast<int64_t>(feed.bytes.size()) - distance;
    uint32_t read = 0;
    ASSERT_EQ(WT_Directory_Opening::read_directory_offset(file, binary, read), Done);
    EXPECT_EQ(read, offset);
  }
}

TEST(W2DOpenReading, StreamsWithoutATrailer) {
  struct Row {
    const char* what;
    std::string bytes;
    WT_Result::Enum result;
    bool found;
  };
  const Row rows[] = {
      {"a stream of version 6.01 whose last object is a byte", "(W2D V06.01)F(EndOfDWF)\r\n",
       Done, false},
      {"an ending that is almost one", "(DWF V05.99)(Directory 00000000000 00000000012]\r\n"
                                       "(EndOfDWF)\r\n", Done, false},
      // Too short for the longest ending to be sought.
      {"fewer bytes than the endings", "(W2D V06.01)", Open_Failed, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WT_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of(row.bytes);
    w2d_test::attach_feed(file, feed);
    bool found = true;
    bool binary = false;
    int32_t distance = 99;
    EXPECT_EQ(WT_Directory_Opening::find_trailer(file, found, binary, distance), row.result);
    EXPECT_EQ(found, row.found);
    if (row.result == Done) {
      EXPECT_EQ(distance, 99);
      EXPECT_FALSE(binary);
    }
  }
}

TEST(W2DOpenReading, SeekToDirectoryChecksWhereTheStreamStands) {
  WT_File file;
  Feed feed;
  feed.bytes = w2d_test::bytes_of(std::string(100, ' '));
  w2d_test::attach_feed(file, feed);
  EXPECT_EQ(WT_Directory_Opening::seek_to_directory(file, 40), Done);
  EXPECT_EQ(feed.position, 40);
  EXPECT_EQ(WT_Directory_Opening::seek_to_directory(file, 100), Done);
  EXPECT_EQ(WT_Directory_Opening::seek_to_directory(file, 101), WT_Result::Result_Not_Supported);
  EXPECT_EQ(WT_Directory_Opening::seek_to_directory(file, 0xFFFFFFFFu),
            WT_Result::Result_Not_Supported);
}

// The 64-byte ASCII stream of version 5.99 with an empty directory at offset 12 (the line break
// before it), and the 40-byte binary one.
const std::string Ascii_599 =
    "(DWF V05.99)\r\n(Directory 00000000000  00000000012)\r\n(EndOfDWF)\r\n";
const std::string Binary_599 = "(DWF V05.99)" + std::string("\x7B\x0B\x00\x00\x00\x60\x01", 7) +
                               std::string(4, '\0') + binary_offset(12) + "}(EndOfDWF)\r\n";

struct Open_Row {
  const char* what;
  std::string bytes;
  WT_File::Mode mode;
  int32_t target_version;
  WT_Result::Enum result;
};

TEST(W2DOpenReading, DirectoryModesOpenOrRefuse) {
  ASSERT_EQ(Ascii_599.size(), 64u);
  ASSERT_EQ(Binary_599.size(), 40u);
  const Open_Row rows[] = {
      // Its header's ')' before the end of the stream looks like the end of a directory; the
      // bytes before it are no offset.
      {"mode 4, no directory", "(W2D V06.01)(EndOfDWF)\r\n", WT_File::Mode_Read_Directory, 601,
       Open_Failed},
      {"mode 4, no directory, binary", "(W2D V06.01)" + std::string("\x7B\x03\x00\x00\x00\x34\x12}", 8) +
       "(EndOfDWF)\r\n", WT_File::Mode_Read_Directory, 601, Open_Failed},
      {"mode 4, target version 54", Ascii_599, WT_File::Mode_Read_Directory, 54, Open_Failed},
      {"mode 4, not a W2D stream", "(XYZ V05.99)(EndOfDWF)\r\n", WT_File::Mode_Read_Directory,
       601, WT_Result::Result_Not_W2D_Stream},
      {"mode 4, offset past the end",
       "(DWF V05.99)(Directory 00000000000 00000099999)\r\n(EndOfDWF)\r\n",
       WT_File::Mode_Read_Directory, 601, Open_Failed},
      {"mode 4, offset that is no number",
       "(DWF V05.99)(Directory 00000000000 0000000001x)\r\n(EndOfDWF)\r\n",
       WT_File::Mode_Read_Directory, 601, Open_Failed},
      // Mode 5 reads the whole stream first. One without a directory would be written over
      // from its first byte; one that cannot be read to its end is no stream to update.
      {"mode 5, no directory", "(W2D V06.01)(Foo)(EndOfDWF)\r\n", WT_File::Mode_Update_Directory,
       601, Open_Failed},
      {"mode 5, target version 54", "(W2D V06.01)(EndOfDWF)\r\n", WT_File::Mode_Update_Directory,
       54, Open_Failed},
      {"mode 5, malformed stream", "(W2D V06.01))(EndOfDWF)\r\n", WT_File::Mode_Update_Directory,
       601, WT_Result::Result_Bad_Stream_Data},
      {"mode 5, truncated stream", "(W2D V06.01)(Foo", WT_File::Mode_Update_Directory, 601,
       WT_Result::Result_Stream_At_End},
      {"mode 5, not a W2D stream", "PK\x03\x04\x14\x0A", WT_File::Mode_Update_Directory, 601,
       WT_Result::Result_Not_W2D_Stream},
      // A stream whose header is older than 0.55 has no directory, whatever the file writes.
      {"mode 4, a stream of version 0.54", "(DWF V00.54)" + Ascii_599.substr(12),
       WT_File::Mode_Read_Directory, 599, Open_Failed},
      {"mode 5, a stream of version 0.54", "(DWF V00.54)" + Ascii_599.substr(12),
       WT_File::Mode_Update_Directory, 599, Open_Failed},
  };
  for (const Open_Row& row : rows) {
    SCOPED_TRACE(row.what);
    WT_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of(row.bytes);
    w2d_test::attach_feed(file, feed, row.mode);
    file.set_write_callback(record_write);
    file.heuristics().choose_target_version(row.target_version, &file);
    written.clear();
    EXPECT_EQ(file.open_file(), row.result);
    // Refused: the stream is released and nothing was written into it, then or at the close.
    EXPECT_EQ(file.file_mode(), WT_File::Mode_Closed);
    EXPECT_EQ(file.stream_handle(), nullptr);
    EXPECT_EQ(file.close_file(), Done);
    EXPECT_TRUE(written.empty());
  }
}

TEST(W2DOpenReading, DirectoryFormSetsTheBinaryHeuristic) {
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    WT_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of(binary ? Binary_599 : Ascii_599);
    w2d_test::attach_feed(file, feed, WT_File::Mode_Read_Directory);
    file.heuristics().set_binary(!binary);
    EXPECT_EQ(file.open_file(), Done);
    EXPECT_EQ(file.heuristics().binary(), binary);
    // The file stands at the directory, whose offset it holds.
    EXPECT_EQ(file.directory().directory_offset(), 12u);
    EXPECT_EQ(feed.position, 12);
    EXPECT_EQ(file.directory().count_items(), 0);
  }
}

TEST(W2DOpenReading, PlainReadingModeNeedsNoTrailer) {
  WT_File file;
  Feed feed;
  feed.bytes = w2d_test::bytes_of("(W2D V06.01)(EndOfDWF)\r\n");
  w2d_test::attach_feed(file, feed);
  ASSERT_EQ(file.open_file(), Done);
  EXPECT_NE(file.stats(), nullptr);
  EXPECT_EQ(feed.position, 0);
  EXPECT_EQ(file.run_next_object(), Done);
  EXPECT_EQ(file.run_next_object(), WT_Result::Result_End_Marker_Reached);
  EXPECT_EQ(file.close_file(), Done);
  EXPECT_EQ(file.stats(), nullptr);
  // The same file opens again and reads the stream again from its header.
  feed.position = 0;
  file.set_stream_handle(&feed);
  file.set_file_mode(WT_File::Mode_Read);
  ASSERT_EQ(file.open_file(), Done);
  EXPECT_EQ(file.run_next_object(), Done);
  EXPECT_EQ(file.run_next_object(), WT_Result::Result_End_Marker_Reached);
  EXPECT_EQ(file.close_file(), Done);
}

}  // namespace
