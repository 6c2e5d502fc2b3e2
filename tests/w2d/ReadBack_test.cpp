// Streams written by the toolkit read back through the reading loop: object nodes in every form
// (also over a second stream on the same file), fills, fill patterns with their scale, and
// compressed runs of both coders holding them. Every stream is read whole and one byte at a
// time; both feeds must give the objects written, in order, and leave the current rendition as
// the writer left its own after each object. Also zlib runs made by Python's zlib with the
// toolkit's dictionary, and malformed operands, which get their codes and never crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/w2d/ReadFeed.h"
#include "tests/w2d/StreamReadSupport.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/Delineate.h"
#include "w2d/stream/File.h"
#include "w2d/Fill.h"
#include "w2d/FillPattern.h"
#include "w2d/ObjectNode.h"

namespace {

using w2d_test::Feed;
using w2d_test::Step;
using w2d_test::text_of;
using Bytes = std::vector<uint8_t>;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;
constexpr WT_Result::Enum Bad = WT_Result::Result_Bad_Stream_Data;
constexpr WT_Result::Enum At_End = WT_Result::Result_Stream_At_End;
constexpr WT_Result::Enum Not_Supported = WT_Result::Result_Not_Supported;
constexpr WT_Result::Enum End = WT_Result::Result_End_Marker_Reached;

constexpr int32_t Header = WT_Class_Code::DWF_Header;
constexpr int32_t End_Of_Stream = WT_Class_Code::End_Of_DWF;
constexpr int32_t Moniker = WT_Class_Code::Compressed_Data_Moniker;
constexpr int32_t Node = WT_Class_Code::Object_Node;
constexpr int32_t Fill = WT_Class_Code::Fill;
constexpr int32_t Pattern = WT_Class_Code::Fill_Pattern;
constexpr int32_t None = -1;

const std::string W2D = "(W2D V06.01)";
const std::string Ending = "(EndOfDWF)\r\n";

// Bytes from hex digits; blanks between them are for reading only.
std::string hex_bytes(const char* digits) {
  std::string bytes;
  int high = -1;
  for (const char* p = digits; *p != 0; ++p) {
    if (*p == ' ') continue;
    const int value = *p <= '9' ? *p - '0' : (*p | 0x20) - 'a' + 10;
    if (high < 0) {
      high = value;
    } else {
      bytes += static_cast<char>(high << 4 | value);
      high = -1;
    }
  }
  return bytes;
}

std::string pattern_text(const WT_Fill_Pattern& pattern) {
  char text[64];
  std::snprintf(text, sizeof(text), "%d/%u/%.17g", pattern.pattern_id(),
                static_cast<unsigned>(pattern.option_flags()), pattern.scale().scale());
  return text;
}

// What the current rendition holds of what these streams carry, and how many named nodes the
// file has listed.
std::string state_of(WT_File& file) {
  WT_Rendition& rendition = file.current_rendition();
  WT_Object_Node& node = rendition.get_object_node();
  return "node " + std::to_string(node.number()) + " '" + text_of(node.name()) + "' fill " +
         std::to_string(rendition.get_fill().on() ? 1 : 0) + " pattern " +
         pattern_text(rendition.get_fill_pattern()) + " listed " +
         std::to_string(file.object_nodes().count_items());
}

std::string object_text(const WT_Object& object) {
  switch (object.class_code()) {
    case WT_Class_Code::Object_Node:
      return "node " + std::to_string(static_cast<const WT_Object_Node&>(object).number());
    case WT_Class_Code::Fill:
      return std::string("fill ") + (static_cast<const WT_Fill&>(object).on() ? "1" : "0");
    case WT_Class_Code::Fill_Pattern:
      return "pattern " + pattern_text(static_cast<const WT_Fill_Pattern&>(object));
    default:
      return "class " + std::to_string(object.class_code());
  }
}

// ---- Writing ----------------------------------------------------------------------------------

enum class Do { Node, Fill, Pattern, Compress, Plain, Next_Stream };

struct Write_Step {
  Do what;
  int32_t number = 0;  // the node number or the pattern id
  const char16_t* name = nullptr;
  bool on = false;  // the fill; for a pattern, whether it carries a scale
  double scale = 0;
};

Write_Step node(int32_t number, const char16_t* name = nullptr) {
  return {Do::Node, number, name};
}
Write_Step fill(bool on) { return {Do::Fill, 0, nullptr, on}; }
Write_Step pattern(int32_t id) { return {Do::Pattern, id}; }
Write_Step scaled(int32_t id, double scale) { return {Do::Pattern, id, nullptr, true, scale}; }
Write_Step compress() { return {Do::Compress}; }
Write_Step plain() { return {Do::Plain}; }
Write_Step next_stream() { return {Do::Next_Stream}; }

WT_Result::Enum open_nothing(WT_File&) { return WT_Result::Result_Done; }

struct Written {
  std::vector<Bytes> streams;
  // Per object written: the object, then the writer's current rendition after it.
  std::vector<std::string> trace;
};

// Writes the steps through one file, each object as a client writes it: nodes through the
// pending rendition's node (the tagging recipe, so that one node object carries the relative
// forms), fills and patterns where they change.
Written write_streams(bool binary, int32_t target, const std::vector<Write_Step>& steps) {
  Written written;
  w2d_test::Memory_Stream stream;  // outlives the file, whose destructor closes it
  WT_File file;
  w2d_test::attach_memory(file, stream, binary);
  file.set_open_callback(open_nothing);
  file.set_file_mode(WT_File::Mode_Write);
  file.heuristics().choose_target_version(target, &file);
  EXPECT_EQ(file.open_file(), Done);
  for (const Write_Step& step : steps) {
    std::string object;
    WT_Result::Enum result = Done;
    switch (step.what) {
      case Do::Node: {
        const WT_Object_Node tag(file, step.number, step.name);
        file.pending_rendition().modify_object_node() = tag;
        result = file.pending_rendition().emit_changes(file, WT_Rendition::Object_Node_Bit);
        object = object_text(tag);
        break;
      }
      case Do::Fill: {
        WT_Fill fill_object(step.on);
        // Each step must write its object, or the reader has nothing to give back for it.
        EXPECT_FALSE(fill_object == file.current_rendition().get_fill()) << "writes nothing";
        result = fill_object.emit_if_changed(file);
        object = object_text(fill_object);
        break;
      }
      case Do::Pattern: {
        WT_Fill_Pattern pattern_object =
            step.on ? WT_Fill_Pattern(step.number, step.scale) : WT_Fill_Pattern(step.number);
        EXPECT_FALSE(pattern_object == file.current_rendition().get_fill_pattern())
            << "writes nothing";
        result = pattern_object.emit_if_changed(file);
        object = object_text(pattern_object);
        break;
      }
      case Do::Compress:
      case Do::Plain:
        file.heuristics().set_allow_compression(step.what == Do::Compress);
        continue;
      case Do::Next_Stream:
        EXPECT_EQ(file.close_file(), Done);
        written.streams.push_back(stream.bytes);
        stream.bytes.clear();
        file.set_stream_handle(&stream);
        file.set_file_mode(WT_File::Mode_Write);
        EXPECT_EQ(file.open_file(), Done);
        continue;
    }
    EXPECT_EQ(result, Done) << object;
    written.trace.push_back(object + " | " + state_of(file));
  }
  EXPECT_EQ(file.close_file(), Done);
  written.streams.push_back(stream.bytes);
  return written;
}

// ---- Reading ----------------------------------------------------------------------------------

// A reading file whose node, fill and fill-pattern actions do what the defaults do and then
// note the object and the current rendition.
class Tracing_File : public WT_File {
 public:
  Tracing_File() {
    set_action(WT_Action_Slot::Object_Node_Action, traced<WT_Action_Slot::Object_Node_Action>);
    set_action(WT_Action_Slot::Fill_Action, traced<WT_Action_Slot::Fill_Action>);
    set_action(WT_Action_Slot::Fill_Pattern_Action, traced<WT_Action_Slot::Fill_Pattern_Action>);
  }
  std::vector<std::string> trace;

