// Toolkit strings: the form chosen for the text, lazy conversion, comparison and writing.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "tests/w2d/ReadFeed.h"
#include "tests/w2d/W2DTestSupport.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/SameText.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/ToolkitString.h"

using DWFCore::DWFWChar;

namespace {

std::u16string wide_of(WT_Toolkit_String& text) {
  const DWFWChar* units = text.wide_text();
  return units == nullptr ? std::u16string() : std::u16string(units, text.length());
}

// Reads one toolkit string from bytes, all there at once or arriving one byte per call.
WT_Result::Enum read_back(const std::vector<uint8_t>& bytes, bool bytewise, WT_Toolkit_String& text) {
  WT_File file;
  w2d_test::Feed feed;
  feed.bytes = bytes;
  w2d_test::attach_feed(file, feed);
  feed.arrived = bytewise ? 0 : static_cast<int64_t>(bytes.size());
  feed.ended = !bytewise;
  for (;;) {
    const WT_Result::Enum result = text.read_from_file(file);
    if (result != WT_Result::Result_Need_More_Input) return result;
    if (feed.arrived < static_cast<int64_t>(bytes.size()))
      ++feed.arrived;
    else if (!feed.ended)
      feed.ended = true;
    else
      return result;
  }
}

}  // namespace

TEST(W2DToolkitString, FormFollowsTheCharacters) {
  struct Row {
    const char* what;
    bool from_wide;
    std::string bytes;
    std::u16string units;
    WT_Toolkit_String::Form form;
    int32_t length;
    std::u16string expected_units;
  };
  const Row rows[] = {
      {"ASCII bytes", false, "abc", u"", WT_Toolkit_String::ASCII_Form, 3, u"abc"},
      {"a byte of 128 or above widens", false, "a\xE9", u"", WT_Toolkit_String::Wide_Form, 2,
       u"a\u00E9"},
      {"the byte 0x80 widens", false, "\x80", u"", WT_Toolkit_String::Wide_Form, 1, u"\u0080"},
      {"units up to 127 narrow", true, "", u"A\u007F", WT_Toolkit_String::ASCII_Form, 2, u"A\u007F"},
      {"a unit of 128 stays wide", true, "", u"A\u0080", WT_Toolkit_String::Wide_Form, 2,
       u"A\u0080"},
      {"a first unit above 127", true, "", u"\u4E2Dab", WT_Toolkit_String::Wide_Form, 3,
       u"\u4E2Dab"},
      {"long ASCII units narrow", true, "", u"abcdefghijklmnopqrstuvwxyz0123",
       WT_Toolkit_String::ASCII_Form, 30, u"abcdefghijklmnopqrstuvwxyz0123"},
      {"a last unit above 127 after a long ASCII run", true, "",
       u"abcdefghijklmnopqrstuvwxyz\u00E9", WT_Toolkit_String::Wide_Form, 27,
       u"abcdefghijklmnopqrstuvwxyz\u00E9"},
      {"empty bytes", false, "", u"", WT_Toolkit_String::Empty_Form, 0, u""},
      {"empty units", true, "", u"", WT_Toolkit_String::Empty_Form, 0, u""},
  };
  for (const Row& row : rows) {
    WT_Toolkit_String text;
    const WT_Result::Enum result =
        row.from_wide ? text.set_wide(static_cast<int32_t>(row.units.size()), row.units.data())
                      : text.set_narrow(static_cast<int32_t>(row.bytes.size()), row.bytes.data());
    EXPECT_EQ(result, WT_Result::Result_Done) << row.what;
    EXPECT_EQ(text.form(), row.form) << row.what;
    EXPECT_EQ(text.length(), row.length) << row.what;
    if (row.form == WT_Toolkit_String::ASCII_Form) {
      EXPECT_EQ(std::string(text.narrow_text()), std::string(row.expected_units.begin(),
                                                             row.expected_units.end()))
          << row.what;
    }
    if (row.form == WT_Toolkit_String::Wide_Form) {
      EXPECT_EQ(text.narrow_text(), nullptr) << row.what;
    }
    EXPECT_EQ(wide_of(text), row.expected_units) << row.what;
  }
}

