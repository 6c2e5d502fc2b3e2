// Object streams and their overpost owner: groups of nested objects written and read back in
// binary and ASCII streams (fed whole and one byte at a time), nested objects dispatched as they
// are read, the empty group, the bounded nesting, malformed groups, and the growth of the array.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/DrawableTestSupport.h"
#include "w2d/OutlineEllipse.h"
#include "w2d/stream/Opcode.h"
#include "w2d/Origin.h"
#include "w2d/Overpost.h"
#include "w2d/Polyline.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// The points are usually a temporary that ends with the calling statement, while the polyline
// lives on in its group until the test emits it, so nothing here may depend on the caller's vector
// afterwards.
std::unique_ptr<WT_Object> polyline(const Points& points) {
  return std::make_unique<WT_Polyline>(static_cast<int32_t>(points.size()), points.data(), true);
}

// One overpost to build, write and read back. The trace gives the class code, the mode as a
// number, the two flags as T or F, then the nested objects in parentheses, split by semicolons:
// "111 1 TF (...)" is an All_Fit overpost with first true and second false.
struct Overpost_Row {
  const char* shows;
  bool binary;
  WT_Overpost::Fit_Mode mode;
  bool first, second;
  std::function<void(WT_Overpost&)> fill;
  std::string expected;  // Python bytes
  // Without the closing "end", which the loop appends before comparing.
  Trace objects;
};

TEST(W2DObjectStreams, OverpostsWithNestedObjectsRoundTrip) {
  const std::vector<Overpost_Row> rows = {
      {"binary: the group's objects in their binary forms, inside the text form", true,
       WT_Overpost::All, true, true,
       [](WT_Overpost& group) {
         group.add_object(polyline({{1, 1}, {2, 2}}));
         group.add_object(std::make_unique<WT_Origin>(WT_Logical_Point(100000, 0)));
         // These points lie beyond 16 bits, yet the short form is expected: the origin written
         // just before moves the base to 100000,0, so the deltas are 1,1 three times. Without the
         // origin the first delta would be 100001.
         group.add_object(polyline({{100001, 1}, {100002, 2}, {100003, 3}}));
       },
       "b'(Overpost All True True (' + b'\\x0c' + p16([(1, 1), (1, 1)]) + origin(100000, 0) + "
       "b'\\x10' + pc(3) + p16(deltas([(100001, 1), (100002, 2), (100003, 3)], (100000, 0))) + "
       "b'))'",
       {"111 0 TT (52 [1,1 2,2]; 48 100000,0; 52 [100001,1 100002,2 100003,3])"}},
      {"ASCII, indented", false, WT_Overpost::All_Fit, true, false,
       [](WT_Overpost& group) {
         group.add_object(polyline({{1, 1}, {2, 2}}));
         group.add_object(polyline({{5, 5}, {6, 6}, {7, 7}}));
       },
       "b'\\r\\n(Overpost AllFit True False (' + nlb(0) + b'L 1,1 2,2' + nlb(0) + "
       "b'P 3 5,5 6,6 7,7' + b'))'",
       {"111 1 TF (52 [1,1 2,2]; 52 [5,5 6,6 7,7])"}},
      {"an empty group writes no group, and reads back", true, WT_Overpost::First_Fit, false,
       false, [](WT_Overpost&) {}, "b'(Overpost FirstFit False False )'", {"111 2 FF ()"}},
      {"an ellipse inside", true, WT_Overpost::All, false, true,
       [](WT_Overpost& group) {
         // Equal radii go out as a single 5 after the center, and reading must restore both, hence
         // "5,5" in the trace.
         group.add_object(std::make_unique<WT_Outline_Ellipse>(WT_Logical_Point(3, 4), 5, 5));
       },
       "b'(Overpost All False True (' + b'\\x12' + struct.pack('<hhH', 3, 4, 5) + b'))'",
       {"111 0 FT (49 3,4 5,5 0,65536 0)"}},
  };
  std::vector<std::string> expressions;
  for (const Overpost_Row& row : rows) expressions.push_back(row.expected);
  // One Python run evaluates all expressions, and results are matched to rows by index, so the
  // size check has to stop the test before the loop if any is lacking.
  const std::vector<std::string> expected = python_hex(expressions, Python_Prologue);
  ASSERT_EQ(expected.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Overpost_Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary);
    WT_Overpost group(row.mode, row.first, row.second);
    row.fill(group);
    ASSERT_EQ(group.emit(writer.file), Done);
    EXPECT_EQ(writer.hex(), expected[i]);
    Trace wanted = row.objects;
    wanted.push_back("end");
    // The bytes just written are what gets read, so a row fails if writer and reader disagree even
    // where the expected bytes are right.
    EXPECT_EQ(read_both_ways(Header + writer.text() + End), wanted);
  }
}