 private:
  template <WT_Action_Slot::Enum Slot>
  static WT_Result::Enum traced(WT_Object& object, WT_File& file) {
    const WT_Result::Enum result = WT_Default_Actions::for_slot(Slot)(object, file);
    static_cast<Tracing_File&>(file).trace.push_back(object_text(object) + " | " +
                                                     state_of(file));
    return result;
  }
};

struct Read_Back {
  std::vector<std::vector<Step>> steps;  // per stream
  std::vector<std::string> trace;
};

// Reads the streams one after the other through one file, closing and opening it between them.
Read_Back read_streams(const std::vector<Bytes>& streams, bool bytewise) {
  Read_Back read;
  Feed feed;  // outlives the file, whose destructor closes it
  Tracing_File file;
  for (const Bytes& stream : streams) {
    feed.bytes = stream;
    w2d_test::attach_feed(file, feed);
    EXPECT_EQ(file.open_file(), Done);
    read.steps.push_back(w2d_test::run_loop(file, feed, bytewise));
    EXPECT_EQ(file.close_file(), Done);
  }
  read.trace = file.trace;
  return read;
}

std::string steps_text(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& step : steps)
    text += "(" + std::to_string(step.class_code) + "," + std::to_string(step.result) + ")";
  return text;
}

// ---- Toolkit streams read back ----------------------------------------------------------------

