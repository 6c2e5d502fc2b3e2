// The stream-structure objects of the older streams and the user data: groups and the object
// node they switch to, GUID lists, signature blocks and user data, against Python's struct,
// uuid and %-formatting in both forms, read back whole and one byte per read; the counts and
// lengths a stream gives, checked before anything is allocated or looped over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/w2d/BlockStructureSupport.h"
#include "w2d/GroupEnd.h"
#include "w2d/stream/Rendition.h"

namespace {

using namespace w2d_test;

// Checks four kinds of record from both directions: what the objects emit is compared with bytes
// computed by Python, and what the reading loop makes of a stream is compared as lines of text. A
// Stream_Writer collects the emitted bytes, stream_of wraps them for a target version, and
// describe_structure turns each object delivered into the text after its class code. Nearly all
// streams are for version 599, since group and signature records are refused at 600. Hand-built
// records then cover bad counts and lengths, and the last tests drive the objects directly for
// repeated reads, sizes, pending attributes and discards.
constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// The count goes before the hex, so a wrong length shows even when the bytes agree; no data gives
// "0:". The count must not be negative and that many bytes must be readable.
std::string data_text(int32_t count, const uint8_t* data) {
  std::vector<uint8_t> bytes(data, data + count);
  return std::to_string(count) + ":" + hex(bytes);
}

// Gives the count the list reports, then the data1 of each GUID found by walking it, so 7 and 8
// give "2 7 8". GUIDs that differ only in their other fields look the same here.
std::string guids_text(const WT_Guid_List& list) {
  std::string text = std::to_string(list.count_items());
  for (const WT_Item* item = list.head(); item != nullptr; item = item->next())
    text += " " + std::to_string(static_cast<const WT_Guid*>(item)->value().data1);
  return text;
}

// Reads the current rendition as well as the object, because the effect of a group shows in the
// object node it leaves there and in the file's list of nodes. It therefore has to run after the
// object's default action and before the next object is read.
std::string describe_structure(WT_Object& object, WT_File& file) {
  WT_Object_Node& node = file.current_rendition().get_object_node();
  // The name's text is asked for only when there is one; an empty name is shown as ''.
  const std::string node_text =
      "node " + std::to_string(node.number()) + " '" +
      (node.name().is_empty() ? "" : std::string(node.name().narrow_text())) + "'";
  switch (object.class_code()) {
    case WT_Class_Code::Group_Begin:
    case WT_Class_Code::Group_End:
    case WT_Class_Code::Object_Node:
      return node_text + " of " + std::to_string(file.object_nodes().count_items());
    case WT_Class_Code::Guid_List:
      return guids_text(static_cast<WT_Guid_List&>(object));
    case WT_Class_Code::SignData: {
      auto& sign = static_cast<WT_SignData&>(object);
      return guids_text(sign.guids()) + " " + data_text(sign.data_length(), sign.data());
    }
    case WT_Class_Code::UserData: {
      auto& user = static_cast<WT_UserData&>(object);
      return std::string(user.description().is_empty() ? "" : user.description().narrow_text()) +
             " " + data_text(user.data_size(), user.data());
    }
    default:
      return "";
  }
}

// Must build the same value as gu(n) in Python_Guids: n in data1 and again in the last byte of
// data4. The two agree only for n up to 255, as that last byte is cut to 8 bits here.
WT_Guid guid(uint32_t data1) {
  WT_Guid::Value value;
  value.data1 = data1;
  value.data4[7] = static_cast<uint8_t>(data1);
  return WT_Guid(value);
}
// The final field is the 48-bit node, whose lowest byte is the last of the sixteen, matching
// data4[7] in guid().
const char* const Python_Guids =
    "def gu(n): return uuid.UUID(fields=(n, 0, 0, 0, 0, n))\n";

TEST(StreamStructure, RecordsMatchPython) {
  const uint8_t three[] = {0xAB, 0x01, 0xFF};
  WT_Guid_List two;
  two.add(guid(7));
  two.add(guid(8));
  WT_Guid_List one;
  one.add(guid(9));
  struct Row {
    const char* what;
    std::function<WT_Result::Enum(WT_File&)> write;
    const char* python_binary;
    const char* python_ascii;
  };
  // The size after the brace counts everything behind itself, closing brace included. An empty
  // list has 2 for the opcode, 4 for the count and 1 for the brace, 7 in all; each GUID adds a
  // block of 24, so two give 55. Sign data with one GUID has 2 + 1 for the flag + 36 for the whole
  // nested list + 4 + 3 + 1 = 47.
  const Row rows[] = {
      {"empty GUID list", [](WT_File& f) { return WT_Guid_List().emit(f); },
       "b'{' + struct.pack('<iHi', 7, 360, 0) + b'}'", "nlb + b'(GuidList 0 )'"},
      {"two GUIDs", [&](WT_File& f) { return two.emit(f); },
       "b'{' + struct.pack('<iHi', 55, 360, 2) + guid(gu(7), True) + guid(gu(8), True) + b'}'",
       "nlb + b'(GuidList 2 ' + guid(gu(7), False) + b' ' + guid(gu(8), False) + b' )'"},
      {"sign data, no GUIDs",
       [&](WT_File& f) { return WT_SignData(WT_Guid_List(), 3, three, false).emit(f); },
       "b'{' + struct.pack('<iH', 11, 358) + b'0' + struct.pack('<i', 3) + b'\\xab\\x01\\xff}'",
       "lb + b'(SignData 0 3 ' + hexrun(b'\\xab\\x01\\xff') + b' )'"},
      {"sign data, one GUID", [&](WT_File& f) { return WT_SignData(one, 3, three, false).emit(f); },
       "b'{' + struct.pack('<iH', 47, 358) + b'1' + b'{' + struct.pack('<iHi', 31, 360, 1) + "
       "guid(gu(9), True) + b'}' + struct.pack('<i', 3) + b'\\xab\\x01\\xff}'",
       "lb + b'(SignData 1' + nlb + b'(GuidList 1 ' + guid(gu(9), False) + b' ) 3 ' + "
       "hexrun(b'\\xab\\x01\\xff') + b' )'"},
      {"empty user data",
       [](WT_File& f) { return WT_UserData().emit(f); },
       "b'{' + struct.pack('<iH', 9, 354) + b\"''\" + struct.pack('<i', 0) + b'}'",
       "lb + b\"(UserData '' 0  )\""},
      // The quote is escaped, and the binary size counts the escape.
      {"user data with a quote",
       [&](WT_File& f) {
         // Three characters become six bytes in the stream: two quotes, a, the backslash, the
         // escaped quote and b. The size is thus 2 + 6 + 4 + 3 + 1 = 16.
         WT_Toolkit_String description;
         description.set_narrow(3, "a'b");
         return WT_UserData(description, 3, three, false).emit(f);
       },
       "b'{' + struct.pack('<iH', 16, 354) + b\"'a\\\\'b'\" + struct.pack('<i', 3) + "
       "b'\\xab\\x01\\xff}'",
       "lb + b\"(UserData 'a\\\\'b' 3 \" + hexrun(b'\\xab\\x01\\xff') + b' )'"},
      {"group begin", [](WT_File& f) {
         WT_Toolkit_String name;
         name.set_narrow(5, "walls");
         return WT_Group_Begin(name).emit(f);
       },
       "b'(GroupBegin walls)'", "lb + b'(GroupBegin walls)'"},
      {"group end", [](WT_File& f) { return WT_Group_End().emit(f); }, "b'(GroupEnd)'",
       "lb + b'(GroupEnd)'"},
  };
  // Two expressions per row, binary first, so row i has its results at 2 * i and 2 * i + 1.
  std::vector<std::string> expressions;
  for (const Row& row : rows) {
    expressions.push_back(row.python_binary);
    expressions.push_back(row.python_ascii);
  }
  const std::vector<std::string> expected =
      python_hex(expressions, std::string(Block_Prologue) + Python_Guids);
  // Must stop the test on a mismatch, as the loop below indexes expected by row.
  ASSERT_EQ(expected.size(), 2 * std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    for (const bool binary : {true, false}) {
      SCOPED_TRACE(std::string(rows[i].what) + (binary ? ", binary" : ", ASCII"));
      Stream_Writer writer(binary, 599);
      ASSERT_EQ(rows[i].write(writer.file), Done);
      EXPECT_EQ(hex(writer.stream.bytes), expected[2 * i + (binary ? 0 : 1)]);
      // Read back whole and one byte per read, to the end.
      const Lines lines = read_lines_both_ways(stream_of(599, writer.text()), describe_structure);
      // Exactly one object and then the end: a reader that took too few or too many bytes would
      // leave something else here.
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[1], "end");
    }
  }
}

