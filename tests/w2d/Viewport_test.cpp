// The viewport: always written in the ASCII form (also in binary files, which are binary again
// after it), its clip as contours or, up to version 0.41, as the first contour's point list;
// read back whole and one byte per read with its nested clip and options; options that are no
// named opcode; the changes that make it go out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/w2d/BlockStructureSupport.h"
#include "tests/w2d/DrawableTestSupport.h"
#include "w2d/ContourSet.h"
#include "w2d/GuidList.h"
#include "w2d/Viewport.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

std::string describe_viewport(WT_Object& object, WT_File&) {
  auto& viewport = static_cast<WT_Viewport&>(object);
  std::string text = viewport.name().is_empty() ? "''" : viewport.name().narrow_text();
  const WT_Contour_Set* clip = viewport.clip();
  if (clip == nullptr) return text + " no clip";
  text += " " + std::to_string(clip->contour_count()) + " contours:";
  for (int32_t i = 0; i < clip->contour_count(); ++i)
    text += " " + std::to_string(clip->contour_lengths()[i]);
  text += " points " + describe_points(clip->points(), std::min(clip->total_point_count(), 6));
  return text;
}

WT_Viewport viewport_of(const char* name, std::vector<WT_Logical_Point> points,
                        std::vector<int32_t> lengths) {
  WT_Contour_Set clip;
  int32_t total = 0;
  for (int32_t length : lengths) total += length;
  EXPECT_EQ(clip.set(WT_Contour_Set::No_Serial, static_cast<int32_t>(lengths.size()),
                     lengths.data(), total, points.data(), true),
            Done);
  WT_Toolkit_String text;
  text.set_narrow(static_cast<int32_t>(std::strlen(name)), name);
  return WT_Viewport(text, &clip);
}

std::string w2d_stream(const std::string& body) { return "(W2D V06.01)" + body + "(EndOfDWF)\r\n"; }

TEST(Viewport, WrittenInAsciiAlsoInBinaryFiles) {
  WT_Viewport viewport =
      viewport_of("sheet", {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {5, 5}, {6, 6}, {5, 6}}, {4, 3});
  for (const bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    Stream_Writer writer(binary, 601);
    ASSERT_EQ(viewport.emit(writer.file), Done);
    EXPECT_EQ(writer.file.heuristics().binary(), binary);
    const std::string text = writer.text();
    EXPECT_EQ(text.substr(0, binary ? 16 : 18),
              std::string(binary ? "" : "\r\n") + "(Viewport sheet ");
    EXPECT_NE(text.find("(Contour "), std::string::npos);
    EXPECT_EQ(text.find("(Units"), std::string::npos);  // the same units as the current ones
    EXPECT_EQ(text.back(), ')');
    // The opcodes after it are in the file's form again.
    WT_Guid_List list;
    ASSERT_EQ(list.emit(writer.file), Done);
    EXPECT_EQ(writer.text().substr(text.size(), 1), binary ? "{" : "\r");
    EXPECT_EQ(read_lines_both_ways(w2d_stream(text), describe_viewport),
              (Lines{"66 sheet 2 contours: 4 3 points 0,0 100,0 100,50 0,50 5,5 6,6", "end"}));
  }
}

TEST(Viewport, OlderStreamsCarryTheFirstContourAsAPointList) {
  std::vector<WT_Logical_Point> points;
  for (int32_t i = 0; i < WT_Contour_Set::Max_Point_Count - 3; ++i) points.push_back({i, -i});
  for (int32_t i = 0; i < 3; ++i) points.push_back({7, 7});
  WT_Viewport viewport =
      viewport_of("old", points, {WT_Contour_Set::Max_Point_Count - 3, 3});
  Stream_Writer writer(false, 41);
  ASSERT_EQ(viewport.emit(writer.file), Done);
  const std::string text = writer.text();
  // The point list's own form: its count, then the points.
  EXPECT_EQ(text.substr(0, 15), "\r\n(Viewport old");
  EXPECT_NE(text.find("65788 0,0 1,-1"), std::string::npos);
  EXPECT_EQ(text.find("(Contour"), std::string::npos);
  // Read back by a reader of version 0.41: one contour of the first list.
  const Lines lines =
      read_lines_both_ways("(DWF V00.41)" + text + "(EndOfDWF)\r\n", describe_viewport);
  EXPECT_EQ(lines, (Lines{"66 old 1 contours: 65788 points 0,0 1,-1 2,-2 3,-3 4,-4 5,-5", "end"}));
}

TEST(Viewport, ReadingOptionsAndEmptyViewports) {
  struct Row {
    const char* what;
    std::string body;
    Lines lines;
  };
  const Row rows[] = {
      {"no name, no clip", "(Viewport)", {"66 '' no clip", "end"}},
      {"a name alone", "(Viewport lone)", {"66 lone no clip", "end"}},
      {"an unknown option is skipped",
       "(Viewport v (Contour 1 3 0,0 1,0 1,1) (Other (x) 'y') )",
       {"66 v 1 contours: 3 points 0,0 1,0 1,1", "end"}},
      // A bare word or a block among the options would take the viewport's ')' with it.
      {"a bare word among the options", "(Viewport v (Contour 1 3 0,0 1,0 1,1) word )",
       {"result 2"}},
      {"the clip must be a contour set", "(Viewport v (Polyline 2 0,0 1,1) )", {"result 2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(read_lines_both_ways(w2d_stream(row.body), describe_viewport), row.lines);
  }
}

TEST(Viewport, ChangesGoOutOnce) {
  Stream_Writer writer(false, 601);
  WT_Viewport first = viewport_of("a", {{0, 0}, {1, 0}, {1, 1}}, {3});
  WT_Viewport second = viewport_of("b", {{0, 0}, {1, 0}, {1, 1}}, {3});
  ASSERT_EQ(first.emit_if_changed(writer.file), Done);
  const size_t once = writer.stream.bytes.size();
  EXPECT_GT(once, 0u);
  ASSERT_EQ(first.emit_if_changed(writer.file), Done);
  EXPECT_EQ(writer.stream.bytes.size(), once);
  // Built in memory (no read serial), they differ by name: the second goes out.
  EXPECT_FALSE(first == second);
  ASSERT_EQ(second.emit_if_changed(writer.file), Done);
  EXPECT_GT(writer.stream.bytes.size(), once);
  // Copies keep the read serial; a viewport without a clip writes neither name nor units.
  Stream_Writer empty(false, 601);
  ASSERT_EQ(WT_Viewport().emit(empty.file), Done);
  EXPECT_EQ(empty.text(), "\r\n(Viewport)");
}

}  // namespace
