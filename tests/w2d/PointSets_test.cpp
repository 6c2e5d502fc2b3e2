// Point lists and Gouraud point lists in their three forms: the writer's choice between the
// 16-bit and 32-bit deltas (with an origin ahead of a far first point), the packed count, the
// ASCII wrap; the resumable readers, fed whole and one byte at a time; the skippers; and the
// bounds that drawables widen by half the line weight. Expected bytes come from Python's struct.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/w2d/DrawableTestSupport.h"
#include "w2d/GouraudPolyline.h"
#include "w2d/Polyline.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;
constexpr WT_Result::Enum Bad = WT_Result::Result_Bad_Stream_Data;


// Points at equal steps from a start: line(6, -2, 7, 3, -4) runs from (-2,7) to (13,-13). The
// products are plain int32, so count times step has to stay in that range.
Points line(int32_t count, int32_t x0, int32_t y0, int32_t dx, int32_t dy) {
  Points points;
  for (int32_t i = 0; i < count; ++i) points.emplace_back(x0 + i * dx, y0 + i * dy);
  return points;
}

// Gives a Python list such as "[(10,20),(15,25),]". Python accepts the trailing comma, so the last
// point needs no special case, and no points give "[]".
std::string python_points(const Points& points) {
  std::string text = "[";
  for (const WT_Logical_Point& point : points)
    text += "(" + std::to_string(point.m_x) + "," + std::to_string(point.m_y) + "),";
  return text + "]";
}

struct Emit_Row {
  const char* shows;
  bool binary;
  // Where the file stands before the write. The binary forms count their first delta from here;
  // the ASCII form writes absolute points and ignores it.
  WT_Logical_Point base;
  Points points;
  int32_t indentation;
  std::string expected;  // Python bytes; P is the row's points, B its base point
};