TEST(StreamStructure, ValuesReadBack) {
  const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                           20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
  WT_Guid_List list;
  list.add(guid(11));
  list.add(guid(12));
  WT_Toolkit_String description;
  // The apostrophe and the parentheses are characters with a meaning in the ASCII form, so they
  // show that a quoted text neither ends early nor closes the record.
  description.set_narrow(9, "it's (me)");
  for (const bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    Stream_Writer writer(binary, 599);
    ASSERT_EQ(list.emit(writer.file), Done);
    ASSERT_EQ(WT_SignData(list, 33, bytes, false).emit(writer.file), Done);
    ASSERT_EQ(WT_UserData(description, 33, bytes, false).emit(writer.file), Done);
    const std::string data = data_text(33, bytes);
    EXPECT_EQ(read_lines_both_ways(stream_of(599, writer.text()), describe_structure),
              (Lines{"101 2 11 12", "100 2 11 12 " + data, "98 it's (me) " + data, "end"}));
  }
}

TEST(StreamStructure, GroupsSwitchTheObjectNode) {
  // Nodes 4 and 5 are listed; a new name takes 6, a known one its node, and the end node 0,
  // listed without a name when there is none.
  const std::string body =
      "(Node 4 a)(Node 5 b)(GroupBegin c)(GroupBegin a)(GroupEnd)(GroupBegin c)(GroupEnd)";
  // The count after "of" tells a node that was added from one that was found again: c makes it 3
  // and the first group end makes it 4, while the second c and the second end leave it at 4.
  EXPECT_EQ(read_lines_both_ways(stream_of(599, body), describe_structure),
            (Lines{"45 node 4 'a' of 1", "45 node 5 'b' of 2", "87 node 6 'c' of 3",
                   "87 node 4 'a' of 3", "88 node 0 '' of 4", "87 node 6 'c' of 4",
                   "88 node 0 '' of 4", "end"}));
  // With no node listed yet, the first name takes number 0, the same number a group end switches
  // to.
  EXPECT_EQ(read_lines_both_ways(stream_of(599, "(GroupBegin x)"), describe_structure),
            (Lines{"87 node 0 'x' of 1", "end"}));
  // Only the named form is a group; from version 6.00 none is written.
  EXPECT_EQ(read_lines_both_ways(stream_of(599, "(GroupEnd"), describe_structure).back(),
            "result 3");
  // A refused object must also leave the stream untouched, hence the check for no bytes.
  for (const int32_t version : {600, 601}) {
    Stream_Writer writer(false, version);
    EXPECT_EQ(WT_Group_Begin().emit(writer.file), WT_Result::Result_Not_For_Target_Version);
    EXPECT_EQ(WT_Group_End().emit(writer.file), WT_Result::Result_Not_For_Target_Version);
    EXPECT_EQ(WT_SignData().emit(writer.file), WT_Result::Result_Not_For_Target_Version);
    EXPECT_TRUE(writer.stream.bytes.empty());
  }
}