TEST(W2DToolkitString, NoTextAndBadCounts) {
  WT_Toolkit_String text("old");
  EXPECT_EQ(text.set_narrow(5, nullptr), WT_Result::Result_Done);
  EXPECT_TRUE(text.is_empty());
  EXPECT_EQ(text.narrow_text(), nullptr);
  EXPECT_EQ(text.wide_text(), nullptr);
  EXPECT_EQ(text.set_narrow(-1, "abc"), WT_Result::Result_Bad_Stream_Data);
  EXPECT_TRUE(text.is_empty());
  EXPECT_EQ(text.set_wide(-3, u"abc"), WT_Result::Result_Bad_Stream_Data);
  EXPECT_EQ(text.set_wide(INT32_MAX, u"abc"), WT_Result::Result_Bad_Stream_Data);
  EXPECT_TRUE(WT_Toolkit_String(nullptr).is_empty());
}

TEST(W2DToolkitString, ConvertsOnDemandAndKeepsOneBuffer) {
  WT_Toolkit_String text;
  ASSERT_EQ(text.set_wide(3, u"xyz"), WT_Result::Result_Done);
  // Asked for wide text, then narrow text again: the form stays ASCII throughout.
  EXPECT_EQ(wide_of(text), u"xyz");
  EXPECT_EQ(text.form(), WT_Toolkit_String::ASCII_Form);
  // What is held shows without a conversion: one buffer, in the form asked last.
  EXPECT_EQ(text.held_narrow(), nullptr);
  ASSERT_NE(text.held_wide(), nullptr);
  EXPECT_EQ(std::u16string(text.held_wide()), u"xyz");
  EXPECT_STREQ(text.narrow_text(), "xyz");
  EXPECT_STREQ(text.held_narrow(), "xyz");
  EXPECT_EQ(text.held_wide(), nullptr);
  EXPECT_EQ(wide_of(text), u"xyz");

  // Copies take the source as it is held.
  WT_Toolkit_String copy(text);
  EXPECT_EQ(copy.form(), WT_Toolkit_String::ASCII_Form);
  EXPECT_STREQ(copy.narrow_text(), "xyz");
  WT_Toolkit_String wide;
  ASSERT_EQ(wide.set_wide(2, u"\u00E9\u4E2D"), WT_Result::Result_Done);
  copy = wide;
  EXPECT_EQ(copy.form(), WT_Toolkit_String::Wide_Form);
  EXPECT_EQ(wide_of(copy), u"\u00E9\u4E2D");
  WT_Toolkit_String& same = copy;
  copy = same;
  EXPECT_EQ(wide_of(copy), u"\u00E9\u4E2D");
  EXPECT_EQ(copy.assign(WT_Toolkit_String()), WT_Result::Result_Done);
  EXPECT_TRUE(copy.is_empty());
}

TEST(W2DToolkitString, CopiesKeepTheTextWhateverHoldsIt) {
  // Each source as a copy and assigned over each target: short texts sit inside the string,
  // long ones on the heap, and an ASCII text may be held as units.
  const auto made = [](const std::u16string& units, bool held_as_units) {
    WT_Toolkit_String text;
    EXPECT_EQ(text.set_wide(static_cast<int32_t>(units.size()), units.data()),
              WT_Result::Result_Done);
    if (held_as_units) text.wide_text();
    return text;
  };
  const std::u16string long_ascii = u"abcdefghijklmnopqrstuvwxyz0123456789";
  const std::u16string long_wide = u"\u00E9abcdefghijklmnopqrstuvwxyz";
  const struct {
    std::u16string units;
    bool held_as_units;
  } texts[] = {{u"", false},       {u"name", false},  {u"name", true},     {u"\u00E9\u4E2D", false},
               {long_ascii, false}, {long_ascii, true}, {long_wide, false}};
  for (const auto& source : texts) {
    WT_Toolkit_String from = made(source.units, source.held_as_units);
    WT_Toolkit_String copy(from);
    EXPECT_EQ(copy.form(), from.form());
    EXPECT_EQ(wide_of(copy), source.units);
    for (const auto& target : texts) {
      WT_Toolkit_String assigned = made(target.units, target.held_as_units);
      assigned = from;
      EXPECT_EQ(assigned.form(), from.form());
      EXPECT_EQ(assigned.length(), from.length());
      EXPECT_EQ(wide_of(assigned), source.units);
    }
  }
}

