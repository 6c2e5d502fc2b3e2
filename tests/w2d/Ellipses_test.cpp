// Ellipses, circles and arcs: every form written in binary and ASCII streams and read back
// through the reading loop (fed whole and one byte at a time), the angle rules of old and new
// drawings, the filled and outline classes, malformed angles, discarding, and the bounds of an
// arc. Expected bytes come from Python's struct.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/w2d/DrawableTestSupport.h"
#include "w2d/FilledEllipse.h"
#include "w2d/stream/Opcode.h"
#include "w2d/OutlineEllipse.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

struct Ellipse_Row {
  const char* shows;
  bool binary;
  bool filled;
  WT_Logical_Point center;
  int32_t major, minor;
  uint16_t start;
  int32_t end;
  uint16_t tilt;
  std::string expected;  // Python bytes
  Trace objects;         // what a reader delivers
};

TEST(W2DEllipses, EveryFormRoundTrips) {
  const std::vector<Ellipse_Row> rows = {
      {"a circle near the base point: 0x12, 16-bit centre and radius", true, false, {100, -200},
       100, 100, 0, 0, 0, "b'\\x12' + struct.pack('<hhH', 100, -200, 100)",
       {"49 100,-200 100,100 0,65536 0"}},
      {"a radius beyond 16 bits: 'r'", true, false, {100, 200}, 40000, 40000, 0, 0, 0,
       "b'r' + struct.pack('<iii', 100, 200, 40000)", {"49 100,200 40000,40000 0,65536 0"}},
      {"a centre far from the base point: 'r'", true, false, {100000, 0}, 5, 5, 0, 0, 0,
       "b'r' + struct.pack('<iii', 100000, 0, 5)", {"49 100000,0 5,5 0,65536 0"}},
      {"a full circle stored as a full turn: 0x92 with both angles 0", true, false, {1, 1}, 100,
       100, 0, 65536, 0, "b'\\x92' + struct.pack('<iiiHH', 1, 1, 100, 0, 0)",
       {"49 1,1 100,100 0,65536 0"}},
      {"a circular arc: the tilt is folded into both angles", true, false, {-5, 5}, 50, 50, 100,
       200, 16384, "b'\\x92' + struct.pack('<iiiHH', -5, 5, 50, 16484, 16584)",
       {"49 -5,5 50,50 16484,16584 0"}},
      {"an ellipse: 'e' with every field, the end's low 16 bits", true, false, {7, 8}, 100, 50,
       1000, 65536 + 1000, 300, "b'e' + struct.pack('<iiiiHHH', 7, 8, 100, 50, 1000, 1000, 300)",
       {"49 7,8 100,50 1000,66536 300"}},
      {"a filled ellipse turns the fill on and is read back filled", true, true, {0, 0}, 20, 10,
       0, 0, 0, "b'F' + b'e' + struct.pack('<iiiiHHH', 0, 0, 20, 10, 0, 0, 0)",
       {"20", "22 0,0 20,10 0,65536 0"}},
      {"ASCII: a full circle", false, false, {100, 200}, 100, 100, 0, 0, 0,
       "nlb(0) + b'R 100,200 100'", {"49 100,200 100,100 0,65536 0"}},
      {"ASCII: a circle stored as a full turn is a full circle too", false, false, {1, 1}, 9, 9,
       0, 65536, 0, "nlb(0) + b'R 1,1 9'", {"49 1,1 9,9 0,65536 0"}},
      {"ASCII: a full ellipse without tilt", false, false, {-1, 2}, 100, 50, 0, 0, 0,
       "nlb(0) + b'E -1,2 100,50'", {"49 -1,2 100,50 0,65536 0"}},
      {"ASCII: an arc whose end is below its start ends a turn further", false, false, {1, 2},
       100, 50, 100, 50, 7, "nlb(0) + b'(Ellipse 1,2 100,50 100,50 7)'",
       {"49 1,2 100,50 100,65586 7"}},
      {"ASCII: the end of a full ellipse is written unsigned", false, false, {0, 0}, 3, 4, 5,
       65541, 6, "nlb(0) + b'(Ellipse 0,0 3,4 5,65541 6)'", {"49 0,0 3,4 5,65541 6"}},
      {"ASCII: a tilted circular arc", false, false, {1, 2}, 30, 30, 0, 16384, 16384,
       "nlb(0) + b'(Circle 1,2 30 16384,32768)'", {"49 1,2 30,30 16384,32768 0"}},
      {"ASCII: a filled circle", false, true, {0, 0}, 4, 4, 0, 0, 0,
       "b'\\r\\nF' + nlb(0) + b'R 0,0 4'", {"20", "22 0,0 4,4 0,65536 0"}},
  };
  std::vector<std::string> expressions;
  for (const Ellipse_Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = python_hex(expressions, Python_Prologue);
  ASSERT_EQ(expected.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Ellipse_Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary);
    if (row.filled) {
      WT_Filled_Ellipse ellipse(row.center, row.major, row.minor, row.start, row.end, row.tilt);
      ASSERT_EQ(ellipse.emit(writer.file), Done);
    } else {
      WT_Outline_Ellipse ellipse(row.center, row.major, row.minor, row.start, row.end, row.tilt);
      ASSERT_EQ(ellipse.emit(writer.file), Done);
    }
    EXPECT_EQ(writer.hex(), expected[i]);
    Trace wanted = row.objects;
    wanted.push_back("end");
    EXPECT_EQ(read_both_ways(Header + writer.text() + End), wanted);
  }
}