struct Round_Trip_Row {
  const char* what;
  int32_t target;
  std::vector<Write_Step> steps;
  int32_t runs;  // compressed runs in all streams
};

std::vector<Round_Trip_Row> round_trip_rows() {
  using P = WT_Fill_Pattern;
  return {
      {"nodes in every form, then a second stream on the same file",
       601,
       {node(5, u"Door"),
        node(5, u"Door"),  // listed: the number alone, 'n' 0
        node(6),           // 0E
        node(40000),       // 'N'
        node(39999),       // 'n' -1
        node(39999 - 32767),
        node(39999 - 32767 - 32768),  // a step too long for 'n': 'N'
        node(7, u"\u00E9"),           // a wide name
        node(5, u"Door"),             // back to a listed number: 'n' -2, named by the list
        node(3, u"Front Door"),       // a quoted name
        node(3, u"Front Door"), next_stream(),
        node(8),  // the first node of a stream: 'N', whatever the last stream ended with
        node(9), node(5, u"Door"), node(5, u"Door"), node(-2147483647 - 1), node(2147483647)},
       0},
      {"fills and fill patterns with and without a scale",
       601,
       {fill(true), pattern(P::Slant_Left), scaled(P::Solid, 2.5), fill(false),
        pattern(P::Checkerboard), scaled(P::Horizontal_Bars, 0.125), node(12, u"Hatch"),
        scaled(P::Vertical_Bars, 1234.5), pattern(P::Empty), scaled(P::User_Defined, 1e-5),
        fill(true), pattern(P::Solid)},
       0},
      {"zlib runs holding nodes, fills and patterns",
       601,
       {node(1, u"A"), compress(), fill(true), node(2, u"B"), scaled(P::Diamonds, 3), node(1, u"A"),
        plain(), fill(false), compress(), pattern(P::Square_Dots), node(3), node(300)},
       2},
      {"a zlib run on in a second stream",
       601,
       {compress(), fill(true), node(4, u"Pump"), next_stream(), fill(true), node(4, u"Pump"),
        node(5)},
       2},
      {"LZ runs holding fills and patterns",
       38,
       {compress(), fill(true), scaled(P::Crosshatch, 2.5), fill(false), pattern(P::Slant_Right),
        plain(), scaled(P::Crosshatch, 0.5), compress(), fill(true), pattern(P::Diamonds)},
       2},
  };
}

TEST(W2DReadBack, ToolkitStreamsReadBackToTheSameObjects) {
  for (const Round_Trip_Row& row : round_trip_rows()) {
    for (const bool binary : {true, false}) {
      SCOPED_TRACE(std::string(row.what) + (binary ? ", binary" : ", ASCII"));
      const Written written = write_streams(binary, row.target, row.steps);
      const Read_Back whole = read_streams(written.streams, false);
      const Read_Back bytewise = read_streams(written.streams, true);
      EXPECT_EQ(whole.trace, written.trace);
      EXPECT_EQ(bytewise.trace, written.trace);
      ASSERT_EQ(whole.steps.size(), written.streams.size());
      int32_t runs = 0;
      for (std::size_t i = 0; i < whole.steps.size(); ++i) {
        const std::vector<Step>& steps = whole.steps[i];
        EXPECT_EQ(steps_text(bytewise.steps[i]), steps_text(steps));
        ASSERT_GE(steps.size(), 2u);
        EXPECT_TRUE(steps.front() == (Step{Header, Done})) << steps_text(steps);
        EXPECT_TRUE(steps.back() == (Step{End_Of_Stream, End})) << steps_text(steps);
        for (const Step& step : steps) runs += step.class_code == Moniker ? 1 : 0;
      }
      EXPECT_EQ(runs, row.runs);
    }
  }
}

