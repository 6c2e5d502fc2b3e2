// Block references over the field table: every format's record in both forms, plain and as a
// directory entry, against Python's struct and %-formatting; the fixed-width numbers that let a
// record be written again in place; read back whole and one byte per read into the directory and
// the pending rendition; equality; the formats without a name; the target versions that take
// no block reference.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/w2d/BlockStructureSupport.h"
#include "w2d/GuidList.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

WT_Guid::Value guid_value(uint32_t seed) {
  WT_Guid::Value value;
  value.data1 = 0x01020304u * seed;
  value.data2 = static_cast<uint16_t>(0x1111 * seed);
  value.data3 = static_cast<uint16_t>(0xF0F0 - seed);
  for (size_t i = 0; i < value.data4.size(); ++i)
    value.data4[i] = static_cast<uint8_t>(seed * 16 + i);
  return value;
}

// A block reference with a value of its own in every field, and the same values for Python.
WT_BlockRef populated(int32_t format) {
  WT_BlockRef reference;
  reference.set_format(format);
  reference.set_block_size(777);
  for (int32_t row : {2, 9, 10, 13, 17, 19}) {
    WT_Guid* guid = row == 2    ? &reference.guid_2()
                    : row == 9  ? &reference.guid_9()
                    : row == 10 ? &reference.guid_10()
                    : row == 13 ? &reference.guid_13()
                    : row == 17 ? &reference.guid_17()
                                : &reference.guid_19();
    guid->set_value(guid_value(static_cast<uint32_t>(row)));
  }
  reference.time_3().set(3, 30);
  reference.time_4().set(4, 0xFFFFFFFFu);
  reference.time_12().set(12, 120);
  reference.time_14().set(14, 140);
  reference.time_16().set(16, 160);
  reference.time_18().set(18, 180);
  reference.time_20().set(20, 200);
  reference.encryption_5().set_code(WT_Encryption::Reserved2);
  reference.set_flag_6(true);
  reference.set_flag_7(false);
  reference.meaning_8().set_code(WT_Block_Meaning::Label);
  reference.set_integer_11(-11);
  reference.set_flag_15(true);
  reference.set_integer_21(2100000000);
  reference.set_flag_22(true);
  reference.set_flag_23(false);
  reference.set_flag_24(true);
  reference.set_real_25(2.5);
  reference.orientation_26().set_code(WT_Orientation::Decoupled);
  reference.set_short_27(-27);
  reference.alignment_28().set_code(WT_Alignment::Align_Left);
  reference.set_pair_29(WT_Point2D(1.5, -2.25));
  reference.set_short_30(30);
  reference.set_pair_31(WT_Point2D(0.001, 1234.5));
  reference.set_corners_32(WT_Logical_Box(-5, 6, 7, -8));
  const uint8_t password[] = {'o', 'p', 'e', 'n'};
  reference.password_33().set(4, password);
  reference.set_triple_34({1, -2, 3});
  WT_Matrix matrix;
  for (int32_t i = 0; i < 16; ++i) matrix(i / 4, i % 4) = 0.5 * i - 3;
  reference.set_matrix_35(matrix);
  return reference;
}

const char* const Python_Fields = R"py(
def g(seed):
    d4 = bytes((seed * 16 + i) & 0xFF for i in range(8))
    return uuid.UUID(fields=((0x01020304 * seed) & 0xFFFFFFFF, (0x1111 * seed) & 0xFFFF,
                             (0xF0F0 - seed) & 0xFFFF, d4[0], d4[1], int.from_bytes(d4[2:], 'big')))
f = {1: 777, 2: g(2), 3: (3, 30), 4: (4, 0xFFFFFFFF), 5: 4, 6: True, 7: False, 8: 8, 9: g(9),
     10: g(10), 11: -11, 12: (12, 120), 13: g(13), 14: (14, 140), 15: True, 16: (16, 160),
     17: g(17), 18: (18, 180), 19: g(19), 20: (20, 200), 21: 2100000000, 22: True, 23: False,
     24: True, 25: 2.5, 26: 4, 27: -27, 28: 16, 29: (1.5, -2.25), 30: 30,
     31: (0.001, 1234.5), 32: (-5, 6, 7, -8), 33: b'open', 34: (1, -2, 3),
     35: [0.5 * i - 3 for i in range(16)]}
)py";

const int32_t Named_Formats[] = {335, 336, 337, 338, 339, 340, 341, 342,
                                 343, 344, 345, 346, 347, 348, 349};

