// Visibility, pen patterns, their options, the inked area and the plot-optimized flag: written in
// both stream forms (expected bytes from Python's struct and %-formatting), read back through the
// reading loop fed whole and one byte at a time into the current rendition, their change writers,
// and the order in which changed rendering options go out ahead of the next object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/StreamReadSupport.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Background.h"
#include "w2d/Color.h"
#include "w2d/ColorMap.h"
#include "w2d/Fill.h"
#include "w2d/InkedArea.h"
#include "w2d/PenPatOptions.h"
#include "w2d/PenPattern.h"
#include "w2d/PlotOptimized.h"
#include "w2d/View.h"
#include "w2d/Visibility.h"
#include "w2d/stream/File.h"

namespace {

constexpr WT_Result::Enum Done = WT_Result::Result_Done;
// The answer both to a value that has no form, such as pen pattern 0 or 113, and to a second read
// of operands into an object that has already read its own.
constexpr WT_Result::Enum Refused = WT_Result::Result_Not_Supported;

using w2d_test::Memory_File;

// The points go round the rectangle from the origin, and the expected texts list them in this
// order. Width 100 and height 50 differ, so that swapped axes would show.
const WT_Logical_Point Corners[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};

// The Python expressions of the table are gathered first and evaluated in a single python_hex
// call. Each row is then emitted once per form, and its bytes are compared with the two answers
// that belong to it. A refused or unset object must leave the stream empty as well as give the
// right result.
TEST(RenderingOptions, WrittenInBothForms) {
  struct Row {
    const char* what;
    // Called anew for each form, so that the ASCII write starts from an object that no binary
    // write has touched.
    std::function<std::unique_ptr<WT_Object>()> make;
    // Decides whether some classes are written at all: the same inked area gives bytes at 599 and
    // Result_Not_For_Target_Version at 600.
    int32_t target_version;
    // One result serves both forms; a row cannot expect a write to succeed in one and fail in the
    // other.
    WT_Result::Enum result;
    // Source text that Python evaluates, hence the doubled backslashes: C++ turns \\r into \r, and
    // Python turns that into a carriage return.
    const char* binary;  // Python bytes
    const char* ascii;
  };
  // The binary size field counts what follows it. Pattern 7 has 2 bytes of code, 4 of number, 1 of
  // map flag and 1 for the closing brace, which makes 8; pattern 3 adds 4 bytes of value and gets
  // 12. In the text form a pattern without a value leaves two blanks before the closing
  // parenthesis, since the gap of the value stays.
  const Row rows[] = {
      {"visible", [] { return std::make_unique<WT_Visibility>(true); }, 601, Done, "b'V'",
       "b'\\r\\nV'"},
      {"invisible", [] { return std::make_unique<WT_Visibility>(false); }, 601, Done, "b'v'",
       "b'\\r\\nv'"},
      {"plot optimized", [] { return std::make_unique<WT_Plot_Optimized>(true); }, 601, Done,
       "b'(PlotOptimized 1)'", "b'\\r\\n(PlotOptimized 1)'"},
      {"not plot optimized", [] { return std::make_unique<WT_Plot_Optimized>(false); }, 601, Done,
       "b'(PlotOptimized 0)'", "b'\\r\\n(PlotOptimized 0)'"},
      {"the default pen-pattern options", [] { return std::make_unique<WT_PenPat_Options>(); },
       601, Done, "b'(PenPat_Options 1 1 1 0 )'", "b'\\r\\n(PenPat_Options 1 1 1 0 )'"},
      {"other pen-pattern options",
       [] { return std::make_unique<WT_PenPat_Options>(true, false, false, true); }, 601, Done,
       "b'(PenPat_Options 1 0 0 1 )'", "b'\\r\\n(PenPat_Options 1 0 0 1 )'"},
      {"an inked area below target 600",
       [] { return std::make_unique<WT_Inked_Area>(Corners); }, 599, Done,
       "b'(InkedArea %s)' % b' '.join(b'%d,%d' % p for p in [(0,0),(100,0),(100,50),(0,50)])",
       "b'\\r\\n(InkedArea 0,0 100,0 100,50 0,50)'"},
      {"an inked area at target 600", [] { return std::make_unique<WT_Inked_Area>(Corners); },
       600, WT_Result::Result_Not_For_Target_Version, "b''", "b''"},
      {"an unset inked area", [] { return std::make_unique<WT_Inked_Area>(); }, 599, Done, "b''",
       "b''"},
      {"pen pattern 7 without a map", [] { return std::make_unique<WT_Pen_Pattern>(7); }, 601,
       Done, "struct.pack('<BiHiB', 0x7B, 8, 356, 7, 0x30) + b'}'",
       "b'\\r\\n(PenPattern 7 0  )'"},
      {"pen pattern 3 carries its value",
       [] { return std::make_unique<WT_Pen_Pattern>(3, 50); }, 601, Done,
       "struct.pack('<BiHiIB', 0x7B, 12, 356, 3, 50, 0x30) + b'}'",
       "b'\\r\\n(PenPattern %d %u 0 )' % (3, 50)"},
      {"pen pattern 112, the last", [] { return std::make_unique<WT_Pen_Pattern>(112); }, 601,
       Done, "struct.pack('<BiHiB', 0x7B, 8, 356, 112, 0x30) + b'}'",
       "b'\\r\\n(PenPattern 112 0  )'"},
      {"pen pattern 5 with the largest value",
       [] { return std::make_unique<WT_Pen_Pattern>(5, 4294967295u); }, 601, Done,
       "struct.pack('<BiHiIB', 0x7B, 12, 356, 5, 4294967295, 0x30) + b'}'",
       "b'\\r\\n(PenPattern 5 %u 0 )' % 4294967295"},
      {"pen pattern 0", [] { return std::make_unique<WT_Pen_Pattern>(0); }, 601, Refused, "b''",
       "b''"},
      {"pen pattern 113", [] { return std::make_unique<WT_Pen_Pattern>(113); }, 601, Refused,
       "b''", "b''"},
  };
  // Two entries per row, binary before ASCII; the index in the comparison below relies on this
  // order.
  std::vector<std::string> expressions;
  for (const Row& row : rows) {
    expressions.push_back(row.binary);
    expressions.push_back(row.ascii);
  }
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  // Stops the test here if answers are missing, because the loop below would otherwise index past
  // the end of expected.
  ASSERT_EQ(expected.size(), 2 * std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    for (bool binary : {true, false}) {
      SCOPED_TRACE(std::string(rows[i].what) + (binary ? " (binary)" : " (ASCII)"));
      // A new stream and file for each write, so that neither bytes nor current values carry over
      // from the row before.
      Memory_File memory(binary, rows[i].target_version);
      EXPECT_EQ(rows[i].make()->emit(memory.file), rows[i].result);
      // Row 1 in ASCII, for example, is compared with expected[2 * 1 + 1], the fourth answer.
      EXPECT_EQ(memory.take(), expected[2 * i + (binary ? 0 : 1)]);
    }
  }
}

// Scale 2 and offset (10, 0) turn corner (100, 50) into (210, 100). Had the first write changed
// the object's own points, the second would give (430, 200) for that corner. The target is 599
// because an inked area is not written at 600.
TEST(InkedArea, TheOutputTransformReachesTheBytesNotTheObject) {
  const std::vector<std::string> expected =
      w2d_test::python_hex({"b'(InkedArea 10,0 210,0 210,100 10,100)'"});
  ASSERT_EQ(expected.size(), 1u);
  Memory_File memory(true, 599);
  memory.file.heuristics().set_apply_transform(true);
  memory.file.heuristics().set_transform(WT_Transform(WT_Logical_Point(10, 0), 2, 2, 0));
  WT_Inked_Area area(Corners);
  // A second write of the same object transforms the object's own points again no more.
  for (int write = 0; write < 2; ++write) {
    EXPECT_EQ(area.emit(memory.file), Done);
    EXPECT_EQ(memory.take(), expected[0]) << write;
  }
  // The object still holds the untransformed corner after both writes.
  EXPECT_EQ(area.points()[2], WT_Logical_Point(100, 50));
}

// Follows a map through the steps of a read: the read object owns its map, the current rendition
// is assigned from it, and the read object is destroyed. The current pattern must then hold a map
// of its own. Sharing and comparison are checked on the same values afterwards.
TEST(PenPattern, AReadMapIsOwnedAndAnAssignedMapOutlivesTheReadObject) {
  const WT_RGBA32 entries[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  WT_File file;
  WT_Color_Map map(WT_Color_Map::Newer_Palette_Version);
  ASSERT_EQ(map.set(2, entries, file), Done);
  auto read = std::make_unique<WT_Pen_Pattern>(2, 40);
  // The flag true asks for ownership, yet the local map stays in use further down, after the
  // pattern that owns a map is gone.
  read->set_color_map(&map, true);
  ASSERT_TRUE(read->owns_color_map());
  WT_Pen_Pattern& current = file.current_rendition().modify_pen_pattern();
  current = *read;
  EXPECT_TRUE(current.owns_color_map());
  // Two owners with one pointer would delete the same map twice, so the assignment has to give the
  // target a separate one.
  EXPECT_NE(current.color_map(), read->color_map());
  // Destroying the source first is the point of the test: the checks that follow would read freed
  // memory if current still relied on the map of the read object.
  read.reset();
  ASSERT_NE(current.color_map(), nullptr);
  EXPECT_EQ(current.color_map()->count(), 2);
  EXPECT_EQ(current.color_map()->entries()[1], entries[1]);
  // A shared map stays shared, not owned.
  WT_Pen_Pattern sharing(9);
  // With false the pattern keeps the caller's pointer, and a copy of the pattern points to that
  // same map. The caller's map must therefore outlive both.
  sharing.set_color_map(&map, false);
  WT_Pen_Pattern copy(sharing);
  EXPECT_EQ(copy.color_map(), &map);
  EXPECT_FALSE(copy.owns_color_map());
  // A map on one side only makes two patterns different.
  WT_Pen_Pattern plain(2, 40);
  // Asked from both sides, because a comparison that looks for a map in its left operand alone
  // would pass one of these and fail the other.
  EXPECT_FALSE(plain == current);
  EXPECT_FALSE(current == plain);
  plain.set_color_map(&map, false);
  // The two patterns hold different map objects with equal entries, so the comparison goes by
  // contents and not by pointer.
  EXPECT_TRUE(plain == current);
}

// The size 21 is 2 bytes of code, 4 of number, 4 of value, 1 of map flag, 9 of map and 1 for the
// closing brace. The map is one count byte and two entries of 4 bytes. The flag is the character
// '1' (0x31) here, where a pattern without a map has '0' (0x30).
TEST(PenPattern, WithAMapInTheBinaryForm) {
  const WT_RGBA32 entries[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  Memory_File memory(true);
  WT_Color_Map map(WT_Color_Map::Newer_Palette_Version);
  ASSERT_EQ(map.set(2, entries, memory.file), Done);
  WT_Pen_Pattern pattern(2, 40);
  pattern.set_color_map(&map, false);
  const WT_Result::Enum result = pattern.emit(memory.file);
  const std::vector<std::string> expected = w2d_test::python_hex(
      {"struct.pack('<BiHiIB', 0x7B, 21, 356, 2, 40, 0x31) + bytes([2, 1, 2, 3, 4, 5, 6, 7, 8]) "
       "+ b'}'"});
  ASSERT_EQ(expected.size(), 1u);
  EXPECT_EQ(result, Done);
  EXPECT_EQ(memory.take(), expected[0]);
}

// All values go through one file, so each write is judged against what the writes before it made
// current. The target is 599 so that the inked area has a form.
TEST(RenderingOptions, WrittenOnlyWhereTheyChange) {
  Memory_File memory(true, 599);
  // Each value twice: the second is equal to the current one and writes nothing.
  const auto twice = [&](WT_Attribute& attribute) {
    // Compares with the file's current rendition, writes on a difference and makes the value
    // current, which is why the second call finds nothing to write.
    EXPECT_EQ(attribute.emit_if_changed(memory.file), Done);
    const std::string first = memory.take();
    EXPECT_EQ(attribute.emit_if_changed(memory.file), Done);
    EXPECT_EQ(memory.take(), "");
    return first;
  };
  WT_Visibility hidden(false);
  EXPECT_EQ(twice(hidden), "76");
  WT_Visibility shown(true);
  // Written because hidden has become the current value in the line before.
  EXPECT_EQ(twice(shown), "56");
  WT_Plot_Optimized optimized(true);
  EXPECT_EQ(twice(optimized), w2d_test::hex(std::string("(PlotOptimized 1)")));
  WT_PenPat_Options defaults;
  EXPECT_EQ(twice(defaults), "");  // the current options are the defaults already
  WT_PenPat_Options other(false, true, true, true);
  EXPECT_EQ(twice(other), w2d_test::hex(std::string("(PenPat_Options 0 1 1 1 )")));
  WT_Inked_Area area(Corners);
  EXPECT_EQ(twice(area), w2d_test::hex(std::string("(InkedArea 0,0 100,0 100,50 0,50)")));
  WT_Pen_Pattern pattern(7);
  // The code 356 is 0x0164 and stands in the stream as 64 01, low byte first; the size 8 and the
  // number 7 are laid out the same way in four bytes each.
  EXPECT_EQ(twice(pattern), "7B08000000640107000000307D");
  // The writes must also have reached the current rendition, the pen pattern directly and the
  // inked area among its rendering options.
  EXPECT_EQ(memory.file.current_rendition().get_pen_pattern().pattern(), 7);
  EXPECT_EQ(memory.file.current_rendition().rendering_options().inked_area(), area);
}

// Writing a fill is what sends the pending options: they go out in a fixed order, view,
// plot-optimized flag, inked area, pen-pattern options, and then the fill itself as F. The order
// of assignment and of the bits does not matter.
TEST(RenderingOptions, ChangedOptionsGoOutInOrderAheadOfTheNextObject) {
  Memory_File memory(false, 599);
  WT_Rendering_Options& pending = memory.file.pending_rendition().rendering_options();
  // Marked in the reverse of the order they go out in.
  pending.penpat_options() = WT_PenPat_Options(true, false, false, true);
  pending.inked_area() = WT_Inked_Area(Corners);
  pending.plot_optimized() = WT_Plot_Optimized(true);
  // The corners are given in the wrong order on purpose: the view is expected as 10,20 30,40,
  // smaller coordinates first.
  pending.view() = WT_View(WT_Logical_Box(30, 40, 10, 20));
  // The members above are assigned through plain references, and these bits name the ones that are
  // to go out.
  pending.mark_changed(WT_Rendering_Options::PenPat_Options_Bit |
                       WT_Rendering_Options::Inked_Area_Bit |
                       WT_Rendering_Options::Plot_Optimized_Bit | WT_Rendering_Options::View_Bit);
  EXPECT_EQ(WT_Fill(true).emit(memory.file), Done);
  const std::vector<std::string> expected = w2d_test::python_hex(
      {"b'\\r\\n(View 10,20 30,40)\\r\\n(PlotOptimized 1)\\r\\n(InkedArea 0,0 100,0 100,50 0,50)"
       "\\r\\n(PenPat_Options 1 0 0 1 )\\r\\nF'"});
  ASSERT_EQ(expected.size(), 1u);
  EXPECT_EQ(memory.take(), expected[0]);
}

// Checks positions and not exact bytes, as the background has a binary form here that the test
// does not spell out.
TEST(RenderingOptions, TheBackgroundGoesOutBetweenTheViewAndThePlotOptimizedFlag) {
  Memory_File memory(true, 599);
  WT_Rendering_Options& pending = memory.file.pending_rendition().rendering_options();
  pending.penpat_options() = WT_PenPat_Options(true, false, false, true);
  pending.inked_area() = WT_Inked_Area(Corners);
  pending.plot_optimized() = WT_Plot_Optimized(true);
  pending.background() = WT_Background(WT_Color(WT_RGBA32(1, 2, 3, 255)));
  pending.view() = WT_View(WT_Logical_Box(10, 20, 30, 40));
  pending.mark_changed(WT_Rendering_Options::PenPat_Options_Bit |
                       WT_Rendering_Options::Inked_Area_Bit |
                       WT_Rendering_Options::Plot_Optimized_Bit |
                       WT_Rendering_Options::Background_Bit | WT_Rendering_Options::View_Bit);
  EXPECT_EQ(WT_Fill(true).emit(memory.file), Done);
  const std::string text(memory.stream.bytes.begin(), memory.stream.bytes.end());
  size_t last = 0;
  for (const char* part : {"(View 10,20 30,40)", "(Background", "(PlotOptimized 1)",
                           "(InkedArea 0,0 100,0 100,50 0,50)", "(PenPat_Options 1 0 0 1 )"}) {
    // Searches from the start each time, so a part that went out too early is still found, and
    // then fails the comparison with the position before it.
    const size_t at = text.find(part);
    ASSERT_NE(at, std::string::npos) << part;
    EXPECT_GE(at, last) << part;
    last = at;
  }
  // The fill that set off the writing comes after the last option.
  EXPECT_EQ(text.back(), 'F');
}

// ---- Reading ------------------------------------------------------------------------------

std::string describe_object(WT_File&, const WT_Object& object) {
  // Gives the class code, and for a pen pattern also number/value and the entry count of its map.
  // Pattern 3 with value 50 becomes "99 3/50"; one read without a value shows 0, as in "99 9/0".
  std::string text = std::to_string(object.class_code());
  if (const auto* pattern = dynamic_cast<const WT_Pen_Pattern*>(&object)) {
    text += " " + std::to_string(pattern->pattern()) + "/" + std::to_string(pattern->value());
    if (pattern->color_map() != nullptr)
      text += " map " + std::to_string(pattern->color_map()->count());
  }
  return text;
}

// Puts the state after the last object into one line that the rows can compare. Visibility and pen
// pattern come from the rendition itself, the rest from its rendering options.
std::string describe_options(WT_File& file) {
  WT_Rendition& rendition = file.current_rendition();
  WT_Rendering_Options& options = rendition.rendering_options();
  std::string text = std::string("visible ") + (rendition.get_visibility().visible() ? "1" : "0") +
                     " optimized " + (options.plot_optimized().optimized() ? "1" : "0") +
                     " options ";
  for (int32_t flag = 1; flag <= 4; ++flag) text += options.penpat_options().flag(flag) ? "1" : "0";
  text += " inked";
  // An area that was never set has no points and gives a null pointer, which is shown as "none".
  if (const WT_Logical_Point* points = options.inked_area().points()) {
    for (int32_t i = 0; i < WT_Inked_Area::Point_Count; ++i)
      text += " " + std::to_string(points[i].m_x) + "," + std::to_string(points[i].m_y);
  } else {
    text += " none";
  }
  const WT_Pen_Pattern& pattern = rendition.get_pen_pattern();
  text += " pattern " + std::to_string(pattern.pattern()) + "/" + std::to_string(pattern.value()) +
          (pattern.color_map() != nullptr ? " with map" : "");
  char mask[8];
  // The changes mask tells which rendering options the stream has set. Reading three of them
  // leaves 1C, three bits; visibility and pen patterns alone leave 00, as they are not among these
  // options.
  std::snprintf(mask, sizeof(mask), "%02X", options.changes());
  return text + " options mask " + mask;
}

// A binary pen pattern: the size field, the code 356 and the given operand bytes.
std::string binary_pattern(int32_t size, const std::string& operands) {
  std::string bytes = "{";
  // Low byte first: size 12 becomes 0C 00 00 00. The size is the caller's claim and is not
  // computed from the operands.
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((size >> shift) & 0xFF);
  return bytes + std::string("\x64\x01", 2) + operands;
}

// The zero bytes become part of the string, so the result must be handled by its length and not as
// a C string.
std::string le32(uint32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  return bytes;
}

// Each stream is put between a header and an end marker and read in both feeds. The rows cover
// values that are accepted loosely, such as 7 or -3 for on, and operands that stop the loop with
// an error.
TEST(RenderingOptions, ReadIntoTheCurrentRendition) {
  struct Row {
    const char* what;
    std::string stream;
    // What the loop delivered, in order and without the header. The last entry is "end", or the
    // result that stopped the reading.
    std::vector<std::string> objects;
    std::string state;  // checked when not empty
  };
  // In the binary rows the size again includes the code: 2 + 4 + 4 + 2 = 12 with a value and 2 + 4
  // + 2 = 8 without. The text pattern with "(more)" shows that surplus operands are skipped up to
  // the matching parenthesis, since the next object is still found.
  const Row rows[] = {
      {"every option once, with numbers other than 1 for on",
       "v(PlotOptimized 7)(PenPat_Options 1 0 0 -3)(InkedArea 0,0 100,0 100,50 0,50)"
       "(PenPattern 3 50 0)",
       {"68", "86", "103", "26", "99 3/50", "end"},
       "visible 0 optimized 1 options 1001 inked 0,0 100,0 100,50 0,50 pattern 3/50 options "
       "mask 1C"},
      {"visibility back on; the last pen pattern in force; binary patterns with and without "
       "the value",
       "vV(PenPattern 9 0 (more))" + binary_pattern(12, le32(2) + le32(40) + "0}") +
           binary_pattern(8, le32(100) + "0}"),
       {"68", "68", "99 9/0", "99 2/40", "99 100/0", "end"},
       "visible 1 optimized 0 options 1110 inked none pattern 100/0 options mask 00"},
      {"pen pattern 0 is refused", "(PenPattern 0 0)", {"result 10"}, ""},
      {"pen pattern 113 is refused", "(PenPattern 113 0)", {"result 10"}, ""},
      {"a map flag of 2 is refused", "(PenPattern 7 2)", {"result 10"}, ""},
      {"a binary pattern out of range", binary_pattern(8, le32(113) + "0}"), {"result 10"}, ""},
      {"a binary map flag that is no '0' or '1'", binary_pattern(8, le32(7) + "2}"),
       {"result 10"}, ""},
      {"a binary pattern without its '}'", binary_pattern(8, le32(7) + "0)"), {"result 2"}, ""},
      {"an inked area of three points", "(InkedArea 0,0 1,1 2,2)", {"result 2"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const w2d_test::Read_Outcome outcome = w2d_test::read_both_feeds(
        "(W2D V06.01)" + row.stream + "(EndOfDWF)", describe_object, describe_options);
    EXPECT_EQ(outcome.objects, row.objects);
    // Rows that end in an error leave the state empty, and it is not compared for them.
    if (!row.state.empty()) {
      EXPECT_EQ(outcome.state, row.state);
    }
  }
}

TEST(RenderingOptions, ASecondReadOfTheSameObjectIsRefused) {
  // The options and the inked area read once; a byte opcode other than 'V' or 'v', or a named
  // one, is no visibility.
  WT_File file;
  WT_Opcode opcode;
  WT_PenPat_Options options;
  WT_Inked_Area area;
  // The opcode has not been read from anything, so it matches none of the three classes. The file
  // is not even open yet: the mismatch is found before any operand is needed.
  EXPECT_EQ(options.read_operands(opcode, file), WT_Result::Result_Opcode_Form_Mismatch);
  EXPECT_EQ(area.read_operands(opcode, file), WT_Result::Result_Opcode_Form_Mismatch);
  WT_Visibility visibility;
  EXPECT_EQ(visibility.read_operands(opcode, file), WT_Result::Result_Opcode_Form_Mismatch);
  const std::string stream = "(W2D V06.01)(PenPat_Options 0 0 0 0)(InkedArea 1,1 2,2 3,3 4,4)";
  w2d_test::Feed feed;
  feed.bytes = w2d_test::bytes_of(stream);
  // Sets the callbacks, so it has to come before open_file. It also marks all bytes as arrived, so
  // the direct reads below have no waiting to deal with.
  w2d_test::attach_feed(file, feed);
  ASSERT_EQ(file.open_file(), Done);
  // The header has to be consumed by the loop first, so that the next opcode read is that of the
  // pen-pattern options.
  ASSERT_EQ(file.run_next_object(), Done);  // the header
  // The objects stand in the order of the stream, since each opcode is read from where the last
  // object ended.
  for (WT_Attribute* object : {static_cast<WT_Attribute*>(&options),
                               static_cast<WT_Attribute*>(&area)}) {
    WT_Opcode named;
    ASSERT_EQ(named.read_next(file, false), Done);
    EXPECT_EQ(object->read_operands(named, file), Done);
    // The refused read must take nothing from the stream: the inked area behind the options is
    // still read correctly.
    EXPECT_EQ(object->read_operands(named, file), Refused);
  }
  // Flag 1 is on by default, so finding it off proves that the operands were stored.
  EXPECT_FALSE(options.flag(1));
  EXPECT_EQ(area.points()[3], WT_Logical_Point(4, 4));
}

}  // namespace
