// The text attributes (horizontal and vertical alignment, background) and the trusted font
// list: their records in both stream forms (bytes from Python's struct), read back through the
// reading loop fed whole and one byte at a time, the keyword prefixes, the binary values beyond
// the keywords, and the malformed records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/TextTestSupport.h"
#include "w2d/stream/ObjectFactory.h"
#include "w2d/stream/Opcode.h"

namespace {

using namespace w2d_test;

// Writes text attributes and font lists through a Writer, compares the bytes as hex with what
// Python packs, then frames them with Header and End and reads them back as a Trace of
// descriptions. Other tests start from hand-built streams to show which value a reader settles on
// and which records it refuses. Two drive a WT_File directly from a Feed, to look at the current
// rendition and at the position a discard leaves behind. The tests share no state.
constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// One object to write and what must come of it. A function does the writing because the rows use
// objects of different types. The expected member is Python source text, turned into hex by
// python_hex, not the bytes themselves.
struct Write_Row {
  const char* shows;
  bool binary;
  std::function<WT_Result::Enum(WT_File&)> write;
  std::string expected;  // Python bytes
  std::string read_back;
};

TEST(W2DTextAttributes, RecordsInBothForms) {
  // In the binary records the four-byte number counts all that follows it: 4 is two bytes of
  // opcode, one of value and the closing brace, and 8 adds the four-byte offset of a background.
  // ASCII records open with a line break, while the text records in a binary file have none.
  const std::vector<Write_Row> rows = {
      {"right alignment", true, [](WT_File& f) { return WT_Text_HAlign(2).emit(f); },
       "struct.pack('<BiHB', 0x7B, 4, 371, 2) + b'}'", "halign 2"},
      {"right alignment in ASCII", false, [](WT_File& f) { return WT_Text_HAlign(2).emit(f); },
       "b'\\r\\n(TextHAlign Right)'", "halign 2"},
      {"a ghosted background with its offset", true,
       [](WT_File& f) { return WT_Text_Background(1, 10).emit(f); },
       "struct.pack('<BiHBi', 0x7B, 8, 375, 1, 10) + b'}'", "background 1 10"},
      {"the same in ASCII", false, [](WT_File& f) { return WT_Text_Background(1, 10).emit(f); },
       "b'\\r\\n(TextBackground Ghosted 10)'", "background 1 10"},
      {"a solid background, negative offset", false,
       [](WT_File& f) { return WT_Text_Background(2, -3).emit(f); },
       "b'\\r\\n(TextBackground Solid -3)'", "background 2 -3"},
      {"capline", true, [](WT_File& f) { return WT_Text_VAlign(3).emit(f); },
       "struct.pack('<BiHB', 0x7B, 4, 373, 3) + b'}'", "valign 3"},
      {"a vertical alignment without a keyword: its byte, read back as the default", true,
       [](WT_File& f) { return WT_Text_VAlign(7).emit(f); },
       "struct.pack('<BiHB', 0x7B, 4, 373, 7) + b'}'", "valign 1"},
      {"and Baseline in ASCII", false, [](WT_File& f) { return WT_Text_VAlign(7).emit(f); },
       "b'\\r\\n(TextVAlign Baseline)'", "valign 1"},
      {"trusted fonts: quoted, two blanks between, one before the close", true,
       [](WT_File& f) {
         // Both calls pass 0, and the names still come out in the order in which they were added.
         WT_Trusted_Font_List list;
         list.add(0, WT_Toolkit_String("Arial"));
         list.add(0, WT_Toolkit_String("Courier New"));
         return list.emit(f);
       },
       "b\"(TrustedFontList 'Arial'  'Courier New' )\"", "trusted 'Arial' 'Courier New'"},
      {"an empty trusted list, read back as one empty name", false,
       [](WT_File& f) { return WT_Trusted_Font_List().emit(f); },
       "b'\\r\\n(TrustedFontList )'", "trusted ''"},
      {"a font extension in a binary file is text too", true,
       [](WT_File& f) {
         return WT_Font_Extension(WT_Toolkit_String("a"), WT_Toolkit_String("b")).emit(f);
       },
       "b\"(FontExtension 'a' 'b')\"", "extension 'a' 'b'"},
  };
  std::vector<std::string> expressions;
  for (const Write_Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = python_hex(expressions);
  ASSERT_EQ(expected.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Write_Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary);
    ASSERT_EQ(row.write(writer.file), Done);
    EXPECT_EQ(writer.hex(), expected[i]);
    const Trace trace = read_text_both_ways(Header + writer.text() + End);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace[0], row.read_back);
    EXPECT_EQ(trace[1], "end");
  }
}

