// The point-list drawables, contour sets, Gouraud drawables and origins: every form written in
// binary and ASCII streams and read back through the reading loop, fed whole and one byte at a
// time; the joins of held drawables; the fill each drawable needs; discarding; and the plot
// module's recipe for tagging drawables with an object node. Expected bytes come from Python.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/w2d/DrawableTestSupport.h"
#include "w2d/ContourSet.h"
#include "w2d/GouraudPolyline.h"
#include "w2d/GouraudPolytriangle.h"
#include "w2d/ObjectNode.h"
#include "w2d/stream/Opcode.h"
#include "w2d/Origin.h"
#include "w2d/Polygon.h"
#include "w2d/Polyline.h"
#include "w2d/Polymarker.h"
#include "w2d/Polytriangle.h"

namespace {

using namespace w2d_test;

// The writers below chain emits with `if (WT_Result::Enum r = ...) return r;`, which goes on to
// the next drawable just when the result converts to false, so they rely on Result_Done being
// zero.
constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// Splits the version into hundreds and remainder, each padded to two digits: 601 gives "(W2D
// V06.01)" and 600 gives "(W2D V06.00)". A row must be read back under the version it was written
// for, because polymarkers take another form from 6.01 on.
std::string header_for(int32_t version) {
  char text[32];
  std::snprintf(text, sizeof text, "(W2D V%02d.%02d)", version / 100, version % 100);
  return text;
}

// The drawable is a local and is gone when this returns. With merging on the file may still be
// holding it for a join, so the merge rows also check that nothing held depends on the caller's
// object.
template <class Drawable>
WT_Result::Enum emit_new(WT_File& file, const Points& points) {
  Drawable drawable(static_cast<int32_t>(points.size()), points.data());
  return drawable.emit(file);
}

WT_Result::Enum emit_polyline(WT_File& file, const Points& points) {
  WT_Polyline line(static_cast<int32_t>(points.size()), points.data(), false);
  return line.emit(file);
}

// A polygon shares opcode 0x10, or P in ASCII, with a polyline. What makes a reader deliver class
// 51 instead of 52 is the fill being on, so the polygon rows expect an 'F' in front and an entry
// "20" in the trace.
WT_Result::Enum emit_polygon(WT_File& file, const Points& points) {
  WT_Polygon area(static_cast<int32_t>(points.size()), points.data(), false);
  return area.emit(file);
}

const std::vector<WT_RGBA32> Colors = {{255, 0, 0, 255}, {0, 255, 0, 128}, {255, 128, 0, 255}};

// One form of one or more drawables. The traces start each entry with the class code: 9 contour
// set, 20 fill, 23 Gouraud polyline, 24 Gouraud polytriangle, 48 origin, 51 polygon, 52 polyline,
// 53 polymarker, 54 polytriangle.
struct Round_Trip_Row {
  const char* shows;
  bool binary;
  int32_t version;  // written for, and read with a header of
  std::function<WT_Result::Enum(WT_File&)> write;
  // A Python expression, not the bytes themselves; it may use the helpers of Python_Prologue and
  // is evaluated in check_round_trips.
  std::string expected;  // Python bytes
  // Leaves out the closing "end", which check_round_trips adds to each row.
  Trace objects;         // what a reader delivers
};

// Checks each row in two directions: the bytes written against Python's, then the objects read
// back from those same bytes. The second check catches a reader and writer that agree on the wrong
// points; the first catches a form that reads well but is not the one expected.
void check_round_trips(const std::vector<Round_Trip_Row>& rows) {
  std::vector<std::string> expressions;
  for (const Round_Trip_Row& row : rows) expressions.push_back(row.expected);
  // All expressions go to Python in one call, and the results are matched to the rows by index.
  const std::vector<std::string> expected = python_hex(expressions, Python_Prologue);
  // Stops before the loop indexes `expected`, which would run past its end if Python gave back
  // fewer results than there are rows.
  ASSERT_EQ(expected.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Round_Trip_Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary, row.version);
    // With merging on, two polylines that meet would come out as one object and the row's separate
    // byte sequences would not appear.
    writer.file.heuristics().set_allow_drawable_merging(false);
    ASSERT_EQ(row.write(writer.file), Done);
    ASSERT_EQ(writer.file.flush_held_drawable(), Done);
    EXPECT_EQ(writer.hex(), expected[i]);
    Trace wanted = row.objects;
    wanted.push_back("end");
    EXPECT_EQ(read_both_ways(header_for(row.version) + writer.text() + End), wanted);
  }
}

