// Dash patterns, delineation and the code page: written in both stream forms against bytes made
// by Python, read back fed whole and one byte at a time, the file's dash-pattern list and layer
// list, malformed and oversized inputs, and what reading leaves in the current rendition.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AttributeTestSupport.h"
#include "w2d/Layer.h"
#include "w2d/LayerList.h"
#include "w2d/Polyline.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// The count comes from the vector itself, so it cannot disagree with the values handed over. With
// {10, 5} the pattern is built with a count of 2.
WT_Dash_Pattern pattern_of(int32_t number, std::vector<int16_t> values) {
  return WT_Dash_Pattern(number, static_cast<int32_t>(values.size()), values.data());
}

std::vector<int16_t> counting(int count) {
  std::vector<int16_t> values;
  for (int i = 1; i <= count; ++i) values.push_back(static_cast<int16_t>(i));
  return values;
}

// One case of the writing table, run once in each stream form. The binary and ascii members are
// Python expressions, evaluated to bytes before the comparison, so C++ code under test never
// supplies its own expected output.
struct Row {
  const char* shows;
  int32_t target_version;
  std::function<WT_Result::Enum(WT_File&)> write;
  // Expected from write in both forms. A refusal is paired with empty byte strings, so a refused
  // object must leave nothing behind in the stream.
  WT_Result::Enum result;
  std::string binary;  // Python bytes
  std::string ascii;
  Trace objects;  // read back from either form; empty: not read back
};

TEST(W2DDashPatterns, EveryFormWrittenAndReadBack) {
  // Python for the values: six to a line, each line after a line break (ASCII only) and a TAB.
  const char* const values_py =
      "(lambda vs, lb: b','.join((lb + b'\\t' if i % 6 == 0 else b'') + b'%d' % v for i, v in "
      "enumerate(vs)))";
  // Held as a std::string so that the rows can join it to literals with +. It is a lambda that
  // each row calls with its values and a line break, or with b'' for the binary form. For twelve
  // values the breaks fall before indexes 0 and 6.
  const std::string v = values_py;
  const std::vector<Row> rows = {
      {"number 5 with 10, 5", 601, [](WT_File& f) { return pattern_of(5, {10, 5}).emit(f); },
       Done, "b'(DashPattern 5 ' + " + v + "([10, 5], b'') + b')'",
       "LB + b'(DashPattern 5 ' + " + v + "([10, 5], LB) + b')'", {"13 #5 10,5"}},
      {"12 values and negative ones", 601,
       [](WT_File& f) {
         // Twelve values fill exactly two lines of six. The fourth is then replaced, so the list
         // runs 1,2,3,-32767,5 and so on, which also sends a large negative 16-bit number through
         // the writer and the reader.
         std::vector<int16_t> values = counting(12);
         values[3] = -32767;
         return pattern_of(3, values).emit(f);
       },
       Done, "b'(DashPattern 3 ' + " + v + "([1,2,3,-32767] + list(range(5, 13)), b'') + b')'",
       "LB + b'(DashPattern 3 ' + " + v + "([1,2,3,-32767] + list(range(5, 13)), LB) + b')'",
       {"13 #3 1,2,3,-32767,5,6,7,8,9,10,11,12"}},
      {"the default pattern: the number alone", 601,
       [](WT_File& f) { return WT_Dash_Pattern().emit(f); }, Done, "b'(DashPattern -1)'",
       "LB + b'(DashPattern -1)'", {"13 #-1"}},
      {"a pattern the file's list holds: the number alone", 601,
       [](WT_File& f) {
         // Listing the pattern first is what shortens the output: the same number with equal
         // values is written as the number alone. The read-back trace therefore shows #5 without
         // values, because the reading file has no such list entry.
         f.dash_patterns().add_pattern(pattern_of(5, {10, 5}));
         return pattern_of(5, {10, 5}).emit(f);
       },
       Done, "b'(DashPattern 5)'", "LB + b'(DashPattern 5)'", {"13 #5"}},
      {"a listed number with other values: the values", 601,
       [](WT_File& f) {
         // Here the list holds number 5 as 10,5 while 1,1 is emitted. The number alone would then
         // stand for the wrong values, so the writer must compare the values too and write them
         // out.
         f.dash_patterns().add_pattern(pattern_of(5, {10, 5}));
         return pattern_of(5, {1, 1}).emit(f);
       },
       Done, "b'(DashPattern 5 \\t1,1)'", "LB + b'(DashPattern 5 ' + LB + b'\\t1,1)'",
       {"13 #5 1,1"}},
      {"the line style goes first", 601,
       [](WT_File& f) {
         // An unchanged line style marked changed writes nothing.
         f.pending_rendition().modify_line_style();
         return pattern_of(5, {1, 1}).emit(f);
       },
       Done, "b'(DashPattern 5 \\t1,1)'", "LB + b'(DashPattern 5 ' + LB + b'\\t1,1)'", {}},

      // Delineation: above target 600 only, and only when on.
      {"delineate on at 601", 601, [](WT_File& f) { return WT_Delineate(true).emit(f); }, Done,
       "b'{' + struct.pack('<iH', 3, 380) + b'}'", "LB + b'(Delineate)'", {"112 on"}},
      {"delineate off writes nothing", 601,
       [](WT_File& f) { return WT_Delineate(false).emit(f); }, Done, "b''", "b''", {}},
      {"delineate at 600 is refused", 600, [](WT_File& f) { return WT_Delineate(true).emit(f); },
       WT_Result::Result_Not_For_Target_Version, "b''", "b''", {}},

      // The code page.
      {"code page 932", 601, [](WT_File& f) { return WT_Code_Page(932).emit(f); }, Done,
       "b'(CodePage 932)'", "LB + b'(CodePage 932)'", {"4 932"}},
  };
  // All expressions go to Python in one call. Each row pushes its binary expression and then its
  // ASCII one, so row i is found at 2 * i and 2 * i + 1; the loop below depends on that order.
  std::vector<std::string> expressions;
  for (const Row& row : rows) {
    expressions.push_back(row.binary);
    expressions.push_back(row.ascii);
  }
  const std::vector<std::string> expected = python_hex(expressions, Attribute_Prologue);
  // Checked before any indexing: a short answer from Python would otherwise send expected[2 * i +
  // 1] past the end.
  ASSERT_EQ(expected.size(), 2 * rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    for (bool binary : {true, false}) {
      const Row& row = rows[i];
      SCOPED_TRACE(std::string(row.shows) + (binary ? " (binary)" : " (ASCII)"));
      // Each run gets a new writer, so a pattern listed or an attribute marked changed by one row
      // cannot affect the next row or the other form.
      Writer writer(binary, row.target_version);
      EXPECT_EQ(row.write(writer.file), row.result);
      EXPECT_EQ(writer.hex(), expected[2 * i + (binary ? 0 : 1)]);
      // Rows without a trace are compared by result and bytes only. Among them are the writes that
      // are refused or put nothing in the stream.
      if (row.objects.empty()) continue;
      // The bytes just written are framed with the row's own target version before they are read.
      // The trace closes with "end", which is checked and popped so that only the described
      // objects are compared with the row.
      Trace objects = read_both_ways(framed(writer.text(), row.target_version), describe_attribute);
      ASSERT_FALSE(objects.empty());
      EXPECT_EQ(objects.back(), "end");
      objects.pop_back();
      EXPECT_EQ(objects, row.objects);
    }
  }
}