TEST(W2DToolkitString, ConversionFunctions) {
  EXPECT_EQ(toolkit_narrow_from_wide(0, u"a"), nullptr);
  EXPECT_EQ(toolkit_narrow_from_wide(1, nullptr), nullptr);
  EXPECT_EQ(toolkit_wide_from_narrow(-1, "a"), nullptr);
  char* narrow = toolkit_narrow_from_wide(3, u"A\u00E9\u4E2D");
  EXPECT_EQ(std::string(narrow, 4), std::string("A\xE9\x2D\0", 4));  // low 8 bits, then 0
  delete[] narrow;
  DWFWChar* wide = toolkit_wide_from_narrow(2, "\xFF\x01");
  EXPECT_EQ(std::u16string(wide, 3), std::u16string(u"\u00FF\u0001\0", 3));
  delete[] wide;
}

TEST(W2DToolkitString, Comparison) {
  struct Row {
    const char* what;
    std::u16string left;
    std::u16string right;
    bool case_sensitive;
    bool same;
  };
  const Row rows[] = {
      {"ASCII fold", u"Abc", u"aBC", false, true},
      {"case counts", u"Abc", u"aBC", true, false},
      {"lengths differ", u"Abc", u"Ab", false, false},
      {"both empty", u"", u"", true, true},
      {"wide fold of ASCII letters", u"A\u00E9", u"a\u00E9", false, true},
      // Only 'A'-'Z' fold, whatever the locale says of other letters.
      {"no fold beyond ASCII", u"\u00C9", u"\u00E9", false, false},
      {"forms differ", u"A", u"\u00C1", false, false},
  };
  // In this locale the C library folds U+00C9 to U+00E9; the string must not.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  for (const Row& row : rows) {
    WT_Toolkit_String left;
    WT_Toolkit_String right;
    left.set_wide(static_cast<int32_t>(row.left.size()), row.left.data());
    right.set_wide(static_cast<int32_t>(row.right.size()), row.right.data());
    EXPECT_EQ(left.same_as(right, row.case_sensitive), row.same) << row.what;
  }
  std::setlocale(LC_ALL, "C");
  WT_Toolkit_String name("Layer 1");
  EXPECT_TRUE(name.same_as_narrow("LAYER 1"));
  EXPECT_FALSE(name.same_as_narrow("Layer 2"));
  // A C string with a byte of 128 or above is widened the same way on both sides.
  WT_Toolkit_String accented("\xE9");
  EXPECT_EQ(accented.form(), WT_Toolkit_String::Wide_Form);
  EXPECT_TRUE(accented.same_as_narrow("\xE9"));
}

TEST(W2DToolkitString, WritesInEachForm) {
  struct Row {
    const char* what;
    bool binary;
    std::u16string text;
    bool force_quotes;
    std::string expected;
  };
  const Row rows[] = {
      {"wide ASCII file", false, u"\u00E9", false, "\"00E9\""},
      {"wide binary file", true, u"\u00E9", false, std::string("{\x01\0\0\0\xE9\0}", 8)},
      {"narrow bare", true, u"abc", false, "abc"},
      {"narrow quoted", false, u"a b", false, "'a b'"},
      {"narrow forced", true, u"abc", true, "'abc'"},
      {"narrow with TAB", true, u"a\tb", false, "'a\tb'"},
      {"empty", false, u"", false, "''"},
      {"empty forced", true, u"", true, "''"},
  };
  for (const Row& row : rows) {
    WT_File file;
    w2d_test::Memory_Stream stream;
    w2d_test::attach_memory(file, stream, row.binary);
    WT_Toolkit_String text;
    text.set_wide(static_cast<int32_t>(row.text.size()), row.text.data());
    EXPECT_EQ(text.write_to_file(file, row.force_quotes), WT_Result::Result_Done) << row.what;
    EXPECT_EQ(w2d_test::hex(stream.bytes), w2d_test::hex(row.expected)) << row.what;
  }
}