TEST(W2DDrawables, PointListDrawablesRoundTripInBinaryStreams) {
  // From a base point of (0, 0) the deltas are (10, 20), (5, 5), (-10, -28), all within 16 bits.
  const Points near3 = {{10, 20}, {15, 25}, {5, -3}};
  // The first delta, 100000, does not fit 16 bits, but the later ones do. An origin (9 bytes) plus
  // 0x10 with three 16-bit points (14 bytes) takes 23 bytes, against 26 for 32-bit deltas. For two
  // points the sum turns round: 'l' takes 17 bytes, origin plus 0x0C takes 18, and the row expects
  // 'l'.
  const Points far3 = {{100000, 5}, {100010, 7}, {100020, 9}};
  const Points strip = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
  // The rows cover what selects a form: the number of points, whether a delta exceeds 16 bits, and
  // whether the excess is in the first delta alone, where an origin can absorb it, or between
  // later points, where it cannot and the 32-bit form is needed.
  check_round_trips({
      {"a two-point polyline near the base point: 0x0C and 16-bit deltas", true, 601,
       [](WT_File& f) { return emit_polyline(f, {{1, 2}, {-3, 4}}); },
       "b'\\x0c' + p16(deltas([(1, 2), (-3, 4)]))", {"52 [1,2 -3,4]"}},
      {"a two-point polyline whose first delta is far: 'l', never an origin", true, 601,
       [](WT_File& f) { return emit_polyline(f, {{100000, 5}, {100001, 6}}); },
       "b'l' + p32(deltas([(100000, 5), (100001, 6)]))", {"52 [100000,5 100001,6]"}},
      {"three near points: 0x10", true, 601, [&](WT_File& f) { return emit_polyline(f, near3); },
       "b'\\x10' + pc(3) + p16(deltas([(10, 20), (15, 25), (5, -3)]))", {"52 [10,20 15,25 5,-3]"}},
      {"three points far away: the origin moves the reader's base point first", true, 601,
       [&](WT_File& f) { return emit_polyline(f, far3); },
       "origin(100000, 5) + b'\\x10' + pc(3) + p16([(0, 0), (10, 2), (10, 2)])",
       {"48 100000,5", "52 [100000,5 100010,7 100020,9]"}},
      {"one point", true, 601, [](WT_File& f) { return emit_polyline(f, {{7, 8}}); },
       "b'\\x10' + pc(1) + p16([(7, 8)])", {"52 [7,8]"}},
      {"a polygon turns the fill on and is read back as a polygon", true, 601,
       [&](WT_File& f) { return emit_polygon(f, strip); },
       "b'F' + b'\\x10' + pc(4) + p16(deltas([(0, 0), (10, 0), (0, 10), (10, 10)]))",
       {"20", "51 [0,0 10,0 0,10 10,10]"}},
      {"a polyline after a polygon turns the fill off again", true, 601,
       [&](WT_File& f) {
         // The base point carries over from one drawable to the next. The polygon ends at (0, 1),
         // so the polyline's first point (10, 20) is written as (10, 19), which is why its
         // expected deltas start from that base.
         if (WT_Result::Enum r = emit_polygon(f, {{0, 0}, {1, 0}, {0, 1}})) return r;
         return emit_polyline(f, near3);
       },
       "b'F' + b'\\x10' + pc(3) + p16(deltas([(0, 0), (1, 0), (0, 1)])) + b'f' + b'\\x10' + "
       "pc(3) + p16(deltas([(10, 20), (15, 25), (5, -3)], (0, 1)))",
       {"20", "51 [0,0 1,0 0,1]", "20", "52 [10,20 15,25 5,-3]"}},
      {"polymarkers up to version 6.00: 0x8D", true, 600,
       [&](WT_File& f) { return emit_new<WT_Polymarker>(f, near3); },
       "b'\\x8d' + pc(3) + p16(deltas([(10, 20), (15, 25), (5, -3)]))", {"53 [10,20 15,25 5,-3]"}},
      {"polymarkers from version 6.01: one two-point line per marker, the second delta 0", true,
       601, [](WT_File& f) { return emit_new<WT_Polymarker>(f, {{10, 20}, {100000, 0}}); },
       "b'\\x0c' + p16([(10, 20), (0, 0)]) + b'l' + p32([(99990, -20), (0, 0)])",
       {"52 [10,20 10,20]", "52 [100000,0 100000,0]"}},
      {"a polytriangle: 0x14", true, 601,
       [&](WT_File& f) { return emit_new<WT_Polytriangle>(f, strip); },
       "b'\\x14' + pc(4) + p16(deltas([(0, 0), (10, 0), (0, 10), (10, 10)]))",
       {"54 [0,0 10,0 0,10 10,10]"}},
      {"polymarkers with a delta beyond 16 bits: 'm'", true, 600,
       [](WT_File& f) { return emit_new<WT_Polymarker>(f, {{0, 0}, {50000, 0}}); },
       "b'm' + pc(2) + p32([(0, 0), (50000, 0)])", {"53 [0,0 50000,0]"}},
      {"a polytriangle with a delta beyond 16 bits: 't'", true, 601,
       [](WT_File& f) { return emit_new<WT_Polytriangle>(f, {{0, 0}, {-40000, 0}, {0, 1}}); },
       "b't' + pc(3) + p32([(0, 0), (-40000, 0), (40000, 1)])", {"54 [0,0 -40000,0 0,1]"}},
      {"a polytriangle of two points draws nothing", true, 601,
       [](WT_File& f) { return emit_new<WT_Polytriangle>(f, {{0, 0}, {1, 1}}); }, "b''", {}},
      {"an origin moves the base point: the next polyline counts from it", true, 601,
       [](WT_File& f) {
         // Writing the origin must also move the writer's own base point. Only then does (1001,
         // -4) become the delta (1, 1) from (1000, -5) and fit the short 0x0C form.
         WT_Origin origin(WT_Logical_Point(1000, -5));
         if (WT_Result::Enum r = origin.emit(f)) return r;
         return emit_polyline(f, {{1001, -4}, {1002, -3}});
       },
       "origin(1000, -5) + b'\\x0c' + p16([(1, 1), (1, 1)])",
       {"48 1000,-5", "52 [1001,-4 1002,-3]"}},
  });
}