TEST(W2DDashPatterns, ThirteenValuesGoSixToALine) {
  // A pattern read from a stream may hold an odd count; its writer still writes every value.
  WT_File file;
  Feed feed;
  std::string values;
  // Builds "1,2,...,13" with no trailing comma.
  for (int i = 1; i <= 13; ++i) values += (i > 1 ? "," : "") + std::to_string(i);
  feed.bytes = bytes_of(framed("(DashPattern 4 " + values + ")"));
  attach_feed(file, feed);
  ASSERT_EQ(file.open_file(), Done);
  ASSERT_EQ(file.fetch_next_object(), Done);  // the header
  // The reader refuses the odd list once it has consumed it.
  EXPECT_EQ(file.fetch_next_object(), WT_Result::Result_Bad_Stream_Data);
  // The refused object can still be fetched with all thirteen values. The pointer is used down to
  // the end of the test, so the file is closed only after its last use.
  auto* pattern = dynamic_cast<WT_Dash_Pattern*>(file.fetched_object());
  ASSERT_NE(pattern, nullptr);
  ASSERT_EQ(pattern->count(), 13);
  // With thirteen values the breaks come before indexes 0, 6 and 12, which leaves the last value
  // on a line of its own.
  const std::vector<std::string> expected = python_hex(
      {"LB + b'(DashPattern 4 ' + b','.join((LB + b'\\t' if i % 6 == 0 else b'') + b'%d' % v "
       "for i, v in enumerate(range(1, 14))) + b')'"},
      Attribute_Prologue);
  ASSERT_EQ(expected.size(), 1u);
  Writer writer(false);
  EXPECT_EQ(pattern->emit(writer.file), Done);
  EXPECT_EQ(writer.hex(), expected[0]);
  // Nor can such a pattern be copied into a list.
  EXPECT_THROW(writer.file.dash_patterns().add_pattern(*pattern), WT_Result);
  EXPECT_TRUE(writer.file.dash_patterns().is_empty());
  file.close_file();
}