TEST(W2DToolkitString, NarrowTextWithAZeroByteIsWrittenWhole) {
  WT_File file;
  w2d_test::Memory_Stream stream;
  w2d_test::attach_memory(file, stream, true);
  WT_Toolkit_String text;
  ASSERT_EQ(text.set_narrow(3, std::string("a\0b", 3).data()), WT_Result::Result_Done);
  EXPECT_EQ(text.write_to_file(file, false), WT_Result::Result_Done);
  EXPECT_EQ(w2d_test::hex(stream.bytes), w2d_test::hex(std::string("'a\0b'", 5)));
}

// The writer refuses what its reader would refuse, before any byte: ASCII text over 65,536
// bytes, wide text over 16,384 units in an ASCII stream (the hexadecimal digits are one token)
// and over 65,536 units in a binary stream. At the limits the text is written and reads back
// whole and one byte per call.
TEST(W2DToolkitString, WritesOnlyWhatTheReaderTakes) {
  struct Row {
    const char* what;
    bool binary;
    bool wide;
    int32_t length;
    bool written;
  };
  const int32_t token = WT_Stream_Format::Max_Token_Length;
  const Row rows[] = {
      {"ASCII text of a whole token, binary stream", true, false, token, true},
      {"ASCII text of a whole token, ASCII stream, quoted", false, false, token, true},
      {"ASCII text one byte longer", true, false, token + 1, false},
      {"ASCII text one byte longer, ASCII stream", false, false, token + 1, false},
      {"wide text of 16,384 units as hexadecimal", false, true, token / 4, true},
      {"wide text of 16,385 units as hexadecimal", false, true, token / 4 + 1, false},
      {"wide text of 16,385 units as a sized block", true, true, token / 4 + 1, true},
      {"wide text of 65,536 units as a sized block", true, true, 65536, true},
      {"wide text of 65,537 units as a sized block", true, true, 65537, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::u16string units(static_cast<size_t>(row.length), u'a');
    // A blank makes the ASCII stream's token quoted; a unit above 127 makes the text wide.
    units[1] = row.wide ? u'\u00E9' : (row.binary ? u'b' : u' ');
    units[static_cast<size_t>(row.length) - 1] = row.wide ? u'\u20AC' : u'\\';
    WT_Toolkit_String text;
    ASSERT_EQ(text.set_wide(row.length, units.data()), WT_Result::Result_Done);
    ASSERT_EQ(text.form(), row.wide ? WT_Toolkit_String::Wide_Form : WT_Toolkit_String::ASCII_Form);

    WT_File file;
    w2d_test::Memory_Stream stream;
    w2d_test::attach_memory(file, stream, row.binary);
    const WT_Result::Enum expected = row.written ? WT_Result::Result_Done : WT_Result::Result_Bad_Stream_Data;
    EXPECT_EQ(text.check_writable(file), expected);
    EXPECT_EQ(text.write_to_file(file, false), expected);
    if (!row.written) {
      EXPECT_TRUE(stream.bytes.empty());
      continue;
    }
    for (bool bytewise : {false, true}) {
      WT_Toolkit_String read;
      ASSERT_EQ(read_back(stream.bytes, bytewise, read), WT_Result::Result_Done) << bytewise;
      EXPECT_EQ(wide_of(read), units) << bytewise;
    }
  }
  // The primitive writers refuse the same by themselves.
  WT_File file;
  w2d_test::Memory_Stream stream;
  w2d_test::attach_memory(file, stream, false);
  const std::string bytes(static_cast<size_t>(token) + 1, 'x');
  const std::u16string units(static_cast<size_t>(token / 4) + 1, u'\u00E9');
  EXPECT_EQ(file.write_string_token(token + 1, bytes.data(), false), WT_Result::Result_Bad_Stream_Data);
  EXPECT_EQ(file.write_wide_string(token / 4 + 1, units.data()), WT_Result::Result_Bad_Stream_Data);
  EXPECT_TRUE(stream.bytes.empty());
}

namespace {

// Whether the string's held text lies inside the string object itself.
bool held_inside(const WT_Toolkit_String& text) {
  const void* held = text.held_narrow() != nullptr ? static_cast<const void*>(text.held_narrow())
                                                   : static_cast<const void*>(text.held_wide());
  const auto* begin = reinterpret_cast<const char*>(&text);
  const auto* at = static_cast<const char*>(held);
  return held != nullptr && at >= begin && at < begin + sizeof text;
}

// The text as units, read from a copy so that the string's own held form stays.
std::u16string units_of(const WT_Toolkit_String& text) {
  WT_Toolkit_String copy(text);
  return wide_of(copy);
}

}  // namespace

// Short texts are held inside the string and longer ones on the heap; every operation gives the
// same text on both sides of that line, in each form and held either way.
TEST(W2DToolkitString, TextsOnBothSidesOfTheInlineRoom) {
  enum Kind { Bytes, Bytes_Held_As_Units, Wide };
  const int32_t bytes_room = WT_Toolkit_String::Inline_Bytes;
  const int32_t units_room = WT_Toolkit_String::Inline_Units;
  struct Row {
    Kind kind;
    int32_t length;
    bool inside;
  };
  const Row rows[] = {
      {Bytes, 1, true},
      {Bytes, bytes_room - 1, true},
      {Bytes, bytes_room, false},
      {Bytes, 300, false},
      {Bytes_Held_As_Units, units_room - 1, true},
      {Bytes_Held_As_Units, units_room, false},
      {Bytes_Held_As_Units, bytes_room - 1, false},
      {Wide, 1, true},
      {Wide, units_room - 1, true},
      {Wide, units_room, false},
      {Wide, 300, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.kind) + " of " + std::to_string(row.length));
    std::u16string units;
    for (int32_t i = 0; i < row.length; ++i) units.push_back(static_cast<char16_t>(u'a' + i % 26));
    if (row.kind == Wide) units[units.size() / 2] = u'\u4E2D';
    WT_Toolkit_String text;
    ASSERT_EQ(text.set_wide(row.length, units.data()), WT_Result::Result_Done);
    if (row.kind == Bytes_Held_As_Units) {
      ASSERT_NE(text.wide_text(), nullptr);
    }
    const WT_Toolkit_String::Form form =
        row.kind == Wide ? WT_Toolkit_String::Wide_Form : WT_Toolkit_String::ASCII_Form;
    ASSERT_EQ(text.form(), form);
    EXPECT_EQ(held_inside(text), row.inside);
    EXPECT_EQ(units_of(text), units);

    // Copies, each onto a string that held a text of the other kind of room before.
    WT_Toolkit_String copy(text);
    EXPECT_EQ(units_of(copy), units);
    EXPECT_TRUE(copy.same_as(text, true));
    WT_Toolkit_String short_target("s");
    WT_Toolkit_String long_target(std::string(100, 'L').c_str());
    short_target = text;
    long_target = text;
    EXPECT_EQ(units_of(short_target), units);
    EXPECT_EQ(units_of(long_target), units);
    EXPECT_EQ(short_target.form(), form);
    // The copy is the copy's own: the source changing leaves it as it was.
    WT_Toolkit_String changed(text);
    ASSERT_EQ(changed.set_narrow(3, "xyz"), WT_Result::Result_Done);
    EXPECT_EQ(units_of(text), units);

    // Assigning a string to itself, by copy or by move, changes nothing.
    WT_Toolkit_String& same = copy;
    copy = same;
    EXPECT_EQ(units_of(copy), units);
    copy = std::move(same);
    EXPECT_EQ(units_of(copy), units);

    // Moves leave the source empty and the text where it is held now (a copy holds an ASCII
    // text as bytes, which may fit where its units did not).
    const bool copy_inside = held_inside(copy);
    EXPECT_EQ(copy_inside, row.kind == Bytes_Held_As_Units ? row.length < bytes_room : row.inside);
    WT_Toolkit_String moved(std::move(copy));
    EXPECT_EQ(units_of(moved), units);
    EXPECT_EQ(held_inside(moved), copy_inside);
    EXPECT_TRUE(copy.is_empty());
    EXPECT_EQ(copy.length(), 0);
    EXPECT_EQ(copy.held_narrow(), nullptr);
    EXPECT_EQ(copy.held_wide(), nullptr);
    long_target = std::move(moved);
    EXPECT_EQ(units_of(long_target), units);
    EXPECT_TRUE(moved.is_empty());
    // A moved-from string takes text again.
    moved = long_target;
    EXPECT_TRUE(moved.same_as(long_target, true));

    // Both forms of an ASCII text, asked in turn, hold the same characters.
    if (form == WT_Toolkit_String::ASCII_Form) {
      WT_Toolkit_String turned(text);
      EXPECT_EQ(std::string(turned.narrow_text()), std::string(units.begin(), units.end()));
      EXPECT_EQ(wide_of(turned), units);
      EXPECT_EQ(turned.held_narrow(), nullptr);
      EXPECT_EQ(std::string(turned.narrow_text()), std::string(units.begin(), units.end()));
      EXPECT_EQ(turned.held_wide(), nullptr);
    } else {
      EXPECT_EQ(text.narrow_text(), nullptr);
    }

    // What is written reads back as the same text in the same form, whole and byte by byte.
    for (bool binary : {false, true}) {
      WT_File file;
      w2d_test::Memory_Stream stream;
      w2d_test::attach_memory(file, stream, binary);
      ASSERT_EQ(text.write_to_file(file, false), WT_Result::Result_Done);
      // A bare token ends at the ')' that closes the object it is in.
      stream.bytes.push_back(')');
      for (bool bytewise : {false, true}) {
        WT_Toolkit_String read;
        ASSERT_EQ(read_back(stream.bytes, bytewise, read), WT_Result::Result_Done) << binary;
        EXPECT_EQ(read.form(), form) << binary << bytewise;
        EXPECT_EQ(units_of(read), units) << binary << bytewise;
      }
    }
  }
}

