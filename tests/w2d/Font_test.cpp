// Fonts and their options: every option written in both stream forms (bytes from Python's
// struct), read back through the reading loop fed whole and one byte at a time, the old binary
// layout, the option words and numbers, writing only what changed, the rotation under a turned
// output transform, and the malformed lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/w2d/TextTestSupport.h"
#include "w2d/stream/Opcode.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

struct Font_Row {
  const char* shows;
  bool binary;
  std::function<void(WT_Font&)> set;
  std::string expected;  // Python bytes
};

// Every option set, each to a value other than its default.
void every_option(WT_Font& f) {
  f.set_option_mask(WT_Font::All_Options);
  f.font_name().name().set_narrow(11, "Courier New");
  f.charset().set_charset(204);
  f.pitch().set_pitch(1);
  f.family().set_family(0x30);
  f.style().set_bold(true);
  f.style().set_underlined(true);
  f.height().set_height(-300);
  f.rotation().set_rotation(16384);
  f.width_scale().set_width_scale(900);
  f.spacing().set_spacing(1100);
  f.oblique().set_oblique(65535);
  f.flags().set_flags(-7);
}

WT_Font font_with(const std::function<void(WT_Font&)>& set) {
  WT_Font font;
  set(font);
  return font;
}

TEST(W2DFonts, EveryOptionInBothForms) {
  const std::vector<Font_Row> rows = {
      {"name and height: 06, the mask, the quoted name, the int32", true,
       [](WT_Font& f) {
         f.set_option_mask(WT_Font::Name_Bit | WT_Font::Height_Bit);
         f.height().set_height(1000);
       },
       "struct.pack('<BH', 6, 0x21) + b\"'Arial'\" + struct.pack('<i', 1000)"},
      {"the same in ASCII", false,
       [](WT_Font& f) { f.set_option_mask(WT_Font::Name_Bit | WT_Font::Height_Bit); },
       "b'\\r\\n(Font (Name Arial) (Height 1000))'"},
      {"no options: three bytes", true, [](WT_Font&) {}, "b'\\x06\\x00\\x00'"},
      {"no options in ASCII", false, [](WT_Font&) {}, "b'\\r\\n(Font)'"},
      {"every option in mask order", true,
       every_option,
       "struct.pack('<BH', 6, 0x7FF) + b\"'Courier New'\" + struct.pack('<BBBB', 204, 1, 0x30, 5)"
       " + struct.pack('<iHHHHi', 300, 16384, 900, 1100, 65535, -7)"},
      {"every option in ASCII: words, the height without its sign", false,
       every_option,
       "b\"\\r\\n(Font (Name 'Courier New') (Charset RUSSIAN) (Pitch fixed) (Family modern)"
       " (Style bold underlined) (Height 300) (Rotation 16384) (Widthscale 900)"
       " (Spacing 1100) (Oblique 65535) (Flags -7))\""},
      {"a charset without a word goes out as its number", false,
       [](WT_Font& f) {
         f.set_option_mask(WT_Font::Charset_Bit | WT_Font::Style_Bit);
         f.charset().set_charset(100);
       },
       "b'\\r\\n(Font (Charset 100) (Style))'"},
      {"the most negative height has no magnitude of its own", true,
       [](WT_Font& f) {
         f.set_option_mask(WT_Font::Height_Bit);
         f.height().set_height(INT32_MIN);
       },
       "struct.pack('<BHi', 6, 0x20, 2147483647)"},
      {"a wide name: a sized block of units in binary", true,
       [](WT_Font& f) {
         f.set_option_mask(WT_Font::Name_Bit);
         const char16_t name[] = u"Gr\u00FC";
         f.font_name().name().set_wide(3, name);
       },
       "struct.pack('<BH', 6, 1) + b'{' + struct.pack('<i', 3) + 'Gr\\u00fc'.encode('utf-16-le')"
       " + b'}'"},
  };
  std::vector<std::string> expressions;
  for (const Font_Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = python_hex(expressions);
  ASSERT_EQ(expected.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Font_Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary);
    WT_Font font = font_with(row.set);
    ASSERT_EQ(font.emit(writer.file), Done);
    EXPECT_EQ(writer.hex(), expected[i]);
    // Read back, the font carries the options of its mask, and the current font takes those.
    WT_Font read = font_with(row.set);
    WT_Font_Option_Height& height = read.height();
    // A height is read as the magnitude written.
    height.set_height(height.height() == INT32_MIN ? INT32_MAX
                                                   : height.height() < 0 ? -height.height()
                                                                         : height.height());
    WT_Font current;
    WT_Font::assign_set_options(current, read);
    EXPECT_EQ(read_text_both_ways(Header + writer.text() + End),
              (Trace{"font " + describe_font(read, true), "end",
                     "current " + describe_font(current)}));
  }
}

