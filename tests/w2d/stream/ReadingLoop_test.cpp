// The reading loop over whole streams: the header and the end of the stream, malformed framing,
// unknown objects kept and written back byte for byte, claimed sizes and skips of any length,
// truncated streams and files that are no W2D stream at all. Every row is fed whole and one byte
// at a time; both feeds must deliver the same objects and end with the same result. Also the
// ownership of the objects read and the default actions of the action table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/ReadFeed.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Author.h"
#include "w2d/Color.h"
#include "w2d/CompressedDataMoniker.h"
#include "w2d/DWFHeader.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/Directory.h"
#include "w2d/EndOfDWF.h"
#include "w2d/stream/File.h"
#include "w2d/stream/FileStats.h"
#include "w2d/NamedView.h"
#include "w2d/Origin.h"
#include "w2d/Polyline.h"
#include "w2d/Unknown.h"
#include "w2d/View.h"

namespace {

using w2d_test::Feed;
using w2d_test::Step;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;
constexpr WT_Result::Enum Bad = WT_Result::Result_Bad_Stream_Data;
constexpr WT_Result::Enum At_End = WT_Result::Result_Stream_At_End;
constexpr WT_Result::Enum Not_W2D = WT_Result::Result_Not_W2D_Stream;
constexpr WT_Result::Enum End = WT_Result::Result_End_Marker_Reached;

constexpr int32_t Header = WT_Class_Code::DWF_Header;
constexpr int32_t End_Of_Stream = WT_Class_Code::End_Of_DWF;
constexpr int32_t Unknown = WT_Class_Code::Unknown;
constexpr int32_t None = -1;

// Bytes from hex digits; blanks between them are for reading only.
std::string hex(const char* digits) {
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

const std::string W2D = "(W2D V06.01)";
const std::string Ending = "(EndOfDWF)\r\n";

struct Row {
  const char* what;
  std::string input;
  std::vector<Step> steps;
};

std::vector<Row> framing_rows() {
  const std::string name39(39, 'A');
  return {
      {"header, then the end of the stream", W2D + Ending, {{Header, Done}, {End_Of_Stream, End}}},
      {"ASCII line breaks and blanks between objects", W2D + "\r\n  \t" + Ending,
       {{Header, Done}, {End_Of_Stream, End}}},
      {"older header", "(DWF V05.99)" + Ending, {{Header, Done}, {End_Of_Stream, End}}},
      {"the W2D form with an old version", "(W2D V00.55)" + Ending,
       {{Header, Done}, {End_Of_Stream, End}}},
      {"(DWF V with version 6.01", "(DWF V06.01)" + Ending,
       {{Header, WT_Result::Result_Header_Version_Mismatch}}},
      {"end of stream with operands", W2D + "(EndOfDWF 'a)' (b))",
       {{Header, Done}, {End_Of_Stream, End}}},
      // Framing faults.
      {"no header", "(XYZ V06.01)" + Ending, {{None, Not_W2D}}},
      {"a PNG file", hex("89504E470D0A1A0A0000000D49484452"), {{None, Not_W2D}}},
      {"an empty file", "", {{None, At_End}}},
      {"fewer bytes than a header", "(W2D", {{None, At_End}}},
      {"missing leading version digit", "(W2D V6.01))" + Ending, {{Header, Not_W2D}}},
      {"sixth version byte not ')'", "(W2D V06.01]" + Ending, {{Header, Not_W2D}}},
      {"version cut short", "(W2D V06.0", {{Header, At_End}}},
      {"a ')' at the top level", W2D + ")" + Ending, {{Header, Done}, {None, Bad}}},
      {"a name of 39 letters", W2D + "(" + name39 + ")" + Ending,
       {{Header, Done}, {Unknown, Done}, {End_Of_Stream, End}}},
      {"a name of 40 letters", W2D + "(" + name39 + "A)" + Ending, {{Header, Done}, {None, Bad}}},
      {"a name ended by '{'", W2D + "(Foo{" + Ending, {{Header, Done}, {None, Bad}}},
      {"unknown single byte 0x01", W2D + hex("01"), {{Header, Done},
                                                      {None, WT_Result::Result_Unknown_Byte_Opcode}}},
      {"unknown single byte 0xCD", W2D + hex("CD"), {{Header, Done},
                                                      {None, WT_Result::Result_Unknown_Byte_Opcode}}},
      {"'B' has no length to keep", W2D + "B" + Ending,
       {{Header, Done}, {Unknown, WT_Result::Result_Opcode_Form_Mismatch}}},
      // Truncated streams.
      {"end of stream cut in its name", W2D + "(EndOf", {{Header, Done}, {None, At_End}}},
      {"end of stream without its ')'", W2D + "(EndOfDWF ", {{Header, Done},
                                                              {End_Of_Stream, At_End}}},
      {"no end of stream", W2D, {{Header, Done}, {None, At_End}}},
      {"sized block cut in its header", W2D + hex("7B 0700"), {{Header, Done}, {None, At_End}}},
      // Sized blocks of codes nobody reads.
      {"unknown sized block", W2D + hex("7B 07000000 3412 01020304 7D") + Ending,
       {{Header, Done}, {Unknown, Done}, {End_Of_Stream, End}}},
      {"size 0", W2D + hex("7B 00000000 3412") + Ending,
       {{Header, Done}, {Unknown, WT_Result::Result_Empty_Binary_Block}}},
      {"negative size", W2D + hex("7B FFFFFFFF 3412") + Ending, {{Header, Done}, {Unknown, Bad}}},
      {"size too small for the code and '}'", W2D + hex("7B 02000000 3412") + Ending,
       {{Header, Done}, {Unknown, Bad}}},
      {"size that overflows the kept length", W2D + hex("7B FFFFFF7F 3412") + Ending,
       {{Header, Done}, {Unknown, Bad}}},
      // A claimed size of almost 2 GiB over a few bytes: read until the stream ends, kept as
      // it arrives.
      {"huge size, few bytes", W2D + hex("7B F0FFFF7F 3412 0102030405"),
       {{Header, Done}, {Unknown, At_End}}},
      // Unknown names: their operands, up to the ')' that closes them, are read in any length.
      {"named unknown with quotes and nesting", W2D + "(Foo 'a)b' (x (y)) \\) z)" + Ending,
       {{Header, Done}, {Unknown, Done}, {End_Of_Stream, End}}},
      {"named unknown holding a sized block",
       W2D + "(Foo " + hex("7B 03000000 2829 7D") + ")" + Ending,
       {{Header, Done}, {Unknown, Done}, {End_Of_Stream, End}}},
      {"named unknown with a block of huge size", W2D + "(Foo " + hex("7B F0FFFF7F 0102"),
       {{Header, Done}, {Unknown, At_End}}},
      {"named unknown with a block of negative size", W2D + "(Foo " + hex("7B FEFFFFFF") + ")",
       {{Header, Done}, {Unknown, Bad}}},
      {"named unknown never closed", W2D + "(Foo (((", {{Header, Done}, {Unknown, At_End}}},
  };
}

TEST(W2DReadingLoop, FramingRowsFedWholeAndByteByByte) {
  for (const Row& row : framing_rows()) {
    SCOPED_TRACE(row.what);
    for (const bool bytewise : {false, true}) {
      SCOPED_TRACE(bytewise ? "one byte at a time" : "whole");
      WT_File file;
      Feed feed;
      feed.bytes = w2d_test::bytes_of(row.input);
      w2d_test::attach_feed(file, feed);
      ASSERT_EQ(file.open_file(), Done);
      const std::vector<Step> steps = w2d_test::run_loop(file, feed, bytewise);
      ASSERT_EQ(steps.size(), row.steps.size());
      for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].class_code, row.steps[i].class_code) << "step " << i;
        EXPECT_EQ(steps[i].result, row.steps[i].result) << "step " << i;
      }
      // A failed read stays failed.
      if (row.steps.back().result != End && row.steps.back().result != At_End) {
        EXPECT_EQ(file.run_next_object(), row.steps.back().result);
      }
      EXPECT_EQ(file.close_file(), Done);
    }
  }
}

