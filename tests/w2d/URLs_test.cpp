// URLs and URL attributes: the newer syntax (each item defined once, then named by its index)
// and the older one, written in both stream forms against bytes made by Python, read back fed
// whole and one byte at a time, the code page that goes ahead of the URL text, the lookup lists
// of both renditions, and the malformed inputs.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "AttributeTestSupport.h"
#include "w2d/Polygon.h"
#include "w2d/Polyline.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

WT_Toolkit_String text(const char* value) { return WT_Toolkit_String(value); }

WT_URL url_of(std::initializer_list<std::tuple<int32_t, const char*, const char*>> items) {
  WT_URL url;
  for (const auto& [index, address, name] : items)
    EXPECT_EQ(url.add_item(index, text(address), text(name)), Done);
  return url;
}

WT_Attribute_URL attribute_of(int32_t target,
                              std::initializer_list<std::tuple<int32_t, const char*, const char*>>
                                  items) {
  WT_Attribute_URL url(target);
  for (const auto& [index, address, name] : items)
    EXPECT_EQ(url.add_item(index, text(address), text(name)), Done);
  return url;
}

// Rows run in order on one file per stream form, so that each sees what the rows before it
// defined in the pending rendition's lookup list.
struct Step {
  const char* shows;
  std::function<WT_Result::Enum(WT_File&)> write;
  std::string bytes;  // Python bytes; the ASCII form has a line break before each opcode
};

void check_steps(int32_t target_version, const std::vector<Step>& steps, const Trace& read_back) {
  std::vector<std::string> expressions;
  for (const Step& step : steps) {
    expressions.push_back(step.bytes);
    // In ASCII streams every opcode begins on a line of its own.
    expressions.push_back(step.bytes.empty()
                              ? "b''"
                              : "LB + (" + step.bytes + ").replace(b')(', b')' + LB + b'(')");
  }
  const std::vector<std::string> expected = python_hex(expressions, Attribute_Prologue);
  ASSERT_EQ(expected.size(), 2 * steps.size());
  for (bool binary : {true, false}) {
    Writer writer(binary, target_version);
    std::string all;
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(std::string(steps[i].shows) + (binary ? " (binary)" : " (ASCII)"));
      writer.stream.bytes.clear();
      EXPECT_EQ(steps[i].write(writer.file), Done);
      EXPECT_EQ(writer.hex(), expected[2 * i + (binary ? 0 : 1)]);
      all += writer.text();
    }
    SCOPED_TRACE(binary ? "read back (binary)" : "read back (ASCII)");
    EXPECT_EQ(read_attributes(framed(all, target_version)), read_back);
  }
}

TEST(W2DURLs, NewerSyntaxDefinesOnceThenNamesByIndex) {
  check_steps(
      601,
      {
          {"a URL without items", [](WT_File& f) { return WT_URL().emit(f); }, "b'(URL)'"},
          {"a URL attribute aimed at no class, without items",
           [](WT_File& f) { return WT_Attribute_URL().emit(f); }, "b'(AttributeURL)'"},
          {"class 52, one new item: its full definition",
           [](WT_File& f) { return attribute_of(52, {{0, "http://a/b", "Link"}}).emit(f); },
           "b'(AttributeURL <52> (0 http://a/b Link))'"},
          {"the same item again: the bare index",
           [](WT_File& f) { return attribute_of(52, {{0, "http://a/b", "Link"}}).emit(f); },
           "b'(AttributeURL <52> 0)'"},
          {"two new items with indexes of their own are numbered after the known one",
           [](WT_File& f) { return url_of({{5, "a", "A"}, {9, "b b", "B"}}).emit(f); },
           "b\"(URL (1 a A) (2 'b b' B))\""},
          {"the same two again: the indexes alone",
           [](WT_File& f) { return url_of({{5, "a", "A"}, {9, "b b", "B"}}).emit(f); },
           "b'(URL 1 2)'"},
          {"a known address and name take the known index, whatever the item says",
           [](WT_File& f) { return url_of({{7, "http://a/b", "Link"}}).emit(f); },
           "b'(URL 0)'"},
          {"an item without index that matches nothing: in full, every time",
           [](WT_File& f) { return url_of({{-1, "c", ""}}).emit(f); }, "b\"(URL (-1 c ''))\""},
          {"and again", [](WT_File& f) { return url_of({{-1, "c", ""}}).emit(f); },
           "b\"(URL (-1 c ''))\""},
          {"a changed code page goes out ahead of the URL text",
           [](WT_File& f) {
             f.pending_rendition().modify_code_page().set_code_page(932);
             return attribute_of(-1, {{-1, "a", "A"}}).emit(f);
           },
           "b'(CodePage 932)(AttributeURL 1)'"},
          {"an unchanged code page does not",
           [](WT_File& f) {
             f.pending_rendition().modify_code_page().set_code_page(932);
             return url_of({}).emit(f);
           },
           "b'(URL)'"},
      },
      {"63 []", "116 <-1> []", "116 <52> [0 http://a/b Link]", "116 <52> [-1 http://a/b Link]",
       "63 [1 a A; 2 b b B]", "63 [-1 a A; -1 b b B]", "63 [-1 http://a/b Link]",
       "63 [-1 c '']", "63 [-1 c '']", "4 932", "116 <-1> [-1 a A]", "63 []", "end",
       "now: color 5 255.255.255.255 | map 256 | background 0.0.0.255 | contrast 0.0.0.0 | code "
       "page 932 | dash 13 #-1 | fill off | delineate off | url [] | attribute url 116 <-1> "
       "[-1 a A] | defined [0 http://a/b Link; 1 a A; 2 b b B; -1 c ''; -1 c '']"});
}

