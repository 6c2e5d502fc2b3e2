// One source for the drawing version: a client (or a header) that sets only the current
// rendition's drawing info gets the rules of that version from every reader that depends on
// it: the colour byte order, the end rule of ellipses and the LZ decoder's history, as the
// object factory does. Each row runs fed whole and one byte per read.
#include <gtest/gtest.h>

#include <string>

#include "tests/w2d/DrawableTestSupport.h"
#include "w2d/compress/Dictionary.h"
#include "w2d/OutlineEllipse.h"
#include "w2d/stream/Opcode.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// A file that has read its header, set to the version through the rendition alone.
struct Versioned_File {
  WT_File file;
  Feed feed;
  Versioned_File(int32_t version, const std::string& bytes) {
    file.set_header_read(true);
    feed.bytes = bytes_of(bytes);
    attach_feed(file, feed);
    file.current_rendition().drawing_info().set_drawing_version(version / 100, version % 100);
  }
};

TEST(W2DDrawingVersion, ColoursFollowTheRenditionsVersion) {
  struct Row {
    int32_t version;
    std::string color;  // r.g.b.a of the bytes 01 02 03 04
  };
  for (const Row& row : {Row{32, "3.2.1.4"}, Row{33, "1.2.3.4"}, Row{601, "1.2.3.4"}}) {
    for (const bool bytewise : {false, true}) {
      SCOPED_TRACE(std::to_string(row.version) + (bytewise ? ", one byte per read" : ""));
      Versioned_File reading(row.version, "\x01\x02\x03\x04");
      EXPECT_EQ(reading.file.drawing_version(), row.version);
      WT_RGBA32 color;
      ASSERT_EQ(feed_until_done(reading.feed, bytewise,
                                [&] { return reading.file.read_rgba_bytes(color); }),
                Done);
      EXPECT_EQ(describe_color(color), row.color);
    }
  }
}

TEST(W2DDrawingVersion, EllipseEndsFollowTheRenditionsVersion) {
  struct Row {
    int32_t version;
    std::string ellipse;
    std::string read;
  };
  const Row rows[] = {
      // Up to version 30 the end of an arc counts one further, a full turn stays one.
      {30, "(Ellipse 0,0 10,5 0,16384 0)", "49 0,0 10,5 0,16385 0"},
      {30, "(Ellipse 0,0 10,5 100,100 0)", "49 0,0 10,5 100,100 0"},
      {31, "(Ellipse 0,0 10,5 0,16384 0)", "49 0,0 10,5 0,16384 0"},
      {31, "(Ellipse 0,0 10,5 100,100 0)", "49 0,0 10,5 100,65636 0"},
  };
  for (const Row& row : rows) {
    for (const bool bytewise : {false, true}) {
      SCOPED_TRACE(std::to_string(row.version) + " " + row.ellipse +
                   (bytewise ? ", one byte per read" : ""));
      Versioned_File reading(row.version, row.ellipse);
      WT_Opcode opcode;
      WT_Outline_Ellipse ellipse;
      bool opcode_read = false;
      ASSERT_EQ(feed_until_done(reading.feed, bytewise,
                                [&] {
                                  if (!opcode_read) {
                                    if (WT_Result::Enum r = opcode.read_next(reading.file, false))
                                      return r;
                                    opcode_read = true;
                                  }
                                  return ellipse.read_operands(opcode, reading.file);
                                }),
                Done);
      EXPECT_EQ(describe(ellipse), row.read);
    }
  }
}

TEST(W2DDrawingVersion, TheLZHistoryFollowsTheRenditionsVersion) {
  // A run body of one match of 4 bytes at distance 0 (the newest byte of the history), then
  // the end token and the run's '}'. From version 23 the history starts with the dictionary,
  // so the match repeats its last byte; before, the history is empty and the match has nothing
  // to copy.
  const std::string body("\x10\x00\x00\x00}", 5);
  const char last = static_cast<char>(
      WT_Compression_Dictionary[WT_Stream_Format::Dictionary_Length - 1]);
  struct Row {
    int32_t version;
    WT_Result::Enum result;
    std::string bytes;
  };
  const Row rows[] = {
      {23, Done, std::string(4, last)},
      {601, Done, std::string(4, last)},
      {22, WT_Result::Result_Bad_Stream_Data, ""},
  };
  for (const Row& row : rows) {
    for (const bool bytewise : {false, true}) {
      SCOPED_TRACE(std::to_string(row.version) + (bytewise ? ", one byte per read" : ""));
      Versioned_File reading(row.version, body);
      reading.file.set_decompression_kind(WT_Stream_Format::LZ_Run_Code);
      char bytes[4] = {};
      EXPECT_EQ(feed_until_done(reading.feed, bytewise,
                                [&] { return reading.file.read_bytes(4, bytes); }),
                row.result);
      if (row.result == Done) {
        EXPECT_EQ(std::string(bytes, 4), row.bytes);
      }
    }
  }
}

}  // namespace