TEST(W2DEllipses, CentresAreDeltasFromTheBasePoint) {
  Writer writer(true);
  for (const WT_Logical_Point& center : {WT_Logical_Point(1000, 1000), WT_Logical_Point(1010, 990)}) {
    WT_Outline_Ellipse circle(center, 10, 10);
    ASSERT_EQ(circle.emit(writer.file), Done);
  }
  const std::vector<std::string> expected = python_hex(
      {"b'\\x12' + struct.pack('<hhH', 1000, 1000, 10) + b'\\x12' + struct.pack('<hhH', 10, -10, "
       "10)"});
  ASSERT_EQ(expected.size(), 1u);
  EXPECT_EQ(writer.hex(), expected[0]);
  EXPECT_EQ(read_both_ways(Header + writer.text() + End),
            (Trace{"49 1000,1000 10,10 0,65536 0", "49 1010,990 10,10 0,65536 0", "end"}));
}

TEST(W2DEllipses, OldDrawingsCountTheEndOneFurther) {
  struct Row {
    const char* shows;
    std::string header;
    std::string ellipse;
    Trace objects;
  };
  const std::vector<Row> rows = {
      {"version 30: the end of an arc moves up by one", "(DWF V00.30)",
       "(Ellipse 0,0 10,5 0,16384 0)", {"49 0,0 10,5 0,16385 0"}},
      {"version 30: an arc whose ends are equal stays as it is", "(DWF V00.30)",
       "(Ellipse 0,0 10,5 100,100 0)", {"49 0,0 10,5 100,100 0"}},
      {"version 30: a binary circle's full turn stays a full turn", "(DWF V00.30)",
       std::string("\x12\x01\x00\x01\x00\x05\x00", 7), {"49 1,1 5,5 0,65536 0"}},
      {"version 31: the end as it stands", "(DWF V00.31)", "(Ellipse 0,0 10,5 0,16384 0)",
       {"49 0,0 10,5 0,16384 0"}},
      {"the end keeps 17 bits in text", "(W2D V06.01)", "(Circle 0,0 5 0,196608)",
       {"49 0,0 5,5 0,65536 0"}},
      {"a negative angle is malformed", "(W2D V06.01)", "(Circle 0,0 5 -1,10)", {"result 2"}},
      {"so is a negative end", "(W2D V06.01)", "(Ellipse 0,0 5,4 1,-10 0)", {"result 2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    Trace wanted = row.objects;
    if (wanted.back().rfind("result", 0) != 0) wanted.push_back("end");
    EXPECT_EQ(read_both_ways(row.header + row.ellipse + End), wanted);
  }
}

TEST(W2DEllipses, DiscardingConsumesEveryForm) {
  const std::vector<std::string> forms = {
      "e" + std::string(22, '\x01'),      std::string("\x12", 1) + std::string(6, '\x02'),
      "r" + std::string(12, '\x03'),      std::string("\x92", 1) + std::string(16, '\x04'),
      "E 1,2 3,4 ",                        "R 1,2 3 ",
      "(Ellipse 1,2 3,4 5,6 7 (extra))",   "(Circle 1,2 3 4,5)",
  };
  for (const std::string& form : forms) {
    SCOPED_TRACE(hex(form));
    for (bool bytewise : {false, true}) {
      WT_File file;
      file.set_header_read(true);
      Feed feed;
      feed.bytes = bytes_of(form + "X");
      attach_feed(file, feed);
      WT_Opcode opcode;
      WT_Outline_Ellipse ellipse;
      bool opcode_read = false;
      ASSERT_EQ(feed_until_done(feed, bytewise,
                                [&] {
                                  if (!opcode_read) {
                                    if (WT_Result::Enum r = opcode.read_next(file, false)) return r;
                                    opcode_read = true;
                                  }
                                  return ellipse.discard_operands(opcode, file);
                                }),
                Done);
      feed.arrived = static_cast<int64_t>(feed.bytes.size());
      uint8_t next = 0;
      ASSERT_EQ(file.skip_white_space(), Done);
      ASSERT_EQ(file.read_bytes(1, &next), Done);
      EXPECT_EQ(next, 'X');
    }
  }
}

// The bounds algorithm transcribed into Python from its description (angles through single
// precision, offsets truncated, extremes only where they lie on the arc), for an independent
// computation of the expected boxes.
const char* const Bounds_Prologue = R"(
import math
def rad(v): return struct.unpack('f', struct.pack('f', v * 6.283185308))[0] / 65536
def on_arc(p, a, e):
    if a < e:
        while p < a: p += 2 * math.pi
        while p - 2 * math.pi > a: p -= 2 * math.pi
        return a <= p <= e
    while p > a: p -= 2 * math.pi
    while p + 2 * math.pi < a: p += 2 * math.pi
    return e <= p <= a
def wrap(p):
    p -= math.pi
    return p + 2 * math.pi if p <= -math.pi else p
def bounds(cx, cy, A, B, s, e, t, weight):
    t, s, e = rad(t), rad(s), rad(e)
    C, S = math.cos(t), math.sin(t)
    hx = math.trunc(math.sqrt((C * A) ** 2 + (S * B) ** 2))
    hy = math.trunc(math.sqrt((C * B) ** 2 + (S * A) ** 2))
    xs = math.trunc(math.cos(s) * C * A - math.sin(s) * S * B)
    ys = math.trunc(math.sin(s) * C * B + math.cos(s) * S * A)
    xe = math.trunc(math.cos(e) * C * A - math.sin(e) * S * B)
    ye = math.trunc(math.sin(e) * C * B + math.cos(e) * S * A)
    pts = [(cx + xs, cy + ys), (cx + xs + 1, cy + ys + 1), (cx + xe, cy + ye), (cx + xe + 1, cy + ye + 1)]
    a0 = math.atan2(math.sin(s), math.cos(s)); a1 = a0 - s + e
    px = math.atan2(-S * B, C * A); py = math.atan2(C * B, S * A)
    if on_arc(px, a0, a1): pts.append((cx + hx + 1, cy + ys + 1))
    if on_arc(wrap(px), a0, a1): pts.append((cx - hx, cy + ys))
    if on_arc(py, a0, a1): pts.append((cx + xs + 1, cy + hy + 1))
    if on_arc(wrap(py), a0, a1): pts.append((cx + xs, cy - hy))
    h = weight // 2 if weight >= 1 else 0
    pts = [(x + d, y + d) for x, y in pts for d in (h, -h)]
    return struct.pack('<4i', min(p[0] for p in pts), min(p[1] for p in pts),
                       max(p[0] for p in pts), max(p[1] for p in pts))
)";

TEST(W2DEllipses, BoundsCoverTheArcAndItsExtremes) {
  struct Row {
    const char* shows;
    int32_t weight;
    WT_Logical_Point center;
    int32_t major, minor;
    uint16_t start;
    int32_t end;
    uint16_t tilt;
  };
  const std::vector<Row> rows = {
      {"a quarter arc of a circle", 0, {0, 0}, 100, 100, 0, 16384, 0},
      {"the same arc under a line weight of 10", 10, {0, 0}, 100, 100, 0, 16384, 0},
      {"a full circle", 0, {0, 0}, 100, 100, 0, 65536, 0},
      {"a full ellipse turned a quarter", 0, {1000, 1000}, 100, 50, 0, 65536, 16384},
      {"an arc across the negative x axis", 3, {-50, 20}, 80, 30, 30000, 40000, 2000},
      {"an arc running past a full turn of its start", 0, {0, 0}, 60, 20, 60000, 70000, 50000},
  };
  std::vector<std::string> expressions;
  for (const Row& row : rows)
    expressions.push_back("bounds(" + std::to_string(row.center.m_x) + ", " +
                          std::to_string(row.center.m_y) + ", " + std::to_string(row.major) +
                          ", " + std::to_string(row.minor) + ", " + std::to_string(row.start) +
                          ", " + std::to_string(row.end) + ", " + std::to_string(row.tilt) +
                          ", " + std::to_string(row.weight) + ")");
  const std::vector<std::string> expected = python_hex(expressions, Bounds_Prologue);
  ASSERT_EQ(expected.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    WT_File file;
    file.current_rendition().get_line_weight().set_weight(row.weight);
    WT_Outline_Ellipse ellipse(row.center, row.major, row.minor, row.start, row.end, row.tilt);
    const WT_Logical_Box box = ellipse.bounds(file);
    const std::vector<WT_Logical_Point> corners = {box.m_min, box.m_max};
    Writer packed(true);
    ASSERT_EQ(packed.file.write_points32(2, corners.data()), Done);
    EXPECT_EQ(packed.hex(), expected[i]);
  }
  // The worked example: the end points (100, 0) and (0, 99) with their one-unit offsets, the x
  // extreme (101, 1) and the y extreme (101, 101); the opposite extremes lie off the arc.
  WT_File file;
  WT_Outline_Ellipse quarter(WT_Logical_Point(0, 0), 100, 100, 0, 16384);
  EXPECT_EQ(quarter.bounds(file), WT_Logical_Box(0, 0, 101, 101));

  EXPECT_TRUE(WT_Ellipse::angle_on_arc(3.0, -1.0, 4.0));
  EXPECT_TRUE(WT_Ellipse::angle_on_arc(-3.0, 3.0, 3.5));  // one turn up
  EXPECT_FALSE(WT_Ellipse::angle_on_arc(1.0, 2.0, 3.0));
  EXPECT_TRUE(WT_Ellipse::angle_on_arc(1.0, 2.0, 0.5));  // the arc runs downward
}

}  // namespace