TEST(W2DPointSets, WriterChoosesTheFormAndReadersGiveThePointsBack) {
  // The first x of 100000 does not fit 16 bits but the later steps of (10,2) do. With the 9-byte
  // origin the 16-bit form takes 9 + 1 + 1 + 12 = 23 bytes against 1 + 1 + 24 = 26 for 32 bits.
  // For two such points it would be 19 against 18, and there the 32-bit form is expected.
  const Points far3 = {{100000, 5}, {100010, 7}, {100020, 9}};
  // A packed count is one byte up to 255; beyond that it is a 0 byte and the count less 256 as a
  // uint16, so 300 becomes 0 and 44. The row of largest deltas steps by (32767,-32768),
  // (-32767,32767) and (-32768,32767), which all just fit 16 bits.
  const std::vector<Emit_Row> rows = {
      {"three near points: 16-bit deltas", true, {0, 0}, {{10, 20}, {15, 25}, {5, -3}}, 0,
       "b'\\x10' + pc(3) + p16(deltas(P))"},
      {"a far first point with small deltas: origin, then 16-bit with a first delta of 0", true,
       {0, 0}, far3, 0, "origin(100000, 5) + b'\\x10' + pc(3) + p16([(0, 0), (10, 2), (10, 2)])"},
      {"two points, the first far: 32-bit, no origin", true, {0, 0}, {{100000, 5}, {100010, 7}},
       0, "b'p' + pc(2) + p32([(100000, 5), (10, 2)])"},
      {"a later delta beyond 16 bits: 32-bit", true, {0, 0}, {{0, 0}, {40000, 0}, {40001, 1}}, 0,
       "b'p' + pc(3) + p32(deltas(P))"},
      {"one far point: 32-bit", true, {0, 0}, {{70000, -70000}}, 0, "b'p' + pc(1) + p32(P)"},
      {"deltas count from the file's base point", true, {1000, -5}, {{1010, -3}, {1020, 0}}, 0,
       "b'\\x10' + pc(2) + p16(deltas(P, B))"},
      {"300 points: the count is 0 and the uint16 44", true, {0, 0}, line(300, 0, 0, 3, -1), 0,
       "b'\\x10' + b'\\x00\\x2c\\x00' + p16(deltas(P))"},
      {"255 points: one count byte", true, {0, 0}, line(255, 5, 5, 1, 1), 0,
       "b'\\x10' + pc(255) + p16(deltas(P))"},
      {"the largest 16-bit deltas", true, {0, 0}, {{32767, -32768}, {0, -1}, {-32768, 32766}}, 0,
       "b'\\x10' + pc(3) + p16(deltas(P))"},
      {"ASCII: six points, four on the first line, then a continuation line", false, {0, 0},
       line(6, -2, 7, 3, -4), 1,
       "nlb(1) + b'P 6 ' + text(P[:4]) + nlb(1) + b'    ' + text(P[4:])"},
      {"ASCII: four points need no continuation line", false, {0, 0}, line(4, 0, 0, 1, 1), 0,
       "nlb(0) + b'P 4 ' + text(P)"},
      {"ASCII: nine points, absolute, whatever the base point", false, {500, 500},
       line(9, 100000, -100000, 1000, 1), 0,
       "nlb(0) + b'P 9 ' + text(P[:4]) + nlb(0) + b'    ' + text(P[4:8]) + nlb(0) + b'    ' + "
       "text(P[8:])"},
  };
  std::vector<std::string> expressions;
  // Wraps a row's expression in a lambda that is called at once, so that P and B mean that row's
  // own points and base while the whole table still runs in one Python call.
  for (const Emit_Row& row : rows)
    expressions.push_back("(lambda P, B: " + row.expected + ")(" + python_points(row.points) +
                          ", (" + std::to_string(row.base.m_x) + "," +
                          std::to_string(row.base.m_y) + "))");
  const std::vector<std::string> expected = python_hex(expressions, Python_Prologue);
  ASSERT_EQ(expected.size(), rows.size());

  for (size_t i = 0; i < rows.size(); ++i) {
    const Emit_Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary);
    writer.file.set_indentation(row.indentation);
    // Called for its side effect: it leaves the file's base point on row.base, from which the
    // first delta is then taken.
    writer.file.to_relative_point(row.base);
    WT_Point_Set set(static_cast<int32_t>(row.points.size()), row.points.data(), true);
    // The three opcodes name the ASCII, the 32-bit and the 16-bit form, in that order. The set
    // chooses among them from the file's mode and the size of the deltas.
    ASSERT_EQ(set.emit_points(writer.file, 'P', 'p', 0x10), Done);
    EXPECT_EQ(writer.hex(), expected[i]);
    // Writing leaves the set's points as they were; the file's base point moves to the last.
    EXPECT_FALSE(set.relative());
    EXPECT_EQ(describe_points(set.points(), set.count()),
              describe_points(row.points.data(), static_cast<int32_t>(row.points.size())));
    // The base point is checked for binary rows only, as ASCII points do not depend on it.
    if (row.binary) {
      EXPECT_EQ(writer.file.base_point(), row.points.back());
    }

    // Read back the operands after the opcode (and after the origin, whose action would have
    // put the base point on the first point), whole and one byte at a time.
    std::string operands = from_hex(expected[i]);
    WT_Logical_Point base = row.base;
    if (operands[0] == 'O') {
      // The origin is the letter O and two 32-bit numbers, 9 bytes. The first delta after it is 0,
      // so the base has to be the first point for the list to come out right.
      operands = operands.substr(9);
      base = row.points[0];
    }
    // An ASCII row starts with its line break, which is neither 'p' nor 0x10, so the reader's
    // choice below falls through to the text form.
    const char opcode = operands[0];
    operands = operands.substr(row.binary ? 1 : 0);
    // Cuts the line break, the indentation and the opcode letter. The space before the count
    // stays, and the text reader passes over it.
    if (!row.binary) operands = operands.substr(operands.find('P') + 1);
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(bytewise ? "one byte at a time" : "whole");
      WT_File file;
      Feed feed;
      // The X is a sentinel that shows how far a reader went. In ASCII rows it also marks where
      // the last number ends.
      feed.bytes = bytes_of(operands + "X");
      attach_feed(file, feed);
      // Must come before the first read, since the deltas are added up from the base point.
      file.to_relative_point(base);
      // Declared outside the callback because the set keeps its progress between calls. A new set
      // per call would forget the count and the points that had already arrived.
      WT_Point_Set read;
      const WT_Result::Enum result = feed_until_done(feed, bytewise, [&] {
        return opcode == 'p'    ? read.read_points32(file)
               : opcode == 0x10 ? read.read_points16(file)
                                : read.read_points_text(file);
      });
      ASSERT_EQ(result, Done);
      EXPECT_FALSE(read.relative());
      EXPECT_EQ(describe_points(read.points(), read.count()),
                describe_points(row.points.data(), static_cast<int32_t>(row.points.size())));
      // Nothing beyond the list was taken.
      feed.arrived = static_cast<int64_t>(feed.bytes.size());
      uint8_t next = 0;
      ASSERT_EQ(file.read_bytes(1, &next), Done);
      EXPECT_EQ(next, 'X');
    }
  }
}