std::string describe_reference(WT_Object& object, WT_File& file) {
  auto& reference = static_cast<WT_BlockRef&>(object);
  const WT_Attribute& pending = file.pending_rendition().get_blockref();
  return entry_hex(reference) + " directory " +
         std::to_string(file.directory().count_items()) +
         (pending == reference ? " pending" : " not pending");
}

TEST(BlockRef, EveryFormatMatchesPythonInBothForms) {
  std::vector<std::string> expressions;
  for (const bool binary : {true, false})
    for (const int32_t format : Named_Formats) {
      const std::string b = binary ? "True" : "False";
      expressions.push_back("blockref(" + std::to_string(format) + ", f, " + b + ")");
      expressions.push_back("blockref(" + std::to_string(format) + ", {**f, 0: 4242}, " + b +
                            ", True)");
    }
  const std::vector<std::string> expected =
      python_hex(expressions, std::string(Block_Prologue) + Python_Fields);
  ASSERT_EQ(expected.size(), 4 * std::size(Named_Formats));
  size_t i = 0;
  for (const bool binary : {true, false}) {
    for (const int32_t format : Named_Formats) {
      SCOPED_TRACE(std::to_string(format) + (binary ? ", binary" : ", ASCII"));
      WT_BlockRef reference = populated(format);
      Stream_Writer writer(binary, 599);
      ASSERT_EQ(reference.emit(writer.file), Done);
      EXPECT_EQ(hex(writer.stream.bytes), expected[i++]);
      // The record joined the directory, with its offset (the '{' or the line break's CR).
      ASSERT_EQ(writer.file.directory().count_items(), 1);
      EXPECT_EQ(writer.file.directory().first_entry()->file_offset(), 0u);
      if (binary) {
        EXPECT_EQ(static_cast<int32_t>(writer.stream.bytes.size()),
                  reference.binary_size(false) + 5);
      }
      // As a directory entry it carries its offset first.
      Stream_Writer entry_writer(binary, 599);
      reference.set_file_offset(4242);
      ASSERT_EQ(reference.emit_record(entry_writer.file, true, false), Done);
      EXPECT_EQ(hex(entry_writer.stream.bytes), expected[i++]);
      EXPECT_EQ(entry_writer.file.directory().count_items(), 0);
      if (binary) {
        EXPECT_EQ(static_cast<int32_t>(entry_writer.stream.bytes.size()),
                  reference.directory_record_length());
      }
      // Read back whole and one byte per read: every field, a directory entry and the pending
      // rendition's block reference.
      reference.set_file_offset(0);
      const Lines lines =
          read_lines_both_ways(stream_of(599, writer.text()), describe_reference);
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0], "96 " + entry_hex(reference) + " directory 1 pending");
      EXPECT_EQ(lines[1], "end");
    }
  }
}

TEST(BlockRef, NullAndNamelessRecords) {
  const std::vector<std::string> expected = python_hex(
      {"b'{' + struct.pack('<iHI', 9, 346, 0) + b'00}'",
       "b'{' + struct.pack('<iHII', 13, 346, 5, 0) + b'00}'",
       "b\"\\r\\n(BlockRef 'Null' 00000000000 0 0 )\"",
       "b'{' + struct.pack('<iH', 3, 350) + b'}'"});
  ASSERT_EQ(expected.size(), 4u);
  WT_BlockRef null;
  Stream_Writer binary(true, 599);
  ASSERT_EQ(null.emit(binary.file), Done);
  EXPECT_EQ(hex(binary.stream.bytes), expected[0]);
  EXPECT_EQ(binary.stream.bytes.size(), 14u);
  Stream_Writer entry(true, 599);
  null.set_file_offset(5);
  ASSERT_EQ(null.emit_record(entry.file, true, false), Done);
  EXPECT_EQ(hex(entry.stream.bytes), expected[1]);
  EXPECT_EQ(entry.stream.bytes.size(), 18u);
  Stream_Writer ascii(false, 599);
  ASSERT_EQ(WT_BlockRef().emit(ascii.file), Done);
  EXPECT_EQ(hex(ascii.stream.bytes), expected[2]);
  // A format without a name: 8 bytes in binary, refused in ASCII after "(BlockRef ".
  WT_BlockRef nameless(WT_BlockRef::No_Fields);
  Stream_Writer nameless_binary(true, 599);
  ASSERT_EQ(nameless.emit(nameless_binary.file), Done);
  EXPECT_EQ(hex(nameless_binary.stream.bytes), expected[3]);
  Stream_Writer nameless_ascii(false, 599);
  EXPECT_EQ(nameless.emit(nameless_ascii.file), WT_Result::Result_Not_Supported);
  EXPECT_EQ(nameless_ascii.text(), "\r\n(BlockRef ");
  EXPECT_EQ(read_lines_both_ways(stream_of(599, nameless_binary.text()), describe_reference)
                .back(), "end");
}