// Joins count ones with commas: 3 gives "1,1,1", and a count of 0 gives an empty text.
std::string many_values(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i > 0 ? ",1" : "1");
  return text;
}

// Builds the last line of a reading trace, the current rendition. Just the dash pattern, fill and
// delineate vary; the rest is fixed text, so a row that changes another attribute, as the code
// page row does, must spell out the whole line.
std::string now(const std::string& dash, const char* fill, const char* delineate) {
  return std::string("now: color 5 255.255.255.255 | map 256 | background 0.0.0.255 | contrast "
                     "0.0.0.0 | code page 1252 | dash ") +
         dash + " | fill " + fill + " | delineate " + delineate +
         " | url [] | attribute url 116 <-1> [] | defined []";
}

TEST(W2DDashPatterns, ReadingAsTheStreamsSay) {
  struct Read_Row {
    const char* shows;
    std::string stream;
    Trace expected;
  };
  std::string twenty_six;
  for (int i = 1; i <= 26; ++i) twenty_six += (i > 1 ? "," : "") + std::to_string(i);
  // Starts with a blank where the stream text has none, because the trace puts one between the
  // number and the values: "13 #8 1,2" and so on.
  std::string twenty_six_read;
  for (int i = 1; i <= 26; ++i) twenty_six_read += (i > 1 ? "," : " ") + std::to_string(i);
  // Rows that read to the end show "end" before the rendition; refused ones show "result 2" and
  // keep the dash at #-1, so a rejected pattern never becomes current. In the 16-bit row 65537
  // comes back as 1, since 65537 - 65536 = 1, while -2 fits and is kept.
  const Read_Row rows[] = {
      {"a number without values", framed("(DashPattern 7)"),
       {"13 #7", "end", now("13 #7", "off", "off")}},
      {"26 values: the array grows past its first two sizes",
       framed("(DashPattern 8 " + twenty_six + ")"),
       {"13 #8" + twenty_six_read, "end", now("13 #8" + twenty_six_read, "off", "off")}},
      {"values kept in 16 bits", framed("(DashPattern 1 65537,-2)"),
       {"13 #1 1,-2", "end", now("13 #1 1,-2", "off", "off")}},
      {"an odd list is refused", framed("(DashPattern 1 1,2,3)"),
       {"result 2", now("13 #-1", "off", "off")}},
      {"a list too long for the 16-bit count", framed("(DashPattern 1 " + many_values(32767) + ")"),
       {"result 2", now("13 #-1", "off", "off")}},
      {"a delineate read switches the fill off", framed("F(Delineate)"),
       {"20 on", "112 on", "end", now("13 #-1", "off", "on")}},
      {"the binary delineate", framed("F" + from_hex("7B030000007C017D")),
       {"20 on", "112 on", "end", now("13 #-1", "off", "on")}},
      {"a fill read switches delineation off", framed("(Delineate)F"),
       {"112 on", "20 on", "end", now("13 #-1", "on", "off")}},
      {"a delineate not closed at once", framed("(Delineate x)"),
       {"result 2", now("13 #-1", "off", "off")}},
      {"a binary delineate not closed by '}'", framed(from_hex("7B030000007C0129")),
       {"result 2", now("13 #-1", "off", "off")}},
      {"a code page with more operands keeps the first number", framed("(CodePage 932 7 (8))"),
       {"4 932", "end",
        "now: color 5 255.255.255.255 | map 256 | background 0.0.0.255 | contrast 0.0.0.0 | code "
        "page 932 | dash 13 #-1 | fill off | delineate off | url [] | attribute url 116 <-1> [] "
        "| defined []"}},
  };
  for (const Read_Row& row : rows) {
    SCOPED_TRACE(row.shows);
    EXPECT_EQ(read_attributes(row.stream), row.expected);
  }
}

TEST(W2DDashPatterns, TheLongestListReadsWhole) {
  WT_File file;
  Feed feed;
  // The longest count that must still be accepted, the counterpart of the 32767 values refused in
  // the reading table.
  feed.bytes = bytes_of(framed("(DashPattern 9 " + many_values(WT_Dash_Pattern::Max_Count) + ")"));
  attach_feed(file, feed);
  ASSERT_EQ(file.open_file(), Done);
  ASSERT_EQ(file.fetch_next_object(), Done);
  ASSERT_EQ(file.fetch_next_object(), Done);
  auto* pattern = dynamic_cast<WT_Dash_Pattern*>(file.fetched_object());
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(pattern->count(), WT_Dash_Pattern::Max_Count);
  // Checking the last element as well as the count shows that the values were stored to the very
  // end of the array.
  EXPECT_EQ(pattern->values()[WT_Dash_Pattern::Max_Count - 1], 1);
  file.close_file();
}

