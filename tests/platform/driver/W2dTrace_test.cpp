// The driver's reading of W2D streams: streams written with the toolkit in every form (ASCII,
// binary, compressed) read back to the end-of-stream code with the same objects, object nodes in
// all their forms (named, wide names, the number-only forms), and malformed streams that end the
// trace with a failure instead of a hang or a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/driver/W2dTrace.h"
#include "w2d/stream/File.h"
#include "w2d/ObjectNode.h"
#include "w2d/OutlineEllipse.h"
#include "w2d/Polygon.h"
#include "w2d/Polyline.h"

namespace {

using HostSim::traceW2dStream;
using HostSim::W2dNodeUse;
using HostSim::W2dTrace;

struct Form {
  const char* name;
  bool binary;
  bool compress;
};
const Form kForms[] = {{"ASCII", false, false}, {"binary", true, false}, {"compressed binary", true, true}};

// A whole stream (header, what the body writes, end) written into memory.
std::string writeStream(const Form& form, const std::function<void(WT_File&)>& body) {
  std::string bytes;
  WT_File file;
  file.set_stream_handle(&bytes);
  file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
  file.set_write_callback([](WT_File& f, int32_t count, const void* data) {
    static_cast<std::string*>(f.stream_handle())->append(static_cast<const char*>(data), static_cast<size_t>(count));
    return WT_Result::Result_Done;
  });
  file.set_close_callback([](WT_File& f) {
    f.set_stream_handle(nullptr);
    return WT_Result::Result_Done;
  });
  file.set_file_mode(WT_File::Mode_Write);
  file.heuristics().set_binary(form.binary);
  file.heuristics().set_allow_compression(form.compress);
  file.heuristics().set_allow_drawable_merging(false);
  EXPECT_EQ(file.open_file(), WT_Result::Result_Done);
  body(file);
  EXPECT_EQ(file.close_file(), WT_Result::Result_Done);
  return bytes;
}

void polyline(WT_File& file, std::vector<WT_Logical_Point> points) {
  WT_Polyline line(static_cast<int32_t>(points.size()), points.data(), true);
  ASSERT_EQ(line.emit(file), WT_Result::Result_Done);
}

// The plot module's way of tagging what follows with a node.
void node(WT_File& file, int32_t number, const char16_t* name) {
  const WT_Object_Node made(file, number, name);
  file.pending_rendition().modify_object_node() = made;
}

TEST(DriverW2dTrace, EveryFormReadsBackToTheEndWithTheSameObjects) {
  const auto body = [](WT_File& f) {
    polyline(f, {{0, 0}, {500, 0}});
    WT_Logical_Point square[] = {{2500, 500}, {3000, 500}, {3000, 800}, {2500, 800}};
    WT_Polygon area(4, square, true);
    ASSERT_EQ(area.emit(f), WT_Result::Result_Done);
    WT_Outline_Ellipse circle(WT_Logical_Point(2000, 1000), 150, 150);
    ASSERT_EQ(circle.emit(f), WT_Result::Result_Done);
    WT_Outline_Ellipse arc(WT_Logical_Point(1000, 1000), 400, 400, 0, 16384);
    ASSERT_EQ(arc.emit(f), WT_Result::Result_Done);
    polyline(f, {{1200, 1400}, {1400, 1400}, {1400, 1450}});
  };
  const std::vector<std::string> expected = {
      "polyline 2 first 0,0",
      "fill on",
      "polygon 4 first 2500,500",
      "fill off",
      "outline_ellipse first 2000,1000 radii 150,150 angles 0,65536",
      "outline_ellipse first 1000,1000 radii 400,400 angles 0,16384",
      "polyline 3 first 1200,1400",
  };
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const W2dTrace trace = traceW2dStream(writeStream(form, body));
    EXPECT_TRUE(trace.reachedEnd) << trace.failure;
    std::vector<std::string> lines;
    // Binary streams may move the reader's base point with origins; they draw nothing.
    for (const std::string& line : trace.lines)
      if (line.rfind("origin", 0) != 0) lines.push_back(line);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(trace.drawableCount, 5);
    EXPECT_EQ(trace.drawables, (std::map<std::string, int32_t>{
                                   {"WT_Outline_Ellipse", 2}, {"WT_Polygon", 1}, {"WT_Polyline", 2}}));
  }
}