TEST(W2DReadingLoop, HeaderSetsTheDrawingVersion) {
  struct Version_Row {
    const char* header;
    int32_t version;
    int32_t palette;  // the version whose default colour map is in force
  };
  const Version_Row rows[] = {{"(W2D V06.01)", 601, 601},
                              {"(DWF V00.38)", 38, 601},
                              {"(DWF V00.37)", 37, 37},
                              {"(W2D V00.24)", 24, 24}};
  for (const Version_Row& row : rows) {
    SCOPED_TRACE(row.header);
    WT_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of(std::string(row.header) + Ending);
    w2d_test::attach_feed(file, feed);
    ASSERT_EQ(file.open_file(), Done);
    const int32_t depth = file.nesting_depth();
    ASSERT_EQ(file.run_next_object(), Done);
    WT_Drawing_Info& info = file.current_rendition().drawing_info();
    EXPECT_EQ(info.drawing_version(), row.version);
    EXPECT_EQ(info.changes(), 0xFFFFFFFFu);
    EXPECT_EQ(file.drawing_version(), row.version);
    EXPECT_EQ(file.current_rendition().default_color_map_version(), row.palette);
    EXPECT_EQ(file.nesting_depth(), depth);
    EXPECT_EQ(file.run_next_object(), End);
    // The statistics count the header and the end of the stream in their slots.
    ASSERT_NE(file.stats(), nullptr);
    EXPECT_EQ(file.stats()->object_count(268), 1);
    EXPECT_EQ(file.stats()->object_count(272), 1);
    EXPECT_EQ(file.close_file(), Done);
    EXPECT_EQ(file.current_rendition().drawing_info().drawing_version(), 0);
  }
}

