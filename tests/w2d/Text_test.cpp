// Texts: the three forms written (bytes from Python's struct) and read back through the reading
// loop fed whole and one byte at a time, the position lists' packed counts, the reserved
// option's target versions, the old forms with their font values, the malformed option lists,
// and the bounds measured through the text-metrics stand-in with every step made to fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/GdiSim.h"
#include "tests/w2d/TextTestSupport.h"

namespace {

using namespace w2d_test;

// Builds texts, writes them for a chosen stream form and target version, compares the bytes with
// Python's and reads them back through the shared tracing helpers. Hand-made streams cover what a
// writer here does not produce: unknown options, malformed lists and the old opcodes whose font
// values pass to the font in force. The last tests measure bounds against GdiSim, whose state is
// shared between them, so the Metrics fixture resets it around each test and checks that no device
// context or font stays open.
constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// Against the position 10,20 the corners become the deltas 2,2 then 28,0 then 0,8 then -28,0, each
// counted from the point before. These are the numbers that quad() in the Python prologue packs,
// so the two must change together.
const WT_Logical_Point Quad[4] = {{12, 22}, {40, 22}, {40, 30}, {12, 30}};

// A text with its expected bytes and its description after reading. The reserved list stands apart
// because the texts are built without it; the test sets it just before writing. The target version
// also decides which header the stream is read back under.
struct Text_Row {
  const char* shows;
  bool binary;
  int32_t target_version;
  WT_Text text;
  std::vector<uint16_t> reserved;
  std::string expected;  // Python bytes
  std::string read_back;  // the text as a reader delivers it
};

// Makes the text that quad() and the expected rows assume: position 10,20 and the string abc.
// Without bounds the corner pointer is null, which matters in the binary form, where scored
// positions need bounds.
WT_Text scored(std::vector<uint16_t> over, std::vector<uint16_t> under, bool with_bounds) {
  return WT_Text(WT_Logical_Point(10, 20), WT_Toolkit_String("abc"), with_bounds ? Quad : nullptr,
                 static_cast<uint16_t>(over.size()), over.data(),
                 static_cast<uint16_t>(under.size()), under.data());
}

// Python helpers for the expected bytes. A packed count below 255 is one byte holding the value
// plus one, so 0 gives 01 and 254 gives FF. From 255 on, a zero byte comes first and then the
// value less 255 in two bytes: 255 gives 00 00 00 and 300 gives 00 2D 00. A list is its length
// followed by its values, all packed this way, so an empty list is the single byte 01.
const char* const Text_Prologue = R"(
def pc(v): return bytes([v + 1]) if v < 255 else b'\x00' + struct.pack('<H', v - 255)
def plist(vs): return pc(len(vs)) + b''.join(pc(v) for v in vs)
def quad(): return struct.pack('<8i', 2, 2, 28, 0, 0, 8, -28, 0)
def nlb(): return b'\r\n   '
)";

