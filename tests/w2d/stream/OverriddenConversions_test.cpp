// Files derived from WT_File that replace the relative-point conversions and write_bytes: the
// list conversions, the point lists written (merging off and on) and the point lists read (fed
// whole and as the bytes arrive) must all go through the replacements, point by point and byte
// by byte, while a plain file's faster paths give the plain results.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/w2d/ReadFeed.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Polygon.h"
#include "w2d/Polymarker.h"
#include "w2d/Polyline.h"
#include "w2d/stream/FileStats.h"

using w2d_test::Memory_Stream;

namespace {

// A file whose relative points are its own (shifted by 1000, wrapping as the file's do): the
// list conversions must go through them.
class Shifted_File : public WT_File {
 public:
  WT_Logical_Point from_relative_point(const WT_Logical_Point& delta) override {
    const WT_Logical_Point point = WT_File::from_relative_point(delta);
    return WT_Logical_Point(static_cast<int32_t>(static_cast<uint32_t>(point.m_x) + 1000u),
                            point.m_y);
  }
  WT_Logical_Point to_relative_point(const WT_Logical_Point& point) override {
    const WT_Logical_Point delta = WT_File::to_relative_point(point);
    return WT_Logical_Point(delta.m_x,
                            static_cast<int32_t>(static_cast<uint32_t>(delta.m_y) - 1000u));
  }
};

// The same, counting its conversions and keeping every byte its write_bytes is handed.
class Watching_File : public Shifted_File {
 public:
  int32_t to_relative_calls = 0;
  int32_t from_relative_calls = 0;
  std::vector<uint8_t> written;
  WT_Logical_Point from_relative_point(const WT_Logical_Point& delta) override {
    ++from_relative_calls;
    return Shifted_File::from_relative_point(delta);
  }
  WT_Logical_Point to_relative_point(const WT_Logical_Point& point) override {
    ++to_relative_calls;
    return Shifted_File::to_relative_point(point);
  }
  WT_Result::Enum write_bytes(int32_t count, const void* bytes) override {
    const auto* first = static_cast<const uint8_t*>(bytes);
    written.insert(written.end(), first, first + count);
    return WT_File::write_bytes(count, bytes);
  }
};

// A derived file that replaces nothing: it takes none of the plain file's faster paths, so it
// writes and reads every point list the way the paths built for replacements do.
class Derived_File : public WT_File {};

using Points = std::vector<WT_Logical_Point>;

// The polylines written: a two-point line, lists of 8 and of 300 points (longer than the
// writer's pieces of 256), and a list far from the origin (an origin goes first). `joined`
// continues the two-point line, so that merging joins the two.
struct Drawing {
  Points line{{10, 20}, {15, 25}};
  Points joined{{15, 25}, {30, 35}, {33, 40}};
  Points eight, long_list;
  Points far{{100000, 5}, {100010, 7}, {100020, 9}};
  Drawing() {
    for (int32_t k = 0; k < 8; ++k) eight.emplace_back(40 + 3 * k, 50 + k % 3);
    for (int32_t k = 0; k < 300; ++k) long_list.emplace_back(70 + 2 * k, 60 - k % 5);
  }
  std::vector<const Points*> in_order() const { return {&line, &joined, &eight, &long_list, &far}; }
};

std::string python_points(const Points& points) {
  std::string text = "[";
  for (const WT_Logical_Point& point : points)
    text += "(" + std::to_string(point.m_x) + "," + std::to_string(point.m_y) + "),";
  return text + "]";
}

// The writer's bytes, made by Python: deltas from the point before (the first from the base
// point), their y shifted by `shift` as the derived file's to_relative_point does.
const char* const Writer_Model = R"(
base = [0, 0]
def deltas(points, shift):
    global base
    out = []
    for x, y in points:
        out.append((x - base[0], y - base[1] + shift))
        base = [x, y]
    return out
def fresh():
    base[:] = [0, 0]
    return b''
def pairs(ds): return b''.join(struct.pack('<hh', *d) for d in ds)
def count(n): return bytes([n]) if n < 256 else b'\0' + struct.pack('<H', n - 256)
def line16(points, shift): return b'\x0c' + pairs(deltas(points, shift))
def list16(points, shift): return b'\x10' + count(len(points)) + pairs(deltas(points, shift))
def far16(points, shift):
    origin = b'O' + struct.pack('<ii', *points[0])
    ds = deltas(points, shift)
    ds[0] = (0, 0)
    return origin + b'\x10' + count(len(points)) + pairs(ds)
)";