TEST(W2DReadingLoop, StatisticsCreditEachObjectsBytesToItsSlot) {
  // Two 16-bit lines (opcode and 8 bytes), the first followed by a blank: each line's bytes run
  // from its opcode to the next one's, and the end of the stream, the last object, gets none.
  const std::string line = std::string("\x0c", 1) + std::string(8, '\x01');
  Feed feed;
  feed.bytes = w2d_test::bytes_of("(W2D V06.01)" + line + " " + line + Ending);
  for (const bool bytewise : {false, true}) {
    SCOPED_TRACE(bytewise ? "byte by byte" : "whole");
    WT_File file;
    w2d_test::attach_feed(file, feed);
    ASSERT_EQ(file.open_file(), Done);
    const std::vector<Step> steps = w2d_test::run_loop(file, feed, bytewise);
    ASSERT_EQ(steps.back().result, End);
    const WT_File_Stats& stats = *file.stats();
    EXPECT_EQ(stats.object_count(268), 1);
    EXPECT_EQ(stats.byte_total(268), 12);
    EXPECT_EQ(stats.object_count(0x0C), 2);
    EXPECT_EQ(stats.byte_total(0x0C), 10 + 9);
    EXPECT_EQ(stats.object_count(272), 1);
    EXPECT_EQ(stats.byte_total(272), 0);
    EXPECT_EQ(stats.byte_total(0), 0);
    EXPECT_EQ(file.close_file(), Done);
  }
}

// A file that keeps a copy of every unknown object its action is given.
class Keeping_File : public WT_File {
 public:
  std::vector<WT_Unknown> unknowns;

  Keeping_File() {
    set_action(WT_Action_Slot::Unknown_Action, [](WT_Object& object, WT_File& file) {
      static_cast<Keeping_File&>(file).unknowns.push_back(static_cast<WT_Unknown&>(object));
      return WT_Result::Result_Done;
    });
  }
};