TEST(W2DDrawables, PointListDrawablesRoundTripInAsciiStreams) {
  // Five points are one more than an ASCII line takes: the fifth goes to a continuation line
  // indented by four further blanks. Its points are absolute, so the base point plays no part
  // here.
  const Points five = {{1, 2}, {3, 4}, {-5, 6}, {7, -8}, {9, 10}};
  check_round_trips({
      {"a two-point polyline: L and absolute points", false, 601,
       [](WT_File& f) { return emit_polyline(f, {{100000, 2}, {3, 4}}); },
       "nlb(0) + b'L 100000,2 3,4'", {"52 [100000,2 3,4]"}},
      {"five points: four, then a continuation line", false, 601,
       [&](WT_File& f) { return emit_polyline(f, five); },
       "nlb(0) + b'P 5 1,2 3,4 -5,6 7,-8' + nlb(0) + b'    9,10'",
       {"52 [1,2 3,4 -5,6 7,-8 9,10]"}},
      {"a polygon after its fill", false, 601,
       [](WT_File& f) { return emit_polygon(f, {{0, 0}, {5, 0}, {0, 5}}); },
       "b'\\r\\nF' + nlb(0) + b'P 3 0,0 5,0 0,5'", {"20", "51 [0,0 5,0 0,5]"}},
      {"polymarkers up to version 6.00", false, 600,
       [](WT_File& f) { return emit_new<WT_Polymarker>(f, {{1, 1}, {2, 2}}); },
       "nlb(0) + b'M 2 1,1 2,2'", {"53 [1,1 2,2]"}},
      {"polymarkers from version 6.01", false, 601,
       [](WT_File& f) { return emit_new<WT_Polymarker>(f, {{1, 1}, {-2, 2}}); },
       "nlb(0) + b'L 1,1 1,1' + nlb(0) + b'L -2,2 -2,2'", {"52 [1,1 1,1]", "52 [-2,2 -2,2]"}},
      {"a polytriangle", false, 601,
       [](WT_File& f) { return emit_new<WT_Polytriangle>(f, {{0, 0}, {9, 0}, {0, 9}}); },
       "nlb(0) + b'T 3 0,0 9,0 0,9'", {"54 [0,0 9,0 0,9]"}},
      {"an origin keeps its binary form in ASCII streams", false, 601,
       [](WT_File& f) {
         // The coordinates are little-endian 32-bit integers: 1000 is e8 03 00 00 and -5 is fb ff
         // ff ff. Unlike the text forms, the origin gets no line break in front.
         WT_Origin origin(WT_Logical_Point(1000, -5));
         return origin.emit(f);
       },
       "b'\\x4f\\xe8\\x03\\x00\\x00\\xfb\\xff\\xff\\xff'", {"48 1000,-5"}},
  });
}

