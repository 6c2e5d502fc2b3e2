// The writer driven at random as a client drives it: drawables of every point-list class and
// ellipses, object nodes (new ones and saved ones put back), the pending fill, block references
// beginning new blocks, and merging and compression switched between objects, for targets from
// 23 to 601, in both stream forms, with several streams per file. Each stream is read back whole
// and one byte per read, and must give the drawables written, in order, each under the node
// number in force when it was emitted; a stream of versions 0.55 to 5.99 must also open at its
// directory, which lists every block written, chained to the directory.
//
// Which drawables the writer joins depends on what went out between them, so both sides are
// compared after joining whatever could have been joined: a polyline that starts where the
// one before it ended, a polytriangle that continues the strip before it, and polymarkers one
// after another, each under the same node.
//
// The suite runs a few files with a fixed seed; W2D_WRITE_STRESS_FILES=<count> runs more (and
// W2D_WRITE_STRESS_SEED=<seed> another sequence).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/w2d/DrawableTestSupport.h"
#include "w2d/BlockRef.h"
#include "w2d/Directory.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/FilledEllipse.h"
#include "w2d/ObjectNode.h"
#include "w2d/OutlineEllipse.h"
#include "w2d/Polygon.h"
#include "w2d/Polyline.h"
#include "w2d/Polymarker.h"
#include "w2d/Polytriangle.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// What a reader gives back of one drawable.
struct Shape {
  int32_t class_code = 0;
  Points points;  // point sets; an ellipse's center
  int32_t major = 0;
  int32_t minor = 0;
  int32_t node = 0;  // the node number in force

  std::string text() const {
    std::string out = std::to_string(class_code) + " [" +
                      describe_points(points.data(), static_cast<int32_t>(points.size())) + "]";
    if (major != 0 || minor != 0) out += " " + std::to_string(major) + "," + std::to_string(minor);
    return out + " node " + std::to_string(node);
  }
};

// Joins what a writer may have joined (see the file comment), so that two lists of shapes
// compare equal exactly when they draw the same picture in the same order.
std::vector<std::string> joined(const std::vector<Shape>& shapes) {
  std::vector<Shape> out;
  for (const Shape& shape : shapes) {
    if (!out.empty()) {
      Shape& last = out.back();
      const Points& p = last.points;
      const Points& n = shape.points;
      const bool same = last.class_code == shape.class_code && last.node == shape.node;
      if (same && shape.class_code == WT_Class_Code::Polyline && n.size() >= 2 &&
          p.size() >= 2 && n.front() == p.back()) {
        last.points.insert(last.points.end(), n.begin() + 1, n.end());
        continue;
      }
      if (same && shape.class_code == WT_Class_Code::Polytriangle && n.size() >= 3 &&
          p.size() >= 3 && n[0] == p[p.size() - 2] && n[1] == p[p.size() - 1]) {
        last.points.insert(last.points.end(), n.begin() + 2, n.end());
        continue;
      }
      if (same && shape.class_code == WT_Class_Code::Polymarker) {
        last.points.insert(last.points.end(), n.begin(), n.end());
        continue;
      }
    }
    out.push_back(shape);
  }
  std::vector<std::string> texts;
  for (const Shape& shape : out) texts.push_back(shape.text());
  return texts;
}

// ---- Writing ----------------------------------------------------------------------------------

// Targets on both sides of every gate the written classes and coders test (LZ up to 38, zlib
// above; polymarkers as lines from 601; nodes from 600; block references below 600, and the
// directory written at the close from 55 to 599).
const int32_t Targets[] = {23, 30, 31, 36, 37, 38, 39, 42, 54, 55, 56, 420, 598, 599, 600, 601};

struct Written_File {
  int32_t target = 601;
  bool binary = true;
  std::vector<Bytes> streams;
  std::vector<std::vector<Shape>> shapes;  // per stream, as emitted
  std::vector<int32_t> blocks;  // per stream, the block references written
};

class Random_Writer {
 public:
  explicit Random_Writer(uint32_t seed) : m_random(seed) {}