TEST(W2DPointSets, AnEmptySetWritesNothing) {
  for (bool binary : {true, false}) {
    Writer writer(binary);
    WT_Point_Set set;
    // An opcode with a count of zero could not be read back: the packed bytes 00 00 00 mean 256
    // points, and an ASCII count of 0 is malformed. Writing nothing is the way to express an empty
    // set.
    EXPECT_EQ(set.emit_points(writer.file, 'P', 'p', 0x10), Done);
    EXPECT_TRUE(writer.stream.bytes.empty());
  }
}

TEST(W2DPointSets, TheTransformIsAppliedOnce) {
  Writer writer(false);
  writer.file.heuristics().set_apply_transform(true);
  // Scales by 2 and 3, then moves by (10,20): (1,1) becomes (12,23) and (2,2) becomes (14,26).
  writer.file.heuristics().set_transform(WT_Transform(WT_Logical_Point(10, 20), 2.0, 3.0, 0));
  const Points points = {{1, 1}, {2, 2}};
  WT_Point_Set set(2, points.data(), false);
  ASSERT_EQ(set.emit_points(writer.file, 'P', 'p', 0x10), Done);
  // The second write has to give the same numbers. Transforming the already transformed points
  // would turn (12,23) into (34,89).
  ASSERT_EQ(set.emit_points(writer.file, 'P', 'p', 0x10), Done);
  EXPECT_EQ(writer.text(), "\r\n   P 2 12,23 14,26\r\n   P 2 12,23 14,26");
  // The caller's points were borrowed and are left alone.
  EXPECT_EQ(points[0], WT_Logical_Point(1, 1));
}

TEST(W2DPointSets, MalformedAndEdgeCountsInTheReaders) {
  struct Row {
    const char* shows;
    int form;  // 16, 32 or 0 for ASCII
    // The input starts at the count, without the opcode. Binary rows are built with explicit
    // lengths because they contain zero bytes.
    std::string bytes;
    WT_Result::Enum expected;
    int32_t count;  // points read when done
  };
  // 256 points of two 16-bit deltas, 4 bytes each; with all deltas zero only the count matters.
  const std::string zeros(256 * 4, '\0');
  // The largest packed count is 65535 + 256 = 65791. The ASCII form has no such limit here: 65792
  // and even 2147483647 are accepted and then run out of input, so the outcome is the end of the
  // stream and not bad data. Space for the points may not be set aside from the count alone.
  const std::vector<Row> rows = {
      {"a 16-bit count of 0 and a uint16 of 0 is 256 points", 16, std::string("\0\0\0", 3) + zeros,
       Done, 256},
      {"the largest packed count", 32, std::string("\0\xff\xff", 3) + std::string(65791 * 8, '\1'),
       Done, 65791},
      {"an ASCII count of 0", 0, "0 1,1", Bad, 0},
      {"a negative ASCII count", 0, "-3 1,1", Bad, 0},
      {"a count beyond the packed count waits for its points, holding only those", 0,
       "65792 1,1", WT_Result::Result_Stream_At_End, 0},
      {"the largest count with one point", 0, "2147483647 1,1", WT_Result::Result_Stream_At_End, 0},
      {"the largest ASCII count, with too few points", 0, "65791 1,1", WT_Result::Result_Stream_At_End, 0},
      {"a point without its comma", 0, "2 1,1 2;2", Bad, 0},
      {"white space before each number", 0, "2\t1, 1\r\n 2,\t2 ", Done, 2},
      {"a list cut short", 16, std::string("\x03\x01\x00\x01\x00", 5), WT_Result::Result_Stream_At_End, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    for (bool bytewise : {false, true}) {
      // The largest list is read whole only: half a million calls prove nothing more.
      if (bytewise && row.bytes.size() > 100000) continue;
      WT_File file;
      Feed feed;
      feed.bytes = bytes_of(row.bytes);
      attach_feed(file, feed);
      WT_Point_Set set;
      const WT_Result::Enum result = feed_until_done(feed, bytewise, [&] {
        return row.form == 16   ? set.read_points16(file)
               : row.form == 32 ? set.read_points32(file)
                                : set.read_points_text(file);
      });
      EXPECT_EQ(result, row.expected);
      // The count column means something for complete lists only; in the other rows it is a filler
      // and is not compared.
      if (result == Done) {
        EXPECT_EQ(set.count(), row.count);
      }
      // A malformed list stays malformed.
      if (result == Bad) {
        // The set remembers the failure, so a repeated call cannot resume in the middle of a bad
        // list. The text reader is the right one to call because the rows that expect Bad are all
        // ASCII; a binary row of that kind would need its own reader here.
        EXPECT_EQ(set.read_points_text(file), Bad);
      }
    }
  }
}

TEST(W2DPointSets, SkippersConsumeTheListWithoutKeepingIt) {
  struct Row {
    const char* shows;
    int form;
    std::string list;
  };
  const std::vector<Row> rows = {
      {"300 16-bit points: 3 count bytes and 1,200 skipped", 16,
       std::string("\0\x2c\0", 3) + std::string(1200, '\x20')},
      {"2 32-bit points: 16 bytes skipped", 32, std::string("\x02", 1) + std::string(16, '\xff')},
      {"ASCII points are read and dropped", 0, "3 1,1 -2,2\r\n    3,-3"},
  };
  // The skippers are resumable like the readers, so they get the same two feedings and the same
  // sentinel.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    for (bool bytewise : {false, true}) {
      WT_File file;
      Feed feed;
      feed.bytes = bytes_of(row.list + "X");
      attach_feed(file, feed);
      WT_Point_Set set;
      const WT_Result::Enum result = feed_until_done(feed, bytewise, [&] {
        return row.form == 16   ? set.skip_points16(file)
               : row.form == 32 ? set.skip_points32(file)
                                : set.skip_points_text(file);
      });
      ASSERT_EQ(result, Done);
      // Holds for the ASCII list too, although its numbers have to be parsed to find where it
      // ends.
      EXPECT_EQ(set.count(), 0);
      // The position counts what was consumed: 3 + 1200 = 1203 for the first row. In the ASCII row
      // the reader has to see the X to know that -3 is complete, yet the X is not counted.
      EXPECT_EQ(file.logical_position(), static_cast<int32_t>(row.list.size()));
      feed.arrived = static_cast<int64_t>(feed.bytes.size());
      uint8_t next = 0;
      ASSERT_EQ(file.read_bytes(1, &next), Done);
      EXPECT_EQ(next, 'X');
    }
  }
}