std::vector<uint8_t> write_drawing(WT_File& file, bool merging) {
  Memory_Stream stream;
  w2d_test::attach_memory(file, stream, true);
  file.heuristics().set_allow_drawable_merging(merging);
  const Drawing drawing;
  for (const Points* points : drawing.in_order()) {
    WT_Polyline polyline(static_cast<int32_t>(points->size()), points->data(), false);
    EXPECT_EQ(polyline.emit(file), WT_Result::Result_Done);
  }
  EXPECT_EQ(file.flush_held_drawable(), WT_Result::Result_Done);
  file.set_stream_handle(nullptr);
  return stream.bytes;
}

}  // namespace

TEST(W2DOverriddenConversions, ListConversionsGiveThePointByPointResults) {
  const std::vector<WT_Logical_Point> inputs = {
      {10, 5}, {-3, 4}, {INT32_MAX, INT32_MIN}, {1, -1}, {INT32_MIN, -INT32_MAX}, {0, 0}};
  struct Row {
    const char* shows;
    bool to_relative;
    bool shifted;
  };
  const Row rows[] = {
      {"deltas to points, plain file", false, false},
      {"points to deltas, plain file", true, false},
      {"deltas to points, overridden", false, true},
      {"points to deltas, overridden", true, true},
  };
  for (const Row& row : rows) {
    WT_File plain_one;
    WT_File plain_list;
    Shifted_File shifted_one;
    Shifted_File shifted_list;
    WT_File& one = row.shifted ? static_cast<WT_File&>(shifted_one) : plain_one;
    WT_File& list = row.shifted ? static_cast<WT_File&>(shifted_list) : plain_list;
    EXPECT_EQ(list.converts_points_plainly(), !row.shifted) << row.shows;
    // Both start from the same base point, away from the origin.
    one.from_relative_point({7, -7});
    list.from_relative_point({7, -7});
    std::vector<WT_Logical_Point> expected = inputs;
    for (WT_Logical_Point& point : expected)
      point = row.to_relative ? one.to_relative_point(point) : one.from_relative_point(point);
    std::vector<WT_Logical_Point> converted = inputs;
    if (row.to_relative)
      list.to_relative_points(static_cast<int32_t>(converted.size()), converted.data());
    else
      list.from_relative_points(static_cast<int32_t>(converted.size()), converted.data());
    EXPECT_EQ(converted, expected) << row.shows;
    EXPECT_EQ(list.base_point(), one.base_point()) << row.shows;
  }
}

TEST(W2DOverriddenConversions, WritingGoesThroughTheReplacementsMergingOffAndOn) {
  const Drawing drawing;
  Points merged = drawing.line;
  merged.insert(merged.end(), drawing.joined.begin() + 1, drawing.joined.end());
  const std::string eight = python_points(drawing.eight);
  const std::string long_list = python_points(drawing.long_list);
  const std::string far = python_points(drawing.far);
  const auto rows_for = [&](bool merging, int shift) {
    const std::string s = std::to_string(shift);
    std::string text = merging ? "fresh() + list16(" + python_points(merged) + "," + s + ")"
                               : "fresh() + line16(" + python_points(drawing.line) + "," + s + ") + list16(" +
                                     python_points(drawing.joined) + "," + s + ")";
    return text + " + list16(" + eight + "," + s + ") + list16(" + long_list + "," + s +
           ") + far16(" + far + "," + s + ")";
  };
  // Each row's model starts from the base point (0, 0), as each file does.
  const std::vector<std::string> expected = w2d_test::python_hex(
      {rows_for(false, 0), rows_for(true, 0), rows_for(false, -1000), rows_for(true, -1000)},
      Writer_Model);
  ASSERT_EQ(expected.size(), 4u);
  const int32_t points_written = 2 + 3 + 8 + 300 + 3;
  for (const bool merging : {false, true}) {
    const char* shows = merging ? "merging on" : "merging off";
    WT_File plain;
    EXPECT_EQ(w2d_test::hex(write_drawing(plain, merging)), expected[merging ? 1 : 0]) << shows;
    Watching_File watching;
    const std::vector<uint8_t> bytes = write_drawing(watching, merging);
    EXPECT_EQ(w2d_test::hex(bytes), expected[merging ? 3 : 2]) << shows;
    EXPECT_EQ(watching.written, bytes) << shows;
    // Every point once through the conversion: the joined point of a merge is written once.
    EXPECT_EQ(watching.to_relative_calls, points_written - (merging ? 1 : 0)) << shows;
  }
}