  Written_File write_file() {
    Written_File written;
    written.target = Targets[draw(std::size(Targets))];
    written.binary = draw(2) == 0;
    Memory_Stream stream;  // outlives the file, whose destructor closes it
    WT_File file;
    attach_memory(file, stream, written.binary);
    file.set_open_callback([](WT_File&) { return Done; });
    file.heuristics().choose_target_version(written.target, &file);
    m_saved_nodes.clear();
    const int32_t stream_count = 1 + static_cast<int32_t>(draw(3));
    for (int32_t s = 0; s < stream_count; ++s) {
      stream.bytes.clear();
      file.set_stream_handle(&stream);
      file.set_file_mode(WT_File::Mode_Write);
      EXPECT_EQ(file.open_file(), Done);
      written.shapes.emplace_back();
      m_last_polyline.clear();
      m_last_strip.clear();
      const int32_t steps = 10 + static_cast<int32_t>(draw(40));
      for (int32_t i = 0; i < steps; ++i) step(file, written.target, written.shapes.back());
      // A block reference still pending at the close goes out before the directory.
      const bool pending = written.target < 600 &&
                           !(file.pending_rendition().get_blockref() ==
                             file.current_rendition().get_blockref());
      written.blocks.push_back(file.directory().count_items() + (pending ? 1 : 0));
      EXPECT_EQ(file.close_file(), Done);
      written.streams.push_back(stream.bytes);
    }
    return written;
  }

