// The field objects of block references, each a complete record of its own: the four coded
// fields with their padded names, the password, the GUID and the file time. Written in both
// forms and checked byte for byte against Python's struct, uuid and %-formatting; read back
// through the reading loop whole and one byte per read; unknown names and codes, broken records
// and discards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/BlockStructureSupport.h"
#include "w2d/Alignment.h"
#include "w2d/BlockMeaning.h"
#include "w2d/Encryption.h"
#include "w2d/FileTime.h"
#include "w2d/Guid.h"
#include "w2d/Orientation.h"
#include "w2d/Password.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// The GUID 12345678-9abc-def0-1122-334455667788.
WT_Guid::Value test_guid() {
  WT_Guid::Value value;
  value.data1 = 0x12345678;
  value.data2 = 0x9ABC;
  value.data3 = 0xDEF0;
  value.data4 = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  return value;
}
const char* const Test_Uuid = "uuid.UUID('12345678-9abc-def0-1122-334455667788')";

// A digest of the password bytes: a trace must never show them.
std::string digest(const uint8_t* bytes) {
  uint32_t hash = 2166136261u;
  for (int32_t i = 0; i < WT_Password::Size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return "password#" + std::to_string(hash);
}

std::string describe_field(WT_Object& object, WT_File&) {
  switch (object.class_code()) {
    case WT_Class_Code::Block_Meaning:
      return std::to_string(static_cast<WT_Block_Meaning&>(object).code());
    case WT_Class_Code::Encryption:
      return std::to_string(static_cast<WT_Encryption&>(object).code());
    case WT_Class_Code::Orientation:
      return std::to_string(static_cast<WT_Orientation&>(object).code());
    case WT_Class_Code::Alignment:
      return std::to_string(static_cast<WT_Alignment&>(object).code());
    case WT_Class_Code::Password:
      return digest(static_cast<WT_Password&>(object).bytes());
    case WT_Class_Code::Guid: {
      const WT_Guid::Value& v = static_cast<WT_Guid&>(object).value();
      std::string text = std::to_string(v.data1) + " " + std::to_string(v.data2) + " " +
                         std::to_string(v.data3);
      for (uint8_t byte : v.data4) text += " " + std::to_string(byte);
      return text;
    }
    case WT_Class_Code::FileTime: {
      const auto& time = static_cast<WT_FileTime&>(object);
      return std::to_string(time.low_word()) + " " + std::to_string(time.high_word());
    }
    default:
      return "?";
  }
}

struct Field_Row {
  const char* what;
  std::function<std::unique_ptr<WT_Object>()> make;
  const char* python;  // the record, with b for the binary flag
};

const uint8_t secret[] = {'s', 'e', 'c', 'r', 'e', 't', ')', '\''};

std::vector<Field_Row> field_rows() {
  return {
      {"meaning 1", [] { return std::make_unique<WT_Block_Meaning>(1); }, "meaning(1, b)"},
      {"meaning 16", [] { return std::make_unique<WT_Block_Meaning>(16); }, "meaning(16, b)"},
      {"encryption 8", [] { return std::make_unique<WT_Encryption>(8); }, "encryption(8, b)"},
      {"orientation 4", [] { return std::make_unique<WT_Orientation>(4); }, "orientation(4, b)"},
      {"alignment 1024", [] { return std::make_unique<WT_Alignment>(1024); },
       "alignment(1024, b)"},
      {"alignment 512", [] { return std::make_unique<WT_Alignment>(512); }, "alignment(512, b)"},
      // The bytes go out as they are, quotes and parentheses included.
      {"password", [] { return std::make_unique<WT_Password>(8, secret); },
       "password(b\"secret)'\", b)"},
      {"guid", [] { return std::make_unique<WT_Guid>(test_guid()); },
       "guid(uuid.UUID('12345678-9abc-def0-1122-334455667788'), b)"},
      {"file time", [] { return std::make_unique<WT_FileTime>(1, 0xFFFFFFFFu); },
       "time(1, 0xFFFFFFFF, b)"},
  };
}

TEST(BlockFields, RecordsMatchPythonInBothForms) {
  const std::vector<Field_Row> rows = field_rows();
  std::vector<std::string> expressions;
  for (const bool binary : {true, false})
    for (const Field_Row& row : rows)
      expressions.push_back(std::string("(lambda b: ") + row.python + ")(" +
                            (binary ? "True" : "False") + ")");
  const std::vector<std::string> expected = python_hex(expressions, Block_Prologue);
  ASSERT_EQ(expected.size(), 2 * rows.size());
  size_t i = 0;
  for (const bool binary : {true, false}) {
    for (const Field_Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + (binary ? ", binary" : ", ASCII"));
      Stream_Writer writer(binary, 599);
      const std::unique_ptr<WT_Object> object = row.make();
      ASSERT_EQ(object->emit(writer.file), Done);
      EXPECT_EQ(hex(writer.stream.bytes), expected[i++]);
      // Read back whole and one byte per read: the same value.
      const Lines lines = read_lines_both_ways(stream_of(599, writer.text()), describe_field);
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0], std::to_string(object->class_code()) + " " +
                              describe_field(*object, writer.file));
      EXPECT_EQ(lines[1], "end");
    }
  }
  // The binary record sizes the block reference counts on.
  EXPECT_EQ(expected[0].size() / 2, 10u);
  EXPECT_EQ(expected[6].size() / 2, 40u);
  EXPECT_EQ(expected[7].size() / 2, 24u);
  EXPECT_EQ(expected[8].size() / 2, 16u);
}