// The two-pass example: a writer with an empty lookup list numbers two new entries 0 and 1,
// whatever indexes they came with, and names them by those numbers the second time.
TEST(W2DURLs, TwoPassesFromAnEmptyLookupList) {
  const auto two = [](WT_File& f) { return url_of({{5, "a", "A"}, {9, "b", "B"}}).emit(f); };
  check_steps(601,
              {{"first pass", two, "b'(URL (0 a A) (1 b B))'"},
               {"second pass", two, "b'(URL 0 1)'"}},
              {"63 [0 a A; 1 b B]", "63 [-1 a A; -1 b B]", "end",
               "now: color 5 255.255.255.255 | map 256 | background 0.0.0.255 | contrast "
               "0.0.0.0 | code page 1252 | dash 13 #-1 | fill off | delineate off | url [-1 a A; "
               "-1 b B] | attribute url 116 <-1> [] | defined [0 a A; 1 b B]"});
}

// A wide address goes out in the wide string form of each stream and reads back wide.
TEST(W2DURLs, WideAddressesInBothForms) {
  const std::vector<std::string> expected = python_hex(
      {"b'(URL (0 {' + struct.pack('<i', 2) + 'é€'.encode('utf-16-le') + b'} x))'",
       "LB + b'(URL (0 \"' + 'é€'.encode('utf-16-be').hex().upper().encode() + b'\" x))'"},
      Attribute_Prologue);
  ASSERT_EQ(expected.size(), 2u);
  const DWFCore::DWFWChar units[] = {0xE9, 0x20AC};
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    Writer writer(binary);
    WT_Toolkit_String address;
    ASSERT_EQ(address.set_wide(2, units), Done);
    WT_URL url;
    ASSERT_EQ(url.add_item(0, address, text("x")), Done);
    ASSERT_EQ(url.emit(writer.file), Done);
    EXPECT_EQ(writer.hex(), expected[binary ? 0 : 1]);
    EXPECT_EQ(read_both_ways(framed(writer.text()), describe_attribute),
              (Trace{"63 [0 \\u233\\u8364 x]", "end"}));
  }
}

TEST(W2DURLs, OlderSyntaxCarriesTheFirstAddress) {
  check_steps(36,
              {
                  {"a URL of two items: the first address alone",
                   [](WT_File& f) {
                     return url_of({{0, "http://a/b", "A"}, {1, "x", "X"}}).emit(f);
                   },
                   "b'(URL http://a/b)'"},
                  {"a URL attribute keeps its class part",
                   [](WT_File& f) { return attribute_of(52, {{0, "http://a/b", "Link"}}).emit(f); },
                   "b'(AttributeURL <52> http://a/b)'"},
                  {"an empty address is quoted",
                   [](WT_File& f) { return url_of({{0, "", "A"}}).emit(f); }, "b\"(URL '')\""},
              },
              // Each older-syntax object numbers its address by the addresses it has read:
              // every object read is a new one.
              {"63 [0 http://a/b '']", "116 <52> [0 http://a/b '']", "63 [0 '' '']", "end",
               "now: color 5 255.255.255.255 | map 256 | background 0.0.0.255 | contrast "
               "0.0.0.0 | code page 1252 | dash 13 #-1 | fill off | delineate off | url [0 '' ''] "
               "| attribute url 116 <52> [0 http://a/b ''] | defined []"});
}