TEST(BlockRef, NotWrittenFromVersion600) {
  for (const int32_t version : {600, 601}) {
    SCOPED_TRACE(version);
    Stream_Writer writer(true, version);
    EXPECT_EQ(WT_BlockRef().emit(writer.file), WT_Result::Result_Not_For_Target_Version);
    EXPECT_EQ(WT_BlockRef().emit_record(writer.file, true, false),
              WT_Result::Result_Not_For_Target_Version);
    // A pending block reference never reaches the stream: the first object after it is told,
    // and the next goes out alone.
    writer.file.pending_rendition().modify_blockref().set_format(WT_BlockRef::Graphics);
    WT_Guid_List list;
    EXPECT_EQ(list.emit(writer.file), WT_Result::Result_Not_For_Target_Version);
    EXPECT_TRUE(writer.stream.bytes.empty());
    EXPECT_EQ(list.emit(writer.file), Done);
    EXPECT_EQ(hex(writer.stream.bytes), "7B070000006801000000007D");
  }
}

TEST(BlockRef, ReadingOddRecords) {
  struct Row {
    const char* what;
    std::string body;
    std::string first;  // the line of the first object
  };
  WT_BlockRef flags;
  flags.set_block_size(5);
  flags.set_flag_7(true);
  const Row rows[] = {
      // A flag of 2 leaves the member as it was.
      {"flag 2", "(BlockRef 'Null' 00000000005 2 1 )",
       "96 " + entry_hex(flags) + " directory 1 pending"},
      // A format the reader does not know is passed over whole; the next object reads.
      {"unknown format", "(BlockRef 'Bogus' 1 (x) 2)(BlockRef 'Null' 00000000005 0 1 )",
       "96 " + entry_hex(flags) + " directory 1 pending"},
      // A pair's two values are one blank apart.
      {"pair without its blank",
       "(BlockRef 'Graphics_Hdr' 0 (Guid 0 0 0 0000000000000000 ) (Time 0 0) (Time 0 0) "
       "(Encryption 'None     ') 0 0 0 0 0 0 0 (Orientation 'Always_In_Sync  ') 0 "
       "(Alignment 'Align_None        ') 1,5 )",
       "result 2"},
      // A field object in another's place.
      {"wrong field object", "(BlockRef 'User' 0 (Time 0 0) (Time 0 0) (Time 0 0) 0 )",
       "result 2"},
      {"binary record of the wrong size", std::string("{\x0A\x00\x00\x00\x5A\x01", 7) +
                                              std::string(4, '\0') + "00}",
       "result 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Lines lines = read_lines_both_ways(stream_of(599, row.body), describe_reference);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back() == "end" ? lines[lines.size() - 2] : lines.back(), row.first);
  }
}

TEST(BlockRef, EqualityIgnoresOffsetSizeAndRowsNotCarried) {
  WT_BlockRef a = populated(WT_BlockRef::Graphics);
  WT_BlockRef b = populated(WT_BlockRef::Graphics);
  b.set_file_offset(99);
  b.set_block_size(1);
  b.set_integer_21(5);  // not carried by "Graphics"
  b.set_matrix_35(WT_Matrix());
  EXPECT_TRUE(a == b);
  b.time_4().set(1, 1);
  EXPECT_FALSE(a == b);
  WT_BlockRef thumbnail = populated(WT_BlockRef::Thumbnail);
  WT_BlockRef other = populated(WT_BlockRef::Thumbnail);
  EXPECT_TRUE(thumbnail == other);
  WT_Matrix matrix = other.matrix_35();
  matrix(3, 3) = 2;
  other.set_matrix_35(matrix);
  EXPECT_FALSE(thumbnail == other);
  // A NaN equals nothing, itself included.
  WT_BlockRef header = populated(WT_BlockRef::Graphics_Hdr);
  header.set_real_25(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(header == header);
  EXPECT_FALSE(a == populated(WT_BlockRef::Overlay));
}

}  // namespace