TEST(StreamStructure, CountsAndLengthsFromTheStream) {
  struct Row {
    const char* what;
    std::string body;
    std::string last;
  };
  // A GUID record of 24 bytes with an all-zero value: its size 0x13 is 2 for the opcode, 16 for
  // the value and 1 for the brace. The explicit lengths here and below are needed because the
  // literals contain zero bytes, which would otherwise end them.
  const std::string guid_block = std::string("\x7B\x13\x00\x00\x00\x4A\x01", 7) +
                                 std::string(16, '\0') + "}";
  // The two forms differ on a negative list count: ASCII reads it as an empty list, binary fails
  // with result 10. The sign data with a list and no bytes is valid, its size 0x2C being 2 + 1 +
  // 36 + 4 + 0 + 1 = 44.
  const Row rows[] = {
      {"empty ASCII list without its blank", "(GuidList 0)", "101 0"},
      {"negative ASCII count", "(GuidList -3 )", "101 0"},
      {"negative binary count", std::string("\x7B\x07\x00\x00\x00\x68\x01\xFF\xFF\xFF\xFF}", 12),
       "result 10"},
      {"binary count the size does not hold",
       std::string("\x7B\x07\x00\x00\x00\x68\x01\x00\x00\x00\x40}", 12), "result 2"},
      {"binary list not closed",
       std::string("\x7B\x1F\x00\x00\x00\x68\x01\x01\x00\x00\x00", 11) + guid_block + "]",
       "result 2"},
      {"sign data, negative ASCII length", "(SignData 0 -5 )", "result 2"},
      {"sign data, length past its block",
       std::string("\x7B\x0B\x00\x00\x00\x66\x01" "0" "\xFF\xFF\xFF\x7F", 12) + "}",
       "result 2"},
      {"sign data, a GUID list and no bytes",
       std::string("\x7B\x2C\x00\x00\x00\x66\x01" "1"
                   "\x7B\x1F\x00\x00\x00\x68\x01\x01\x00\x00\x00",
                   19) + guid_block + "}" + std::string(4, '\0') + "}",
       "100 1 0 0:"},
      {"user data, negative size", "(UserData 'x' -1 )", "result 2"},
      {"user data, size past its block",
       std::string("\x7B\x09\x00\x00\x00\x62\x01''\x00\x00\x01\x00}", 14), "result 2"},
      {"user data of size 0 still closes with its brace",
       std::string("\x7B\x09\x00\x00\x00\x62\x01''\x00\x00\x00\x00]", 14), "result 2"},
      // A huge count in ASCII costs only the bytes that follow it; they end early.
      {"user data claiming 2 GB", "(UserData 'x' 2000000000 0102 )", "result 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Lines lines = read_lines_both_ways(stream_of(599, row.body), describe_structure);
    ASSERT_FALSE(lines.empty());
    // A stream read to its end is judged by the object before "end", a failed one by its closing
    // result.
    EXPECT_EQ(lines.back() == "end" && lines.size() > 1 ? lines[lines.size() - 2] : lines.back(),
              row.last);
  }
}

// The second record is longer than the first, 40 bytes after 3, so a buffer or length kept from
// the first read would show.
TEST(StreamStructure, AnObjectReadTwiceTakesTheNewLength) {
  const uint8_t small[] = {1, 2, 3};
  uint8_t large[40];
  for (uint8_t i = 0; i < 40; ++i) large[i] = static_cast<uint8_t>(100 + i);
  Stream_Writer writer(true, 599);
  ASSERT_EQ(WT_SignData(WT_Guid_List(), 3, small, false).emit(writer.file), Done);
  ASSERT_EQ(WT_SignData(WT_Guid_List(), 40, large, false).emit(writer.file), Done);
  ASSERT_EQ(WT_UserData(WT_Toolkit_String(), 3, small, false).emit(writer.file), Done);
  ASSERT_EQ(WT_UserData(WT_Toolkit_String(), 40, large, false).emit(writer.file), Done);
  WT_File file;
  Feed feed;
  feed.bytes = bytes_of(writer.text());
  attach_feed(file, feed);
  // The stream starts directly with a record, so the file is told that its header is already
  // behind it.
  file.set_header_read(true);
  WT_SignData sign;
  WT_UserData user;
  // The objects must be listed in the order their records were written, each one twice.
  for (WT_Object* object : {static_cast<WT_Object*>(&sign), static_cast<WT_Object*>(&sign),
                            static_cast<WT_Object*>(&user), static_cast<WT_Object*>(&user)}) {
    WT_Opcode opcode;
    ASSERT_EQ(opcode.read_next(file, false), Done);
    ASSERT_EQ(object->read_operands(opcode, file), Done);
  }
  EXPECT_EQ(data_text(sign.data_length(), sign.data()), data_text(40, large));
  EXPECT_EQ(data_text(user.data_size(), user.data()), data_text(40, large));
  // The bytes came from the stream, so the object itself must hold them.
  EXPECT_TRUE(sign.owns_data());
}

TEST(StreamStructure, SignDataSizeIsCountedIn32Bits) {
  WT_Guid_List many;
  for (uint32_t i = 0; i < 3000; ++i) many.add(guid(i));
  const uint8_t data[] = {1};
  WT_SignData sign(many, 1, data, false);
  // 24 for each GUID, 12 for the list around them (brace, size, opcode, count, brace), 1 for the
  // flag, and 8 for the outer opcode, length, one data byte and brace. The sum, 72021, is beyond
  // 65535; in 16 bits it would wrap to 6485.
  EXPECT_EQ(sign.binary_size(), 24 * 3000 + 12 + 1 + 8);
  Stream_Writer writer(true, 599);
  ASSERT_EQ(sign.emit(writer.file), Done);
  const Lines lines = read_lines_both_ways(stream_of(599, writer.text()), describe_structure);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 9), "100 3000 ");
}

