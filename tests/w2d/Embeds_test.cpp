// Embeds and embedded fonts: written in both stream forms (expected bytes from Python's struct
// and %-formatting), quotes and backslashes in every text kept through the escapes, the MIME
// split and its serials, read back through the reading loop fed whole and one byte at a time,
// and the lengths of an embedded font checked against what the block and the stream hold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/StreamReadSupport.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Embed.h"
#include "w2d/EmbeddedFont.h"
#include "w2d/stream/File.h"

namespace {

constexpr WT_Result::Enum Done = WT_Result::Result_Done;
constexpr WT_Result::Enum Bad = WT_Result::Result_Bad_Stream_Data;
using w2d_test::text_of;

using w2d_test::Memory_File;

// A class that is neither of the two below gives its class code alone, so an unexpected object in
// the stream still shows up in the trace. The file parameter is there for the callback's signature
// only.
std::string describe_object(WT_File&, const WT_Object& object) {
  std::string text = std::to_string(object.class_code());
  if (const auto* embed = dynamic_cast<const WT_Embed*>(&object)) {
    text += " '" + text_of(embed->mime_type()) + "' '" + text_of(embed->mime_subtype()) + "' '" +
            text_of(embed->mime_format()) + "' '" + text_of(embed->embed_text_1()) + "' '" +
            text_of(embed->embed_text_2()) + "' '" + text_of(embed->embed_text_3()) + "'";
  }
  if (const auto* font = dynamic_cast<const WT_Embedded_Font*>(&object)) {
    // The length is read as given, so it must not be negative and must not exceed the bytes behind
    // the pointer. A length of 0 with a null pointer is fine and gives "0:"; the five bytes of
    // "Arial" give "5:417269616C".
    const auto run = [](int32_t length, const uint8_t* bytes) {
      return std::to_string(length) + ":" +
             w2d_test::hex(std::vector<uint8_t>(bytes, bytes + length));
    };
    text += " " + std::to_string(font->font_value()) + " " +
            std::to_string(font->font_code_1()) + " " + std::to_string(font->font_code_2()) + " " +
            run(font->font_text_1_length(), font->font_text_1()) + " " +
            run(font->font_text_2_length(), font->font_text_2()) + " " +
            run(font->font_data_length(), font->font_data());
  }
  return text;
}

// These tests compare the objects read and nothing of the file's state, so the state callback has
// nothing to report.
std::string no_state(WT_File&) { return ""; }

// Writes the objects into a stream of the form and reads it back both ways.
w2d_test::Read_Outcome write_and_read(const std::vector<WT_Object*>& objects, bool binary) {
  Memory_File memory(binary);
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a function
  // that returns one. After a failed write the stream is still read back.
  for (WT_Object* object : objects) EXPECT_EQ(object->emit(memory.file), Done);
  // Built from the byte range, not from a C string, because binary forms hold zero bytes.
  const std::string stream(memory.stream.bytes.begin(), memory.stream.bytes.end());
  return w2d_test::read_both_feeds("(W2D V06.01)" + stream + "(EndOfDWF)", describe_object,
                                   no_state);
}

TEST(Embed, WrittenInBothFormsWithEveryTextEscaped) {
  // Only lends its serials to set_mime; no embed is written to it.
  WT_File serials;
  WT_Embed empty;
  WT_Embed full;
  ASSERT_EQ(full.set_mime("image/png;base64", serials), Done);
  full.embed_text_1() = WT_Toolkit_String("a b");
  full.embed_text_2() = WT_Toolkit_String("c");
  full.embed_text_3() = WT_Toolkit_String("C:\\dir\\it's");
  WT_Embed quoted;
  ASSERT_EQ(quoted.set_mime("a'b\\/c", serials), Done);
  quoted.embed_text_3() = WT_Toolkit_String("x");
  WT_Embed wide_text;
  ASSERT_EQ(wide_text.set_mime("text/plain", serials), Done);
  // The binary form counts units, not bytes: one character gives '{', the int32 1, two bytes and
  // '}', 8 bytes in all. The ASCII form is the hex digits in double quotes.
  wide_text.embed_text_1() = w2d_test::wide_string(u"\u7B2C");
  wide_text.embed_text_3() = w2d_test::wide_string(u"\u5C0F");
  // Entries 0 to 3 are binary, 4 and 5 ASCII. The raw strings hold Python source, so its own
  // escapes still apply: four backslashes there are two in the stream, standing for one in the
  // text. A third text that is not empty is followed by a blank before ')', an empty one is not.
  const std::vector<std::string> expected = w2d_test::python_hex(
      {R"py(b"(Embed '/;' '' '' '')")py",
       R"py(b"(Embed 'image/png;base64' 'a b' 'c' 'C:\\\\dir\\\\it\\'s' )")py",
       R"py(b"(Embed 'a\\'b\\\\/c;' '' '' 'x' )")py",
       R"py(b"(Embed 'text/plain;' " + wide('\u7b2c') + b" '' " + wide('\u5c0f') + b" )")py",
       R"py(b'\r\n(Embed \'/;\' \'\' \'\' \'\')')py",
       R"py(b'\r\n(Embed \'text/plain;\' "7B2C" \'\' "5C0F" )')py"},
      "def wide(t): return b'{' + struct.pack('<i', len(t)) + t.encode('utf-16-le') + b'}'");
  ASSERT_EQ(expected.size(), 6u);
  WT_Embed* const binary_rows[] = {&empty, &full, &quoted, &wide_text};
  for (size_t i = 0; i < std::size(binary_rows); ++i) {
    Memory_File memory(true);
    EXPECT_EQ(binary_rows[i]->emit(memory.file), Done);
    EXPECT_EQ(memory.take(), expected[i]) << i;
  }
  // The ASCII forms of the other two embeds are checked only by the reading back below.
  WT_Embed* const ascii_rows[] = {&empty, &wide_text};
  for (size_t i = 0; i < std::size(ascii_rows); ++i) {
    Memory_File memory(false);
    EXPECT_EQ(ascii_rows[i]->emit(memory.file), Done);
    EXPECT_EQ(memory.take(), expected[4 + i]) << i;
  }
  // Every text reads back as it was, in both forms.
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    EXPECT_EQ(write_and_read({&empty, &full, &quoted, &wide_text}, binary).objects,
              (std::vector<std::string>{
                  "17 '' '' '' '' '' ''",
                  "17 'image' 'png' 'base64' 'a b' 'c' 'C:\\dir\\it's'",
                  "17 'a'b\\' 'c' '' '' '' 'x'",
                  "17 'text' 'plain' '' 'U+7B2C' '' 'U+5C0F'",
                  "end",
              }));
  }
}

TEST(Embed, AWideMimePartIsRefused) {
  Memory_File memory(true);
  WT_Embed embed;
  // One wide part is enough to refuse the whole embed, and the refusal must come before the first
  // byte, or the stream would be left with half an object.
  embed.mime_subtype() = w2d_test::wide_string(u"\u00E9");
  EXPECT_EQ(embed.emit(memory.file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_EQ(memory.take(), "");
}

TEST(Embed, SetMimeSplitsAndTakesThreeSerials) {
  struct Row {
    const char* text;
    const char* type;
    const char* subtype;
    const char* format;
  };
  const Row rows[] = {
      {"image/png;base64", "image", "png", "base64"},
      {"image/png", "image", "png", ""},
      {"plain", "plain", "", ""},
      {"/;", "", "", ""},
      {nullptr, "", "", ""},
  };
  WT_File file;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text == nullptr ? "null" : row.text);
    WT_Embed embed;
    // A leftover type shows that the null and "/;" rows clear the parts instead of leaving them
    // alone.
    embed.mime_type() = WT_Toolkit_String("old");
    // The file is shared by the rows, so serials are compared relative to this one. If it is 1,
    // the embed ends up with 3 and the file then gives 4, even for a null text.
    const int32_t serial = file.next_object_serial();
    EXPECT_EQ(embed.set_mime(row.text, file), Done);
    EXPECT_EQ(text_of(embed.mime_type()), row.type);
    EXPECT_EQ(text_of(embed.mime_subtype()), row.subtype);
    EXPECT_EQ(text_of(embed.mime_format()), row.format);
    EXPECT_EQ(file.next_object_serial(), serial + 3);
    EXPECT_EQ(embed.embed_serial(), serial + 2);
  }
}

// ---- Embedded fonts -----------------------------------------------------------------------

std::vector<uint8_t> data_bytes(int32_t count) {
  std::vector<uint8_t> bytes;
  // The cast wraps at 256 just as the Python prologue does: i = 36 gives 252, i = 37 gives 259 -
  // 256 = 3.
  for (int32_t i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
  return bytes;
}

TEST(EmbeddedFont, WrittenInBothForms) {
  const std::vector<uint8_t> data = data_bytes(40);
  const auto* name = reinterpret_cast<const uint8_t*>("Arial");
  // The parentheses go out unescaped in the ASCII form, so a reader has to go by the length 8 and
  // not look for a delimiter.
  const auto* style = reinterpret_cast<const uint8_t*>("Bold (x)");
  WT_Embedded_Font empty(0x101, 1, 1, 0, nullptr, 0, nullptr, 0, nullptr, true);
  WT_Embedded_Font font(-255, 4, 3, 5, name, 8, style, 40, data.data(), false);
  // Data in ASCII is broken into lines of 30 bytes, so the 40 bytes here make one line of 30 and
  // one of 10.
  const char* const prologue = R"(
d = bytes((i * 7) % 256 for i in range(40))
def hexrun(d, a):
    head = b'\r\n\t' if a else b'\t'
    return b''.join(head + d[i:i + 30].hex().upper().encode() for i in range(0, len(d), 30))
)";
  // The size field counts what follows it, the closing brace included: 2 + 4 + 1 + 1 + 3 * 4 + 1 =
  // 21 plus the three runs, so 74 for the second font.
  const std::vector<std::string> expected = w2d_test::python_hex(
      {"struct.pack('<BiHiBBiiiB', 0x7B, 21, 318, 0x101, 1, 1, 0, 0, 0, 0x7D)",
       "struct.pack('<BiHiBBi', 0x7B, 5 + 8 + 40 + 21, 318, -255, 4, 3, 5) + b'Arial' + "
       "struct.pack('<i', 8) + b'Bold (x)' + struct.pack('<i', 40) + d + b'}'",
       "b'\\r\\n   (Embedded_Font %d %d %d %d  %d  (%d ' % (257, 1, 1, 0, 0, 0) + b'))'",
       "b'\\r\\n   (Embedded_Font %d %d %d %d Arial %d Bold (x) (%d ' % (-255, 4, 3, 5, 8, 40) + "
       "hexrun(d, True) + b'))'"},
      prologue);
  ASSERT_EQ(expected.size(), 4u);
  WT_Embedded_Font* const fonts[] = {&empty, &font};
  for (bool binary : {true, false}) {
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(std::to_string(i) + (binary ? " binary" : " ASCII"));
      Memory_File memory(binary);
      EXPECT_EQ(fonts[i]->emit(memory.file), Done);
      const std::string written = memory.take();
      EXPECT_EQ(written, expected[(binary ? 0 : 2) + i]);
      if (binary && i == 0) {
        // The size field's 21 bytes, the 4 of the field itself and the opening brace, at two hex
        // digits a byte.
        EXPECT_EQ(written.size(), 2u * 26);
      }
    }
    // Both read back as written.
    const std::string data_hex = w2d_test::hex(data);
    EXPECT_EQ(write_and_read({&empty, &font}, binary).objects,
              (std::vector<std::string>{"18 257 1 1 0: 0: 0:",
                                        "18 -255 4 3 5:417269616C 8:426F6C6420287829 40:" +
                                            data_hex,
                                        "end"}));
  }
}

TEST(EmbeddedFont, CodesOutOfRangeAreRefused) {
  struct Row {
    int32_t value;
    uint8_t code_1, code_2;
  };
  // Zero is refused for either code, as are 5 for the first and 4 for the second, while the test
  // above writes 4 and 3. The value 0x100 has a zero low byte; the accepted 0x101 and -255 both
  // end in 0x01.
  const Row rows[] = {{1, 5, 1}, {1, 1, 0}, {1, 0, 1}, {1, 1, 4}, {0x100, 1, 1}};
  for (const Row& row : rows) {
    Memory_File memory(true);
    WT_Embedded_Font font(row.value, row.code_1, row.code_2, 0, nullptr, 0, nullptr, 0, nullptr,
                          true);
    EXPECT_EQ(font.emit(memory.file), WT_Result::Result_Not_Supported);
    EXPECT_EQ(memory.take(), "");
  }
}

// Least significant byte first: 21 gives 15 00 00 00. The cast to unsigned makes -1 come out as
// four FF bytes.
std::string le32(int32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8)
    bytes += static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF);
  return bytes;
}

