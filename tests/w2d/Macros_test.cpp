// Macro definitions and macro draws: the text form in both kinds of stream against Python's
// struct, nested objects written at once with merging off and read back (fed whole and one byte
// at a time), the fill and origin a definition's reading follows and the fill it restores on
// every path, the first nested failure on writing, the bounds, and macro draws in their three
// forms, merged, and refused for older streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/DrawableTestSupport.h"
#include "w2d/Fill.h"
#include "w2d/Image.h"
#include "w2d/MacroDefinition.h"
#include "w2d/MacroDraw.h"
#include "w2d/Polyline.h"
#include "w2d/stream/Opcode.h"

namespace {

using namespace w2d_test;

// Writes macro definitions and macro draws into memory and checks the exact bytes as well as the
// trace that comes from reading them back. The expected bytes are Python expressions evaluated by
// python_hex, so the encoder is measured against a separate packing. A draw may be held back for
// merging and needs flush_held_drawable before its bytes can be compared, while a definition has
// to put its nested objects out at once. The reading tests choose the fill beforehand, because the
// fill in force decides whether a nested 'P' becomes a polyline or a polygon.
constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// The last argument asks for a copy of the points. The local array is gone when the function
// returns, so a borrowed array would leave the polyline with a dangling pointer.
std::unique_ptr<WT_Polyline> line(WT_Logical_Point a, WT_Logical_Point b) {
  const WT_Logical_Point points[2] = {a, b};
  return std::make_unique<WT_Polyline>(2, points, true);
}

TEST(W2DMacros, ADefinitionWithTwoPolylinesInABinaryStream) {
  Writer writer(true);
  WT_Macro_Definition macro(3, 1);
  macro.add_object(line({0, 0}, {10, 10}));
  macro.add_object(line({10, 10}, {20, 20}));
  ASSERT_EQ(macro.emit(writer.file), Done);
  // Merging is back on: the next polyline is held.
  EXPECT_TRUE(writer.file.heuristics().allow_drawable_merging());
  // The second polyline is packed against (10, 10), the end of the first one: the base point
  // carries over from one nested object to the next.
  const std::vector<std::string> expected = python_hex(
      {"b'(Macro 3 1 (' + b'\\x0c' + p16(deltas([(0, 0), (10, 10)])) + b'\\x0c' + "
       "p16(deltas([(10, 10), (20, 20)], (10, 10))) + b'))'"},
      Python_Prologue);
  ASSERT_EQ(expected.size(), 1u);
  // No flush comes before this comparison, so a nested polyline still held for merging would show
  // up as missing bytes.
  EXPECT_EQ(writer.hex(), expected[0]);
  EXPECT_EQ(read_both_ways(Header + writer.text() + End),
            (Trace{"104 3,1 (52 [0,0 10,10]; 52 [10,10 20,20])", "end"}));
}

TEST(W2DMacros, TheTextFormAndItsReader) {
  Writer ascii(false);
  WT_Macro_Definition macro(65535, -7);
  macro.add_object(line({1, 2}, {3, 4}));
  ASSERT_EQ(macro.emit(ascii.file), Done);
  // The 21 characters are a line break (2), the opening text with index, value and inner
  // parenthesis (17) and the break before the first object (2).
  EXPECT_EQ(ascii.text().substr(0, 21), "\r\n(Macro 65535 -7 (\r\n");
  WT_Macro_Definition empty(5, 9);
  ASSERT_EQ(empty.emit(ascii.file), Done);
  // Both definitions share one stream, so the last 14 characters belong to the empty one. It is
  // written without an inner group and still reads back as a definition with no objects.
  EXPECT_EQ(ascii.text().substr(ascii.text().size() - 14), "\r\n(Macro 5 9 )");
  EXPECT_EQ(read_both_ways(Header + ascii.text() + End),
            (Trace{"104 65535,-7 (52 [1,2 3,4])", "104 5,9 ()", "end"}));

  struct Row {
    const char* shows;
    std::string stream;
    Trace expected;
  };
  // The explicit lengths 8 and 9 keep the zero bytes, at which a plain C string would end. The
  // origin is 1000,1000 (E8 03 is 0x03E8), and the two relative points 1,1 and 1,1 then become
  // 1001,1001 and 1002,1002.
  const std::string origin_and_line = "O" + std::string("\xE8\x03\x00\x00\xE8\x03\x00\x00", 8) +
                                      std::string("\x0C\x01\x00\x01\x00\x01\x00\x01\x00", 9);
  const std::vector<Row> rows = {
      {"an empty group", "(Macro 1 2 ())", {"104 1,2 ()", "end"}},
      {"a nested 'F' makes a 'P' a polygon; after the definition the fill is off again",
       "(Macro 1 1 (F P 3 0,0 10,0 10,10))P 2 0,0 1,1",
       {"104 1,1 (20; 51 [0,0 10,0 10,10])", "52 [0,0 1,1]", "end"}},
      {"a fill that was on is off inside and on again after",
       "F(Macro 1 1 (P 2 0,0 1,1))P 3 0,0 1,0 1,1",
       {"20", "104 1,1 (52 [0,0 1,1])", "51 [0,0 1,0 1,1]", "end"}},
      {"a nested origin moves the base point of the relative points after it",
       "(Macro 2 1 (" + origin_and_line + "))", {"104 2,1 (48 1000,1000; 52 [1001,1001 1002,1002])", "end"}},
      {"white space between the objects", "(Macro 2 1 ( F  f ) )", {"104 2,1 (20; 20)", "end"}},
      {"no ')' after the group", "(Macro 1 1 (f) x)", {"result 2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    EXPECT_EQ(read_both_ways(Header + row.stream + End), row.expected);
  }
}

// Reads the first opcode of `stream` and the definition's operands, with the current fill on.
WT_Result::Enum read_definition(const std::string& stream, WT_Macro_Definition& macro,
                                bool& fill_after) {
  WT_File file;
  // These streams start directly with an opcode, so the file is told that its header is already
  // behind it.
  file.set_header_read(true);
  Feed feed;
  feed.bytes = bytes_of(stream);
  attach_feed(file, feed);
  // The fill is switched on before reading, so that a path which forgets to restore it is seen by
  // the caller.
  file.current_rendition().get_fill().set_on(true);
  WT_Opcode opcode;
  WT_Result::Enum result = opcode.read_next(file, false);
  if (result == Done) result = macro.read_operands(opcode, file);
  // The fill is taken whatever the result was, because the failing paths are the ones of interest.
  fill_after = file.current_rendition().get_fill().on();
  return result;
}

TEST(W2DMacros, TheFillIsRestoredOnEveryPath) {
  struct Row {
    const char* shows;
    std::string stream;
    WT_Result::Enum expected;
  };
  // In the first row the bytes 71 01 are 0x0171 = 369, low byte first.
  const std::vector<Row> rows = {
      {"the binary code 369 is refused before the fill is touched",
       std::string("{\x02\x00\x00\x00\x71\x01}", 7), WT_Result::Result_Opcode_Form_Mismatch},
      {"a nested failure", "(Macro 1 1 (f P 3 0,0 zz))", WT_Result::Result_Bad_Stream_Data},
      {"no ')'", "(Macro 1 1 (f)x", WT_Result::Result_Bad_Stream_Data},
      {"the stream ends", "(Macro 1 1 (f", WT_Result::Result_Stream_At_End},
      {"a whole one that turns the fill off", "(Macro 1 1 (f))", Done},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    WT_Macro_Definition macro;
    // Starting from false means that only the value taken in read_definition can satisfy the check
    // below.
    bool fill_after = false;
    EXPECT_EQ(read_definition(row.stream, macro, fill_after), row.expected);
    EXPECT_TRUE(fill_after);
    EXPECT_EQ(macro.materialized(), row.expected == Done);
  }
}

TEST(W2DMacros, WritingStopsAtTheFirstNestedFailure) {
  Writer writer(true);
  writer.file.pending_rendition().modify_fill().set_on(true);
  WT_Macro_Definition macro(1, 1);
  macro.add_object(line({0, 0}, {1, 1}));
  macro.add_object(std::make_unique<WT_Image>());  // no rows: refused
  macro.add_object(line({2, 2}, {3, 3}));
  EXPECT_EQ(macro.emit(writer.file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_TRUE(writer.file.heuristics().allow_drawable_merging());
  // The pending fill was switched off before anything went out; the group stops at the image.
  EXPECT_FALSE(writer.file.pending_rendition().get_fill().on());
  EXPECT_EQ(writer.text().find("(Macro 1 1 (\x0c"), 0u);
  // The nine bytes are the opcode and two points of two 16-bit coordinates, 1 + 2 * 4. Neither the
  // third polyline nor the closing parentheses follow the refused image.
  EXPECT_EQ(writer.stream.bytes.size(), std::string("(Macro 1 1 (").size() + 9);

  // Target version 600 lies just below the first one that takes macros, 601. The result equals the
  // one above, but here it comes before the first byte.
  Writer old(true, 600);
  EXPECT_EQ(macro.emit(old.file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_TRUE(old.stream.bytes.empty());
}

TEST(W2DMacros, BoundsStartAtTheOrigin) {
  WT_Macro_Definition macro;
  macro.add_object(line({10, 10}, {20, 20}));
  // The box is joined with the point (0, 0), so its minimum is 0,0 although the polyline begins at
  // 10,10.
  EXPECT_EQ(macro.bounds(), WT_Logical_Box(0, 0, 20, 20));
  macro.add_object(line({-5, 30}, {-1, 31}));
  EXPECT_EQ(macro.bounds(), WT_Logical_Box(-5, 0, 20, 31));
}

TEST(W2DMacros, MacroDrawsInTheirThreeForms) {
  struct Row {
    const char* shows;
    bool binary;
    std::vector<WT_Logical_Point> points;
    std::string expected;  // Python bytes
    std::string read_back;
  };
  // 100000 does not fit in 16 bits, so the second row takes the 32-bit form; the small deltas of
  // the first row go out in 16 bits.
  const std::vector<Row> rows = {
      {"three points near the base point: 0x8D", true, {{1, 2}, {3, 4}, {5, 6}},
       "b'\\x8d' + pc(3) + p16(deltas([(1, 2), (3, 4), (5, 6)]))", "105 [1,2 3,4 5,6]"},
      {"two far points: 'm'", true, {{100000, 0}, {100001, 5}},
       "b'm' + pc(2) + p32(deltas([(100000, 0), (100001, 5)]))", "105 [100000,0 100001,5]"},
      {"ASCII: 'M'", false, {{1, 1}, {2, 2}}, "nlb(0) + b'M 2 1,1 2,2'", "105 [1,1 2,2]"},
  };
  std::vector<std::string> expressions;
  for (const Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = python_hex(expressions, Python_Prologue);
  // The results are matched to the rows by index, so a missing one has to stop the test here.
  ASSERT_EQ(expected.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary);
    WT_Macro_Draw draw(static_cast<int32_t>(row.points.size()), row.points.data());
    ASSERT_EQ(draw.emit(writer.file), Done);
    // The draw may still be waiting for another one to merge with; without the flush its bytes
    // would be absent from the stream.
    ASSERT_EQ(writer.file.flush_held_drawable(), Done);
    EXPECT_EQ(writer.hex(), expected[i]);
    EXPECT_EQ(read_both_ways(Header + writer.text() + End), (Trace{row.read_back, "end"}));
  }

  // Consecutive draws merge by appending; a polymarker is not merged into them.
  Writer writer(true);
  const WT_Logical_Point a[2] = {{0, 0}, {1, 1}};
  const WT_Logical_Point b[1] = {{2, 2}};
  WT_Macro_Draw first(2, a);
  WT_Macro_Draw second(1, b);
  ASSERT_EQ(first.emit(writer.file), Done);
  ASSERT_EQ(second.emit(writer.file), Done);
  ASSERT_EQ(writer.file.flush_held_drawable(), Done);
  EXPECT_EQ(read_both_ways(Header + writer.text() + End), (Trace{"105 [0,0 1,1 2,2]", "end"}));

  // Older streams take polymarkers: nothing is written.
  Writer old(true, 600);
  EXPECT_EQ(first.emit(old.file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_TRUE(old.stream.bytes.empty());
}

}  // namespace