TEST(W2DURLs, ReadingAsTheStreamsSay) {
  struct Row {
    const char* shows;
    std::string stream;
    Trace expected;  // the objects and the end; the lookup list is checked separately
  };
  const Row rows[] = {
      {"a bare index the stream has not defined adds nothing", framed("(AttributeURL <5> 3)"),
       {"116 <5> []", "end"}},
      {"definitions join the lookup list, bare indexes read it",
       framed("(URL (3 a A))(AttributeURL <20> 3 (4 b B) 4)"),
       {"63 [3 a A]", "116 <20> [-1 a A; 4 b B; -1 b B]", "end"}},
      {"a redefined index keeps its first address", framed("(URL (3 a A))(URL (3 b B))(URL 3)"),
       {"63 [3 a A]", "63 [3 b B]", "63 [-1 a A]", "end"}},
      {"white space and line breaks between the parts",
       framed("(AttributeURL  <7>\r\n ( 1  'x y'  \"0041\") )"),
       {"116 <7> [1 x y \\u65]", "end"}},
      {"a quoted string where an item should be makes none; the rest is skipped",
       framed("(URL (1 a A) 'q' 5 (6 b B))"), {"63 [1 a A]", "end"}},
      {"an older-syntax attribute in a stream of version 36", framed("(AttributeURL 'x')", 36),
       {"116 <-1> [0 x '']", "end"}},
      {"an older-syntax attribute reads its class part", framed("(AttributeURL <9> x)", 36),
       {"116 <9> [0 x '']", "end"}},
      {"a definition not closed by ')'", framed("(URL (3 a A B))"), {"result 2"}},
      {"a class number not closed by '>'", framed("(AttributeURL <52 0)"), {"result 2"}},
      {"a definition whose index is no number", framed("(URL (x a A))"), {"result 2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    EXPECT_EQ(read_both_ways(row.stream, describe_attribute), row.expected);
  }
  // The lookup list of the second row holds the definitions in stream order.
  const Trace second = read_attributes(rows[1].stream);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second.back().find("| defined [3 a A; 4 b B]"), std::string::npos) << second.back();
}

TEST(W2DURLs, TwoAttributesReadAreNeverEqual) {
  WT_File file;
  Feed feed;
  feed.bytes = bytes_of(framed("(AttributeURL <52> (0 a b))(AttributeURL <52> 0)"));
  attach_feed(file, feed);
  ASSERT_EQ(file.open_file(), Done);
  std::vector<WT_Attribute_URL> read;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(file.fetch_next_object(), Done);
    if (auto* url = dynamic_cast<WT_Attribute_URL*>(file.fetched_object())) read.push_back(*url);
  }
  ASSERT_EQ(read.size(), 2u);
  EXPECT_TRUE(read[0].items().same_items(read[1].items()));
  EXPECT_NE(read[0].serial(), read[1].serial());
  EXPECT_FALSE(read[0] == read[1]);
  // Built in memory (serial -1), with the same class and items: equal.
  EXPECT_TRUE(attribute_of(52, {{0, "a", "b"}}) == attribute_of(52, {{3, "a", "b"}}));
  // URLs built in memory with as many items but other addresses are not equal.
  EXPECT_FALSE(url_of({{0, "a", "b"}}) == url_of({{0, "c", "b"}}));
  file.close_file();
}