TEST(W2DFonts, ReadingWordsNumbersAndUnknownOptions) {
  struct Row {
    const char* shows;
    std::string header;
    std::string font;
    Trace expected;
  };
  const std::string arial = "'Arial' cs1 p2 f16 s--- ";
  const std::vector<Row> rows = {
      {"only the height changes the font in force", Header, "(Font (Height 2000))",
       {"font mask 0x20 h2000", "end",
        "current mask 0x20 " + arial + "h2000 r0 w1024 sp1024 o0 fl0"}},
      {"'ansi' is no word and has no digits: 0", Header, "(Font (Charset ansi))",
       {"font mask 0x2 cs0", "end", "current mask 0x2 'Arial' cs0 p2 f16 s--- h1000 r0 w1024 sp1024 o0 fl0"}},
      {"a number for a family", Header, "(Font (Family 5)(Pitch 1))",
       {"font mask 0xC p1 f5", "end",
        "current mask 0xC 'Arial' cs1 p1 f5 s--- h1000 r0 w1024 sp1024 o0 fl0"}},
      {"an unknown option is passed over whole, nested parentheses too", Header,
       "(Font (Foo (a b) 'x)') (Height 5))",
       {"font mask 0x20 h5", "end", "current mask 0x20 " + arial + "h5 r0 w1024 sp1024 o0 fl0"}},
      {"option names are case-sensitive", Header, "(Font (height 5))",
       {"font mask 0x0", "end", "current mask 0x0 " + arial + "h1000 r0 w1024 sp1024 o0 fl0"}},
      {"a style list: its words, other words and nested options passed over", Header,
       "(Font (Style bold heavy (Extra 1) underlined))",
       {"font mask 0x10 sb-u", "end",
        "current mask 0x10 'Arial' cs1 p2 f16 sb-u h1000 r0 w1024 sp1024 o0 fl0"}},
      {"a quoted name with a blank, and a wide one", Header,
       "(Font (Name 'Courier New'))(Font (Name \"00FC\"))",
       {"font mask 0x1 'Courier New'", "font mask 0x1 'U+252'", "end",
        "current mask 0x1 'U+252' cs1 p2 f16 s--- h1000 r0 w1024 sp1024 o0 fl0"}},
      {"a charset number beyond a byte is malformed", Header, "(Font (Charset 256))",
       {"result 2", "current mask 0x0 " + arial + "h1000 r0 w1024 sp1024 o0 fl0"}},
      {"a bare word among the options is malformed", Header, "(Font bold (Height 5))",
       {"result 2", "current mask 0x0 " + arial + "h1000 r0 w1024 sp1024 o0 fl0"}},
      {"a block among the options is malformed", Header,
       std::string("(Font {\x01\x00\x00\x00\x01\x00}) ", 16),
       {"result 2", "current mask 0x0 " + arial + "h1000 r0 w1024 sp1024 o0 fl0"}},
      {"the old layout of drawing version 30", "(DWF V00.30)",
       std::string("\x06\x05" "Arial\x03\x00\x00\x00\x00\x22\x00\x00\x00", 16),
       {"font mask 0x1F 'Arial' cs0 p2 f32 sbi-", "end",
        "current mask 0x1F 'Arial' cs0 p2 f32 sbi- h1000 r0 w1024 sp1024 o0 fl0"}},
      {"an old-layout charset beyond a byte is malformed", "(DWF V00.30)",
       std::string("\x06\x01" "A\x00\x00\x01\x00\x00\x00\x00\x00\x00", 12),
       {"result 2", "current mask 0x0 " + arial + "h1000 r0 w1024 sp1024 o0 fl0"}},
      {"version 31 reads the mask layout", "(DWF V00.31)", std::string("\x06\x20\x00\x0A\x00\x00\x00", 7),
       {"font mask 0x20 h10", "end",
        "current mask 0x20 " + arial + "h10 r0 w1024 sp1024 o0 fl0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    EXPECT_EQ(read_text_both_ways(row.header + row.font + End), row.expected);
  }
  // The old layout's bytes, checked against Python's reading of them.
  const std::vector<std::string> old = python_hex(
      {"bytes([0x22 & 3, 0x22 & 0x70])",
       "b'\\x06\\x05Arial' + struct.pack('<Bii', 3, 0, 0x22)"});
  ASSERT_EQ(old.size(), 2u);
  EXPECT_EQ(old[0], "0220");
  EXPECT_EQ(old[1], hex(rows[10].font));
}

TEST(W2DFonts, ReadsOnceAndWritesOnlyInItsWords) {
  // A second read of the same font object is refused.
  WT_File file;
  file.set_header_read(true);
  file.set_drawing_version(601);
  Feed feed;
  feed.bytes = bytes_of(from_hex("06200014000000"));
  attach_feed(file, feed);
  WT_Opcode opcode;
  ASSERT_EQ(opcode.read_next(file, false), Done);
  WT_Font font;
  ASSERT_EQ(font.read_operands(opcode, file), Done);
  EXPECT_EQ(font.height().height(), 20);
  EXPECT_EQ(font.read_operands(opcode, file), WT_Result::Result_Not_Supported);
  // A family or pitch without a word cannot be written in ASCII, but goes out as its byte in
  // binary.
  for (bool binary : {true, false}) {
    Writer writer(binary);
    WT_Font odd;
    odd.set_option_mask(WT_Font::Family_Bit);
    odd.family().set_family(5);
    EXPECT_EQ(odd.emit(writer.file), binary ? Done : WT_Result::Result_Not_Supported);
    if (binary) {
      EXPECT_EQ(writer.hex(), "06080005");
    }
  }
}

TEST(W2DFonts, EmitIfChangedWritesTheDifferences) {
  Writer writer(true);
  WT_Font font;
  font.set_option_mask(WT_Font::All_Options);
  // Equal to the font in force, whatever the mask: nothing.
  ASSERT_EQ(font.emit_if_changed(writer.file), Done);
  EXPECT_EQ(writer.hex(), "");
  EXPECT_EQ(font.option_mask(), WT_Font::All_Options);
  // Only the height differs: only the height goes out, and the current font takes it.
  font.height().set_height(250);
  ASSERT_EQ(font.emit_if_changed(writer.file), Done);
  EXPECT_EQ(writer.hex(), "062000FA000000");
  EXPECT_EQ(writer.file.current_rendition().get_font().height().height(), 250);
  EXPECT_EQ(writer.file.current_rendition().get_font().option_mask(), WT_Font::Height_Bit);
  writer.stream.bytes.clear();
  // Names that differ in letter case are different fonts.
  font.font_name().name().set_narrow(5, "ARIAL");
  ASSERT_EQ(font.emit_if_changed(writer.file), Done);
  EXPECT_EQ(writer.hex(), "060100" + hex(std::string("'ARIAL'")));
  // A write that fails leaves the font in force as it was.
  writer.stream.bytes.clear();
  writer.stream.fail_after = 0;
  font.flags().set_flags(1);
  EXPECT_EQ(font.emit_if_changed(writer.file), WT_Result::Result_Stream_Write_Failed);
  EXPECT_EQ(writer.file.current_rendition().get_font().flags().flags(), 0);
}

TEST(W2DFonts, RotationFollowsATurnedTransform) {
  const std::vector<std::string> expected = python_hex(
      {"struct.pack('<BHH', 6, 0x40, 16384)", "struct.pack('<BHH', 6, 0x40, 0)",
       "struct.pack('<BHi', 6, 0x20, 50)", "b'\\r\\n(Font (Rotation 16384))'"});
  ASSERT_EQ(expected.size(), 4u);
  Writer writer(true);
  writer.file.heuristics().set_apply_transform(true);
  writer.file.heuristics().set_transform(WT_Transform(WT_Logical_Point(0, 0), 1.0, 0.5, 90));
  // The first write carries the rotation, turned by a quarter, though the mask did not hold it.
  WT_Font font;
  ASSERT_EQ(font.emit(writer.file), Done);
  EXPECT_EQ(writer.hex(), expected[0]);
  EXPECT_TRUE(font.rotation_forced());
  writer.stream.bytes.clear();
  // Three quarters and one more make a full turn.
  WT_Font three_quarters;
  three_quarters.rotation().set_rotation(49152);
  ASSERT_EQ(three_quarters.emit(writer.file), Done);
  EXPECT_EQ(writer.hex(), expected[1]);
  writer.stream.bytes.clear();
  // Later writes of the same object carry what the mask says; the height is scaled.
  font.set_option_mask(WT_Font::Height_Bit);
  font.height().set_height(100);
  ASSERT_EQ(font.emit(writer.file), Done);
  EXPECT_EQ(writer.hex(), expected[2]);
  Writer ascii(false);
  ascii.file.heuristics().set_apply_transform(true);
  ascii.file.heuristics().set_transform(WT_Transform(WT_Logical_Point(0, 0), 1.0, 1.0, 90));
  WT_Font plain;
  ASSERT_EQ(plain.emit(ascii.file), Done);
  EXPECT_EQ(ascii.hex(), expected[3]);
}

TEST(W2DFonts, ExtensionGoesOutAheadOfItsFont) {
  const std::vector<std::string> expected =
      python_hex({"b\"(FontExtension 'a' 'b')\" + b'\\x06\\x00\\x00'",
                  "b\"\\r\\n(FontExtension '' 'it\\\\'s')\\r\\n(Font)\""});
  ASSERT_EQ(expected.size(), 2u);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    Writer writer(binary);
    WT_Font_Extension& pending = writer.file.pending_rendition().modify_font_extension();
    pending.first_name().set_narrow(binary ? 1 : 0, "a");
    pending.second_name().set_narrow(binary ? 1 : 4, binary ? "b" : "it's");
    WT_Font font;
    ASSERT_EQ(font.emit(writer.file), Done);
    EXPECT_EQ(writer.hex(), expected[binary ? 0 : 1]);
    // The extension in force now; the next font does not repeat it.
    writer.stream.bytes.clear();
    ASSERT_EQ(font.emit(writer.file), Done);
    EXPECT_EQ(writer.hex(), binary ? "060000" : hex(std::string("\r\n(Font)")));
    EXPECT_EQ(read_text_both_ways(Header + from_hex(expected[binary ? 0 : 1]) + End)[0],
              binary ? "extension 'a' 'b'" : "extension '' 'it's'");
  }
  // Names differing in case differ.
  WT_Font_Extension one(WT_Toolkit_String("a"), WT_Toolkit_String("b"));
  WT_Font_Extension other(WT_Toolkit_String("A"), WT_Toolkit_String("b"));
  EXPECT_FALSE(one == other);
}

}  // namespace