// The reader counts the relative node forms from the node in force: the node read last, or 0
// at the start of a stream.
TEST(W2DReadBack, RelativeNodesCountFromTheNodeInForce) {
  struct Row {
    const char* what;
    std::string input;
    std::vector<int32_t> numbers;
  };
  const Row rows[] = {
      {"0E after node 7 gives 8", W2D + "(Node 7)" + hex_bytes("0E") + Ending, {7, 8}},
      {"'n' -3 after node 7 gives 4", W2D + "(Node 7)" + hex_bytes("6E FDFF") + Ending, {7, 4}},
      {"the first node of a stream counts from 0", W2D + hex_bytes("0E 0E 6E 0A00") + Ending,
       {1, 2, 12}},
      {"'N' is absolute", W2D + hex_bytes("4E 40420F00 0E") + Ending, {1000000, 1000001}},
  };
  for (const Row& row : rows) {
    for (const bool bytewise : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (bytewise ? ", one byte at a time" : ", whole"));
      const Read_Back read = read_streams({w2d_test::bytes_of(row.input)}, bytewise);
      std::vector<int32_t> numbers;
      // Each entry begins "node <number> |".
      for (const std::string& entry : read.trace) numbers.push_back(std::stoi(entry.substr(5)));
      EXPECT_EQ(numbers, row.numbers);
    }
  }
}

// A fill read, on or off, switches the current delineation off.
TEST(W2DReadBack, FillReadSwitchesDelineateOff) {
  for (const char* fill_byte : {"F", "f"}) {
    SCOPED_TRACE(fill_byte);
    Feed feed;
    feed.bytes = w2d_test::bytes_of(W2D + fill_byte + Ending);
    WT_File file;
    w2d_test::attach_feed(file, feed);
    ASSERT_EQ(file.open_file(), Done);
    WT_Delineate& delineate = file.current_rendition().modify_delineate();
    delineate.set_on(true);
    delineate.set_materialized(true);
    const std::vector<Step> steps = w2d_test::run_loop(file, feed, false);
    EXPECT_EQ(steps_text(steps), steps_text({{Header, Done}, {Fill, Done}, {End_Of_Stream, End}}));
    EXPECT_EQ(file.current_rendition().get_fill().on(), fill_byte[0] == 'F');
    EXPECT_FALSE(file.current_rendition().get_delineate().on());
    EXPECT_FALSE(file.current_rendition().get_delineate().materialized());
    EXPECT_NE(file.current_rendition().changes() & WT_Rendition::Delineate_Bit, 0u);
    EXPECT_EQ(file.close_file(), Done);
  }
}

// ---- Streams made elsewhere, and malformed ones -----------------------------------------------

struct Stream_Row {
  const char* what;
  std::string input;
  std::vector<std::string> trace;
  Step last;
};

// Checks each row fed whole and one byte at a time: the same steps, the expected trace and the
// expected last step.
void check_stream_rows(const std::vector<Stream_Row>& rows) {
  for (const Stream_Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Bytes input = w2d_test::bytes_of(row.input);
    const Read_Back whole = read_streams({input}, false);
    const Read_Back bytewise = read_streams({input}, true);
    ASSERT_EQ(whole.steps.size(), 1u);
    EXPECT_EQ(steps_text(bytewise.steps[0]), steps_text(whole.steps[0]));
    EXPECT_EQ(whole.trace, row.trace);
    EXPECT_EQ(bytewise.trace, row.trace);
    ASSERT_FALSE(whole.steps[0].empty());
    EXPECT_EQ(steps_text({whole.steps[0].back()}), steps_text({row.last}));
  }
}

// What the rows below note: a fill read where no node or pattern has been read.
const std::string No_Node = "node 0 '' ";
std::string plain_fill(bool on) {
  const std::string value = on ? "1" : "0";
  return "fill " + value + " | " + No_Node + "fill " + value + " pattern 1/0/0 listed 0";
}

// The toolkit's dictionary file, in the repository beside the test-data folder (tests/data).
std::string dictionary_path() {
  std::string path = DWF_TEST_DATA_DIR;
  const std::string tail = "/tests/data";
  if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
    path.resize(path.size() - tail.size());
  return path + "/w2d/compress/dictionary/w2d_dictionary.bin";
}