// Objects are built one after another and their operands are never asked for, so the next build
// has to skip them. The F after the body is found as a fill only if the skip stopped exactly at
// the body's end.
TEST(W2DDashPatterns, DiscardsConsumeTheOperands) {
  const std::string bodies[] = {"(DashPattern 5 1,2)", "(Delineate)", from_hex("7B030000007C017D"),
                                "(CodePage 932 1)"};
  for (const std::string& body : bodies) {
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(body + (bytewise ? " (bytewise)" : " (whole)"));
      WT_File file;
      Feed feed;
      feed.bytes = bytes_of(framed(body + "F"));
      attach_feed(file, feed);
      ASSERT_EQ(file.open_file(), Done);
      // Fed whole, all bytes are there and the input has ended. Fed bytewise, nothing has arrived
      // yet and the end is not announced, so the reader has to ask for more.
      feed.arrived = bytewise ? 0 : static_cast<int64_t>(feed.bytes.size());
      feed.ended = !bytewise;
      int32_t built = 0;
      // Three objects are expected: the header, the body and the fill. The limit of 1000 calls
      // turns a reader that asks for input forever into a failed assertion instead of a hang.
      for (int32_t calls = 0; built < 3 && calls < 1000; ++calls) {
        const WT_Result::Enum result = file.build_next_object();
        // Wanting input is no failure. The same call is repeated after one more byte, so building
        // and skipping must be able to resume at whatever byte they stopped.
        if (result == WT_Result::Result_Need_More_Input) {
          let_one_more_byte_arrive(feed);
          continue;
        }
        ASSERT_EQ(result, Done);
        ++built;
      }
      ASSERT_EQ(built, 3);
      EXPECT_EQ(file.fetched_object()->class_code(), WT_Class_Code::Fill);
      file.close_file();
    }
  }
}

TEST(W2DDashPatterns, ListsPutTheNewestFirst) {
  WT_Layer_List layers;
  // Added as 1, 2, 3 and walked from the head as 3, 2, 1; the tail stays the first one added.
  for (int32_t number : {1, 2, 3}) layers.add_layer(WT_Layer(number, WT_Toolkit_String("L")));
  std::vector<int32_t> order;
  for (const WT_Item* item = layers.head(); item != nullptr; item = item->next())
    order.push_back(static_cast<const WT_Layer*>(item)->number());
  EXPECT_EQ(order, (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(static_cast<const WT_Layer*>(layers.tail())->number(), 1);

  WT_Dash_Pattern_List patterns;
  const WT_Dash_Pattern older = pattern_of(5, {10, 5});
  const WT_Dash_Pattern newer = pattern_of(5, {1, 1});
  // Both patterns carry number 5 on purpose: adding the second neither replaces nor rejects the
  // first.
  WT_Dash_Pattern* first = patterns.add_pattern(older);
  WT_Dash_Pattern* second = patterns.add_pattern(newer);
  // The list's own copies, newest in front, the older still behind it.
  EXPECT_NE(second, &newer);
  EXPECT_TRUE(*second == newer);
  EXPECT_EQ(patterns.head(), static_cast<WT_Item*>(second));
  EXPECT_EQ(patterns.tail(), static_cast<WT_Item*>(first));
  // With two entries numbered 5 the newer one is found, which is what lets a redefinition take
  // effect. An unlisted number gives null.
  EXPECT_EQ(patterns.find(5), second);
  EXPECT_EQ(patterns.find(6), nullptr);
  // A copy starts unread and outside any list.
  WT_Dash_Pattern read_one = pattern_of(7, {2, 2});
  // Set by hand to stand for a pattern that was read. The copy drops the flag and still compares
  // equal, so equality does not take it into account.
  read_one.set_materialized(true);
  const WT_Dash_Pattern copy(read_one);
  EXPECT_FALSE(copy.materialized());
  EXPECT_EQ(copy.next(), nullptr);
  EXPECT_TRUE(copy == read_one);
}

// A changed delineate is in the polyline's mask: at target 600 the polyline's write fails with
// the delineate's refusal, as the format has it.
TEST(W2DDashPatterns, DelineateAtTarget600FailsTheNextDrawable) {
  Writer writer(true, 600);
  // Changing the pending rendition writes nothing yet; the refusal shows up when the polyline is
  // emitted, and the empty output proves that no part of the line went out before it.
  writer.file.pending_rendition().modify_delineate().set_on(true);
  const WT_Logical_Point points[2] = {{0, 0}, {1, 1}};
  WT_Polyline line(2, points, false);
  EXPECT_EQ(line.emit(writer.file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_EQ(writer.hex(), "");
}

}  // namespace