 private:
  uint32_t draw(std::size_t bound) {
    return static_cast<uint32_t>(std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random));
  }

  // A point never drawn before: no two drawables share a point unless a step means them to. Now
  // and then far away, so that the 32-bit forms and the origin go out too.
  WT_Logical_Point fresh_point() {
    ++m_points_made;
    const int32_t far = draw(8) == 0 ? 300000 : 0;
    return WT_Logical_Point(17 * m_points_made + far, 29 * m_points_made - 1000);
  }
  Points fresh_points(std::size_t count) {
    Points points;
    for (std::size_t i = 0; i < count; ++i) points.push_back(fresh_point());
    return points;
  }

  int32_t node_in_force(WT_File& file, int32_t target) {
    return target >= 600 ? file.pending_rendition().get_object_node().number() : 0;
  }

  void note(std::vector<Shape>& shapes, int32_t class_code, const Points& points, int32_t node) {
    Shape shape;
    shape.class_code = class_code;
    shape.points = points;
    shape.node = node;
    shapes.push_back(shape);
  }

  void step(WT_File& file, int32_t target, std::vector<Shape>& shapes) {
    WT_File_Heuristics& heuristics = file.heuristics();
    const int32_t node = node_in_force(file, target);
    switch (draw(13)) {
      case 0:
      case 1: {
        // A polyline, often continuing the last one.
        Points points = fresh_points(1 + draw(4));
        if (!m_last_polyline.empty() && draw(2) == 0) points.insert(points.begin(), m_last_polyline.back());
        else points.insert(points.begin(), fresh_point());
        WT_Polyline line(static_cast<int32_t>(points.size()), points.data(), false);
        EXPECT_EQ(line.emit(file), Done);
        note(shapes, WT_Class_Code::Polyline, points, node);
        m_last_polyline = points;
        m_last_strip.clear();
        return;
      }
      case 2: {
        Points points = fresh_points(1 + draw(3));
        WT_Polymarker markers(static_cast<int32_t>(points.size()), points.data());
        EXPECT_EQ(markers.emit(file), Done);
        // From 6.01 every marker is a line from its point to itself.
        if (target >= 601) {
          for (const WT_Logical_Point& point : points)
            note(shapes, WT_Class_Code::Polyline, {point, point}, node);
        } else {
          note(shapes, WT_Class_Code::Polymarker, points, node);
        }
        m_last_polyline.clear();
        m_last_strip.clear();
        return;
      }
      case 3: {
        // A strip, sometimes continuing the last one.
        Points points;
        if (m_last_strip.size() >= 3 && draw(2) == 0) {
          points = {m_last_strip[m_last_strip.size() - 2], m_last_strip.back()};
          const Points more = fresh_points(1 + draw(2));
          points.insert(points.end(), more.begin(), more.end());
        } else {
          points = fresh_points(3 + draw(3));
        }
        WT_Polytriangle strip(static_cast<int32_t>(points.size()), points.data());
        EXPECT_EQ(strip.emit(file), Done);
        note(shapes, WT_Class_Code::Polytriangle, points, node);
        m_last_strip = points;
        m_last_polyline.clear();
        return;
      }
      case 4: {
        const Points points = fresh_points(3 + draw(3));
        WT_Polygon area(static_cast<int32_t>(points.size()), points.data(), false);
        EXPECT_EQ(area.emit(file), Done);
        note(shapes, WT_Class_Code::Polygon, points, node);
        m_last_polyline.clear();
        m_last_strip.clear();
        return;
      }
      case 5: {
        const bool filled = draw(2) == 0;
        const WT_Logical_Point center = fresh_point();
        const int32_t major = 1 + static_cast<int32_t>(draw(50000));
        const int32_t minor = draw(2) == 0 ? major : 1 + static_cast<int32_t>(draw(50000));
        Shape shape;
        shape.points = {center};
        shape.major = major;
        shape.minor = minor;
        shape.node = node;
        if (filled) {
          WT_Filled_Ellipse ellipse(center, major, minor);
          EXPECT_EQ(ellipse.emit(file), Done);
          shape.class_code = WT_Class_Code::Filled_Ellipse;
        } else {
          WT_Outline_Ellipse ellipse(center, major, minor);
          EXPECT_EQ(ellipse.emit(file), Done);
          shape.class_code = WT_Class_Code::Outline_Ellipse;
        }
        shapes.push_back(shape);
        m_last_polyline.clear();
        m_last_strip.clear();
        return;
      }
      case 6: {
        // A new node, through the pending rendition as the plot module tags its entities.
        static const char16_t* const names[] = {nullptr, u"Door", u"Front Door", u"T\u00FCr",
                                                u"it's"};
        static const int32_t numbers[] = {1, 2, 3, 7, 300, 40000, 39999, -5, 2147483647};
        const WT_Object_Node tag(file, numbers[draw(std::size(numbers))],
                                 names[draw(std::size(names))]);
        file.pending_rendition().modify_object_node() = tag;
        m_saved_nodes.push_back(tag);
        return;
      }
      case 7:
        // An earlier node put back, with the serial it was made with.
        if (!m_saved_nodes.empty())
          file.pending_rendition().modify_object_node() = m_saved_nodes[draw(m_saved_nodes.size())];
        return;
      case 8:
        file.pending_rendition().modify_fill() = draw(2) == 0;
        return;
      case 9:
        heuristics.set_allow_drawable_merging(!heuristics.allow_drawable_merging());
        return;
      case 10:
        // A new block begins: the next object lets its block reference out first.
        if (target < 600) {
          WT_BlockRef& pending = file.pending_rendition().modify_blockref();
          pending.set_format(WT_BlockRef::Graphics_Hdr + static_cast<int32_t>(draw(15)));
          pending.set_integer_21(static_cast<int32_t>(++m_blocks_begun));
        }
        return;
      default:
        heuristics.set_allow_compression(!heuristics.allow_compression());
        return;
    }
  }

  std::mt19937 m_random;
  int32_t m_points_made = 0;
  uint32_t m_blocks_begun = 0;
  Points m_last_polyline;
  Points m_last_strip;
  std::vector<WT_Object_Node> m_saved_nodes;
};

// ---- Reading ----------------------------------------------------------------------------------

// A reading file that notes every drawable dispatched, with the node number in force.
class Shape_File : public WT_File {
 public:
  Shape_File() {
    for (const WT_Action_Slot::Enum slot :
         {WT_Action_Slot::Polyline_Action, WT_Action_Slot::Polygon_Action,
          WT_Action_Slot::Polymarker_Action, WT_Action_Slot::Polytriangle_Action,
          WT_Action_Slot::Filled_Ellipse_Action, WT_Action_Slot::Outline_Ellipse_Action})
      set_action(slot, note);
  }
  std::vector<Shape> shapes;