TEST(W2DObjectStreams, OverpostWordsAndVersions) {
  struct Row {
    const char* shows;
    std::string text;
    Trace objects;
  };
  // The texts are written by hand to reach spellings that the round trip does not produce. "Any
  // Yes No" reads back as 0 TT, the values of a default overpost, so an unknown flag word such as
  // "No" does not count as False. A failed read traces as its result alone, with no partly read
  // overpost before it.
  const std::vector<Row> rows = {
      {"words in any white space", "(Overpost\tAllFit \r\n True   False\n( L 1,1 2,2\r\n ) )",
       {"111 1 TF (52 [1,1 2,2])", "end"}},
      {"a word that names no mode leaves the mode as it was", "(Overpost Any Yes No )",
       {"111 0 TT ()", "end"}},
      {"an empty group in parentheses", "(Overpost All False False ())", {"111 0 FF ()", "end"}},
      {"a group that is not closed", "(Overpost All True True (L 1,1 2,2 X", {"result 2"}},
      {"the overpost not closed after its group", "(Overpost All True True () X)", {"result 2"}},
      {"a failed nested object ends the read (and is not kept)", "(Overpost All True True (P 0 ))",
       {"result 2"}},
      {"a word too long for the reader", "(Overpost " + std::string(300, 'A') + " True True )",
       {"result 2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    EXPECT_EQ(read_both_ways(Header + row.text + End), row.objects);
  }
  // Older target versions have no overposts: nothing is written.
  Writer old(true, 600);
  WT_Overpost group;
  // The group holds an object so that an empty stream proves the refusal comes before any nested
  // object is written.
  group.add_object(polyline({{1, 1}, {2, 2}}));
  EXPECT_EQ(group.emit(old.file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_TRUE(old.stream.bytes.empty());
}

TEST(W2DObjectStreams, NestedDrawablesAreWrittenInsideTheGroupWhileMergingIsOn) {
  Writer writer(true);
  // The test means something only while merging is on: that is why the emit below reports success
  // but leaves the stream empty, with the polyline held back for a possible merge.
  ASSERT_TRUE(writer.file.heuristics().allow_drawable_merging());
  WT_Polyline held(2, Points{{0, 0}, {1, 1}}.data(), true);
  ASSERT_EQ(held.emit(writer.file), Done);
  EXPECT_TRUE(writer.stream.bytes.empty());
  WT_Overpost group;
  group.add_object(polyline({{1, 1}, {2, 2}}));
  ASSERT_EQ(group.emit(writer.file), Done);
  // The nested polyline must reach the stream before the group's closing parentheses, so it cannot
  // be held as the first one was. Afterwards the caller's merging setting has to be as before and
  // no drawable may be left waiting.
  EXPECT_TRUE(writer.file.heuristics().allow_drawable_merging());
  EXPECT_EQ(writer.file.held_drawable(), nullptr);
  // The held polyline first, then the group with its own polyline, not merged with the first.
  EXPECT_EQ(writer.hex(), hex(std::string("\x0c\0\0\0\0\x01\0\x01\0", 9) +
                              "(Overpost All True True (" +
                              std::string("\x0c\0\0\0\0\x01\0\x01\0", 9) + "))"));
}

// Counts the polylines that reach the file's action, and lets the origin's default action run.
int polylines_dispatched = 0;
WT_Result::Enum count_polyline(WT_Object&, WT_File&) {
  ++polylines_dispatched;
  return Done;
}

TEST(W2DObjectStreams, NestedObjectsAreDispatchedAsTheyAreRead) {
  // The nested origin moves the base point before the nested polyline's deltas are read, and the
  // polylines reach the file's action although the overpost itself has none.
  const std::string stream = Header + "(Overpost All True True (" +
                             "O" + std::string("\xa0\x86\x01\x00\x00\x00\x00\x00", 8) +
                             std::string("\x0c\x01\x00\x01\x00\x01\x00\x01\x00", 9) + "))" + End;
  // Fed bytewise, the read stops and resumes inside nested objects; a count of one then also shows
  // that resuming does not dispatch the polyline twice.
  for (bool bytewise : {false, true}) {
    WT_File file;
    Feed feed;
    feed.bytes = bytes_of(stream);
    attach_feed(file, feed);
    file.set_action(WT_Action_Slot::Polyline_Action, count_polyline);
    // The counter is shared by both passes, so each starts it from zero.
    polylines_dispatched = 0;
    ASSERT_EQ(file.open_file(), Done);
    std::string overpost;
    // A finished object is reported as a need for more input, which keeps the loop going from one
    // object to the next; the end marker or a failure is passed through and ends it. The overpost
    // is described at once, while it is still the fetched object.
    const WT_Result::Enum result = feed_until_done(feed, bytewise, [&] {
      WT_Result::Enum step = file.run_next_object();
      if (step == Done && file.fetched_object()->class_code() == WT_Class_Code::Overpost)
        overpost = describe(*file.fetched_object());
      return step == Done ? WT_Result::Result_Need_More_Input : step;
    });
    EXPECT_EQ(result, WT_Result::Result_End_Marker_Reached);
    EXPECT_EQ(overpost, "111 0 TT (48 100000,0; 52 [100001,1 100002,2])");
    EXPECT_EQ(polylines_dispatched, 1);
    // Nested reads move the file's own base point, and it stays moved after the group: 100000,0
    // from the origin plus 1,1 twice gives 100002,2.
    EXPECT_EQ(file.base_point(), WT_Logical_Point(100002, 2));
    file.close_file();
  }
}

TEST(W2DObjectStreams, NestingIsBounded) {
  // Wraps an innermost overpost without a group in levels - 1 others, so nested(1) is one overpost
  // and nested(2) is one inside another. Each "))" closes a group and then its overpost.
  const auto nested = [](int levels) {
    std::string text;
    for (int i = 1; i < levels; ++i) text += "(Overpost All True True (";
    text += "(Overpost All True True )";
    for (int i = 1; i < levels; ++i) text += "))";
    return text;
  };
  std::string inner = "111 0 TT ()";
  for (int i = 1; i < WT_Object_Stream::Max_Nesting; ++i) inner = "111 0 TT (" + inner + ")";
  // The limit is inclusive and counts the outermost overpost: exactly Max_Nesting levels read back
  // whole, while one more fails the entire read instead of dropping the inner part.
  EXPECT_EQ(read_both_ways(Header + nested(WT_Object_Stream::Max_Nesting) + End),
            (Trace{inner, "end"}));
  EXPECT_EQ(read_both_ways(Header + nested(WT_Object_Stream::Max_Nesting + 1) + End),
            (Trace{"result 2"}));
  // A crafted stream nesting far deeper fails the same way, without running out of stack.
  EXPECT_EQ(read_stream(Header + nested(5000) + End, false), (Trace{"result 2"}));
}

// The base reader with a binary owner's opcode: its group is in braces.
TEST(W2DObjectStreams, GroupsOfBinaryOwnersAreInBraces) {
  struct Row {
    const char* shows;
    std::string bytes;
    WT_Result::Enum expected;
    int32_t count;
  };
  // The opcode letter and two 32-bit coordinates, nine bytes in all.
  const std::string origin = "O" + std::string(8, '\x01');
  const std::vector<Row> rows = {
      {"two objects", "{" + origin + origin + "}", Done, 2},
      {"an empty group", "{}", Done, 0},
      {"no group: the owner's '}' follows", "}", Done, 0},
      {"a parenthesis where the brace belongs", "(" + origin + "}", WT_Result::Result_Bad_Stream_Data, 0},
      {"a byte no class reads", "{\x01}", WT_Result::Result_Bad_Stream_Data, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    for (bool bytewise : {false, true}) {
      WT_File file;
      // The bytes start directly at the group, with no file header before them, so the file is
      // told that its header is already read.
      file.set_header_read(true);
      Feed feed;
      feed.bytes = bytes_of(row.bytes);
      attach_feed(file, feed);
      WT_Object_Stream stream;
      const WT_Opcode binary_owner;
      EXPECT_EQ(feed_until_done(feed, bytewise,
                                [&] { return stream.read_objects(binary_owner, file); }),
                row.expected);
      // Checked for failures too: the rejected groups here leave the stream without objects.
      EXPECT_EQ(stream.count(), row.count);
      // A failed group repeats its failure.
      if (row.expected != Done) {
        EXPECT_EQ(stream.read_objects(binary_owner, file), row.expected);
      }
    }
  }
}

TEST(W2DObjectStreams, TheArrayGrowsByFiveSlots) {
  WT_Object_Stream stream;
  EXPECT_EQ(stream.capacity(), 0);
  // Capacity after each add: the first allocates five slots, the next four fill them, and the
  // sixth finds them full and brings the array to ten.
  const std::vector<int32_t> capacities = {5, 5, 5, 5, 5, 10};
  for (int32_t expected : capacities) {
    ASSERT_EQ(stream.add_object(std::make_unique<WT_Origin>()), Done);
    EXPECT_EQ(stream.capacity(), expected);
  }
  EXPECT_EQ(stream.count(), 6);
  // Adding objects does not select one, so there is no current object until the cursor is set.
  // Positions count from zero, which makes 5 the last of the six.
  EXPECT_EQ(stream.current_object(), nullptr);
  stream.set_cursor(5);
  EXPECT_EQ(stream.current_object(), stream.object(5));
  // Writing a stream of objects: parentheses around them, nothing for none.
  Writer writer(true);
  WT_Object_Stream empty;
  EXPECT_EQ(empty.emit_objects(writer.file), Done);
  EXPECT_TRUE(writer.stream.bytes.empty());
  EXPECT_EQ(stream.emit_objects(writer.file), Done);
  // Two parentheses and six origins of nine bytes each, 56 bytes, with no separators between the
  // objects in binary.
  EXPECT_EQ(writer.stream.bytes.size(), 2u + 6 * 9);
}

}  // namespace