TEST(W2DTexts, EveryFormRoundTrips) {
  std::vector<Text_Row> rows;
  rows.push_back({"no options: 'x', the delta, the quoted string", true, 601,
                  WT_Text(WT_Logical_Point(10, 20), WT_Toolkit_String("abc")), {},
                  "b'x' + struct.pack('<ii', 10, 20) + b\"'abc'\"", "text 10,20 'abc' o[] u[] r[]"});
  rows.push_back({"scored positions with bounds: 0x18, the lists, the bounds as deltas", true, 601,
                  scored({}, {1, 2, 5}, true), {},
                  "b'\\x18' + struct.pack('<ii', 10, 20) + b\"'abc'\" + plist([]) + plist([1,2,5])"
                  " + quad() + plist([])",
                  "text 10,20 'abc' o[] u[1,2,5] r[] b[12,22 40,22 40,30 12,30]"});
  rows.push_back({"positions of 254, 255 and 300", true, 601, scored({254, 255, 300}, {}, true), {},
                  "b'\\x18' + struct.pack('<ii', 10, 20) + b\"'abc'\" + plist([254,255,300])"
                  " + plist([]) + quad() + plist([])",
                  "text 10,20 'abc' o[254,255,300] u[] r[] b[12,22 40,22 40,30 12,30]"});
  rows.push_back({"the reserved list from target 600 on", true, 600, scored({}, {}, true), {7},
                  "b'\\x18' + struct.pack('<ii', 10, 20) + b\"'abc'\" + plist([]) + plist([])"
                  " + quad() + plist([7])",
                  "text 10,20 'abc' o[] u[] r[7] b[12,22 40,22 40,30 12,30]"});
  rows.push_back({"not at 599", true, 599, scored({}, {}, true), {7},
                  "b'\\x18' + struct.pack('<ii', 10, 20) + b\"'abc'\" + plist([]) + plist([])"
                  " + quad()",
                  "text 10,20 'abc' o[] u[] r[] b[12,22 40,22 40,30 12,30]"});
  // The count inside the braces is in 16-bit units, not bytes: 3 for the six bytes of UTF-16 after
  // it. The negative x shows that the delta is signed.
  rows.push_back({"a wide string", true, 601,
                  WT_Text(WT_Logical_Point(-5, 0), WT_Toolkit_String("\xE9t\xE9")), {},
                  "b'x' + struct.pack('<ii', -5, 0) + b'{' + struct.pack('<i', 3)"
                  " + '\\u00e9t\\u00e9'.encode('utf-16-le') + b'}'",
                  "text -5,0 'U+233U+116U+233' o[] u[] r[]"});
  rows.push_back({"ASCII: the position, the bare string, the scored list", false, 601,
                  scored({}, {1, 2, 5}, false), {},
                  "nlb() + b'(Text 10,20 abc (Underscore (3 1,2,5)))'",
                  "text 10,20 'abc' o[] u[1,2,5] r[]"});
  rows.push_back({"ASCII: every option, the reserved list as CharPos", false, 601,
                  scored({0}, {3}, true), {7},
                  "nlb() + b\"(Text 10,20 abc (Overscore (1 0)) (Underscore (1 3))"
                  " (Bounds 12,22 40,22 40,30 12,30) (CharPos (1 7)))\"",
                  "text 10,20 'abc' o[0] u[3] r[7] b[12,22 40,22 40,30 12,30]"});
  rows.push_back({"ASCII: a string that needs quotes, no reserved list at 599", false, 599,
                  WT_Text(WT_Logical_Point(1, 2), WT_Toolkit_String("a b")), {7},
                  "nlb() + b\"(Text 1,2 'a b')\"", "text 1,2 'a b' o[] u[] r[]"});
  std::vector<std::string> expressions;
  for (const Text_Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = python_hex(expressions, Text_Prologue);
  ASSERT_EQ(expected.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    Text_Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary, row.target_version);
    ASSERT_EQ(row.text.reserved().set(static_cast<uint16_t>(row.reserved.size()),
                                      row.reserved.data()),
              Done);
    ASSERT_EQ(row.text.emit(writer.file), Done);
    EXPECT_EQ(writer.hex(), expected[i]);
    // The text stays as its client made it.
    EXPECT_FALSE(row.text.relative());
    // The reader goes by the version in the header when it decides whether a reserved list follows
    // the bounds. A stream written for 599 has none, so it needs the 5.99 header to be read in
    // step.
    const std::string header = row.target_version >= 600 ? Header : "(W2D V05.99)";
    const Trace trace = read_text_both_ways(header + writer.text() + End);
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], row.read_back);
    EXPECT_EQ(trace[1], "end");
  }
}