// Comparing strings that may only be read gives what same_as gives on copies, for texts held
// either way, and changes neither string.
TEST(W2DToolkitString, ReadOnlyComparisonAgreesWithSameAs) {
  std::vector<WT_Toolkit_String> texts;
  const auto add_wide = [&](std::u16string units, bool held_as_units) {
    WT_Toolkit_String text;
    text.set_wide(static_cast<int32_t>(units.size()), units.data());
    if (held_as_units) text.wide_text();
    texts.push_back(std::move(text));
  };
  for (bool held_as_units : {false, true}) {
    add_wide(u"Door 12", held_as_units);
    add_wide(u"door 12", held_as_units);
    add_wide(u"Door 13", held_as_units);
    add_wide(u"Door 1", held_as_units);
    add_wide(std::u16string(30, u'D'), held_as_units);
    add_wide(std::u16string(30, u'd'), held_as_units);
  }
  add_wide(u"D\u00D6or", false);
  add_wide(u"d\u00D6OR", false);
  add_wide(u"D\u00F6or", false);
  add_wide(u"", false);
  // A token read with a byte of 128 or above stays ASCII; its widened form is wide.
  WT_Toolkit_String high_byte_token;
  ASSERT_EQ(read_back({0xE9, 't', ')'}, false, high_byte_token), WT_Result::Result_Done);
  WT_Toolkit_String high_byte_units(high_byte_token);
  high_byte_units.wide_text();
  texts.push_back(std::move(high_byte_token));
  texts.push_back(std::move(high_byte_units));
  add_wide(u"\u00E9t", false);
  texts.emplace_back();

  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = 0; j < texts.size(); ++j) {
      for (bool case_sensitive : {false, true}) {
        const char* held_bytes = texts[i].held_narrow();
        const DWFWChar* held_units = texts[i].held_wide();
        WT_Toolkit_String left(texts[i]);
        WT_Toolkit_String right(texts[j]);
        EXPECT_EQ(same_text(texts[i], texts[j], case_sensitive), left.same_as(right, case_sensitive))
            << i << " " << j << " " << case_sensitive;
        EXPECT_EQ(texts[i].held_narrow(), held_bytes);
        EXPECT_EQ(texts[i].held_wide(), held_units);
      }
    }
  }
}