TEST(W2DDrawables, ContourSetsAndGouraudDrawablesRoundTrip) {
  // Deltas run on across contours without starting again: the second contour's first point (20,
  // 20) follows (0, 10) and is written as (20, 10).
  const Points six = {{0, 0}, {10, 0}, {0, 10}, {20, 20}, {30, 20}, {20, 30}};
  // Builds the row's write function. Points and lengths are captured by value because
  // check_round_trips calls the function after the arguments given in the table are gone.
  const auto contours = [](const Points& points, std::vector<int32_t> lengths) {
    return [points, lengths](WT_File& f) {
      WT_Contour_Set set;
      // The point count handed to the set must be the sum of the contour lengths, so it is derived
      // from them instead of being given a second time in each row.
      int32_t total = 0;
      for (int32_t length : lengths) total += length;
      if (WT_Result::Enum r = set.set(-1, static_cast<int32_t>(lengths.size()), lengths.data(),
                                      total, points.data(), true))
        return r;
      return set.emit(f);
    };
  };
  // -70000 lies beyond 16 bits while the steps between points are at most 10, so one origin lets
  // all four points use 16-bit deltas: 28 bytes in all, against 35 for 'k'.
  const Points far_square = {{-70000, 0}, {-69990, 0}, {-69990, 10}, {-70000, 10}};
  Points long_contour;
  // 300 is past what a count byte holds, so the length is packed as a zero byte and the uint16 300
  // - 256 = 44, which is 2c 00. Taking y modulo 5 keeps each delta small: x grows by 1 and y
  // changes by 1 or -4.
  for (int32_t i = 0; i < 300; ++i) long_contour.emplace_back(i, i % 5);
  check_round_trips({
      {"two contours of three points: 0x0B, counts, deltas across the set", true, 601,
       contours(six, {3, 3}),
       "b'\\x0b' + pc(2) + pc(3) + pc(3) + p16(deltas([(0, 0), (10, 0), (0, 10), (20, 20), "
       "(30, 20), (20, 30)]))",
       {"9 2: 3 3 [0,0 10,0 0,10 20,20 30,20 20,30]"}},
      {"far from the base point: the origin, then 0x0B from (0, 0)", true, 601,
       contours(far_square, {4}),
       "origin(-70000, 0) + b'\\x0b' + pc(1) + pc(4) + p16([(0, 0), (10, 0), (0, 10), (-10, "
       "0)])",
       {"48 -70000,0", "9 1: 4 [-70000,0 -69990,0 -69990,10 -70000,10]"}},
      {"two far points: 'k'", true, 601, contours({{-70000, 0}, {-69990, 0}}, {2}),
       "b'k' + pc(1) + pc(2) + p32([(-70000, 0), (10, 0)])", {"9 1: 2 [-70000,0 -69990,0]"}},
      {"a contour of 300 points: its length is 0 and the uint16 44", true, 601,
       contours(long_contour, {300}),
       "b'\\x0b' + pc(1) + b'\\x00\\x2c\\x00' + p16(deltas([(i, i % 5) for i in range(300)]))",
       {"9 1: 300 [" + describe_points(long_contour.data(), 300) + "]"}},
      {"ASCII contours: counts, lengths, absolute points", false, 601, contours(six, {2, 4}),
       "nlb(0) + b'(Contour 2 2 4 0,0 10,0 0,10 20,20 30,20 20,30)'",
       {"9 2: 2 4 [0,0 10,0 0,10 20,20 30,20 20,30]"}},
      {"a Gouraud polyline: 0x11, each delta then R, G, B, A", true, 601,
       [](WT_File& f) {
         // The temporary point list is destroyed at the end of this statement, before emit runs,
         // so the drawable must not depend on the caller's array by then. emit_polyline passes
         // false instead, and there the points outlive the emit.
         WT_Gouraud_Polyline line(3, Points{{1, 1}, {2, 3}, {-4, 5}}.data(), Colors.data(), true);
         return line.emit(f);
       },
       "b'\\x11' + pc(3) + b''.join(p16([d]) + bytes(c) for d, c in zip(deltas([(1, 1), (2, 3), "
       "(-4, 5)]), [(255, 0, 0, 255), (0, 255, 0, 128), (255, 128, 0, 255)]))",
       {"23 [1,1 2,3 -4,5] 255.0.0.255 0.255.0.128 255.128.0.255"}},
      {"a Gouraud polyline of one vertex is written", true, 601,
       [](WT_File& f) {
         // A single far vertex takes 14 bytes as 'q'; an origin and a 16-bit form would take 19.
         // One vertex is enough here, whereas a Gouraud polytriangle needs three.
         WT_Gouraud_Polyline line(1, Points{{100000, 1}}.data(), Colors.data(), true);
         return line.emit(f);
       },
       "b'q' + pc(1) + p32([(100000, 1)]) + bytes([255, 0, 0, 255])",
       {"23 [100000,1] 255.0.0.255"}},
      {"a Gouraud polytriangle turns the fill on: 0x07", true, 601,
       [](WT_File& f) {
         WT_Gouraud_Polytriangle strip(3, Points{{0, 0}, {4, 0}, {0, 4}}.data(), Colors.data(),
                                       true);
         return strip.emit(f);
       },
       "b'F\\x07' + pc(3) + b''.join(p16([d]) + bytes(c) for d, c in zip(deltas([(0, 0), (4, 0), "
       "(0, 4)]), [(255, 0, 0, 255), (0, 255, 0, 128), (255, 128, 0, 255)]))",
       {"20", "24 [0,0 4,0 0,4] 255.0.0.255 0.255.0.128 255.128.0.255"}},
      {"Gouraud drawables in ASCII streams", false, 601,
       [](WT_File& f) {
         WT_Gouraud_Polyline line(2, Points{{1, 1}, {2, 2}}.data(), Colors.data(), true);
         if (WT_Result::Enum r = line.emit(f)) return r;
         // The fill goes out between the two drawables, since the polyline before it needs none.
         // Both use absolute points, so the strip's coordinates do not depend on where the line
         // ended.
         WT_Gouraud_Polytriangle strip(3, Points{{0, 0}, {4, 0}, {0, 4}}.data(), Colors.data(),
                                       true);
         return strip.emit(f);
       },
       "nlb(0) + b'(GourLine 2' + nlb(0) + b'    1,1 255,0,0,255 2,2 0,255,0,128)' + "
       "b'\\r\\nF' + nlb(0) + b'(Gouraud 3' + nlb(0) + b'    0,0 255,0,0,255 4,0 0,255,0,128 0,4 "
       "255,128,0,255)'",
       {"23 [1,1 2,2] 255.0.0.255 0.255.0.128", "20",
        "24 [0,0 4,0 0,4] 255.0.0.255 0.255.0.128 255.128.0.255"}},
  });
}