TEST(W2DReadingLoop, UnknownObjectsAreWrittenBackByteIdentical) {
  // Names and codes nobody reads, with quotes, escapes, nesting, sized blocks holding
  // parentheses, and binary bytes of every value; one larger than 64 KiB.
  std::string payload;
  for (int i = 0; i < 70000; ++i) payload += static_cast<char>(i * 7 % 256);
  std::string big_block = hex("7B") + std::string(4, '\0') + hex("FFFF") + payload + "}";
  const int32_t big_size = static_cast<int32_t>(payload.size()) + 3;
  std::memcpy(&big_block[1], &big_size, 4);
  const std::vector<std::string> objects = {
      "(Foo)",
      "(Foo 'a)b' \\( (x (y 'z')) \\{)",
      "(Bar " + hex("7B 05000000 0000 2929 7D") + " tail)",
      "(Zzz\r\n 1 2 3\r\n)",
      hex("7B 07000000 3412 00FF7B7D 7D"),
      hex("7B 03000000 0A00 7D"),
      big_block,
  };
  std::string body;
  for (const std::string& object : objects) body += object;
  for (const bool bytewise : {false, true}) {
    SCOPED_TRACE(bytewise ? "one byte at a time" : "whole");
    Keeping_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of(W2D + body + Ending);
    w2d_test::attach_feed(file, feed);
    ASSERT_EQ(file.open_file(), Done);
    const std::vector<Step> steps = w2d_test::run_loop(file, feed, bytewise);
    ASSERT_EQ(steps.size(), objects.size() + 2);
    EXPECT_EQ(steps.back().result, End);
    ASSERT_EQ(file.unknowns.size(), objects.size());
    WT_File writer;
    w2d_test::Memory_Stream written;
    w2d_test::attach_memory(writer, written, true);
    for (size_t i = 0; i < objects.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(file.unknowns[i].kept_length(), static_cast<int32_t>(objects[i].size()));
      ASSERT_EQ(file.unknowns[i].emit(writer), Done);
    }
    EXPECT_TRUE(std::string(written.bytes.begin(), written.bytes.end()) == body);
    EXPECT_EQ(file.close_file(), Done);
  }
}

TEST(W2DReadingLoop, ResumingAndOwnership) {
  const std::string stream = W2D + "(Foo a b)(EndOfDWF)";
  const std::string first_part = W2D + "(Foo a";
  // By default an object whose operands came up short is resumed by the next call.
  {
    WT_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of(stream);
    w2d_test::attach_feed(file, feed);
    feed.arrived = static_cast<int64_t>(first_part.size());
    feed.ended = false;
    ASSERT_EQ(file.open_file(), Done);
    ASSERT_EQ(file.run_next_object(), Done);
    EXPECT_EQ(file.run_next_object(), WT_Result::Result_Need_More_Input);
    WT_Object* unknown = file.fetched_object();
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->materialized());
    feed.arrived = static_cast<int64_t>(stream.size());
    EXPECT_EQ(file.run_next_object(), Done);
    EXPECT_EQ(file.fetched_object(), unknown);
    EXPECT_EQ(static_cast<WT_Unknown*>(unknown)->kept_length(), 9);
    EXPECT_EQ(file.run_next_object(), End);
    EXPECT_EQ(file.close_file(), Done);
    EXPECT_EQ(file.fetched_object(), nullptr);
  }
  // A client that keeps objects owns them; the half-read one is not resumed, and reading goes
  // on at the stream's position (here the rest of its operands, "b)", where 'b' is a byte
  // opcode nobody can keep).
  {
    WT_File file;
    file.heuristics().set_client_keeps_objects(true);
    Feed feed;
    feed.bytes = w2d_test::bytes_of(stream);
    w2d_test::attach_feed(file, feed);
    feed.arrived = static_cast<int64_t>(first_part.size());
    feed.ended = false;
    ASSERT_EQ(file.open_file(), Done);
    ASSERT_EQ(file.fetch_next_object(), Done);
    std::unique_ptr<WT_Object> header(file.fetched_object());
    EXPECT_EQ(file.fetch_next_object(), WT_Result::Result_Need_More_Input);
    std::unique_ptr<WT_Object> unknown(file.fetched_object());
    ASSERT_NE(unknown, nullptr);
    feed.arrived = static_cast<int64_t>(stream.size());
    EXPECT_EQ(file.fetch_next_object(), WT_Result::Result_Opcode_Form_Mismatch);
    std::unique_ptr<WT_Object> byte_b(file.fetched_object());
    EXPECT_NE(byte_b.get(), unknown.get());
    EXPECT_FALSE(unknown->materialized());
    EXPECT_EQ(file.close_file(), Done);
  }
  // Objects built but not read are discarded in step: each build consumes what the previous
  // object left.
  {
    WT_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of(W2D + "(Foo (a) ')' b)" + hex("7B 04000000 3412 0A 7D") +
                                     Ending);
    w2d_test::attach_feed(file, feed);
    ASSERT_EQ(file.open_file(), Done);
    const int32_t codes[] = {Header, Unknown, Unknown, End_Of_Stream};
    for (int32_t code : codes) {
      ASSERT_EQ(file.build_next_object(), Done);
      ASSERT_NE(file.fetched_object(), nullptr);
      EXPECT_EQ(file.fetched_object()->class_code(), code);
    }
    EXPECT_EQ(file.fetched_object()->dispatch(file), End);
    EXPECT_EQ(file.close_file(), Done);
  }
}