TEST(W2DPointSets, BoundsAreWidenedByHalfTheLineWeight) {
  struct Row {
    const char* shows;
    int32_t weight;
    Points points;
    WT_Logical_Box expected;
  };
  // The half weight is an integer division: 11 gives 5, so points from (10,10) to (20,30) give the
  // box 5,5 to 25,35. In the last row, the two sides already at the limits of int32 stay there
  // instead of wrapping around, and the other two move by 5.
  const std::vector<Row> rows = {
      {"weight 10 around one point", 10, {{0, 0}}, {-5, -5, 5, 5}},
      {"weight 1 halves to 0: the point itself", 1, {{0, 0}}, {0, 0, 0, 0}},
      {"weight 0", 0, {{3, 4}, {-1, 9}}, {-1, 4, 3, 9}},
      {"an odd weight rounds down", 11, {{10, 10}, {20, 30}}, {5, 5, 25, 35}},
      {"held to the int32 range", 10, {{INT32_MAX, INT32_MIN}}, {INT32_MAX - 5, INT32_MIN, INT32_MAX, INT32_MIN + 5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    WT_File file;
    // Set before bounds() is called, because the weight goes into the box when it is computed and
    // the box is then kept.
    file.current_rendition().get_line_weight().set_weight(row.weight);
    // This variable hides the helper function line() for the rest of the loop body.
    WT_Polyline line(static_cast<int32_t>(row.points.size()), row.points.data(), true);
    EXPECT_EQ(line.bounds(file), row.expected);
    // The weight is taken through the modify accessor, which marks it in the current rendition.
    EXPECT_NE(file.current_rendition().changes() & WT_Rendition::Line_Weight_Bit, 0u);
    EXPECT_TRUE(line.bounds_valid());
  }
  // Gouraud drawables keep to their points, whatever the weight.
  WT_File file;
  // Half of 100 would push the sides out by 50, so a widened box could not be mistaken for the
  // expected one.
  file.current_rendition().get_line_weight().set_weight(100);
  const Points points = {{0, 0}, {10, -10}};
  // Zero-initialised colours are enough, since the box depends on the points alone.
  const WT_RGBA32 colors[2] = {};
  WT_Gouraud_Polyline shaded(2, points.data(), colors, true);
  EXPECT_EQ(shaded.bounds(file), WT_Logical_Box(0, -10, 10, 0));
}

// Like Emit_Row but without a base point or an indentation: the rows start from a base of (0,0)
// and expect no indentation.
struct Gouraud_Row {
  const char* shows;
  bool binary;
  Points points;
  std::vector<WT_RGBA32> colors;
  std::string expected;  // Python bytes; P the points, C the colours as (r, g, b, a)
};

// The Python counterpart of python_points for colours, with the components in R, G, B, A order as
// the expected expressions need them.
std::string python_colors(const std::vector<WT_RGBA32>& colors) {
  std::string text = "[";
  for (const WT_RGBA32& color : colors)
    text += "(" + std::to_string(color.m_r) + "," + std::to_string(color.m_g) + "," +
            std::to_string(color.m_b) + "," + std::to_string(color.m_a) + "),";
  return text + "]";
}

TEST(W2DPointSets, GouraudListsCarryAColourPerVertex) {
  // The components differ from colour to colour, and one alpha is 128, so a swapped channel or a
  // colour given to the wrong vertex would show.
  const std::vector<WT_RGBA32> three = {{255, 0, 0, 255}, {0, 255, 0, 128}, {255, 128, 0, 255}};
  // A vertex takes 4 or 8 bytes for its delta and 4 for its colour. Three far vertices need 9 + 2
  // + 24 = 35 bytes with an origin against 2 + 36 = 38 in 32 bits; two need 27 against 26, which
  // agrees with the forms expected here.
  const std::vector<Gouraud_Row> rows = {
      {"three vertices near the base point: 16-bit, each point then R, G, B, A", true,
       {{10, 10}, {20, -5}, {0, 0}}, three,
       "b'\\x11' + pc(3) + b''.join(p16([d]) + rgba(c) for d, c in zip(deltas(P), C))"},
      {"far from the base point: the origin, then 16-bit with a first delta of 0", true,
       {{-200000, 7}, {-199990, 9}, {-199980, 11}}, three,
       "origin(-200000, 7) + b'\\x11' + pc(3) + b''.join(p16([d]) + rgba(c) for d, c in "
       "zip([(0, 0)] + deltas(P)[1:], C))"},
      {"two vertices, the first far: 32-bit", true, {{100000, 0}, {100001, 1}},
       {three[0], three[2]},
       "b'q' + pc(2) + b''.join(p32([d]) + rgba(c) for d, c in zip(deltas(P), C))"},
      {"ASCII: four vertices, three on the first line", false,
       {{1, 2}, {3, 4}, {-5, 6}, {7, -8}}, {three[0], three[1], three[2], {1, 2, 3, 4}},
       "nlb(0) + b'(GourLine 4' + nlb(0) + b'    ' + b' '.join(text([p]) + b' ' + rgba_text(c) "
       "for p, c in zip(P[:3], C[:3])) + nlb(0) + b'    ' + text([P[3]]) + b' ' + "
       "rgba_text(C[3]) + b')'"},
  };
  std::vector<std::string> expressions;
  for (const Gouraud_Row& row : rows)
    expressions.push_back("(lambda P, C: " + row.expected + ")(" + python_points(row.points) +
                          ", " + python_colors(row.colors) + ")");
  const std::vector<std::string> expected = python_hex(expressions, Python_Prologue);
  ASSERT_EQ(expected.size(), rows.size());

  for (size_t i = 0; i < rows.size(); ++i) {
    const Gouraud_Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary);
    const auto count = static_cast<int32_t>(row.points.size());
    WT_Gouraud_Point_Set set(count, row.points.data(), row.colors.data(), true);
    // Unlike the plain point set, the ASCII form is named by a word and wrapped in parentheses;
    // the binary forms still have one-byte opcodes.
    ASSERT_EQ(set.emit_points(writer.file, "GourLine", 'q', 0x11), Done);
    EXPECT_EQ(writer.hex(), expected[i]);

    std::string operands = from_hex(expected[i]);
    WT_Logical_Point base(0, 0);
    // As for plain points: the origin's 9 bytes are cut and its effect is carried over as the base
    // point.
    if (operands[0] == 'O') {
      operands = operands.substr(9);
      base = row.points[0];
    }
    // 0 stands for the ASCII form and matches neither binary opcode below.
    const char opcode = row.binary ? operands[0] : 0;
    // The first '4' in the ASCII row is its vertex count, and one character earlier is the space
    // in front of it. This holds only while the ASCII rows have four vertices and no 4 comes
    // before the count.
    operands = row.binary ? operands.substr(1) : operands.substr(operands.find('4') - 1);
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(bytewise ? "one byte at a time" : "whole");
      WT_File file;
      Feed feed;
      // No sentinel is added here. The closing parenthesis of the ASCII row already ends the last
      // colour number.
      feed.bytes = bytes_of(operands);
      attach_feed(file, feed);
      // A version above 32, so that colours are read as R, G, B, A. It has to be set before the
      // first read.
      file.set_drawing_version(601);
      file.to_relative_point(base);
      WT_Gouraud_Point_Set read;
      const WT_Result::Enum result = feed_until_done(feed, bytewise, [&] {
        return opcode == 'q'    ? read.read_points32(file)
               : opcode == 0x11 ? read.read_points16(file)
                                : read.read_points_text(file);
      });
      ASSERT_EQ(result, Done);
      EXPECT_EQ(describe_points(read.points(), read.count()),
                describe_points(row.points.data(), count));
      // Stops the test on a mismatch, because the loop below indexes the colours up to count.
      ASSERT_EQ(read.color_count(), count);
      for (int32_t v = 0; v < count; ++v)
        EXPECT_EQ(describe_color(read.colors()[v]), describe_color(row.colors[v]));
    }
  }
}