// Colour, URL (its code page first) and dash pattern set in the pending rendition go out ahead
// of a polyline in bit order, once each; a polygon after it needs only the fill, and a second
// polyline only the fill off again.
TEST(W2DURLs, PendingAttributesGoOutAheadOfDrawablesInBitOrder) {
  const std::vector<WT_Logical_Point> line = {{1, 2}, {-3, 4}};
  const std::vector<WT_Logical_Point> area = {{0, 0}, {10, 0}, {0, 10}};
  const std::vector<std::string> expected = python_hex(
      {"b'\\x03\\x01\\x02\\x03\\x04' + b'(CodePage 932)' + b'(URL (0 a A))' + "
       "b'(DashPattern 5 \\t10,5)' + b'\\x0c' + struct.pack('<hhhh', 1, 2, -4, 2) + "
       "b'F' + b'\\x10\\x03' + struct.pack('<hhhhhh', 3, -4, 10, 0, -10, 10) + "
       "b'f' + b'\\x0c' + struct.pack('<hhhh', 1, -8, -4, 2)",
       "LB + b'(Color 1,2,3,4)' + LB + b'(CodePage 932)' + LB + b'(URL (0 a A))' + LB + "
       "b'(DashPattern 5 ' + LB + b'\\t10,5)' + LB + b'   L 1,2 -3,4' + LB + b'F' + LB + "
       "b'   P 3 0,0 10,0 0,10' + LB + b'f' + LB + b'   L 1,2 -3,4'"},
      Attribute_Prologue);
  ASSERT_EQ(expected.size(), 2u);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    Writer writer(binary);
    WT_File& file = writer.file;
    file.heuristics().set_allow_drawable_merging(false);
    WT_Rendition& pending = file.pending_rendition();
    pending.modify_color() = WT_Color(1, 2, 3, 4);
    pending.modify_code_page().set_code_page(932);
    pending.modify_url() = url_of({{0, "a", "A"}});
    const int16_t dashes[] = {10, 5};
    ASSERT_EQ(pending.modify_dash_pattern().set_dashes(5, 2, dashes), Done);
    WT_Polyline first(2, line.data(), false);
    ASSERT_EQ(first.emit(file), Done);
    // Setting equal values again writes nothing more.
    pending.modify_color() = WT_Color(1, 2, 3, 4);
    pending.modify_url() = url_of({{0, "a", "A"}});
    WT_Polygon polygon(3, area.data(), false);
    ASSERT_EQ(polygon.emit(file), Done);
    WT_Polyline second(2, line.data(), false);
    ASSERT_EQ(second.emit(file), Done);
    ASSERT_EQ(file.flush_held_drawable(), Done);
    EXPECT_EQ(writer.hex(), expected[binary ? 0 : 1]);
    EXPECT_EQ(read_attributes(framed(writer.text())),
              (Trace{"5 1.2.3.4", "4 932", "63 [0 a A]", "13 #5 10,5", "52 [1,2 -3,4]",
                     "20 on", "51 [0,0 10,0 0,10]", "20 off", "52 [1,2 -3,4]", "end",
                     "now: color 5 1.2.3.4 | map 256 | background 0.0.0.255 | contrast 0.0.0.0 "
                     "| code page 932 | dash 13 #5 10,5 | fill off | delineate off | url [0 a A] "
                     "| attribute url 116 <-1> [] | defined [0 a A]"}));
  }
}

// A pending URL attribute goes out just ahead of the member it is aimed at, once.
TEST(W2DURLs, AttributeURLIsOneShotAheadOfItsClass) {
  const std::vector<std::string> expected = python_hex(
      {"b'(AttributeURL <5> (0 a A))\\x03\\x01\\x02\\x03\\x04'"}, Attribute_Prologue);
  ASSERT_EQ(expected.size(), 1u);
  Writer writer(true);
  WT_Rendition& pending = writer.file.pending_rendition();
  pending.modify_attribute_url() = attribute_of(WT_Class_Code::Color, {{0, "a", "A"}});
  pending.modify_color() = WT_Color(1, 2, 3, 4);
  // Not aimed at the fill: the walk for the fill leaves it waiting.
  ASSERT_EQ(pending.emit_changes(writer.file, WT_Rendition::Fill_Bit), Done);
  EXPECT_EQ(writer.hex(), "");
  ASSERT_EQ(pending.emit_changes(writer.file, WT_Rendition::Color_Bit), Done);
  EXPECT_EQ(writer.hex(), expected[0]);
  EXPECT_EQ(pending.get_attribute_url().target_class(), -1);
  EXPECT_TRUE(pending.get_attribute_url().items().is_empty());
}

}  // namespace

namespace {

// Each stream on a file starts with no items defined: a URL written in the second stream is
// defined in full again, so that its reader, which starts afresh, knows it.
TEST(W2DURLs, EachStreamDefinesItsItemsAgain) {
  WT_File file;
  Memory_Stream stream;
  const WT_Logical_Point points[2] = {{0, 0}, {1, 1}};
  std::vector<std::string> sheets;
  for (int sheet = 0; sheet < 2; ++sheet) {
    stream.bytes.clear();
    attach_memory(file, stream, true);
    file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
    file.set_file_mode(WT_File::Mode_Write);
    ASSERT_EQ(file.open_file(), Done);
    file.pending_rendition().modify_url() = url_of({{0, "a", "A"}});
    WT_Polyline line(2, points, false);
    ASSERT_EQ(line.emit(file), Done);
    ASSERT_EQ(file.close_file(), Done);
    sheets.emplace_back(stream.bytes.begin(), stream.bytes.end());
  }
  for (const std::string& sheet : sheets) {
    EXPECT_NE(sheet.find("(URL (0 a A))"), std::string::npos) << sheet;
    const Trace read = read_both_ways(sheet, describe_attribute);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0], "63 [0 a A]");
  }
}

// What a reader's current rendition holds when each polyline arrives.
std::vector<std::string> states_at_polylines;