TEST(W2DTextAttributes, ReadingKeywordsAndMalformedRecords) {
  struct Row {
    const char* shows;
    std::string stream;
    Trace expected;  // the objects and the end, before the current font
  };
  // Streams holding zero bytes are given with their length, since a string built from the bare
  // literal would stop at the first zero. Opcodes stand low byte first: 0x73 0x01 is 371. The
  // unclosed background has the right count, 8, and only the X in place of its brace makes it
  // fail.
  const std::vector<Row> rows = {
      {"a token beginning with a keyword reads as it", "(TextBackground Solidly 4)",
       {"background 2 4", "end"}},
      {"a keyword cut short is no keyword", "(TextBackground Ghost 4)", {"background 0 4", "end"}},
      {"an unknown vertical keyword reads as Baseline", "(TextVAlign Middle)", {"valign 1", "end"}},
      {"Capline", "(TextVAlign Capline (extra))", {"valign 3", "end"}},
      {"an unknown horizontal keyword reads as Left", "(TextHAlign 'Middle')", {"halign 0", "end"}},
      {"a binary horizontal byte beyond the keywords", std::string("{\x04\x00\x00\x00\x73\x01\x03}", 9),
       {"halign 0", "end"}},
      {"a binary vertical byte beyond the keywords", std::string("{\x04\x00\x00\x00\x75\x01\x09}", 9),
       {"valign 1", "end"}},
      {"a binary background not closed by '}'", std::string("{\x08\x00\x00\x00\x77\x01\x01\x0A\x00\x00\x00X", 13),
       {"result 2"}},
      {"trusted names bare and quoted, blanks anywhere", "(TrustedFontList  Arial 'Courier New'  )",
       {"trusted 'Arial' 'Courier New'", "end"}},
      {"a trusted list followed at once by ')'", "(TrustedFontList)", {"trusted ''", "end"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    Trace trace = read_text_both_ways(Header + row.stream + End);
    ASSERT_FALSE(trace.empty());
    // The last entry describes the font in force, which no row here concerns.
    trace.pop_back();
    EXPECT_EQ(trace, row.expected);
  }
}

TEST(W2DTextAttributes, ReadAttributesBecomeTheCurrentOnes) {
  WT_File file;
  Feed feed;
  feed.bytes = bytes_of(Header + "(TextHAlign Center)(TextVAlign Ascentline)"
                                 "(TextBackground Solid 7)(FontExtension 'x' \"00E9\")" + End);
  attach_feed(file, feed);
  ASSERT_EQ(file.open_file(), Done);
  WT_Result::Enum result = Done;
  // Stops at the first result other than Done; the limit of 20 turns keeps a reader that never
  // reports the end from hanging the test.
  for (int i = 0; i < 20 && result == Done; ++i) result = file.run_next_object();
  EXPECT_EQ(result, WT_Result::Result_End_Marker_Reached);
  WT_Rendition& current = file.current_rendition();
  EXPECT_EQ(current.get_text_halign().alignment(), WT_Text_HAlign::Center);
  EXPECT_EQ(current.get_text_valign().alignment(), WT_Text_VAlign::Ascentline);
  EXPECT_EQ(current.get_text_background(), WT_Text_Background(2, 7));
  // The second name was given as hex digits in double quotes: 00E9 is 233, and text_of prints wide
  // units in decimal.
  EXPECT_EQ(text_of(current.get_font_extension().second_name()), "U+233");
  file.close_file();
}

TEST(W2DTextAttributes, WritingOnlyWhatChangesAndWhatCanBeCarried) {
  Writer writer(true);
  // Equal to the one in force: nothing; different: written, and in force from then on.
  WT_Text_VAlign baseline(WT_Text_VAlign::Baseline);
  ASSERT_EQ(baseline.emit_if_changed(writer.file), Done);
  EXPECT_EQ(writer.hex(), "");
  WT_Font_Extension extension(WT_Toolkit_String("A"), WT_Toolkit_String("B"));
  // The first call writes the record and puts it in force, so the second finds nothing changed;
  // the hex below therefore holds a single record.
  ASSERT_EQ(extension.emit_if_changed(writer.file), Done);
  ASSERT_EQ(extension.emit_if_changed(writer.file), Done);
  EXPECT_EQ(writer.hex(), hex(std::string("(FontExtension 'A' 'B')")));
  // A name that is not ASCII has no form in a trusted font list: refused, nothing written.
  writer.stream.bytes.clear();
  WT_Trusted_Font_List list;
  list.add(0, WT_Toolkit_String("Arial"));
  // One such name stops the whole list: Arial, which stands before it and could be written, must
  // not reach the stream either.
  WT_Toolkit_String wide;
  const char16_t units[] = u"\u00C9";
  ASSERT_EQ(wide.set_wide(1, units), Done);
  list.add(0, wide);
  EXPECT_EQ(list.emit(writer.file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_EQ(writer.hex(), "");
}

// Discarded, each of these consumes its operands, so that reading goes on in step after it.
TEST(W2DTextAttributes, DiscardingConsumes) {
  // The quoted name a)b holds a parenthesis that must not end the record. The last form is the
  // binary font: opcode 0x06, mask 0x0020 for the height alone, then the height 3 in four bytes.
  const std::vector<std::string> forms = {
      "(TextHAlign Right)", "(TextVAlign Capline)", "(TextBackground Solid 3)",
      std::string("{\x04\x00\x00\x00\x73\x01\x02}", 9), "(FontExtension 'a' 'b')",
      "(TrustedFontList 'A'  'B' )", "(Font (Name 'a)b') (Height 3))",
      std::string("\x06\x20\x00\x03\x00\x00\x00", 7)};
  for (const std::string& form : forms) {
    SCOPED_TRACE(hex(form));
    for (bool bytewise : {false, true}) {
      WT_File file;
      // The stream holds no header, so the file is told that one was read and which version
      // applies.
      file.set_header_read(true);
      file.set_drawing_version(601);
      Feed feed;
      feed.bytes = bytes_of(form + "X");
      attach_feed(file, feed);
      // Opcode and object live outside the lambda because it runs again when bytes fall short:
      // what was read or made must last from one call to the next.
      WT_Opcode opcode;
      std::unique_ptr<WT_Object> object;
      ASSERT_EQ(feed_until_done(feed, bytewise,
                                [&] {
                                  if (!object) {
                                    if (WT_Result::Enum r = opcode.read_next(file, false)) return r;
                                    WT_Result::Enum made = Done;
                                    object.reset(WT_Object_Factory::make_object(
                                        opcode, file.current_rendition(), made, file));
                                    if (!object) return made;
                                  }
                                  // Once the object exists, later calls come straight here, so the
                                  // opcode is not read a second time.
                                  return object->discard_operands(opcode, file);
                                }),
                Done);
      // Fed by single bytes, the X may not have arrived yet; releasing everything makes the read
      // below a test of the position alone.
      feed.arrived = static_cast<int64_t>(feed.bytes.size());
      uint8_t next = 0;
      ASSERT_EQ(file.read_bytes(1, &next), Done);
      EXPECT_EQ(next, 'X');
      EXPECT_EQ(file.nesting_depth(), 0);
    }
  }
}

}  // namespace