// A polyline class of a client's that replaces emit_points: the writer a plain polyline's short
// list takes in one piece must leave it to the replacement, which writes the same bytes here.
class Counting_Polyline : public WT_Polyline {
 public:
  using WT_Polyline::WT_Polyline;
  int32_t lists_written = 0;
  WT_Result::Enum emit_points(WT_File& file, char letter, uint8_t byte32, uint8_t byte16) override {
    ++lists_written;
    return WT_Polyline::emit_points(file, letter, byte32, byte16);
  }
};

TEST(W2DOverriddenConversions, ADerivedPolylineWritesItsListsThroughItsReplacement) {
  const Points points = {{10, 10}, {20, 15}, {25, 40}};
  WT_File plain_file;
  WT_File counted_file;
  Memory_Stream plain_stream;
  Memory_Stream counted_stream;
  w2d_test::attach_memory(plain_file, plain_stream, true);
  w2d_test::attach_memory(counted_file, counted_stream, true);
  for (WT_File* file : {&plain_file, &counted_file})
    file->heuristics().set_allow_drawable_merging(false);
  WT_Polyline plain(3, points.data(), false);
  Counting_Polyline counted(3, points.data(), false);
  EXPECT_EQ(plain.emit(plain_file), WT_Result::Result_Done);
  EXPECT_EQ(counted.emit(counted_file), WT_Result::Result_Done);
  EXPECT_EQ(counted.lists_written, 1);
  EXPECT_EQ(w2d_test::hex(counted_stream.bytes), w2d_test::hex(plain_stream.bytes));
  plain_file.set_stream_handle(nullptr);
  counted_file.set_stream_handle(nullptr);
}

TEST(W2DOverriddenConversions, ReadingGoesThroughTheReplacementsInEveryFeed) {
  WT_File writer;
  const std::string header = "(W2D V06.01)";
  const std::string end = "(EndOfDWF)";
  w2d_test::Feed feed;
  feed.bytes = w2d_test::bytes_of(header);
  const std::vector<uint8_t> body = write_drawing(writer, false);
  feed.bytes.insert(feed.bytes.end(), body.begin(), body.end());
  feed.bytes.insert(feed.bytes.end(), end.begin(), end.end());
  const Drawing drawing;
  Points all;
  for (const Points* points : drawing.in_order()) all.insert(all.end(), points->begin(), points->end());
  for (const bool shifted : {false, true}) {
    for (const bool bytewise : {false, true}) {
      const std::string shows = std::string(shifted ? "overridden" : "plain") +
                                (bytewise ? ", as the bytes arrive" : ", whole");
      WT_File plain;
      Watching_File watching;
      WT_File& file = shifted ? static_cast<WT_File&>(watching) : plain;
      w2d_test::attach_feed(file, feed);
      ASSERT_EQ(file.open_file(), WT_Result::Result_Done);
      Points read;
      const std::vector<w2d_test::Step> steps =
          w2d_test::run_loop(file, feed, bytewise, [&](const w2d_test::Step& step, const WT_Object* object) {
            if (step.result != WT_Result::Result_Done || object->class_code() != WT_Class_Code::Polyline)
              return;
            const auto& polyline = static_cast<const WT_Polyline&>(*object);
            read.insert(read.end(), polyline.points(), polyline.points() + polyline.count());
          });
      EXPECT_EQ(steps.back().result, WT_Result::Result_End_Marker_Reached) << shows;
      // The derived file's points are its own: x moved on by 1000 from the plain sum.
      Points expected = all;
      if (shifted)
        for (WT_Logical_Point& point : expected) point.m_x += 1000;
      EXPECT_EQ(read, expected) << shows;
      if (shifted) {
        EXPECT_EQ(watching.from_relative_calls, static_cast<int32_t>(all.size())) << shows;
      }
      file.close_file();
    }
  }
}