// Many objects, fed whole: the loop runs through them all and ends at the end marker.
TEST(W2DReadingLoop, LongStreamOfUnknownObjects) {
  std::string body;
  for (int i = 0; i < 2000; ++i) body += i % 2 == 0 ? "(Foo 1 2)" : hex("7B 04000000 3412 99 7D");
  WT_File file;
  Feed feed;
  feed.bytes = w2d_test::bytes_of(W2D + body + Ending);
  w2d_test::attach_feed(file, feed);
  ASSERT_EQ(file.open_file(), Done);
  const std::vector<Step> steps = w2d_test::run_loop(file, feed, false);
  ASSERT_EQ(steps.size(), 2002u);
  EXPECT_EQ(steps.back().result, End);
  EXPECT_EQ(file.stats()->object_count(292), 1000);
  EXPECT_EQ(file.stats()->object_count(302), 1000);
  EXPECT_EQ(file.close_file(), Done);
}

// The loop reads each polyline into what is, to the client, a new object, although it reuses
// the last one: no point, count or stage of an earlier polyline (here a list of 16) shows in a
// later one, even in one whose read fails part way through its points. Each is compared with the same polyline
// read first after the header.
TEST(W2DReadingLoop, EachPolylineReadIsAsNew) {
  std::string sixteen = "10 10";
  for (int k = 0; k < 16; ++k) sixteen += " 0100 0200";
  const std::string objects[] = {hex(sixteen.c_str()), "L 7,8 9,10", "L 1,2 x", "L 5,5 6,6"};
  struct Read {
    WT_Result::Enum result;
    std::vector<WT_Logical_Point> points;
    bool operator==(const Read& other) const {
      return result == other.result && points == other.points;
    }
  };
  const auto read_all = [](const std::string& body) {
    WT_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of(W2D + body);
    w2d_test::attach_feed(file, feed);
    EXPECT_EQ(file.open_file(), Done);
    std::vector<Read> reads;
    w2d_test::run_loop(file, feed, false, [&](const Step& step, const WT_Object* object) {
      if (object == nullptr || object->class_code() != WT_Class_Code::Polyline) return;
      const auto& polyline = static_cast<const WT_Polyline&>(*object);
      reads.push_back({step.result, std::vector<WT_Logical_Point>(
                                        polyline.points(), polyline.points() + polyline.count())});
    });
    file.close_file();
    return reads;
  };
  // The failed read ends the stream; the last polyline is read in a stream of its own.
  const std::vector<Read> together = read_all(objects[0] + objects[1] + objects[2]);
  ASSERT_EQ(together.size(), 3u);
  EXPECT_EQ(together[2].result, WT_Result::Result_Bad_Stream_Data);
  for (int i = 0; i < 3; ++i) {
    const std::vector<Read> alone = read_all(objects[i] + Ending);
    ASSERT_EQ(alone.size(), 1u) << i;
    EXPECT_EQ(together[i], alone[0]) << i;
  }
  const std::vector<Read> after_long = read_all(objects[0] + objects[3] + Ending);
  ASSERT_EQ(after_long.size(), 2u);
  EXPECT_EQ(after_long[1].points, (std::vector<WT_Logical_Point>{{5, 5}, {6, 6}}));
}

