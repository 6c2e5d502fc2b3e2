// The drawing's informational texts, time stamps and file times: written in both stream forms
// (expected bytes from Python's struct and %-formatting), read back through the reading loop fed
// whole and one byte at a time into the current rendition's drawing info, the creator check,
// the drawing info's writer of its changed members, and discarding in step past wide texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/windows/CodePage.h"
#include "tests/w2d/ReadFeed.h"
#include "tests/w2d/StreamReadSupport.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Author.h"
#include "w2d/Comments.h"
#include "w2d/Copyright.h"
#include "w2d/CreationTime.h"
#include "w2d/Creator.h"
#include "w2d/Description.h"
#include "w2d/Embed.h"
#include "w2d/EmbeddedFont.h"
#include "w2d/DrawingInfo.h"
#include "w2d/FileTime.h"
#include "w2d/InkedArea.h"
#include "w2d/Keywords.h"
#include "w2d/ModificationTime.h"
#include "w2d/NamedView.h"
#include "w2d/PenPatOptions.h"
#include "w2d/PenPattern.h"
#include "w2d/SourceCreationTime.h"
#include "w2d/SourceFilename.h"
#include "w2d/SourceModificationTime.h"
#include "w2d/Subject.h"
#include "w2d/Title.h"
#include "w2d/stream/File.h"