namespace {

// Random polylines, polygons and polymarkers: short and long lists, near the last point (16-bit
// deltas), far from it (an origin or 32-bit deltas), and starting where the last one ended (so
// that merging joins them).
struct Random_Drawable {
  int32_t kind;  // 0 polyline, 1 polygon, 2 polymarker
  Points points;
};

std::vector<Random_Drawable> random_drawables(uint32_t seed) {
  std::mt19937 random(seed);
  const int32_t counts[] = {1, 2, 2, 3, 5, 8, 16, 17, 40, 300};
  std::vector<Random_Drawable> drawables;
  WT_Logical_Point last(0, 0);
  for (int32_t i = 0; i < 300; ++i) {
    Random_Drawable drawable{static_cast<int32_t>(random() % 3), {}};
    const int32_t count = counts[random() % std::size(counts)];
    const uint32_t how = random() % 4;
    WT_Logical_Point point = last;
    if (how == 1) point = WT_Logical_Point(last.m_x + 50000, last.m_y - 70000);
    if (how == 2) point = WT_Logical_Point(last.m_x + 3, last.m_y + 4);
    for (int32_t k = 0; k < count; ++k) {
      drawable.points.push_back(point);
      // Now and then a step that does not fit 16 bits.
      const int32_t step = random() % 40 == 0 ? 40000 : static_cast<int32_t>(random() % 200) - 100;
      point = WT_Logical_Point(point.m_x + step, point.m_y + static_cast<int32_t>(random() % 50) - 25);
    }
    last = drawable.points.back();
    drawables.push_back(std::move(drawable));
  }
  return drawables;
}

std::vector<uint8_t> write_random(WT_File& file, const std::vector<Random_Drawable>& drawables,
                                  bool merging, bool compressing) {
  Memory_Stream stream;
  const std::string header = "(W2D V06.01)";
  stream.bytes.assign(header.begin(), header.end());
  w2d_test::attach_memory(file, stream, true);
  file.heuristics().set_allow_drawable_merging(merging);
  file.heuristics().set_allow_compression(compressing);
  for (const Random_Drawable& drawable : drawables) {
    const auto count = static_cast<int32_t>(drawable.points.size());
    WT_Result::Enum result = WT_Result::Result_Done;
    if (drawable.kind == 0) {
      WT_Polyline polyline(count, drawable.points.data(), false);
      result = polyline.emit(file);
    } else if (drawable.kind == 1) {
      WT_Polygon polygon(count, drawable.points.data(), false);
      result = polygon.emit(file);
    } else {
      WT_Polymarker polymarker(count, drawable.points.data());
      result = polymarker.emit(file);
    }
    EXPECT_EQ(result, WT_Result::Result_Done);
    // Now and then white space between two objects, which a reader passes over.
    if (count == 5) {
      EXPECT_EQ(file.write_text(" \n"), WT_Result::Result_Done);
    }
  }
  // The end marker outside any compressed run.
  file.heuristics().set_allow_compression(false);
  EXPECT_EQ(file.write_text("(EndOfDWF)"), WT_Result::Result_Done);
  file.set_stream_handle(nullptr);
  return stream.bytes;
}

// Every object read as the client sees it after its step, and the file's place and fill then.
struct Object_Read {
  int32_t class_code;
  Points points;
  bool materialized, relative, transformed, bounds_valid, fill_on;
  int32_t position, opcode_start;
  bool operator==(const Object_Read&) const = default;
};

struct Reading {
  std::vector<Object_Read> objects;
  // Objects and bytes counted for each statistics slot.
  std::vector<std::pair<int32_t, int32_t>> slots;
  int32_t end_position;
  bool operator==(const Reading&) const = default;
};

// A client action that changes each polyline it is given (its points become an owned copy,
// with one more at the end), as a client may: the next polyline read must not show it.
WT_Result::Enum extend_polyline(WT_Object& object, WT_File&) {
  auto& polyline = static_cast<WT_Polyline&>(object);
  Points points(polyline.points(), polyline.points() + polyline.count());
  points.emplace_back(-1, -1);
  polyline.set_points(static_cast<int32_t>(points.size()), points.data(), true);
  return WT_Result::Result_Done;
}

Reading read_random(WT_File& file, const std::vector<uint8_t>& bytes, bool bytewise,
                    bool extending) {
  w2d_test::Feed feed;
  feed.bytes = bytes;
  w2d_test::attach_feed(file, feed);
  if (extending) file.set_action(WT_Action_Slot::Polyline_Action, extend_polyline);
  EXPECT_EQ(file.open_file(), WT_Result::Result_Done);
  Reading reading;
  const std::vector<w2d_test::Step> steps =
      w2d_test::run_loop(file, feed, bytewise, [&](const w2d_test::Step& step, const WT_Object* object) {
        if (step.result != WT_Result::Result_Done) return;
        Object_Read read{object->class_code(), {}, object->materialized(), false, false, false,
                         file.current_rendition().get_fill().on(), file.logical_position(),
                         file.opcode_start_position()};
        if (const auto* set = dynamic_cast<const WT_Point_Set*>(object)) {
          read.points.assign(set->points(), set->points() + set->count());
          read.relative = set->relative();
          read.transformed = set->transformed();
        }
        if (const auto* drawable = dynamic_cast<const WT_Drawable*>(object))
          read.bounds_valid = drawable->bounds_valid();
        reading.objects.push_back(std::move(read));
      });
  EXPECT_EQ(steps.back().result, WT_Result::Result_End_Marker_Reached);
  for (int32_t slot = 0; slot < WT_File_Stats::Slot_Count; ++slot)
    reading.slots.emplace_back(file.stats()->object_count(slot), file.stats()->byte_total(slot));
  reading.end_position = file.logical_position();
  file.close_file();
  return reading;
}

}  // namespace