 private:
  static WT_Result::Enum note(WT_Object& object, WT_File& file) {
    Shape shape;
    shape.class_code = object.class_code();
    if (const auto* set = dynamic_cast<const WT_Point_Set*>(&object)) {
      shape.points.assign(set->points(), set->points() + set->count());
    } else if (const auto* ellipse = dynamic_cast<const WT_Ellipse*>(&object)) {
      shape.points = {ellipse->center()};
      shape.major = ellipse->major();
      shape.minor = ellipse->minor();
    }
    shape.node = file.current_rendition().get_object_node().number();
    static_cast<Shape_File&>(file).shapes.push_back(shape);
    return Done;
  }
};

// Reads the streams one after the other through one file, as the writer wrote them.
std::vector<std::vector<Shape>> read_file(const Written_File& written, bool bytewise) {
  std::vector<std::vector<Shape>> read;
  Feed feed;  // outlives the file, whose destructor closes it
  Shape_File file;
  for (const Bytes& stream : written.streams) {
    feed.bytes = stream;
    attach_feed(file, feed);
    EXPECT_EQ(file.open_file(), Done);
    const std::vector<Step> steps = run_loop(file, feed, bytewise);
    EXPECT_FALSE(steps.empty());
    if (!steps.empty()) {
      EXPECT_EQ(steps.back().class_code, WT_Class_Code::End_Of_DWF);
      EXPECT_EQ(steps.back().result, WT_Result::Result_End_Marker_Reached);
    }
    EXPECT_EQ(file.close_file(), Done);
    read.push_back(file.shapes);
    file.shapes.clear();
  }
  return read;
}

// A stream of the directory's versions opens at its directory (mode 4), which lists every block
// reference written: each at a record's first byte ('{' or the CR of its line break), each
// block reaching the next and the last the directory.
void check_directory(const Bytes& stream, int32_t blocks) {
  WT_File file;
  Feed feed;
  feed.bytes = stream;
  attach_feed(file, feed, WT_File::Mode_Read_Directory);
  ASSERT_EQ(file.open_file(), Done);
  const WT_Directory& directory = file.directory();
  EXPECT_EQ(directory.count_items(), blocks);
  for (const WT_Item* item = directory.head(); item != nullptr; item = item->next()) {
    const auto* entry = static_cast<const WT_BlockRef*>(item);
    ASSERT_LT(entry->file_offset(), stream.size());
    const uint8_t first = stream[entry->file_offset()];
    EXPECT_TRUE(first == '{' || first == '\r') << "entry at " << entry->file_offset();
    const uint32_t next = item->next() != nullptr
                              ? static_cast<const WT_BlockRef*>(item->next())->file_offset()
                              : directory.directory_offset();
    EXPECT_EQ(entry->file_offset() + entry->block_size(), next);
  }
  EXPECT_EQ(file.close_file(), Done);
}

uint32_t environment_number(const char* name, uint32_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == 0) return fallback;
  return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
}

TEST(W2DWriteStress, RandomClientSequencesReadBackWholeAndByteByByte) {
  const uint32_t seed = environment_number("W2D_WRITE_STRESS_SEED", 20);
  const uint32_t files = environment_number("W2D_WRITE_STRESS_FILES", 40);
  Random_Writer writer(seed);
  for (uint32_t f = 0; f < files; ++f) {
    const Written_File written = writer.write_file();
    SCOPED_TRACE("file " + std::to_string(f) + " of seed " + std::to_string(seed) +
                 ", target " + std::to_string(written.target) +
                 (written.binary ? ", binary" : ", ASCII"));
    const std::vector<std::vector<Shape>> whole = read_file(written, false);
    const std::vector<std::vector<Shape>> bytewise = read_file(written, true);
    ASSERT_EQ(whole.size(), written.shapes.size());
    ASSERT_EQ(bytewise.size(), written.shapes.size());
    for (std::size_t s = 0; s < written.shapes.size(); ++s) {
      SCOPED_TRACE("stream " + std::to_string(s));
      const std::vector<std::string> expected = joined(written.shapes[s]);
      EXPECT_EQ(joined(whole[s]), expected);
      EXPECT_EQ(joined(bytewise[s]), expected);
      if (written.target >= 55 && written.target < 600)
        check_directory(written.streams[s], written.blocks[s]);
    }
    if (testing::Test::HasFailure()) return;  // one failing file is enough to look at
  }
}

}  // namespace