// Feeds hand-written streams whose counts cannot be right. "result 2" is the numeric result that
// stopped the loop: no contour set is delivered and no "end" follows.
TEST(W2DDrawables, ContourCountsAreCheckedBeforeUse) {
  struct Row {
    const char* shows;
    std::string stream;
    Trace objects;
  };
  // The values sit where a weaker check would let them by. Lengths 3 and -1 add up to a positive
  // 2. The three large lengths add up to 4294967298, which wraps to 2 in 32 bits. In binary, 00 ff
  // ff means 65535 + 256 = 65791, the most one packed count can hold, and two of them exceed a
  // set's limit. That string is given its size of 8 because it contains zero bytes.
  const std::vector<Row> rows = {
      {"a negative ASCII contour count", "(Contour -1 3 0,0 1,1 2,2)", {"result 2"}},
      {"a negative ASCII length", "(Contour 2 3 -1 0,0 1,1 2,2)", {"result 2"}},
      {"more contours than a set holds", "(Contour 65792 1)", {"result 2"}},
      {"lengths adding up beyond what a set holds, in 32 bits or not",
       "(Contour 3 2147483647 2147483647 4 0,0)", {"result 2"}},
      {"binary lengths adding up beyond what a set holds",
       std::string("k\x02\x00\xff\xff\x00\xff\xff", 8), {"result 2"}},
      {"an empty ASCII contour", "(Contour 2 0 1 5,5)", {"9 2: 0 1 [5,5]", "end"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    EXPECT_EQ(read_both_ways(Header + row.stream + End), row.objects);
  }
  // A contour of no points has no binary form: the set takes the ASCII form, also in binary
  // streams, and reads back.
  Writer writer(true);
  // In the packed form a zero byte announces a following uint16, so a length of zero cannot be
  // expressed there. The point total is 1, all of it from the second contour.
  const int32_t lengths[2] = {0, 1};
  const WT_Logical_Point point(5, 5);
  WT_Contour_Set set;
  ASSERT_EQ(set.set(-1, 2, lengths, 1, &point, true), Done);
  ASSERT_EQ(set.emit(writer.file), Done);
  // The ASCII form starts at once with its parenthesis: the line break that precedes it in an
  // ASCII stream is left out in a binary one.
  EXPECT_EQ(writer.text(), "(Contour 2 0 1 5,5)");
  EXPECT_EQ(read_both_ways(Header + writer.text() + End), (Trace{"9 2: 0 1 [5,5]", "end"}));
}

TEST(W2DDrawables, GouraudPolytrianglesNeedVersion600AndThreeVertices) {
  // The two versions on either side of the limit: at 599 the strip is left out, at 600 it is
  // written.
  for (int32_t version : {599, 600}) {
    Writer writer(true, version);
    WT_Gouraud_Polytriangle strip(3, Points{{0, 0}, {4, 0}, {0, 4}}.data(), Colors.data(), true);
    // Leaving a drawable out still gives Result_Done, so a caller cannot tell from the result; the
    // test has to look at the bytes. They are there at 600 without a flush, so this strip is not
    // held back for merging.
    EXPECT_EQ(strip.emit(writer.file), Done);
    EXPECT_EQ(writer.stream.bytes.empty(), version == 599) << version;
  }
  Writer writer(true);
  // Two vertices form no triangle, so nothing is written, not even the fill that a Gouraud
  // polytriangle otherwise turns on.
  WT_Gouraud_Polytriangle two(2, Points{{0, 0}, {4, 0}}.data(), Colors.data(), true);
  EXPECT_EQ(two.emit(writer.file), Done);
  EXPECT_TRUE(writer.stream.bytes.empty());
}

// Held drawables: each row emits drawables with merging on, then the file lets out what it holds.
struct Merge_Row {
  const char* shows;
  int32_t version;
  std::function<WT_Result::Enum(WT_File&)> write;
  // The objects after joining, without the closing "end". The same list must come out of the
  // binary and the ASCII stream.
  Trace objects;
};

TEST(W2DDrawables, HeldDrawablesMergeWhereTheyJoin) {
  // Four corners of a square in order, and e outside it. Neighbouring letters make segments that
  // share an end point, so a row's letters show where two drawables meet.
  const WT_Logical_Point a(0, 0), b(10, 0), c(10, 10), d(0, 10), e(-10, -10);
  // Writes each point list as a polyline of its own; any joining happens in the file. The list is
  // captured by value, as the rows run after the table is built.
  const auto lines = [](std::vector<Points> all) {
    return [all](WT_File& f) {
      for (const Points& points : all)
        if (WT_Result::Enum r = emit_polyline(f, points)) return r;
      return Done;
    };
  };
  // As above for polytriangles. These join on a shared edge, so two points must match rather than
  // one.
  const auto strips = [](std::vector<Points> all) {
    return [all](WT_File& f) {
      for (const Points& points : all)
        if (WT_Result::Enum r = emit_new<WT_Polytriangle>(f, points)) return r;
      return Done;
    };
  };
  // A joined point or edge is kept once, and the newcomer is reversed if needed: A-B-C with D-C
  // becomes A-B-C-D. In the chain the held line has closed to A-B-C-D-A when A-E arrives; both
  // ends match and the front is taken, giving E-A-B-C-D-A. In the row with {a, b, c} and {c, a, e}
  // the shared edge is the held triangle's first and third points, so that triangle is turned to
  // b, c, a, and e is added after it.
  const std::vector<Merge_Row> rows = {
      {"A-B-C then C-D: one line A-B-C-D", 601, lines({{a, b, c}, {c, d}}),
       {"52 [0,0 10,0 10,10 0,10]"}},
      {"A-B-C then D-C", 601, lines({{a, b, c}, {d, c}}), {"52 [0,0 10,0 10,10 0,10]"}},
      {"A-B-C then A-E", 601, lines({{a, b, c}, {a, e}}), {"52 [-10,-10 0,0 10,0 10,10]"}},
      {"A-B-C then E-A", 601, lines({{a, b, c}, {e, a}}), {"52 [-10,-10 0,0 10,0 10,10]"}},
      {"A-B then C-D do not join: the first goes out when the second is held", 601,
       lines({{a, b}, {c, d}}), {"52 [0,0 10,0]", "52 [10,10 0,10]"}},
      {"a chain of segments", 601, lines({{a, b}, {b, c}, {c, d}, {d, a}, {a, e}}),
       {"52 [-10,-10 0,0 10,0 10,10 0,10 0,0]"}},
      {"a polyline, then a polymarker: the polyline goes out first", 600,
       [&](WT_File& f) {
         // Written for 600, because from 601 on a polymarker goes out as two-point lines and there
         // would be no class 53 to read back.
         if (WT_Result::Enum r = emit_polyline(f, {a, b})) return r;
         return emit_new<WT_Polymarker>(f, {c});
       },
       {"52 [0,0 10,0]", "53 [10,10]"}},
      {"polymarkers always merge", 600,
       [&](WT_File& f) {
         // The two lists share no point. Markers are independent of each other, so the second list
         // is simply added after the first.
         if (WT_Result::Enum r = emit_new<WT_Polymarker>(f, {a, b})) return r;
         return emit_new<WT_Polymarker>(f, {c});
       },
       {"53 [0,0 10,0 10,10]"}},
      {"a polygon is never held: the held polyline goes out before it", 601,
       [&](WT_File& f) {
         // The first and last lines share the point a and would join if the first were still held.
         // Letting it out before the polygon keeps the drawing order, and the fill is then turned
         // on for the polygon and off again for the last line.
         if (WT_Result::Enum r = emit_polyline(f, {a, b})) return r;
         if (WT_Result::Enum r = emit_polygon(f, {b, c, d})) return r;
         return emit_polyline(f, {d, a});
       },
       {"52 [0,0 10,0]", "20", "51 [10,0 10,10 0,10]", "20", "52 [0,10 0,0]"}},
      {"strips sharing the last edge join at the back", 601,
       strips({{a, b, c}, {b, c, d, e}}), {"54 [0,0 10,0 10,10 0,10 -10,-10]"}},
      {"a strip ending on the first edge joins at the front", 601,
       strips({{a, b, c}, {e, a, b}}), {"54 [-10,-10 0,0 10,0 10,10]"}},
      {"a strip meeting the last edge reversed", 601, strips({{a, b, c}, {d, c, b}}),
       {"54 [0,0 10,0 10,10 0,10]"}},
      {"a strip meeting the first edge reversed", 601, strips({{a, b, c}, {b, a, e}}),
       {"54 [-10,-10 0,0 10,0 10,10]"}},
      {"a single triangle is turned to meet the last edge", 601,
       strips({{a, b, c, d}, {c, e, d}}), {"54 [0,0 10,0 10,10 0,10 -10,-10]"}},
      {"two triangles sharing the first and third points: the held one is turned first", 601,
       strips({{a, b, c}, {c, a, e}}), {"54 [10,0 10,10 0,0 -10,-10]"}},
      {"strips without a shared edge", 601, strips({{a, b, c}, {d, e, {5, 5}}}),
       {"54 [0,0 10,0 10,10]", "54 [0,10 -10,-10 5,5]"}},
  };
  for (const Merge_Row& row : rows) {
    SCOPED_TRACE(row.shows);
    for (bool binary : {true, false}) {
      Writer writer(binary, row.version);
      // The rows do not switch merging on themselves; they depend on it being the default of a new
      // file.
      ASSERT_TRUE(writer.file.heuristics().allow_drawable_merging());
      ASSERT_EQ(row.write(writer.file), Done);
      // The last drawable of a row may still be held after its emit. Without this call it would be
      // absent from the stream.
      ASSERT_EQ(writer.file.flush_held_drawable(), Done);
      Trace wanted = row.objects;
      wanted.push_back("end");
      // Compares objects, not bytes, so one expected list serves both encodings and each join is
      // judged by the shape a reader gets.
      EXPECT_EQ(read_both_ways(header_for(row.version) + writer.text() + End), wanted)
          << (binary ? "binary" : "ASCII");
    }
  }
}

TEST(W2DDrawables, AMergedPolylineBeyondThePackedCountTakesTheAsciiForm) {
  Points points;
  // Max_Count is 65791, that is 65535 + 256, the largest number a packed count can express.
  for (int32_t i = 0; i < WT_Point_Set_Data::Max_Count; ++i) points.emplace_back(i, 0);
  Writer writer(true);
  ASSERT_EQ(emit_polyline(writer.file, points), Done);
  // Starts at the last point of the held line, so one point is shared and one is added: 65792
  // points, one more than a packed count can state.
  ASSERT_EQ(emit_polyline(writer.file, {points.back(), {-1, -1}}), Done);
  ASSERT_EQ(writer.file.flush_held_drawable(), Done);
  // No line breaks in a binary stream: four blanks after every fourth point.
  std::string expected = "P 65792 ";
  // Runs one past Max_Count to include the joined point, which is (-1, -1); each earlier point is
  // (i, 0).
  for (int32_t i = 0; i <= WT_Point_Set_Data::Max_Count; ++i) {
    // The wider gap replaces the single blank, it does not add to it: the text runs "2,0 3,0
    // 4,0 5,0".
    if (i > 0) expected += i % 4 == 0 ? "    " : " ";
    expected += i < WT_Point_Set_Data::Max_Count ? std::to_string(i) + ",0" : "-1,-1";
  }
  EXPECT_EQ(writer.text(), expected);
  // Read back whole (a byte at a time proves nothing more here).
  points.emplace_back(-1, -1);
  EXPECT_EQ(read_stream(Header + writer.text() + End, false),
            (Trace{"52 [" + describe_points(points.data(), static_cast<int32_t>(points.size())) +
                       "]",
                   "end"}));
}

TEST(W2DDrawables, APendingFillIsNotWrittenAheadOfAPolyline) {
  // The client turned the fill on for something later; a polyline written first must not carry
  // it, or a reader would take the polyline for a polygon.
  Writer writer(true);
  writer.file.heuristics().set_allow_drawable_merging(false);
  // Sets the attribute in the pending rendition alone; nothing is in the stream yet.
  writer.file.pending_rendition().modify_fill().set_on(true);
  ASSERT_EQ(emit_polyline(writer.file, {{0, 0}, {1, 1}, {2, 0}}), Done);
  // The polygon needs the fill, so the pending value goes out now. The trace must show "20" after
  // the polyline's entry and not before it.
  ASSERT_EQ(emit_polygon(writer.file, {{0, 0}, {1, 1}, {2, 0}}), Done);
  EXPECT_EQ(read_both_ways(Header + writer.text() + End),
            (Trace{"52 [0,0 1,1 2,0]", "20", "51 [0,0 1,1 2,0]", "end"}));
}

TEST(W2DDrawables, APendingObjectNodeGoesOutOnceBeforeTheDrawable) {
  struct Row {
    bool binary;
    bool merging;
    std::string expected;  // hex
  };
  // The expected bytes follow from deltas: (1, 1), (2, 2) give two steps of (1, 1), and (5, 5) is
  // (3, 3) further on. Unmerged, that is 0x0C and then 0x10 with a count of 1; merged, it is a
  // single 0x10 with a count of 3. The node is in front once in each case.
  const std::vector<Row> rows = {
      {true, false, hex("(Node 5 Door)") + "0C0100010001000100" + "100103000300"},
      {true, true, hex("(Node 5 Door)") + "1003" + "010001000100010003000300"},
      {false, false, hex("\r\n(Node 5 Door)\r\n   L 1,1 2,2\r\n   P 1 5,5")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.binary ? "binary" : "ASCII") + (row.merging ? ", merging" : ""));
    Writer writer(row.binary);
    writer.file.heuristics().set_allow_drawable_merging(row.merging);
    const WT_Object_Node node(writer.file, 5, u"Door");
    // Set once for two drawables, so a second node in the output would mean that the pending value
    // was not taken as written.
    writer.file.pending_rendition().modify_object_node() = node;
    ASSERT_EQ(emit_polyline(writer.file, {{1, 1}, {2, 2}}), Done);
    // With merging, the second line must begin at (2, 2) in order to join the first; without it, a
    // lone point is enough to show that no second node is written.
    ASSERT_EQ(emit_polyline(writer.file, row.merging ? Points{{2, 2}, {5, 5}} : Points{{5, 5}}),
              Done);
    ASSERT_EQ(writer.file.flush_held_drawable(), Done);
    EXPECT_EQ(writer.hex(), row.expected);
  }
}

// Discarding consumes exactly the operands, whole and one byte at a time, so that the next
// opcode is read in step.
TEST(W2DDrawables, DiscardingConsumesTheOperands) {
  struct Row {
    const char* shows;
    // Makes a new object on each call and hands over its ownership. Each way of feeding gets its
    // own, so nothing left over from one discard can affect the other.
    std::function<WT_Object*()> make;
    std::string opcode_and_operands;
    WT_Result::Enum expected;
  };
  // The size is given because the operands contain zero bytes, at which a plain C string would
  // end.
  const std::string two16 = std::string("\x0c\x01\x00\x02\x00\x03\x00\x04\x00", 9);
  // Operand sizes follow from the counts: 'p' with a count of 1 takes 8 bytes, 'q' takes 12 with
  // its colour, and 0x07 takes 8. Some fillers look like other opcodes or a parenthesis, so they
  // must be skipped by size and not by content. The "(x)" in the GourLine row shows that nested
  // parentheses have to be matched before the closing one counts.
  const std::vector<Row> rows = {
      {"polyline 0x0C", [] { return new WT_Polyline; }, two16, Done},
      {"polyline 'l'", [] { return new WT_Polyline; }, "l" + std::string(16, '\x01'), Done},
      {"polyline L", [] { return new WT_Polyline; }, "L 1,2 3,4 ", Done},
      {"polyline 0x10", [] { return new WT_Polyline; }, std::string("\x10\x02", 2) + std::string(8, '\0'), Done},
      {"polyline 'p'", [] { return new WT_Polyline; }, "p\x01" + std::string(8, '\x7f'), Done},
      {"polyline P", [] { return new WT_Polyline; }, "P 2 1,1 2,2 ", Done},
      {"polygon 'p'", [] { return new WT_Polygon; }, "p\x01" + std::string(8, '\x7f'), Done},
      {"polygon P", [] { return new WT_Polygon; }, "P 1 1,1 ", Done},
      {"polymarker 0x8D", [] { return new WT_Polymarker; }, std::string("\x8d\x01\x01\x00\x01\x00", 6), Done},
      {"polytriangle 't'", [] { return new WT_Polytriangle; }, "t\x01" + std::string(8, '\x20'), Done},
      {"polytriangle, another byte: the ASCII form", [] { return new WT_Polytriangle; }, "T 1 1,1 ", Done},
      {"contour set 'k', read in full", [] { return new WT_Contour_Set; }, "k\x01\x01" + std::string(8, '\x09'), Done},
      {"contour set, ASCII", [] { return new WT_Contour_Set; }, "(Contour 1 2 1,1 2,2)", Done},
      {"Gouraud polyline 'q'", [] { return new WT_Gouraud_Polyline; }, "q\x01" + std::string(12, '\x28'), Done},
      {"Gouraud polytriangle 0x07", [] { return new WT_Gouraud_Polytriangle; }, std::string("\x07\x01", 2) + std::string(8, '\x29'), Done},
      {"Gouraud polyline, ASCII: to its ')'", [] { return new WT_Gouraud_Polyline; }, "(GourLine 1 1,1 1,2,3,4 (x))", Done},
      {"origin", [] { return new WT_Origin; }, "O" + std::string(8, '('), Done},
      {"a byte the polyline has no form for", [] { return new WT_Polyline; }, "Z", WT_Result::Result_Opcode_Form_Mismatch},
      {"a named polyline", [] { return new WT_Polyline; }, "(Polyline)", WT_Result::Result_Opcode_Form_Mismatch},
      {"a byte the Gouraud polytriangle has no form for", [] { return new WT_Gouraud_Polytriangle; }, "Z", WT_Result::Result_Bad_Stream_Data},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    for (bool bytewise : {false, true}) {
      // Takes ownership of what make returned, so the object is released on each pass, also when
      // the loop continues early.
      std::unique_ptr<WT_Object> object(row.make());
      uint8_t next = 0;
      // The added X marks the first byte after the operands. Stopping a byte short would leave an
      // operand byte in `next`, and taking one too many would leave it 0.
      const WT_Result::Enum result =
          discard_first(row.opcode_and_operands + "X", *object, bytewise, next);
      EXPECT_EQ(result, row.expected);
      // On a failure discard_first leaves `next` at 0, so there is no following opcode to compare.
      if (result != Done) continue;
      // The next opcode follows; a text number gives back the blank that ended it.
      EXPECT_EQ(next, 'X');
    }
  }
}

}  // namespace