TEST(W2DOverriddenConversions, ADerivedFileWritesAndReadsWhatThePlainFileDoes) {
  const std::vector<Random_Drawable> drawables = random_drawables(31);
  for (const bool merging : {false, true}) {
    for (const bool compressing : {false, true}) {
      const std::string shows = std::string(merging ? "merging" : "not merging") +
                                (compressing ? ", compressed" : ", plain");
      WT_File plain;
      Derived_File derived;
      const std::vector<uint8_t> bytes = write_random(plain, drawables, merging, compressing);
      EXPECT_EQ(w2d_test::hex(write_random(derived, drawables, merging, compressing)),
                w2d_test::hex(bytes))
          << shows;
      // The plain reader's direct path for short 16-bit polylines must read what the general
      // path of a derived reader reads, the same places, fill and statistics included.
      for (const bool bytewise : {false, true}) {
        for (const bool extending : {false, true}) {
          WT_File plain_reader;
          Derived_File derived_reader;
          const Reading read = read_random(plain_reader, bytes, bytewise, extending);
          EXPECT_GT(read.objects.size(), 100u) << shows;
          EXPECT_TRUE(read_random(derived_reader, bytes, bytewise, extending) == read)
              << shows << (bytewise ? ", bytewise" : ", whole") << (extending ? ", extending" : "");
        }
      }
    }
  }
}