// The file reads ahead of what its readers take; at the end marker, and at the close, it seeks
// the source back over what it read ahead, so that what follows the stream in the source is
// left there. A source that cannot seek keeps its place, and the reading is the same.
TEST(W2DReadingLoop, BytesReadAheadGoBackToTheSourceAtTheEnd) {
  // The reading stops at the marker's ')': the line break after it is the source's as well.
  const std::string stream = W2D + "(Foo 1)(EndOfDWF)";
  const std::string trailing = "\r\n" + std::string(300, 'x');
  for (const bool seekable : {true, false}) {
    WT_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of(stream + trailing);
    w2d_test::attach_feed(file, feed);
    if (!seekable) file.set_seek_callback(nullptr);
    ASSERT_EQ(file.open_file(), Done);
    const std::vector<Step> steps = w2d_test::run_loop(file, feed, false);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps.back().result, End);
    const auto end = static_cast<int64_t>(stream.size());
    EXPECT_EQ(file.logical_position(), end);
    EXPECT_EQ(feed.position, seekable ? end : static_cast<int64_t>(feed.bytes.size())) << seekable;
    EXPECT_EQ(file.close_file(), Done);
    EXPECT_EQ(feed.position, seekable ? end : static_cast<int64_t>(feed.bytes.size())) << seekable;
  }
  // Closed before the end marker, after a part of the stream: the source stands after it.
  WT_File file;
  Feed feed;
  feed.bytes = w2d_test::bytes_of(stream + trailing);
  w2d_test::attach_feed(file, feed);
  ASSERT_EQ(file.open_file(), Done);
  ASSERT_EQ(file.run_next_object(), Done);
  const int32_t read = file.logical_position();
  EXPECT_LT(read, static_cast<int32_t>(stream.size()));
  EXPECT_EQ(file.close_file(), Done);
  EXPECT_EQ(feed.position, read);
  // A file destroyed unclosed calls no seek: its source may be gone before it.
  {
    auto source = std::make_unique<Feed>();
    source->bytes = w2d_test::bytes_of(stream + trailing);
    auto unclosed = std::make_unique<WT_File>();
    w2d_test::attach_feed(*unclosed, *source);
    ASSERT_EQ(unclosed->open_file(), Done);
    ASSERT_EQ(unclosed->run_next_object(), Done);
    source.reset();
    unclosed.reset();
  }
}

// ---- Default actions -------------------------------------------------------------------------

// The slots whose default is to do nothing: drawables, the header, structure and definition
// objects the rendition holds no member for, the projection and the classes that never call
// an action.
const char* const Ignoring_Slots[] = {
    "WT_Alignment", "WT_Block_Meaning", "WT_Contour_Set", "WT_Drawing_Info", "WT_DWF_Header",
    "WT_Embed", "WT_Embedded_Font", "WT_Encryption", "WT_FileTime", "WT_Filled_Ellipse",
    "WT_Gouraud_Polyline", "WT_Gouraud_Polytriangle", "WT_Group_Begin", "WT_Group_End",
    "WT_Guid", "WT_Guid_List", "WT_Image", "WT_Macro_Definition", "WT_Macro_Draw",
    "WT_Named_View_List", "WT_Orientation", "WT_Outline_Ellipse", "WT_Overpost", "WT_Password",
    "WT_PNG_Group4_Image", "WT_Polygon", "WT_Polyline", "WT_Polymarker", "WT_Polytriangle",
    "WT_Projection", "WT_SignData", "WT_Text", "WT_Trusted_Font_List", "WT_Unknown",
    "WT_UserData"};

TEST(W2DDefaultActions, EverySlotHasItsDefault) {
  WT_File file;
  int32_t ignoring = 0;
  for (int32_t slot = 0; slot < WT_Action_Slot::Slot_Count; ++slot) {
    const std::string name = WT_Action_Slot::class_name(slot);
    SCOPED_TRACE(name);
    const bool ignores = std::find(std::begin(Ignoring_Slots), std::end(Ignoring_Slots), name) !=
                         std::end(Ignoring_Slots);
    const WT_Object_Handler action = file.action(static_cast<WT_Action_Slot::Enum>(slot));
    EXPECT_EQ(action, WT_Default_Actions::for_slot(slot));
    EXPECT_EQ(action == &WT_File::ignore_object, ignores);
    ignoring += ignores ? 1 : 0;
  }
  EXPECT_EQ(ignoring, 35);
  EXPECT_EQ(WT_Default_Actions::for_slot(-1), &WT_File::ignore_object);
  EXPECT_EQ(WT_Default_Actions::for_slot(WT_Action_Slot::Slot_Count), &WT_File::ignore_object);
}