TEST(StreamStructure, UserDataLetsOutItsAttributesFirst) {
  Stream_Writer writer(true, 599);
  writer.file.pending_rendition().modify_blockref().set_format(WT_BlockRef::User);
  ASSERT_EQ(WT_UserData().emit(writer.file), Done);
  // The pending block reference went out first (the rendition's mask includes it).
  ASSERT_GE(writer.stream.bytes.size(), 7u);
  // Bytes 5 and 6 are the opcode, low byte first, after the brace and the four size bytes. 0x0159
  // is the block reference; user data would have 0x0162.
  EXPECT_EQ(writer.stream.bytes[5], 0x59);
  EXPECT_EQ(writer.stream.bytes[6], 0x01);
  EXPECT_EQ(writer.file.directory().count_items(), 1);
}

TEST(StreamStructure, DiscardsConsumeTheRecord) {
  const uint8_t data[] = {1, 2, 3};
  WT_Guid_List list;
  list.add(guid(5));
  const std::function<WT_Result::Enum(WT_File&)> writers[] = {
      [&](WT_File& f) { return list.emit(f); },
      [&](WT_File& f) { return WT_SignData(list, 3, data, false).emit(f); },
      [&](WT_File& f) { return WT_UserData(WT_Toolkit_String(), 3, data, false).emit(f); },
  };
  for (const bool binary : {true, false}) {
    for (size_t i = 0; i < std::size(writers); ++i) {
      SCOPED_TRACE(std::to_string(i) + (binary ? ", binary" : ", ASCII"));
      Stream_Writer writer(binary, 599);
      ASSERT_EQ(writers[i](writer.file), Done);
      WT_Guid_List a;
      WT_SignData b;
      WT_UserData c;
      // Same order as writers, since each object has to discard a record of its own kind.
      WT_Object* objects[] = {&a, &b, &c};
      // What comes next must be the end of the stream, so the discard took the whole record,
      // including the GUID list nested in the sign data, and nothing after it.
      EXPECT_EQ(discard_then_next(writer.text(), *objects[i]), "(EndOfDWF");
    }
  }
}

}  // namespace