namespace {

using w2d_test::Feed;
using w2d_test::text_of;
using w2d_test::wide_block;
using w2d_test::wide_string;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

using w2d_test::Memory_File;

// Each call builds a new object of the class that the code names. Codes without a case of their
// own fall through to a title, WT_Class_Code::Title among them, so a table row for a further class
// needs a case here first; without one the test would quietly work on a title.
std::unique_ptr<WT_Informational> informational(WT_Class_Code::Enum code,
                                                const WT_Toolkit_String& text) {
  switch (code) {
    case WT_Class_Code::Author: return std::make_unique<WT_Author>(text);
    case WT_Class_Code::Comments: return std::make_unique<WT_Comments>(text);
    case WT_Class_Code::Copyright: return std::make_unique<WT_Copyright>(text);
    case WT_Class_Code::Creator: return std::make_unique<WT_Creator>(text);
    case WT_Class_Code::Description: return std::make_unique<WT_Description>(text);
    case WT_Class_Code::Keywords: return std::make_unique<WT_Keywords>(text);
    case WT_Class_Code::Source_Filename: return std::make_unique<WT_Source_Filename>(text);
    case WT_Class_Code::Subject: return std::make_unique<WT_Subject>(text);
    default: return std::make_unique<WT_Title>(text);
  }
}

// The expected bytes come from Python expressions, all evaluated in one call before anything is
// written. Each row pushes its binary expression and then its ASCII one, so row i finds its bytes
// at 2 * i and 2 * i + 1.
TEST(Informational, WrittenInBothForms) {
  struct Row {
    WT_Class_Code::Enum code;
    const char16_t* text;
    const char* binary;  // Python bytes; the ASCII form unless given
    const char* ascii;
  };
  const Row rows[] = {
      {WT_Class_Code::Author, u"Jane Doe", "b\"(Author 'Jane Doe')\"",
       "b\"\\r\\n(Author 'Jane Doe')\""},
      {WT_Class_Code::Comments, u"none", "b'(Comments none)'", "b'\\r\\n(Comments none)'"},
      {WT_Class_Code::Copyright, u"it's", "b\"(Copyright 'it\\\\'s')\"",
       "b\"\\r\\n(Copyright 'it\\\\'s')\""},
      {WT_Class_Code::Creator, u"Tool (3)", "b\"(Creator 'Tool (3)')\"",
       "b\"\\r\\n(Creator 'Tool (3)')\""},
      {WT_Class_Code::Description, u"a\\b", "b\"(Description 'a\\\\\\\\b')\"",
       "b\"\\r\\n(Description 'a\\\\\\\\b')\""},
      {WT_Class_Code::Keywords, u"k", "b'(Keywords k)'", "b'\\r\\n(Keywords k)'"},
      {WT_Class_Code::Source_Filename, u"plan.dwg", "b'(SourceFilename plan.dwg)'",
       "b'\\r\\n(SourceFilename plan.dwg)'"},
      // Wide text: a counted UTF-16 block in binary streams, hexadecimal in ASCII streams.
      {WT_Class_Code::Subject, u"\u7B2C\u5C0F",
       "b'(Subject {' + struct.pack('<i', 2) + '\\u7b2c\\u5c0f'.encode('utf-16-le') + b'})'",
       "b'\\r\\n(Subject \"7B2C5C0F\")'"},
      {WT_Class_Code::Title, u"Plan", "b'(Title Plan)'", "b'\\r\\n(Title Plan)'"},
      // An empty text writes nothing at all.
      {WT_Class_Code::Title, u"", "b''", "b''"},
  };
  std::vector<std::string> expressions;
  for (const Row& row : rows) {
    expressions.push_back(row.binary);
    expressions.push_back(row.ascii);
  }
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  // Stops the test before the loop indexes past the end, should Python give back fewer results
  // than expressions.
  ASSERT_EQ(expected.size(), 2 * std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    for (bool binary : {true, false}) {
      SCOPED_TRACE(std::string(rows[i].binary) + (binary ? " binary" : " ASCII"));
      // A new memory file for each form, so that take() gives the bytes of this one emit and
      // nothing left from the form before.
      Memory_File memory(binary);
      auto object = informational(rows[i].code, wide_string(rows[i].text));
      EXPECT_EQ(object->emit(memory.file), Done);
      // The Subject row, index 7, compares with expected[14] in the binary pass and with
      // expected[15] in the ASCII pass.
      EXPECT_EQ(memory.take(), expected[2 * i + (binary ? 0 : 1)]);
    }
  }
}

TEST(Informational, WriteFailureIsReturned) {
  Memory_File memory(true);
  // Set before emit, so that the stream gives out while the author is being written; emit must
  // hand back the stream's own code and not report Result_Done.
  memory.stream.fail_after = 3;
  EXPECT_EQ(WT_Author(WT_Toolkit_String("x")).emit(memory.file),
            WT_Result::Result_Stream_Write_Failed);
}

TEST(Timestamp, WrittenInBothForms) {
  struct Row {
    // Picks the class built below. A value outside 0 to 3 matches none of the four tests and
    // leaves the pointer null, which the emit call would then dereference.
    int32_t which;  // 0 created, 1 modified, 2 source created, 3 source modified
    int32_t value;
    const char* first;
    const char* second;
    const char* expected;  // Python bytes, binary form; ASCII adds the line break
  };
  // Unlike an empty informational text, an empty text here is still written, as '', so both text
  // operands keep their places after the number. The last value is spelled -2147483647 - 1 because
  // 2147483648 does not fit an int, and a minus sign before it would work on a wider type.
  const Row rows[] = {
      {0, 0, "", "", "b\"(Created 0 '' '')\""},
      {1, -5, "Mon Jan 5", "x", "b\"(Modified %d 'Mon Jan 5' x)\" % -5"},
      {2, 2147483647, "a", "", "b\"(SourceCreated %d a '')\" % 2147483647"},
      {3, -2147483647 - 1, "", "b", "b\"(SourceModified %d '' b)\" % -2147483648"},
  };
  std::vector<std::string> expressions;
  for (const Row& row : rows) {
    expressions.push_back(row.expected);
    // The line break can simply be put in front, because % binds tighter than + in Python: the
    // value goes into the stamp's own literal and the prefix stays outside the formatting.
    expressions.push_back(std::string("b'\\r\\n' + ") + row.expected);
  }
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  ASSERT_EQ(expected.size(), 2 * std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const WT_Toolkit_String first(row.first), second(row.second);
    std::unique_ptr<WT_Timestamp> stamp;
    // The constructors take the number between the two texts, while the written form has the
    // number first: first \"Mon Jan 5\", value -5 and second \"x\" come out as -5 'Mon Jan 5' x.
    if (row.which == 0) stamp = std::make_unique<WT_Creation_Time>(first, row.value, second);
    if (row.which == 1) stamp = std::make_unique<WT_Modification_Time>(first, row.value, second);
    if (row.which == 2) stamp = std::make_unique<WT_Source_Creation_Time>(first, row.value, second);
    if (row.which == 3)
      stamp = std::make_unique<WT_Source_Modification_Time>(first, row.value, second);
    for (bool binary : {true, false}) {
      SCOPED_TRACE(std::string(row.expected) + (binary ? " binary" : " ASCII"));
      Memory_File memory(binary);
      EXPECT_EQ(stamp->emit(memory.file), Done);
      EXPECT_EQ(memory.take(), expected[2 * i + (binary ? 0 : 1)]);
    }
  }
}

// The packed form is 1 + 4 + 2 + 4 + 4 + 1 = 16 bytes. Its size field holds 11, the bytes that
// follow the field itself: two of opcode, eight of data and the closing brace. Opcode 333 is
// 0x014D, stored low byte first as 4D 01, which is how the reading rows further down spell it.
TEST(FileTime, SixteenBytesOrTwoElevenDigitNumbers) {
  const std::vector<std::string> expected = w2d_test::python_hex(
      {"struct.pack('<BiHIIB', 0x7B, 11, 333, 0, 0, 0x7D)",
       "struct.pack('<BiHIIB', 0x7B, 11, 333, 4294967295, 123456, 0x7D)",
       "b'\\r\\n   ' + b'(Time %011u %011u)' % (0, 0)",
       "b'\\r\\n' + b' ' * 2 + b'   (Time %011u %011u)' % (4294967295, 123456)"});
  ASSERT_EQ(expected.size(), 4u);
  const struct {
    uint32_t low, high;
    bool binary;
    // Shows in the ASCII form alone. The second row sets 2 with a binary file and still expects
    // the bare sixteen bytes; the fourth expects two blanks more than the three that stand before
    // the parenthesis at indentation 0.
    int32_t indentation;
  } rows[] = {{0, 0, true, 0}, {4294967295u, 123456, true, 2}, {0, 0, false, 0},
              {4294967295u, 123456, false, 2}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    Memory_File memory(rows[i].binary);
    // Has to come before emit, which takes the indentation from the file and not from the object.
    memory.file.set_indentation(rows[i].indentation);
    EXPECT_EQ(WT_FileTime(rows[i].low, rows[i].high).emit(memory.file), Done);
    EXPECT_EQ(memory.take(), expected[i]) << i;
  }
}

// ---- Reading ------------------------------------------------------------------------------

std::string describe_object(WT_File&, const WT_Object& object) {
  // The class code comes first and each base class that matches adds its own part, so one function
  // serves texts, time stamps and file times. A pointer dynamic_cast gives null on a mismatch,
  // which leaves an object of some other class as its bare number.
  std::string text = std::to_string(object.class_code());
  if (const auto* info = dynamic_cast<const WT_Informational*>(&object))
    text += " '" + text_of(info->text()) + "'";
  if (const auto* stamp = dynamic_cast<const WT_Timestamp*>(&object))
    text += " " + std::to_string(stamp->time_value()) + " '" + text_of(stamp->first_text()) +
            "' '" + text_of(stamp->second_text()) + "'";
  if (const auto* time = dynamic_cast<const WT_FileTime*>(&object))
    text += " " + std::to_string(time->low_word()) + "/" + std::to_string(time->high_word());
  return text;
}

// Puts the whole drawing info into one string, untouched members included, so that a value landing
// in the wrong member shows up too. Of the time stamps' texts it takes just the first one of the
// modification time; the others are checked through the objects' descriptions.
std::string describe_info(WT_File& file) {
  WT_Drawing_Info& info = file.current_rendition().drawing_info();
  char mask[16];
  // At least four hexadecimal digits, one bit per member. All nine texts give 784F, which has nine
  // bits set, and the four time stamps give 01B0, which has four others.
  std::snprintf(mask, sizeof(mask), "%04X", info.changes());
  return std::string("mask ") + mask + " author '" + text_of(info.author().text()) +
         "' comments '" + text_of(info.comments().text()) + "' copyright '" +
         text_of(info.copyright().text()) + "' creator '" + text_of(info.creator().text()) +
         "' description '" + text_of(info.description().text()) + "' keywords '" +
         text_of(info.keywords().text()) + "' source '" + text_of(info.source_filename().text()) +
         "' subject '" + text_of(info.subject().text()) + "' title '" +
         text_of(info.title().text()) + "' created " +
         std::to_string(info.creation_time().time_value()) + " modified " +
         std::to_string(info.modification_time().time_value()) + " '" +
         text_of(info.modification_time().first_text()) + "' source created " +
         std::to_string(info.source_creation_time().time_value()) + " source modified " +
         std::to_string(info.source_modification_time().time_value()) + " old creator " +
         (file.heuristics().old_creator() ? "yes" : "no");
}

const std::string Header = "(W2D V06.01)";
const std::string End = "(EndOfDWF)";

TEST(Informational, ReadIntoTheDrawingInfo) {
  struct Row {
    const char* what;
    std::string stream;  // between header and end
    // One description for each object in stream order, then how the reading ended: \"end\", or
    // \"result\" with its number.
    std::vector<std::string> objects;
    // Left empty where the stream is malformed; the drawing info is then not compared.
    std::string state;
  };
  // Ends with a blank, so that the creator flag's part can be joined on directly.
  const std::string no_texts =
      "author '' comments '' copyright '' creator '' description '' keywords '' source '' "
      "subject '' title '' created 0 modified 0 '' source created 0 source modified 0 ";
  // The binary file times are built with explicit lengths, 7 and 9, because a string made from a
  // bare literal would stop at the first zero byte. Together they make the sixteen bytes of the
  // form. In the row with ten texts both titles are reported as objects, but they share one bit
  // and the drawing info keeps 'j'.
  const Row rows[] = {
      {"an author sets bit 0x2 only and leaves the creator flag",
       "(Author 'Jane Doe')",
       {"2 'Jane Doe'", "end"},
       "mask 0002 author 'Jane Doe' comments '' copyright '' creator '' description '' "
       "keywords '' source '' subject '' title '' created 0 modified 0 '' source created 0 "
       "source modified 0 old creator no"},
      {"any name beginning (Comment is a comment; extra operands are skipped",
       "(Commentary  'x y' more (nested))",
       {"7 'x y'", "end"},
       "mask 0004 author '' comments 'x y' copyright '' creator '' description '' keywords '' "
       "source '' subject '' title '' created 0 modified 0 '' source created 0 source "
       "modified 0 old creator no"},
      {"all nine, the last of a class wins",
       "(Title a)(Author b)(Comments c)(Copyright d)(Creator e)(Description f)(Keywords g)"
       "(SourceFilename h)(Subject i)(Title j)",
       {"61 'a'", "2 'b'", "7 'c'", "10 'd'", "11 'e'", "14 'f'", "27 'g'", "57 'h'", "59 'i'",
        "61 'j'", "end"},
       "mask 784F author 'b' comments 'c' copyright 'd' creator 'e' description 'f' keywords "
       "'g' source 'h' subject 'i' title 'j' created 0 modified 0 '' source created 0 source "
       "modified 0 old creator no"},
      {"wide texts in the binary form, holding bytes that a skip would take for quotes, "
       "parentheses and braces",
       "(Subject " + wide_block(u"\u7B2C\u5C0F\u2829") + ")(Title t)",
       {"59 'U+7B2CU+5C0FU+2829'", "61 't'", "end"},
       "mask 6000 author '' comments '' copyright '' creator '' description '' keywords '' "
       "source '' subject 'U+7B2CU+5C0FU+2829' title 't' created 0 modified 0 '' source "
       "created 0 source modified 0 old creator no"},
      {"the four time stamps, a negative value among them",
       "(Created 5 '' '')(Modified -7 'Mon Jan 5' x)(SourceCreated 8 a b)"
       "(SourceModified 9 '' '')",
       {"12 5 '' ''", "41 -7 'Mon Jan 5' 'x'", "56 8 'a' 'b'", "58 9 '' ''", "end"},
       "mask 01B0 author '' comments '' copyright '' creator '' description '' keywords '' "
       "source '' subject '' title '' created 5 modified -7 'Mon Jan 5' source created 8 "
       "source modified 9 old creator no"},
      {"file times in both forms; the default action ignores them",
       "(Time 00000000001 00000000002)" + std::string("{\x0B\0\0\0\x4D\x01", 7) +
           std::string("\xFF\xFF\xFF\xFF\x03\0\0\0}", 9),
       {"95 1/2", "95 4294967295/3", "end"},
       "mask 0000 " + no_texts + "old creator no"},
      {"a creator naming an old build sets the flag",
       "(Creator 'Genuine Draftix Mark4 (T.51)')",
       {"11 'Genuine Draftix Mark4 (T.51)'", "end"},
       "mask 0008 author '' comments '' copyright '' creator 'Genuine Draftix Mark4 (T.51)' "
       "description '' keywords '' source '' subject '' title '' created 0 modified 0 '' "
       "source created 0 source modified 0 old creator yes"},
      {"a binary file time that does not end in '}' is malformed",
       std::string("{\x0B\0\0\0\x4D\x01", 7) + std::string("\x01\0\0\0\x02\0\0\0)", 9),
       {"result 2"},
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The stream is read whole and byte by byte, and one outcome stands for both feeds. Header and
    // end marker are added here so that the rows hold nothing but the objects under test.
    const w2d_test::Read_Outcome outcome =
        w2d_test::read_both_feeds(Header + row.stream + End, describe_object, describe_info);
    EXPECT_EQ(outcome.objects, row.objects);
    if (!row.state.empty()) {
      EXPECT_EQ(outcome.state, row.state);
    }
  }
}

// ---- The creator check --------------------------------------------------------------------

TEST(CreatorCheck, FindsTheFourBuildsAfterTheAnsiConversion) {
  struct Row {
    const char16_t* text;
    // The author row carries a text that would set the flag in a creator; it shows that the class
    // decides as well as the words.
    bool creator;  // a creator, or the same text as an author
    bool old;
  };
  // For the builds with a letter, the words up to that letter are enough: the text ending in
  // \"(U\" counts as old just as \"(U.20)\" does. Case matters, and \"(9.1)\" is no match where
  // \"(9.0)\" is. The escape 0028 is a plain opening parenthesis and so matches, while 00A0 is a
  // no-break space, which converts to '?' and breaks the words.
  const Row rows[] = {
      {u"Genuine Draftix Mark4i (9.05.1)", true, true},
      {u"Genuine Draftix Mark4 (9.0)", true, true},
      {u"Genuine Draftix Mark4i (U.20)", true, true},
      {u"Genuine Draftix Mark4 (T.51)", true, true},
      // Found anywhere in the text, after wide characters too (they become '?').
      {u"Plot by \u7B2C Genuine Draftix Mark4i (U", true, true},
      {u"Genuine Draftix Mark4 (9.1)", true, false},
      {u"genuine draftix mark4 (T", true, false},
      // A wide character inside the words breaks them; it is no '?' or other ASCII byte.
      {u"Genuine Draftix Mark4 \u0028T", true, true},
      {u"Genuine Draftix Mark4\u00A0(T", true, false},
      {u"Genuine Draftix Mark4 (T", false, false},
      {u"", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.creator ? "creator " : "author ") +
                 text_of(wide_string(row.text)));
    // A new file for each row, since the flag and the change bits stay with the file once set.
    WT_File file;
    std::unique_ptr<WT_Informational> object =
        row.creator ? informational(WT_Class_Code::Creator, wide_string(row.text))
                    : informational(WT_Class_Code::Author, wide_string(row.text));
    EXPECT_EQ(WT_Informational::default_action(*object, file), Done);
    EXPECT_EQ(file.heuristics().old_creator(), row.old);
    // The text and its bit reach the drawing info whatever the check found.
    WT_Drawing_Info& info = file.current_rendition().drawing_info();
    // Compared before the second creator is applied: the file is new, so exactly one bit can be
    // set here, and an author row would have the creator's bit as well afterwards.
    EXPECT_EQ(info.changes(), row.creator ? WT_Drawing_Info::Creator_Bit
                                          : WT_Drawing_Info::Author_Bit);
    // The flag is never cleared by a later creator.
    WT_Creator plain(WT_Toolkit_String("Other"));
    EXPECT_EQ(WT_Informational::default_action(plain, file), Done);
    // Checks both directions: an old row keeps its flag after the harmless creator, and a row
    // without the flag does not gain it from that one.
    EXPECT_EQ(file.heuristics().old_creator(), row.old);
  }
}

// The check is part of the default action, so putting another action in the creator's slot leaves
// it out along with the storing of the text.
TEST(CreatorCheck, AClientActionForCreatorsGetsNoFlag) {
  const auto read = [](bool replace) {
    return w2d_test::read_both_feeds(
        Header + "(Creator 'Genuine Draftix Mark4 (9.0')" + End, describe_object,
        [](WT_File& file) { return file.heuristics().old_creator() ? "old" : "new"; },
        [replace](WT_File& file) {
          // Runs as part of setting up the file, before its creator is read; a later change of the
          // slot would come after the default action had set the flag.
          if (replace) file.set_action(WT_Action_Slot::Creator_Action, WT_File::ignore_object);
        });
  };
  // The unreplaced run proves that this text does set the flag, so that \"new\" in the next line
  // can come from nothing but the replaced action.
  EXPECT_EQ(read(false).state, "old");
  EXPECT_EQ(read(true).state, "new");
}

TEST(CreatorCheck, AnsiConversionOfTheWindowsServices) {
  // Four UTF-16 units and a terminator: one ASCII letter, two characters that the conversion has
  // no byte for, and another ASCII letter.
  const char16_t text[] = u"a\u00E9\u7B2Cz";
  char bytes[8] = {};
  Win32::BOOL used = 0;
  // The size asked for counts the terminator.
  EXPECT_EQ(Win32::WideCharToMultiByte(Win32::CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr),
            5);
  // With a length of -1 the terminator is converted and counted, so four characters give 5. Both
  // middle characters become '?', and the flag reports that a default character was needed.
  EXPECT_EQ(Win32::WideCharToMultiByte(Win32::CP_ACP, 0, text, -1, bytes, 8, nullptr, &used), 5);
  EXPECT_STREQ(bytes, "a??z");
  EXPECT_EQ(used, 1);
  // Five bytes do not fit in four, so the call fails with 0 instead of giving a shortened text.
  EXPECT_EQ(Win32::WideCharToMultiByte(Win32::CP_ACP, 0, text, -1, bytes, 4, nullptr, nullptr), 0);
  // An explicit length converts just that many units and adds no terminator: one letter gives 1.
  // The call also has to put the flag back to 0, which the conversion above left at 1.
  EXPECT_EQ(Win32::WideCharToMultiByte(Win32::CP_ACP, 0, text, 1, bytes, 8, "#", &used), 1);
  EXPECT_EQ(used, 0);
  // The same default character as in the call before, this time needed: the unit at text + 1 has
  // no byte of its own and gives '#' in place of '?'.
  EXPECT_EQ(Win32::WideCharToMultiByte(Win32::CP_ACP, 0, text + 1, 1, bytes, 8, "#", &used), 1);
  EXPECT_EQ(bytes[0], '#');
  // A code page other than CP_ACP gives 0, although the same text and buffer were converted above.
  EXPECT_EQ(Win32::WideCharToMultiByte(65001, 0, text, -1, bytes, 8, nullptr, nullptr), 0);
}

// ---- The drawing info's writer ------------------------------------------------------------

TEST(DrawingInfo, ChangedMembersGoOutInOrderAndFailuresKeepTheirBits) {
  // The members are filled in an order of their own, description before author and subject before
  // creation time. The expected bytes put the author first and the creation time second, so the
  // order written is the writer's and not that of the assignments.
  WT_Drawing_Info info;
  info.description().text() = WT_Toolkit_String("d");
  info.author().text() = WT_Toolkit_String("a");
  info.subject().text() = WT_Toolkit_String("s");
  info.creation_time().set_time_value(3);
  const std::vector<std::string> expected = w2d_test::python_hex(
      {"b\"(Author a)(Created 3 '' '')(Description d)(Subject s)\"", "b'(Author a)('"});
  ASSERT_EQ(expected.size(), 2u);
  using Info = WT_Drawing_Info;
  // The title is empty: its bit is cleared though nothing is written.
  const uint32_t bits =
      Info::Description_Bit | Info::Author_Bit | Info::Creation_Time_Bit | Info::Title_Bit |
      Info::Subject_Bit;
  {
    Memory_File memory(true);
    // The writer goes by these bits, so each of the two blocks marks them for itself; the first
    // block ends with all of them cleared.
    info.mark_changed(bits);
    EXPECT_EQ(info.emit_changed_members(memory.file), Done);
    EXPECT_EQ(memory.take(), expected[0]);
    EXPECT_EQ(info.changes(), 0u);
  }
  {
    // The creation time fails after its first byte: it and the members after it keep their
    // bits for another try.
    Memory_File memory(true);
    // The complete \"(Author a)\" takes ten bytes and the creation time's parenthesis is the
    // eleventh. The limit of 13 therefore falls inside the creation time, whose part already
    // written stays in the stream.
    memory.stream.fail_after = 13;
    info.mark_changed(bits);
    EXPECT_EQ(info.emit_changed_members(memory.file), WT_Result::Result_Stream_Write_Failed);
    EXPECT_EQ(memory.take(), expected[1]);
    // Only the finished author loses its bit. The title keeps its own here, though it has nothing
    // to write, because the writer stops at the failure before reaching it.
    EXPECT_EQ(info.changes(), bits & ~Info::Author_Bit);
  }
}

// ---- Discarding ---------------------------------------------------------------------------

// Each form, followed by the byte 'X', is discarded whole and one byte at a time; the next
// byte read must be the 'X'.
template <class Make>
void expect_discarded_in_step(const std::string& form, Make make) {
  // Opcode and object are both made anew for each feed, and they live outside the calls below: in
  // the bytewise run they hold whatever has been read so far between one call and the next.
  for (bool bytewise : {false, true}) {
    SCOPED_TRACE(w2d_test::hex(form) + (bytewise ? " bytewise" : " whole"));
    WT_File file;
    // The form comes without a file header, so the file is told that the header is already behind
    // it.
    file.set_header_read(true);
    Feed feed;
    feed.bytes = w2d_test::bytes_of(form + "X");
    w2d_test::attach_feed(file, feed);
    WT_Opcode opcode;
    std::unique_ptr<WT_Object> object = make();
    bool opcode_read = false;
    // The whole feed starts with every byte there and the end known; the bytewise one starts with
    // nothing, so the first attempt already has to ask for more input.
    feed.arrived = bytewise ? 0 : static_cast<int64_t>(feed.bytes.size());
    feed.ended = !bytewise;
    WT_Result::Enum result = WT_Result::Result_Need_More_Input;
    // The limit turns a discard that asks for input without end into a failed assertion below
    // instead of a test that hangs.
    for (int calls = 0; calls < 1000 && result == WT_Result::Result_Need_More_Input; ++calls) {
      // The opcode is read to its end once and then left alone. Reading it again after a wait in
      // the operands would take operand bytes for a new opcode.
      if (!opcode_read) {
        result = opcode.read_next(file, false);
        if (result == Done) opcode_read = true;
      }
      if (opcode_read) result = object->discard_operands(opcode, file);
      if (result == WT_Result::Result_Need_More_Input) w2d_test::let_one_more_byte_arrive(feed);
    }
    ASSERT_EQ(result, Done);
    // In the bytewise run the loop may end before the 'X' has arrived, so the rest of the feed is
    // let in first.
    feed.arrived = static_cast<int64_t>(feed.bytes.size());
    uint8_t next = 0;
    ASSERT_EQ(file.read_bytes(1, &next), Done);
    EXPECT_EQ(next, 'X');
  }
}

// A discard that searched for closing characters byte by byte would stop inside these wide texts;
// it has to go by their counts. Sizes in the brace forms count what follows the size field: the
// embedded font's 0x16 is 22, made of 2 for the opcode, 6 for value and codes, 4 + 1 for the first
// text with its length, 8 for the two empty runs and 1 for the brace.
TEST(Discarding, ConsumesTheOperandsInStepPastWideTexts) {
  // U+7B2C carries '{' and '+', U+5C0F '\', U+2829 ')' and '(' in its bytes.
  const std::string wide = wide_block(u"\u7B2C\u5C0F\u2829");
  expect_discarded_in_step("(Title " + wide + ")",
                           [] { return std::make_unique<WT_Title>(); });
  expect_discarded_in_step("(Created 1 " + wide + " " + wide + ")",
                           [] { return std::make_unique<WT_Creation_Time>(); });
  expect_discarded_in_step("(NamedView 1,2 3,4 " + wide + ")",
                           [] { return std::make_unique<WT_Named_View>(); });
  expect_discarded_in_step("(Embed 'a/b;c' " + wide + " '' " + wide + ")",
                           [] { return std::make_unique<WT_Embed>(); });
  // The objects whose discard consumed nothing consume their operands too.
  expect_discarded_in_step("(Embedded_Font 1 1 1 2 )) 0  (1 29))",
                           [] { return std::make_unique<WT_Embedded_Font>(); });
  // Value 1, codes 1 and 1, a first text of one byte that is a '}', two empty runs.
  expect_discarded_in_step(std::string("{\x16\0\0\0\x3E\x01", 7) +
                               std::string("\x01\0\0\0\x01\x01", 6) +
                               std::string("\x01\0\0\0", 4) + "}" + std::string(8, '\0') + "}",
                           [] { return std::make_unique<WT_Embedded_Font>(); });
  // The last operand is a quoted ')', which must not be taken for the end of the pattern.
  expect_discarded_in_step("(PenPattern 3 50 0 ')')",
                           [] { return std::make_unique<WT_Pen_Pattern>(); });
  expect_discarded_in_step("(PenPat_Options 1 1 1 1)",
                           [] { return std::make_unique<WT_PenPat_Options>(); });
  expect_discarded_in_step("(InkedArea 0,0 1,1 2,2 3,3)",
                           [] { return std::make_unique<WT_Inked_Area>(); });
  expect_discarded_in_step("(Time 1 2)", [] { return std::make_unique<WT_FileTime>(); });
  // All eight data bytes are 0x29, the code of ')', so the end has to be found by the size and not
  // by looking for a closing character.
  expect_discarded_in_step(std::string("{\x0B\0\0\0\x4D\x01", 7) + std::string(8, '\x29') + "}",
                           [] { return std::make_unique<WT_FileTime>(); });
}

}  // namespace