WT_Result::Enum act(WT_File& file, WT_Action_Slot::Enum slot, WT_Object& object) {
  return file.action(slot)(object, file);
}

TEST(W2DDefaultActions, WhatTheDefaultsDo) {
  WT_File file;
  WT_Rendition& current = file.current_rendition();

  WT_End_Of_DWF end;
  EXPECT_EQ(act(file, WT_Action_Slot::End_Of_DWF_Action, end), End);
  EXPECT_EQ(end.dispatch(file), End);
  WT_DWF_Header header;
  EXPECT_EQ(header.dispatch(file), Done);

  // Attributes become the current ones, their change bits set.
  const uint32_t changes_before = current.changes();
  WT_Color red(255, 0, 0);
  EXPECT_EQ(act(file, WT_Action_Slot::Color_Action, red), Done);
  EXPECT_TRUE(current.get_color() == red);
  EXPECT_EQ(current.changes() & ~changes_before, WT_Rendition::Color_Bit);

  // Rendering options and the drawing info keep bits of their own.
  WT_View view(WT_Logical_Box(1, 2, 30, 40));
  EXPECT_EQ(act(file, WT_Action_Slot::View_Action, view), Done);
  EXPECT_TRUE(current.rendering_options().view() == view);
  EXPECT_NE(current.rendering_options().changes() & WT_Rendering_Options::View_Bit, 0u);
  WT_Author author(WT_Toolkit_String("somebody"));
  EXPECT_EQ(act(file, WT_Action_Slot::Author_Action, author), Done);
  EXPECT_TRUE(current.drawing_info().author().text().same_as_narrow("somebody"));
  EXPECT_NE(current.drawing_info().changes() & WT_Drawing_Info::Author_Bit, 0u);
  WT_Named_View named(WT_Logical_Box(0, 0, 5, 5), WT_Toolkit_String("front"));
  EXPECT_EQ(act(file, WT_Action_Slot::Named_View_Action, named), Done);
  EXPECT_EQ(act(file, WT_Action_Slot::Named_View_Action, named), Done);
  int32_t views = 0;
  for (WT_Item* item = current.drawing_info().named_views().head(); item; item = item->next())
    ++views;
  EXPECT_EQ(views, 2);

  // An origin moves the base point.
  WT_Origin origin(WT_Logical_Point(100, -7));
  EXPECT_EQ(act(file, WT_Action_Slot::Origin_Action, origin), Done);
  EXPECT_EQ(file.base_point(), WT_Logical_Point(100, -7));

  // A compressed-run marker switches decompression on; a second one while it is on, or one
  // naming no known compression, is malformed.
  WT_Compressed_Data_Moniker zlib(WT_Compressed_Data_Moniker::Zlib);
  EXPECT_EQ(act(file, WT_Action_Slot::Compressed_Data_Moniker_Action, zlib), Done);
  EXPECT_EQ(file.decompression_kind(), 17);
  EXPECT_EQ(act(file, WT_Action_Slot::Compressed_Data_Moniker_Action, zlib), Bad);
  file.set_decompression_kind(0);
  WT_Compressed_Data_Moniker none;
  EXPECT_EQ(act(file, WT_Action_Slot::Compressed_Data_Moniker_Action, none), Bad);
  EXPECT_EQ(file.decompression_kind(), 0);

  // An object of another class given to a slot is not copied.
  EXPECT_EQ(act(file, WT_Action_Slot::Color_Action, end), WT_Result::Result_Not_Supported);
  EXPECT_EQ(act(file, WT_Action_Slot::Origin_Action, end), WT_Result::Result_Not_Supported);
  // The file's directory becomes a copy of the one read, replacing its entries.
  WT_Directory directory;
  directory.set_directory_offset(77);
  ASSERT_EQ(directory.add(WT_BlockRef()), Done);
  ASSERT_EQ(file.directory().add(WT_BlockRef(WT_BlockRef::Graphics)), Done);
  EXPECT_EQ(act(file, WT_Action_Slot::Directory_Action, directory), Done);
  EXPECT_EQ(file.directory().directory_offset(), 77u);
  ASSERT_EQ(file.directory().count_items(), 1);
  EXPECT_EQ(file.directory().first_entry()->format(), WT_BlockRef::Null);
  EXPECT_EQ(act(file, WT_Action_Slot::Directory_Action, end), WT_Result::Result_Not_Supported);
}