namespace {

// Under an applied output transform a height read is scaled by the y scale, and a text read is
// moved by the transform; a rotation is taken as it stands.
TEST(W2DFonts, ReadingUnderAnAppliedTransform) {
  for (bool bytewise : {false, true}) {
    WT_File file;
    file.set_header_read(true);
    file.set_drawing_version(601);
    file.heuristics().set_apply_transform(true);
    file.heuristics().set_transform(WT_Transform(WT_Logical_Point(10, 0), 2.0, 0.5, 0));
    w2d_test::Feed feed;
    feed.bytes = w2d_test::bytes_of("(Font (Height 2001) (Rotation 5))(Text 3,4 a)");
    w2d_test::attach_feed(file, feed);
    WT_Opcode opcode;
    WT_Font font;
    bool opcode_read = false;
    ASSERT_EQ(w2d_test::feed_until_done(feed, bytewise,
                                        [&] {
                                          if (!opcode_read) {
                                            if (WT_Result::Enum r = opcode.read_next(file, false))
                                              return r;
                                            opcode_read = true;
                                          }
                                          return font.read_operands(opcode, file);
                                        }),
              WT_Result::Result_Done);
    EXPECT_EQ(font.height().height(), 1000);
    EXPECT_EQ(font.rotation().rotation(), 5);
    WT_Opcode text_opcode;
    WT_Text text;
    feed.arrived = static_cast<int64_t>(feed.bytes.size());
    ASSERT_EQ(text_opcode.read_next(file, false), WT_Result::Result_Done);
    ASSERT_EQ(text.read_operands(text_opcode, file), WT_Result::Result_Done);
    EXPECT_EQ(text.position(), WT_Logical_Point(16, 2));
  }
}

}  // namespace