TEST(W2DTexts, WritingRulesAroundTheForms) {
  // Scored positions without bounds have no binary form: refused before a byte is written.
  Writer binary(true);
  WT_Text unbounded = scored({}, {1}, false);
  EXPECT_EQ(unbounded.emit(binary.file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_EQ(binary.hex(), "");
  // A second write counts from the base point the first one left.
  WT_Text text(WT_Logical_Point(10, 20), WT_Toolkit_String("a"));
  ASSERT_EQ(text.emit(binary.file), Done);
  ASSERT_EQ(text.emit(binary.file), Done);
  // 0A and 14 are 10 and 20 in hex. The first delta is the full position although the refused text
  // stood at 10,20 too, so the refusal left the base point alone. The second text then sits on the
  // base point and its delta is 0,0.
  EXPECT_EQ(binary.hex(), "780A00000014000000276127" "780000000000000000276127");
  // Below target 42 the header's font goes out ahead of the first text.
  for (bool is_binary : {true, false}) {
    SCOPED_TRACE(is_binary ? "binary" : "ASCII");
    Memory_Stream stream;
    WT_File file;
    attach_memory(file, stream, is_binary);
    file.heuristics().choose_target_version(41, &file);
    file.set_file_mode(WT_File::Mode_Write);
    file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
    ASSERT_EQ(file.open_file(), Done);
    WT_Text first(WT_Logical_Point(0, 0), WT_Toolkit_String("a"));
    ASSERT_EQ(first.emit(file), Done);
    const std::string written(stream.bytes.begin(), stream.bytes.end());
    // The binary font record starts with opcode 0x06 and the mask 0x0001, the font name alone. The
    // length is given because the literal holds a zero byte.
    const std::string font = is_binary ? std::string("\x06\x01\x00'courier'", 10)
                                       : std::string("(Font (Name courier))");
    const size_t font_at = written.find(font);
    ASSERT_NE(font_at, std::string::npos) << written;
    EXPECT_LT(font_at, written.find(is_binary ? "x" : "(Text"));
    ASSERT_EQ(file.close_file(), Done);
  }
}

TEST(W2DTexts, ReadingOptionListsAndOldForms) {
  struct Row {
    const char* shows;
    std::string stream;
    Trace expected;
  };
  // In order: opcode 0x18, the rotation 0x4000 (16384), the height 0x64 (100), the position 5,7, a
  // plain count of 2 and two 16-bit units. The first two values are the ones that must turn up in
  // the font in force.
  const std::string old_rotated =
      from_hex("18" "0040" "64000000" "0500000007000000" "02" "41004200");
  // In order: opcode 0x78, width scale 0x0384 (900), spacing 0x0400 (1024), flags 9, oblique 16,
  // then packed lists: 02 01 is one overscore position, 0, and 01 an empty underscore list.
  // Rotation 0, height 50 and the position 100,101 follow. The eight bounds values run from 1 to
  // 8, all different, so that mixing two up changes a corner. The string comes last with a plain
  // count.
  const std::string old_plain = from_hex(
      "78" "8403" "0004" "09000000" "1000" "02" "01" "01" "0000" "32000000"
      "6400000065000000"
      "0100000002000000030000000400000005000000060000000700000008000000" "01" "4100");
  // Result 2 is what the trace shows for a malformed record. In the count row the zero byte
  // announces the long form, and FFFF stands for 65535 + 255 = 65790, more than a 16-bit count can
  // hold. The 599 row ends right after the 32 bytes of bounds, with no reserved list before the
  // end marker.
  const std::vector<Row> rows = {
      {"an unknown option is passed over", Header + "(Text 1,2 abc (Foo (x)) (Underscore (1 2)))",
       {"text 1,2 'abc' o[] u[2] r[]", "end"}},
      {"a bare word among the options is malformed", Header + "(Text 1,2 abc bold)",
       {"result 2"}},
      {"a list without its '(' is malformed", Header + "(Text 1,2 abc (Overscore 1 2))",
       {"result 2"}},
      {"a list missing a comma is malformed", Header + "(Text 1,2 abc (Overscore (2 1 2)))",
       {"result 2"}},
      {"a binary count beyond 65,535 is malformed", Header + from_hex("18000000000000000027612700FFFF"),
       {"result 2"}},
      {"version 599 reads no reserved list", "(W2D V05.99)" +
           from_hex("1800000000000000002761270101") +
           from_hex("0000000000000000000000000000000000000000000000000000000000000000"),
       {"text 0,0 'a' o[] u[] r[] b[0,0 0,0 0,0 0,0]", "end"}},
      {"an old text at an angle: its rotation and height go to the font in force",
       "(DWF V00.31)" + old_rotated,
       {"text 5,7 'AB' o[] u[] r[]", "end"}},
      {"an old plain text: widths, spacing, flags, oblique, the bounds from eight values",
       "(DWF V00.31)" + old_plain,
       {"text 100,101 'A' o[0] u[] r[] b[105,108 113,114 116,118 106,110]", "end"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    Trace trace = read_text_both_ways(row.stream + End);
    ASSERT_FALSE(trace.empty());
    const std::string current = trace.back();
    trace.pop_back();
    EXPECT_EQ(trace, row.expected);
    // Only the old forms carry font values, so the row is recognised by its bytes and the font
    // checked here. Mask 0x60 is height (0x20) and rotation (0x40); 0x7E0 below adds width scale,
    // spacing, oblique and flags.
    if (row.stream.find(old_rotated) != std::string::npos) {
      EXPECT_EQ(current, "current mask 0x60 'Arial' cs1 p2 f16 s--- h100 r16384 w1024 sp1024 o0 fl0");
    }
    if (row.stream.find(old_plain) != std::string::npos) {
      EXPECT_EQ(current, "current mask 0x7E0 'Arial' cs1 p2 f16 s--- h50 r0 w900 sp1024 o16 fl9");
    }
  }
}

// ---- Bounds -----------------------------------------------------------------------------------

struct Metrics : ::testing::Test {
  // The simulator's settings and counts outlive a test, so each one starts from a reset.
  void SetUp() override { GdiSim::reset(); }
  // The counts have to be read before the reset, which would otherwise hide a device context or
  // font left open.
  void TearDown() override {
    // Every measurement gives back what it took.
    EXPECT_EQ(GdiSim::open_device_contexts(), 0);
    EXPECT_EQ(GdiSim::live_fonts(), 0);
    GdiSim::reset();
  }
};

WT_Logical_Box bounds_of(WT_File& file, WT_Text& text) {
  // Without this a text measured before could answer with its earlier box, and a change of font or
  // extent between two calls would go unnoticed.
  text.invalidate_bounds();
  return text.bounds(file);
}

// The far corner is the position plus extent times font height over the em square of 2048: 10 +
// 4096 * 100 / 2048 = 210 and 20 + 2048 * 100 / 2048 = 120. The mask 0x27F checked after it is
// bits 0 to 6 and bit 9: name, charset, pitch, family, style, height, rotation and oblique, but
// not width scale, spacing or flags.
TEST_F(Metrics, TheExtentScaledByTheFontHeight) {
  WT_File file;
  file.current_rendition().get_font().height().set_height(100);
  GdiSim::set_fixed_extent(Win32::SIZE{4096, 2048});
  WT_Text text(WT_Logical_Point(10, 20), WT_Toolkit_String("abc"));
  EXPECT_EQ(bounds_of(file, text), WT_Logical_Box(10, 20, 210, 120));
  // The font in force is marked changed, with the options measuring reads.
  EXPECT_EQ(file.current_rendition().get_font().option_mask(), 0x27F);
  // The measured extent of the stand-in's metrics: 0.6 of the height per unit.
  GdiSim::set_fixed_extent(std::nullopt);
  // 0.6 of 2048 rounds to 1229 per unit; three units at height 100 come to 368700 / 2048, cut to
  // 180, so the right edge is 190.
  EXPECT_EQ(bounds_of(file, text), WT_Logical_Box(10, 20, 10 + 1229 * 3 * 100 / 2048, 120));
  // The request: 2048 units high, then the em square; bold, the face name.
  const Win32::LOGFONTW asked = GdiSim::last_font_asked();
  EXPECT_EQ(asked.lfHeight, 2048);
  EXPECT_EQ(asked.lfWeight, 0);
  EXPECT_EQ(asked.lfCharSet, 1);
  // The default pitch 2 and the default family 0x10 joined in one byte.
  EXPECT_EQ(asked.lfPitchAndFamily, 0x12);
  EXPECT_EQ(std::u16string(asked.lfFaceName), u"Arial");
}

TEST_F(Metrics, FallbacksAndFailures) {
  struct Row {
    const char* shows;
    GdiSim::Step failing;
    bool measured;
    Win32::LONG em_asked;
  };
  // Each row makes one step fail. The two outline steps have a fallback em square, so measuring
  // goes on; after any of the others the box shrinks to the position.
  const Row rows[] = {
      {"no outline metrics: em 1000", GdiSim::Step::Outline_Metrics_Size, true, 1000},
      {"metrics that cannot be fetched: em 2048", GdiSim::Step::Outline_Metrics, true, 2048},
      {"no desktop", GdiSim::Step::Desktop_Window, false, 0},
      {"no device context", GdiSim::Step::Device_Context, false, 0},
      {"no first font", GdiSim::Step::First_Font, false, 0},
      {"no second font", GdiSim::Step::Second_Font, false, 0},
      {"no extent", GdiSim::Step::Text_Extent, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    // SetUp runs once for the whole test, not for each row, so the failure chosen for the last row
    // is cleared here, ahead of the new settings.
    GdiSim::reset();
    GdiSim::set_em_square(4096);
    GdiSim::set_fixed_extent(Win32::SIZE{2000, 1000});
    GdiSim::fail_step(row.failing);
    WT_File file;
    WT_Text text(WT_Logical_Point(-7, 3), WT_Toolkit_String("x"));
    const WT_Logical_Box box = bounds_of(file, text);
    if (row.measured) {
      // The default font height is 1000. With an em square of 1000 the extent 2000 by 1000 stays
      // as it is, and the box ends at 1993,1003; with 2048 it shrinks to 976 by 488. Neither
      // matches the 4096 set above, so a fallback cannot pass for the real metrics.
      EXPECT_EQ(box, WT_Logical_Box(-7, 3, -7 + 2000 * 1000 / row.em_asked,
                                    3 + 1000 * 1000 / row.em_asked));
      EXPECT_EQ(GdiSim::last_font_asked().lfHeight, row.em_asked);
    } else {
      EXPECT_EQ(box, WT_Logical_Box(-7, 3, -7, 3));
    }
    // Measured or not, the font in force is marked and its measured options too.
    EXPECT_EQ(file.current_rendition().get_font().option_mask(), 0x27F);
    EXPECT_NE(file.current_rendition().changes() & WT_Rendition::Font_Bit, 0u);
    // Checked in every row, because the reset at the start of the next would wipe the counts
    // before TearDown sees them.
    EXPECT_EQ(GdiSim::open_device_contexts(), 0);
    EXPECT_EQ(GdiSim::live_fonts(), 0);
  }
}

TEST_F(Metrics, WhatIsNotMeasured) {
  WT_File file;
  // An empty string: the position alone, nothing asked of the metrics.
  WT_Text empty(WT_Logical_Point(3, 4), WT_Toolkit_String());
  EXPECT_EQ(bounds_of(file, empty), WT_Logical_Box(3, 4, 3, 4));
  EXPECT_EQ(GdiSim::fonts_made(), 0);
  // Bounds carried: their first two points, nothing measured.
  WT_Text carried(WT_Logical_Point(0, 0), WT_Toolkit_String("a"), Quad, 0, nullptr, 0, nullptr);
  EXPECT_EQ(bounds_of(file, carried), WT_Logical_Box(12, 22, 40, 22));
  EXPECT_EQ(GdiSim::fonts_made(), 0);
}

TEST_F(Metrics, FarCornersHeldToTheRangeAndLongFaceNamesCut) {
  WT_File file;
  WT_Font& font = file.current_rendition().get_font();
  font.height().set_height(100);
  GdiSim::set_fixed_extent(Win32::SIZE{4096, 2048});
  // The scaled width is 200, which would put the right edge at 2147483800, past the largest 32-bit
  // value; it must stop there and not wrap round to a negative number.
  WT_Text far(WT_Logical_Point(2147483600, 0), WT_Toolkit_String("a"));
  EXPECT_EQ(bounds_of(file, far).m_max.m_x, 2147483647);
  font.height().set_height(-100);
  WT_Text low(WT_Logical_Point(-2147483600, 0), WT_Toolkit_String("a"));
  // With a negative height the extent runs to the left, so the far corner is now the minimum:
  // -2147483800 is held at the lowest 32-bit value.
  EXPECT_EQ(bounds_of(file, low).m_min.m_x, INT32_MIN);
  const std::string long_name(40, 'F');
  font.font_name().name().set_narrow(40, long_name.c_str());
  font.style().set_bold(true);
  // Called only for the font request it makes; the box was checked above. The face name field of
  // LOGFONTW has room for 32 units with the closing zero, so 31 of the 40 letters remain.
  bounds_of(file, low);
  const Win32::LOGFONTW asked = GdiSim::last_font_asked();
  EXPECT_EQ(std::u16string(asked.lfFaceName), std::u16string(31, u'F'));
  EXPECT_EQ(asked.lfWeight, 700);
}

}  // namespace