TEST(DriverW2dTrace, ObjectNodesInEveryForm) {
  // 5 named, 5 again under a new serial (number only), 6 next, 40000 far, 39999 back, and a
  // wide name: each before a drawable, as the plot module puts them.
  const auto body = [](WT_File& f) {
    node(f, 5, u"Door");
    polyline(f, {{1, 1}, {2, 2}});
    node(f, 5, u"Door");
    polyline(f, {{2, 2}, {3, 3}});
    node(f, 6, nullptr);
    polyline(f, {{3, 3}, {4, 4}});
    node(f, 40000, nullptr);
    polyline(f, {{4, 4}, {5, 5}});
    node(f, 39999, nullptr);
    polyline(f, {{5, 5}, {6, 6}});
    node(f, 9, u"Notizen \u00DC");
    polyline(f, {{6, 6}, {7, 7}});
    node(f, 10, u"Room 'A' (1)");
    polyline(f, {{7, 7}, {8, 8}});
    node(f, 11, u"Say \"hi\" \\ \t.");
    polyline(f, {{8, 8}, {9, 9}});
  };
  const std::vector<W2dNodeUse> expected = {{5, "Door"},  {5, ""},
                                            {6, ""},      {40000, ""},
                                            {39999, ""},  {9, "Notizen \xC3\x9C"},
                                            {10, "Room 'A' (1)"}, {11, "Say \"hi\" \\ \t."}};
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const W2dTrace trace = traceW2dStream(writeStream(form, body));
    EXPECT_TRUE(trace.reachedEnd) << trace.failure;
    EXPECT_EQ(trace.nodes, expected);
    EXPECT_EQ(trace.drawableCount, 8);
    // The node lines quote names as JSON does.
    std::vector<std::string> nodeLines;
    for (const std::string& line : trace.lines)
      if (line.rfind("node ", 0) == 0) nodeLines.push_back(line);
    EXPECT_EQ(nodeLines, (std::vector<std::string>{"node 5 \"Door\"", "node 5", "node 6", "node 40000", "node 39999",
                                                   "node 9 \"Notizen \xC3\x9C\"", "node 10 \"Room 'A' (1)\"",
                                                   "node 11 \"Say \\\"hi\\\" \\\\ \\u0009.\""}));
  }
}

// Crafted streams, each wrong in one way: the trace stops with a failure and keeps what it read.
TEST(DriverW2dTrace, MalformedStreamsEndTheTraceWithAFailure) {
  struct Row {
    const char* shows;
    std::string bytes;
    size_t linesRead;
  };
  const std::string header = "(W2D V06.01)";
  const std::vector<Row> rows = {
      {"nothing at all", "", 0},
      {"no W2D header", "(XYZ V06.01)(EndOfDWF)", 0},
      {"no end of stream", header + "\r\nL 1,1 2,2 ", 1},
      {"a node's int32 cut short", header + std::string("N\x01\x02", 3), 0},
      {"a named node never closed", header + "(Node 5 Door", 0},
      {"a named node without a number", header + "(Node Door)(EndOfDWF)", 0},
      {"a wide node name with an odd digit count", header + "(Node 5 \"00410\")(EndOfDWF)", 0},
      {"a wide block claiming more units than it holds", header + "(Node 5 {" + std::string("\xFF\x00\x00\x00", 4) + "AB})(EndOfDWF)", 0},
      {"an unknown single byte", header + std::string("\x01", 1), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    const W2dTrace trace = traceW2dStream(row.bytes);
    EXPECT_FALSE(trace.reachedEnd);
    EXPECT_FALSE(trace.failure.empty());
    EXPECT_EQ(trace.lines.size(), row.linesRead);
  }
}

}  // namespace

namespace {

// The trace's lists keep their entries in shared buffers: every entry reads back as it went in
// (empty ones, ones with zero bytes, a long one), in order, through indexes, iteration and the
// vector forms, and copies and moves compare equal to the list they came from.
TEST(DriverW2dTrace, TheTracesListsReadBackWhatWasAdded) {
  const std::vector<std::string> texts = {"node 1 \"Door\"", "", std::string("a\0b", 3), std::string(5000, 'x'),
                                          "fill on"};
  HostSim::W2dTextList lines;
  HostSim::W2dNodeList nodes;
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(nodes.empty());
  std::vector<W2dNodeUse> expectedNodes;
  for (size_t i = 0; i < texts.size(); ++i) {
    lines.push_back(texts[i]);
    nodes.push_back(int32_t(i) - 2, texts[i]);
    expectedNodes.push_back({int32_t(i) - 2, texts[i]});
  }
  ASSERT_EQ(lines.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(lines[i], texts[i]);
    EXPECT_EQ(nodes[i], expectedNodes[i]);
  }
  EXPECT_EQ(std::vector<std::string>(lines), texts);
  EXPECT_EQ(std::vector<W2dNodeUse>(nodes), expectedNodes);
  EXPECT_EQ(lines, texts);
  EXPECT_EQ(nodes, expectedNodes);
  std::vector<std::string> walked;
  for (const std::string& line : lines) walked.push_back(line);
  EXPECT_EQ(walked, texts);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "fill on"), lines.end());

  W2dTrace trace;
  trace.lines = lines;
  trace.nodes = nodes;
  W2dTrace copy = trace;
  EXPECT_EQ(copy.lines, trace.lines);
  EXPECT_EQ(copy.nodes, trace.nodes);
  W2dTrace moved = std::move(copy);
  EXPECT_EQ(moved.lines, texts);
  EXPECT_EQ(moved.nodes, expectedNodes);

  // One entry more or less, or another entry, is a different list.
  std::vector<std::string> longer = texts;
  longer.push_back("x");
  EXPECT_FALSE(lines == longer);
  std::vector<std::string> other = texts;
  other[1] = "y";
  EXPECT_FALSE(lines == other);
  std::vector<W2dNodeUse> renumbered = expectedNodes;
  renumbered[0].number = 7;
  EXPECT_FALSE(nodes == renumbered);
  HostSim::W2dTextList shorter;
  shorter.push_back(texts[0]);
  EXPECT_FALSE(shorter == lines);
}

}  // namespace