// A binary embedded font: the size field, the code 318, value 1 and codes 1 and 1, then the
// rest as given.
std::string binary_font(int32_t size, const std::string& rest) {
  // The size is written as passed, so a row can make it disagree with the rest. The fixed part
  // after it takes 8 bytes; three lengths and the brace add 13, which makes 21 the right size for
  // empty runs.
  return "{" + le32(size) + std::string("\x3E\x01", 2) + le32(1) + "\x01\x01" + rest;
}

TEST(EmbeddedFont, MalformedLengthsAndDelimiters) {
  struct Row {
    const char* what;
    std::string font;
    std::string result;
  };
  // In the oversized row, 0x7FFFFFF0 + 21 exceeds the int32 maximum, so a 32-bit sum would wrap
  // and could pass a plain comparison. In the row that does not fill its block, the runs account
  // for 22 bytes of the 25 declared. The last row has no block size to check against; its text
  // runs on through the trailer until the bytes end, hence a different result.
  const Row rows[] = {
      {"a negative first length (ASCII)", "(Embedded_Font 1 1 1 -1 x 0  (0 ))", "result 2"},
      {"a negative data length (ASCII)", "(Embedded_Font 1 1 1 0  0  (-4 ))", "result 2"},
      {"no '(' before the data", "(Embedded_Font 1 1 1 0  0  0 ))", "result 2"},
      {"a negative length (binary)", binary_font(21, le32(-1) + le32(0) + le32(0) + "}"),
       "result 2"},
      {"lengths larger than the block (binary)",
       binary_font(22, le32(0x7FFFFFF0) + le32(0) + le32(0) + "}"), "result 2"},
      {"lengths that do not fill the block (binary)",
       binary_font(25, le32(1) + "a" + le32(0) + le32(0) + "}"), "result 2"},
      {"no '}' (binary)", binary_font(21, le32(0) + le32(0) + le32(0) + ")"), "result 2"},
      {"a length larger than the stream holds (ASCII)", "(Embedded_Font 1 1 1 2147483647 ab",
       "result 3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const w2d_test::Read_Outcome outcome = w2d_test::read_both_feeds(
        "(W2D V06.01)" + row.font + "(EndOfDWF)", describe_object, no_state);
    // Calling back() on an empty list is undefined, so the row has to stop here.
    ASSERT_FALSE(outcome.objects.empty());
    EXPECT_EQ(outcome.objects.back(), row.result);
  }
}

}  // namespace