// zlib runs made by Python's zlib with the toolkit's dictionary and the writer's parameters.
TEST(W2DReadBack, PythonZlibRunsReadThroughTheLoop) {
  const std::string prologue =
      "import zlib\n"
      "D = open('" + dictionary_path() + "', 'rb').read()\n"
      "assert len(D) == 13523\n"
      "Z = D[:11476]\n"
      "MARK = b'{\\0\\0\\0\\0\\x11\\x00'\n"
      "def zrun(body, zdict=Z):\n"
      "    c = zlib.compressobj(7, zlib.DEFLATED, 15, 9, zlib.Z_DEFAULT_STRATEGY, zdict=zdict)\n"
      "    return MARK + c.compress(body) + c.flush() + b'}'\n"
      "H = b'(W2D V06.01)'\n"
      "E = b'(EndOfDWF)\\r\\n'\n"
      "BODY = b\"F(FillPattern Crosshatch (FillPatternScale 1.5))f\\r\\n(FillPattern 'Slant Right')"
      " F (Node 4 Valve)\"\n";
  const std::vector<std::string> expressions = {
      "H + zrun(BODY) + E",
      // The bytes after the run come from what the decoder read past its end.
      "H + zrun(b'F') + b'f' + E",
      "H + zrun(b'F') + zrun(b'f') + E",
      "H + zrun(BODY, bytes([Z[0] ^ 1]) + Z[1:]) + E",
      "H + zrun(BODY, b'another dictionary' * 100) + E",
      "H + zrun(b'F' + MARK + b'f') + E",
      "H + zrun(b'F')[:-1] + b'f' + E",
  };
  const std::vector<std::string> made = w2d_test::python_hex(expressions, prologue);
  ASSERT_EQ(made.size(), expressions.size());
  std::vector<std::string> streams;
  for (const std::string& text : made) streams.push_back(hex_bytes(text.c_str()));

  const std::string crosshatch = "pattern 3/1/1.5 listed 0";
  const std::string slant = "pattern 7/0/0 listed 0";
  const std::vector<std::string> body_trace = {
      plain_fill(true),
      "pattern 3/1/1.5 | " + No_Node + "fill 1 " + crosshatch,
      "fill 0 | " + No_Node + "fill 0 " + crosshatch,
      "pattern 7/0/0 | " + No_Node + "fill 0 " + slant,
      "fill 1 | " + No_Node + "fill 1 " + slant,
      "node 4 | node 4 'Valve' fill 1 pattern 7/0/0 listed 1",
  };
  const std::vector<std::string> on_off = {plain_fill(true), plain_fill(false)};
  check_stream_rows({
      {"fill opcodes, fill patterns and a node in a run", streams[0], body_trace,
       {End_Of_Stream, End}},
      {"a plain fill after the run", streams[1], on_off, {End_Of_Stream, End}},
      {"two runs back to back", streams[2], on_off, {End_Of_Stream, End}},
      {"a dictionary differing in one byte", streams[3], {}, {None, Not_Supported}},
      {"another dictionary", streams[4], {}, {None, Not_Supported}},
      // Runs do not nest.
      {"a marker inside a run", streams[5], {on_off[0]}, {Moniker, Bad}},
      {"a run not closed by '}'", streams[6], {on_off[0]}, {None, Bad}},
  });
}

TEST(W2DReadBack, LZRunsByCode) {
  const std::vector<std::string> on = {plain_fill(true)};
  const std::vector<std::string> off = {plain_fill(false)};
  std::vector<std::string> alternating;
  for (int i = 0; i < 4; ++i) alternating.insert(alternating.end(), {on[0], off[0]});
  check_stream_rows({
      // A literal-only token of one byte, then the end token.
      {"code 16", W2D + hex_bytes("7B 00000000 1000 01 46 00 7D") + Ending, on,
       {End_Of_Stream, End}},
      {"code 291 is the same form", W2D + hex_bytes("7B 00000000 2301 01 66 00 7D") + Ending,
       off, {End_Of_Stream, End}},
      // A match of 4 bytes copied from the literals just before it: "FfFf" + "FfFf".
      {"a match", W2D + hex_bytes("7B 00000000 1000 14 46 66 46 66 0300 00 7D") + Ending,
       alternating, {End_Of_Stream, End}},
      {"a match from beyond the history", W2D + hex_bytes("7B 00000000 1000 10 FFFF 00 7D"), {},
       {None, Bad}},
      {"no '}' after the end token", W2D + hex_bytes("7B 00000000 1000 01 46 00 46") + Ending,
       on, {None, Bad}},
      // 0x10 is the form of the LZ run code, not a second run's marker: inside a run a marker
      // is malformed.
      {"a marker inside an LZ run",
       W2D + hex_bytes("7B 00000000 1000 07 7B 00000000 1000 00 7D") + Ending, {}, {Moniker, Bad}},
  });
}