TEST(W2DDefaultActions, ClientsReplaceActions) {
  WT_File file;
  Feed feed;
  feed.bytes = w2d_test::bytes_of(W2D + "(Foo)" + Ending + "(Foo)");
  w2d_test::attach_feed(file, feed);
  // With the end marker's action replaced, the loop reads on past it.
  file.set_action(WT_Action_Slot::End_Of_DWF_Action, WT_File::ignore_object);
  ASSERT_EQ(file.open_file(), Done);
  const std::vector<Step> steps = w2d_test::run_loop(file, feed, false);
  const std::vector<Step> expected = {
      {Header, Done}, {Unknown, Done}, {End_Of_Stream, Done}, {Unknown, Done}, {None, At_End}};
  EXPECT_TRUE(steps == expected);
  EXPECT_EQ(file.close_file(), Done);
  // The actions survive the close.
  EXPECT_EQ(file.action(WT_Action_Slot::End_Of_DWF_Action), &WT_File::ignore_object);
}

}  // namespace

// 16-bit lists of every length from 2 to 20 points read after a base point next to the ends of
// the int32 range, so that the sums wrap: each point is the earlier one plus its delta modulo
// 2^32, read whole (from the read-ahead) and one byte per call (in pieces) alike.
TEST(W2DReadingLoop, SixteenBitListsOfEveryLengthSumTheirDeltasWrapping) {
  std::string body;
  const auto put = [&body](int64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) body += static_cast<char>((value >> (8 * k)) & 0xFF);
  };
  // A 32-bit two-point line: the base ends at its second point.
  const int32_t start_x = INT32_MAX - 5;
  const int32_t start_y = INT32_MIN + 5;
  body += 'l';
  put(start_x, 4), put(start_y, 4), put(0, 4), put(0, 4);
  std::vector<std::vector<WT_Logical_Point>> expected;
  uint32_t x = static_cast<uint32_t>(start_x);
  uint32_t y = static_cast<uint32_t>(start_y);
  for (int count = 2; count <= 20; ++count) {
    body += '\x10';
    put(count, 1);
    std::vector<WT_Logical_Point> points;
    for (int k = 0; k < count; ++k) {
      const int32_t dx = (k * 7919 + count * 31) % 65536 - 32768;
      const int32_t dy = 32767 - (k * 104729 + count * 17) % 65536;
      put(dx, 2), put(dy, 2);
      x += static_cast<uint32_t>(dx);
      y += static_cast<uint32_t>(dy);
      points.emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(y));
    }
    expected.push_back(points);
  }
  for (const bool bytewise : {false, true}) {
    WT_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of(W2D + body + Ending);
    w2d_test::attach_feed(file, feed);
    ASSERT_EQ(file.open_file(), Done);
    std::vector<std::vector<WT_Logical_Point>> read;
    w2d_test::run_loop(file, feed, bytewise, [&](const Step& step, const WT_Object* object) {
      if (step.result != Done || object == nullptr ||
          object->class_code() != WT_Class_Code::Polyline)
        return;
      const auto& polyline = static_cast<const WT_Polyline&>(*object);
      read.emplace_back(polyline.points(), polyline.points() + polyline.count());
    });
    file.close_file();
    ASSERT_EQ(read.size(), expected.size() + 1) << bytewise;
    read.erase(read.begin());
    EXPECT_EQ(read, expected) << bytewise;
  }
}