TEST(BlockFields, EmptyPasswordAndUnnamedCodes) {
  const std::vector<std::string> expected = python_hex(
      {"password(b'\\0abc', True)", "password(b'\\0abc', False)", "meaning(3, True)",
       "meaning(3, False)"},
      Block_Prologue);
  ASSERT_EQ(expected.size(), 4u);
  for (const bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    // A first byte of zero empties the whole password, later bytes included.
    const uint8_t bytes[] = {0, 'a', 'b', 'c'};
    WT_Password password(4, bytes);
    Stream_Writer writer(binary, 599);
    ASSERT_EQ(password.emit(writer.file), Done);
    EXPECT_EQ(hex(writer.stream.bytes), expected[binary ? 0 : 1]);
    EXPECT_EQ(password.bytes()[1], 0);
    // A code without a name writes no name; its binary code reads back as no code.
    Stream_Writer meaning_writer(binary, 599);
    ASSERT_EQ(WT_Block_Meaning(3).emit(meaning_writer.file), Done);
    EXPECT_EQ(hex(meaning_writer.stream.bytes), expected[binary ? 2 : 3]);
    EXPECT_EQ(read_lines_both_ways(stream_of(599, meaning_writer.text()), describe_field).back(),
              binary ? "result 10" : "end");
    // An alignment without a name is refused in ASCII once its opcode is out.
    Stream_Writer alignment_writer(binary, 599);
    EXPECT_EQ(WT_Alignment(3).emit(alignment_writer.file),
              binary ? Done : WT_Result::Result_Not_Supported);
  }
}

TEST(BlockFields, NamesMustMatchWithTheirPadding) {
  struct Row {
    const char* stream;
    Lines lines;
  };
  const Row rows[] = {
      {"(Alignment 'Align_None        ')", {"92 1024", "end"}},
      {"(Alignment 'Align_None')", {"result 10"}},
      {"(Orientation 'Decoupled')", {"result 10"}},
      {"(Encryption 'None')", {"result 10"}},
      // An unknown meaning is passed over and keeps the default.
      {"(BlockMeaning 'Other')", {"89 1", "end"}},
      {"(BlockMeaning 'Stamp    ')", {"89 4", "end"}},
      {"(Guid 305419896 39612 57072 1122334455667788 )",
       {"94 305419896 39612 57072 17 34 51 68 85 102 119 136", "end"}},
      {"(Time 00000000007 00000000009)", {"95 7 9", "end"}},
      {"(Psswd abc)", {"result 2"}},
      // The 32 bytes are taken as they come: a short one runs into the end of the stream.
      {"(Psswd 'abc')", {"result 3"}},
      // Binary records must close with '}'.
      {"{\x05\x00\x00\x00\x43\x01\x02\x00]", {"result 2"}},
      {"{\x0B\x00\x00\x00\x4D\x01\x01\x00\x00\x00\x02\x00\x00\x00]", {"result 2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stream);
    // The binary rows hold a zero byte.
    std::string body = row.stream;
    if (body[0] == '{') body.assign(row.stream, body[1] == 0x05 ? 10 : 16);
    EXPECT_EQ(read_lines_both_ways(stream_of(599, body), describe_field), row.lines);
  }
}

TEST(BlockFields, DiscardsConsumeTheRecord) {
  const std::vector<Field_Row> rows = field_rows();
  for (const bool binary : {true, false}) {
    for (const Field_Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + (binary ? ", binary" : ", ASCII"));
      Stream_Writer writer(binary, 599);
      ASSERT_EQ(row.make()->emit(writer.file), Done);
      const std::unique_ptr<WT_Object> object = row.make();
      EXPECT_EQ(discard_then_next(writer.text(), *object), "(EndOfDWF");
    }
  }
}

}  // namespace