std::string state_of(WT_Rendition& rendition) {
  std::string urls;
  for (const WT_Item* item = rendition.get_url().items().head(); item != nullptr;
       item = item->next()) {
    const auto* url = static_cast<const WT_URL_Item*>(item);
    urls += describe_string(url->address()) + '/' + describe_string(url->friendly_name()) + ' ';
  }
  const WT_Dash_Pattern& dash = rendition.get_dash_pattern();
  std::string dashes = std::to_string(dash.number());
  for (int32_t i = 0; i < dash.count(); ++i) dashes += ',' + std::to_string(dash.values()[i]);
  return describe_color(rendition.get_color().rgba()) + " | " + urls + "| " + dashes + " | " +
         std::to_string(rendition.get_code_page().code_page());
}

WT_Result::Enum note_polyline(WT_Object&, WT_File& file) {
  states_at_polylines.push_back(state_of(file.current_rendition()));
  return Done;
}

// A client setting attributes in random order between polylines: whatever it sets is in force
// at each polyline a reader meets, in both stream forms and both feeds.
TEST(W2DURLs, RandomClientSequencesReadBackInForce) {
  const WT_RGBA32 colors[] = {{1, 2, 3, 4}, {255, 0, 0, 255}, {0, 0, 0, 255}};
  const char* const addresses[] = {"http://a/b", "x y", "c"};
  std::mt19937 random(25);
  for (int round = 0; round < 8; ++round) {
    for (bool binary : {true, false}) {
      SCOPED_TRACE("round " + std::to_string(round) + (binary ? " binary" : " ASCII"));
      Writer writer(binary);
      WT_File& file = writer.file;
      file.heuristics().set_allow_drawable_merging(false);
      WT_Rendition& pending = file.pending_rendition();
      std::vector<std::string> expected;
      const WT_Logical_Point points[2] = {{round, 0}, {0, round}};
      for (int step = 0; step < 40; ++step) {
        switch (random() % 5) {
          case 0: {
            WT_Color color(colors[random() % 3]);
            // Exact indices only, so that the reader sees the same components.
            if (random() % 2 == 0) color.set_mapping_mode(WT_Color::Map_To_Cube_Or_Exact);
            pending.modify_color() = color;
            break;
          }
          case 1: {
            WT_URL url;
            const int count = static_cast<int>(random() % 3);
            for (int i = 0; i < count; ++i)
              url.add_item(static_cast<int32_t>(random() % 4) - 1,
                           WT_Toolkit_String(addresses[random() % 3]), WT_Toolkit_String("N"));
            pending.modify_url() = url;
            break;
          }
          case 2: {
            const int16_t values[] = {static_cast<int16_t>(random() % 9), 4, 2, 2};
            const auto number = static_cast<int32_t>(random() % 3);
            const auto count = 2 * static_cast<int32_t>(random() % 3);
            ASSERT_EQ(pending.modify_dash_pattern().set_dashes(number, count, values), Done);
            break;
          }
          case 3:
            pending.modify_code_page().set_code_page(random() % 2 == 0 ? 1252 : 932);
            break;
          default: {
            WT_Polyline line(2, points, false);
            ASSERT_EQ(line.emit(file), Done);
            // What the client set is in force, the code page aside: it goes out only ahead of
            // URL text. The reader is to hold what the writer's current rendition holds.
            const std::string state = state_of(file.current_rendition());
            const std::string wanted = state_of(pending);
            EXPECT_EQ(state.substr(0, state.rfind(" | ")), wanted.substr(0, wanted.rfind(" | ")));
            expected.push_back(state);
            break;
          }
        }
      }
      for (bool bytewise : {false, true}) {
        SCOPED_TRACE(bytewise ? "bytewise" : "whole");
        states_at_polylines.clear();
        WT_File reader;
        Feed feed;
        feed.bytes = bytes_of(framed(writer.text()));
        attach_feed(reader, feed);
        reader.set_action(WT_Action_Slot::Polyline_Action, note_polyline);
        ASSERT_EQ(reader.open_file(), Done);
        feed.arrived = bytewise ? 0 : static_cast<int64_t>(feed.bytes.size());
        feed.ended = !bytewise;
        WT_Result::Enum result = Done;
        for (int64_t calls = 0; calls < 64 + 8 * static_cast<int64_t>(feed.bytes.size()); ++calls) {
          result = reader.run_next_object();
          if (result == WT_Result::Result_Need_More_Input) {
            let_one_more_byte_arrive(feed);
            continue;
          }
          if (result != Done) break;
        }
        EXPECT_EQ(result, WT_Result::Result_End_Marker_Reached);
        EXPECT_EQ(states_at_polylines, expected);
        reader.close_file();
      }
    }
  }
}

}  // namespace