TEST(W2DPointSets, GouraudReadersInDiscardModeAndOnBadCounts) {
  // Discarding 300 16-bit vertices after the count bytes 00 2C 00 skips 2,400 bytes.
  {
    WT_File file;
    Feed feed;
    feed.bytes = bytes_of(std::string("\0\x2c\0", 3) + std::string(2400, '\x7f') + "X");
    attach_feed(file, feed);
    WT_Gouraud_Point_Set set;
    // The Gouraud set discards through its ordinary readers, so the mode has to be set before the
    // first call.
    set.set_discard_mode(true);
    ASSERT_EQ(feed_until_done(feed, true, [&] { return set.read_points16(file); }), Done);
    // 3 count bytes and 300 vertices of 4 delta and 4 colour bytes: 3 + 2400 = 2403.
    EXPECT_EQ(file.logical_position(), 2403);
    EXPECT_EQ(set.count(), 0);
    feed.arrived = static_cast<int64_t>(feed.bytes.size());
    uint8_t next = 0;
    ASSERT_EQ(file.read_bytes(1, &next), Done);
    EXPECT_EQ(next, 'X');
  }
  // Colours of streams up to drawing version 32 are stored B, G, R, A.
  {
    WT_File file;
    Feed feed;
    // One vertex with the delta (1,2) and the colour bytes 10 20 30 40 in hex. Read as B, G, R, A
    // they give red 48, green 32, blue 16 and alpha 64. The length 9 is needed because of the zero
    // bytes.
    feed.bytes = bytes_of(std::string("\x01\x01\x00\x02\x00\x10\x20\x30\x40", 9));
    attach_feed(file, feed);
    file.set_drawing_version(32);
    WT_Gouraud_Point_Set set;
    ASSERT_EQ(feed_until_done(feed, false, [&] { return set.read_points16(file); }), Done);
    EXPECT_EQ(describe_color(set.colors()[0]), "48.32.16.64");
  }
  // Here a count of 65792, one above the largest packed count, is refused at once, whereas the
  // plain point set waits for its points. The space after -1 ends the number, so that it can be
  // judged.
  for (const char* text : {"0 1,1 1,2,3,4", "65792 1,1 1,2,3,4", "-1 "}) {
    SCOPED_TRACE(text);
    WT_File file;
    Feed feed;
    feed.bytes = bytes_of(text);
    attach_feed(file, feed);
    WT_Gouraud_Point_Set set;
    EXPECT_EQ(feed_until_done(feed, false, [&] { return set.read_points_text(file); }), Bad);
    // As with plain points, the failure is kept in the set and the next call repeats it.
    EXPECT_EQ(set.read_points_text(file), Bad);
  }
}

}  // namespace