TEST(W2DReadBack, MalformedOperands) {
  const std::string i32_max = hex_bytes("4E FFFFFF7F");
  const std::string i32_min = hex_bytes("4E 00000080");
  const std::string long_name(70000, 'x');
  const std::string largest = "node 2147483647 | node 2147483647 '' fill 0 pattern 1/0/0 listed 0";
  const std::string smallest =
      "node -2147483648 | node -2147483648 '' fill 0 pattern 1/0/0 listed 0";
  check_stream_rows({
      // Object nodes.
      {"a node number that is no number", W2D + "(Node abc)" + Ending, {}, {Node, Bad}},
      {"a node number past int32", W2D + "(Node 2147483648)" + Ending, {}, {Node, Bad}},
      {"a lone sign", W2D + "(Node - )" + Ending, {}, {Node, Bad}},
      {"a parenthesis in the name", W2D + "(Node 5 (x))" + Ending, {}, {Node, Bad}},
      {"a wide name with a negative count", W2D + "(Node 5 " + hex_bytes("7B FFFFFFFF") + "})",
       {}, {Node, Bad}},
      {"a wide name with a huge count", W2D + "(Node 5 " + hex_bytes("7B 70110100") + "})", {},
       {Node, Bad}},
      {"a wide name not closed by '}'", W2D + "(Node 5 " + hex_bytes("7B 01000000 4100 29") + ")",
       {}, {Node, Bad}},
      {"hexadecimal name of a broken unit", W2D + "(Node 5 \"00E\")" + Ending, {}, {Node, Bad}},
      {"a node never closed", W2D + "(Node 5 Door", {}, {Node, At_End}},
      {"a quoted name never closed", W2D + "(Node 5 'Door)" + Ending, {}, {Node, At_End}},
      {"'N' cut short", W2D + hex_bytes("4E 0100"), {}, {Node, At_End}},
      {"'n' past the largest number", W2D + i32_max + hex_bytes("6E 0100") + Ending, {largest},
       {Node, Bad}},
      {"0E past the largest number", W2D + i32_max + hex_bytes("0E") + Ending, {largest},
       {Node, Bad}},
      {"'n' below the smallest number", W2D + i32_min + hex_bytes("6E FFFF") + Ending,
       {smallest}, {Node, Bad}},
      // Fill patterns.
      {"an option that is no scale", W2D + "(FillPattern Solid (Foo 1))" + Ending, {},
       {Pattern, Not_Supported}},
      {"a bare word among the options", W2D + "(FillPattern Solid junk)" + Ending, {},
       {Pattern, Not_Supported}},
      {"a sized block among the options",
       W2D + "(FillPattern Solid " + hex_bytes("7B 03000000 0100 7D") + ")" + Ending, {},
       {Pattern, Not_Supported}},
      {"a scale that is no number", W2D + "(FillPattern Solid (FillPatternScale x))" + Ending,
       {}, {Pattern, Bad}},
      {"a parenthesis for a name", W2D + "(FillPattern (Solid))" + Ending, {}, {Pattern, Bad}},
      {"a name past the token limit", W2D + "(FillPattern " + long_name + ")" + Ending, {},
       {Pattern, Bad}},
      {"a scale never closed", W2D + "(FillPattern Solid (FillPatternScale 1.5)", {},
       {Pattern, At_End}},
      {"an unknown name reads as Solid", W2D + "(FillPattern Bricks)" + Ending,
       {"pattern 1/0/0 | " + No_Node + "fill 0 pattern 1/0/0 listed 0"}, {End_Of_Stream, End}},
      {"two scales, the last one holds",
       W2D + "(FillPattern Diamonds (FillPatternScale 2)(FillPatternScale 4) )" + Ending,
       {"pattern 4/1/4 | " + No_Node + "fill 0 pattern 4/1/4 listed 0"}, {End_Of_Stream, End}},
      // Compressed-run markers.
      {"zlib data that is no zlib stream", W2D + hex_bytes("7B 00000000 1100 FFFFFFFF") + Ending,
       {}, {None, Bad}},
      {"a marker cut short", W2D + hex_bytes("7B 00000000 11"), {}, {None, At_End}},
  });
}

}  // namespace
