// Writing the user fill and hatch patterns in both stream forms, the fixed-point values of the
// binary forms, and the sharing of their bitmaps and entries between copies. Expected bytes
// come from Python's struct and %-formatting; the single-precision step of the hatch values is
// computed there too.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/w2d/W2DTestSupport.h"
#include "w2d/UserFillPattern.h"
#include "w2d/UserHatchPattern.h"

namespace {

using w2d_test::hex;
using w2d_test::Memory_Stream;
using Fill_Bitmap = WT_User_Fill_Pattern::Fill_Pattern;
using Hatch_Entry = WT_User_Hatch_Pattern::Hatch_Pattern;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// Python helpers: hex runs as the ASCII writer wraps them, and hatch values in 16.16 fixed
// point through single precision, held to the int32 range.
const char* const Prologue = R"(
def hexrun(data):
    return b''.join(b'\r\n\t' + data[i:i + 30].hex().upper().encode()
                    for i in range(0, len(data), 30))
def f32(v): return struct.unpack('<f', struct.pack('<f', v))[0]
def fx(v):
    p = f32(f32(v) * 65536.0)
    return max(-2**31, min(2**31 - 1, int(p)))
def fxs(values): return b''.join(struct.pack('<i', fx(v)) for v in values)
)";

// The stream is declared before the file, so it is destroyed after it and is still there while the
// file is torn down.
struct Memory_File {
  Memory_Stream stream;
  WT_File file;
  explicit Memory_File(bool binary) { w2d_test::attach_memory(file, stream, binary); }
  // Hands over the bytes written since the previous call, as hex, and empties the stream. An empty
  // result therefore means that nothing was written in between, which the emit_if_changed tests
  // rely on.
  std::string take() {
    const std::string text = hex(stream.bytes);
    stream.bytes.clear();
    return text;
  }
};

// Byte i is i * 7 modulo 256, the same rule as the Python side's i * 7 % 256: index 3 holds 21,
// and index 37 wraps from 259 to 3. Later checks on single bytes depend on this.
std::vector<uint8_t> counting(uint32_t count) {
  std::vector<uint8_t> bytes(count);
  for (uint32_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  return bytes;
}

// A data_size of UINT32_MAX means that no bitmap is attached, while 0 attaches a bitmap without
// data bytes. The two take different forms in the stream, so one can't stand in for the other.
WT_User_Fill_Pattern fill(int16_t number, uint32_t data_size, bool scaled, double scale) {
  WT_User_Fill_Pattern pattern(number);
  if (data_size != UINT32_MAX) {
    const std::vector<uint8_t> data = counting(data_size);
    // The constructor gets 16 before 8, but the expected streams carry 8 before 16. The data
    // vector dies at the end of this block and the bitmap is read later, so the tests count on the
    // bitmap holding its own bytes.
    pattern.set_fill_pattern(new Fill_Bitmap(16, 8, data_size, data.data()));
  }
  // A pattern without set_scale is a case of its own: the ASCII form then leaves the scale option
  // out, and the binary form writes 0.
  if (scaled) pattern.set_scale(scale);
  return pattern;
}

// The expected member is the source of a Python expression, not the bytes themselves. check_rows
// has it evaluated after the Prologue, so it may call hexrun, fx and fxs.
struct Row {
  const char* what;
  bool binary;
  std::function<WT_Result::Enum(WT_File&)> write;
  const char* expected;  // Python bytes
};

// Evaluates the expressions of the whole table in one python_hex call, then compares hex with hex,
// row by row.
void check_rows(const std::vector<Row>& rows) {
  std::vector<std::string> expressions;
  for (const Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = w2d_test::python_hex(expressions, Prologue);
  // Must be fatal: the loop below indexes expected by row number, and a short answer from Python
  // would send it past the end.
  ASSERT_EQ(expected.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(std::string(rows[i].what) + (rows[i].binary ? " (binary)" : " (ASCII)"));
    // A fresh file for each row keeps the bytes and the current rendition of one row from reaching
    // the next.
    Memory_File memory(rows[i].binary);
    EXPECT_EQ(rows[i].write(memory.file), Done);
    EXPECT_EQ(memory.take(), expected[i]);
  }
}

constexpr uint32_t No_Bitmap = UINT32_MAX;

TEST(UserFillPattern, BothForms) {
  // The inner lambda captures by value because it runs inside check_rows, long after this call has
  // returned and its parameters are gone.
  auto emit = [](int16_t number, uint32_t size, bool scaled, double scale) {
    return [=](WT_File& file) { return fill(number, size, scaled, scale).emit(file); };
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The leading binary size counts what follows it, including the closing brace. With 8 data bytes
  // that is 2 for the opcode, 2 for the number, 2 + 2 for the dimensions, 4 for the scale, 4 for
  // the data size, 8 for the data and 1 for the brace: 25. The scale 1.5 becomes 1.5 * 65536 =
  // 98304.
  check_rows({
      {"no bitmap: the default number -1", true, emit(-1, No_Bitmap, false, 0),
       "b'{' + struct.pack('<iHh', 5, 382, -1) + b'}'"},
      {"no bitmap", false, emit(-1, No_Bitmap, false, 0), "b'\\r\\n(UserFillPattern -1)'"},
      {"8 bytes, scale 1.5", true, emit(7, 8, true, 1.5),
       "b'{' + struct.pack('<iHhHHII', 25, 382, 7, 8, 16, 98304, 8)"
       " + bytes(i * 7 % 256 for i in range(8)) + b'}'"},
      {"the binary form always carries the scale", true, emit(7, 2, false, 0),
       "b'{' + struct.pack('<iHhHHII', 19, 382, 7, 8, 16, 0, 2) + bytes([0, 7]) + b'}'"},
      {"8 bytes, scale 1.5", false, emit(7, 8, true, 1.5),
       "b'\\r\\n(UserFillPattern 7 8,16 \\r\\n(FillPatternScale %.11g) (8 ' % 1.5"
       " + hexrun(bytes(i * 7 % 256 for i in range(8))) + b'))'"},
      {"no scale in ASCII without one", false, emit(2, 3, false, 0),
       "b'\\r\\n(UserFillPattern 2 8,16 (3 ' + hexrun(bytes([0, 7, 14])) + b'))'"},
      {"a run of hex pairs wraps every 30 bytes", false, emit(2, 61, false, 0),
       "b'\\r\\n(UserFillPattern 2 8,16 (61 ' + hexrun(bytes(i * 7 % 256 for i in range(61)))"
       " + b'))'"},
      // The field is unsigned 16.16: scales beyond it are held to its ends.
      {"a scale past the field", true, emit(1, 0, true, 70000.0),
       "b'{' + struct.pack('<iHhHHII', 17, 382, 1, 8, 16, 0xFFFFFFFF, 0) + b'}'"},
      {"a negative scale", true, emit(1, 0, true, -0.5),
       "b'{' + struct.pack('<iHhHHII', 17, 382, 1, 8, 16, 0, 0) + b'}'"},
      {"a scale that is no number", true, emit(1, 0, true, nan),
       "b'{' + struct.pack('<iHhHHII', 17, 382, 1, 8, 16, 0, 0) + b'}'"},
      {"a scale of 40000 (beyond the signed range)", true, emit(1, 0, true, 40000.0),
       "b'{' + struct.pack('<iHhHHII', 17, 382, 1, 8, 16, 40000 * 65536, 0) + b'}'"},
  });
}

TEST(UserFillPattern, EmitIfChangedKeepsTheScaleInAscii) {
  Memory_File memory(false);
  WT_User_Fill_Pattern pattern = fill(3, 2, true, 2.5);
  ASSERT_EQ(pattern.emit_if_changed(memory.file), Done);
  // The current rendition takes the pattern first; the scale goes out all the same.
  const std::string written = memory.take();
  // take() returns hex, so the text searched for has to be turned into hex as well.
  EXPECT_NE(written.find(hex(std::string("(FillPatternScale 2.5)"))), std::string::npos)
      << written;
  EXPECT_TRUE(memory.file.current_rendition().get_user_fill_pattern().scale_present());
  ASSERT_EQ(pattern.emit_if_changed(memory.file), Done);
  EXPECT_EQ(memory.take(), "");
}

TEST(UserFillPattern, CopiesShareTheBitmap) {
  WT_User_Fill_Pattern pattern = fill(4, 8, true, 1.0);
  const Fill_Bitmap* bitmap = pattern.fill_pattern();
  WT_User_Fill_Pattern copy(pattern);
  // Comparing the pointers proves sharing; comparing contents would also pass for a duplicate.
  EXPECT_EQ(copy.fill_pattern(), bitmap);
  EXPECT_TRUE(copy == pattern);
  // Over itself, through a reference as clients reach it: the bitmap stays alive.
  const WT_User_Fill_Pattern& same = pattern;
  pattern = same;
  ASSERT_EQ(pattern.fill_pattern(), bitmap);
  // An equal pointer alone could still refer to a freed bitmap, so a byte is read as well: 1 * 7 =
  // 7.
  EXPECT_EQ(pattern.fill_pattern()->data()[1], 7);
  // A separate bitmap of the same bytes compares equal; the scale-present flag does not count.
  WT_User_Fill_Pattern other = fill(4, 8, false, 0);
  other.set_scale(1.0);
  EXPECT_TRUE(other == pattern);
  other.set_scale(2.0);
  EXPECT_FALSE(other == pattern);
  // Shared between two renditions, the bitmap outlives the pattern that made it.
  WT_File first;
  WT_File second;
  {
    WT_User_Fill_Pattern made = fill(9, 4, false, 0);
    first.current_rendition().modify_user_fill_pattern() = made;
    second.current_rendition().modify_user_fill_pattern() = made;
  }
  // The local pattern is already destroyed here. Overwriting the first rendition's pattern leaves
  // the second one as the remaining holder, and its byte 3 must still read 3 * 7 = 21.
  first.current_rendition().modify_user_fill_pattern() = WT_User_Fill_Pattern();
  EXPECT_EQ(second.current_rendition().get_user_fill_pattern().fill_pattern()->data()[3], 21);
}

// Each list holds four required values, an optional fifth that defaults to 0, and from the sixth
// on the entry's array. Fewer than four would read out of bounds.
WT_User_Hatch_Pattern hatch(int16_t number, const std::vector<std::vector<double>>& entries) {
  WT_User_Hatch_Pattern pattern(number, 10, 20);
  for (const std::vector<double>& values : entries) {
    const double line[5] = {values[0], values[1], values[2], values[3],
                            values.size() > 4 ? values[4] : 0.0};
    // Seven values give an array of two. The size test has to come first, since 4 - 5 in an
    // unsigned type would wrap to a huge count.
    const uint32_t array_count = values.size() > 5 ? static_cast<uint32_t>(values.size() - 5) : 0;
    EXPECT_EQ(pattern.add_entry(new Hatch_Entry(line, array_count,
                                                array_count ? values.data() + 5 : nullptr)),
              Done);
  }
  return pattern;
}

TEST(UserHatchPattern, BothForms) {
  auto emit = [](int16_t number, std::vector<std::vector<double>> entries) {
    return [=](WT_File& file) { return hatch(number, entries).emit(file); };
  };
  // One entry with two array values takes 10 bytes of header, 5 * 4 for the fixed values, 4 for
  // the array count, 2 * 4 for the array and 1 for the brace: 43. Without an array it is 35.
  // Conversion truncates toward zero, so 0.1 gives 6553 (from about 6553.6) and -2.7 gives
  // -176947.
  check_rows({
      {"no entries", true, emit(-1, {}), "b'{' + struct.pack('<iHh', 5, 384, -1) + b'}'"},
      {"no entries", false, emit(-1, {}), "b'\\r\\n(UserHatchPattern -1)'"},
      {"one entry with two values: size 43", true,
       emit(4, {{0.5, 1, 1.5, 2, 2.5, 0.25, -0.75}}),
       "b'{' + struct.pack('<iHhHHH', 43, 384, 4, 10, 20, 1) + fxs([0.5, 1, 1.5, 2, 2.5])"
       " + struct.pack('<I', 2) + fxs([0.25, -0.75]) + b'}'"},
      {"0.5 is 32768; values go through single precision", true,
       emit(1, {{0.5, 0.1, 1.0 / 3, -2.7}}),
       "b'{' + struct.pack('<iHhHHH', 35, 384, 1, 10, 20, 1) + struct.pack('<i', 32768)"
       " + fxs([0.1, 1/3, -2.7, 0]) + struct.pack('<I', 0) + b'}'"},
      {"values beyond the 16.16 range are held to it", true,
       emit(1, {{40000.0, -40000.0, 0, 0}}),
       "b'{' + struct.pack('<iHhHHH', 35, 384, 1, 10, 20, 1)"
       " + struct.pack('<5iI', 2**31 - 1, -2**31, 0, 0, 0, 0) + b'}'"},
      {"the fifth value only with the array", false,
       emit(4, {{0.5, 1, 1.5, 2, 9}, {0.5, 1, 1.5, 2, 2.5, 0.25, -0.75}}),
       "b'\\r\\n(UserHatchPattern 4 10,20 2 (%.11g %.11g %.11g %.11g)' % (0.5, 1, 1.5, 2)"
       " + b' (%.11g %.11g %.11g %.11g %.11g 2 %.11g %.11g))'"
       " % (0.5, 1, 1.5, 2, 2.5, 0.25, -0.75)"},
  });
}

TEST(UserHatchPattern, CopiesShareTheEntries) {
  // In the second entry 9 is the fifth value and 10 the single array element, which is why
  // array()[0] is expected to be 10 below.
  WT_User_Hatch_Pattern pattern = hatch(4, {{1, 2, 3, 4}, {5, 6, 7, 8, 9, 10}});
  WT_User_Hatch_Pattern copy(pattern);
  ASSERT_EQ(copy.entry_count(), 2);
  EXPECT_EQ(copy.entry(1), pattern.entry(1));
  EXPECT_TRUE(copy == pattern);
  const WT_User_Hatch_Pattern& same = pattern;
  pattern = same;
  ASSERT_EQ(pattern.entry_count(), 2);
  EXPECT_EQ(pattern.entry(1)->array()[0], 10);
  // Equal values in other entries compare equal; another size value does not.
  EXPECT_TRUE(hatch(4, {{1, 2, 3, 4}, {5, 6, 7, 8, 9, 10}}) == pattern);
  WT_User_Hatch_Pattern other(pattern);
  other.set_second_size(21);
  EXPECT_FALSE(other == pattern);
  // emit_if_changed shares the entries with the current rendition and writes once.
  Memory_File memory(true);
  ASSERT_EQ(pattern.emit_if_changed(memory.file), Done);
  EXPECT_NE(memory.take(), "");
  // Pointer equality again: the rendition must hold the very same entry, not an equal one.
  EXPECT_EQ(memory.file.current_rendition().get_user_hatch_pattern().entry(0), pattern.entry(0));
  ASSERT_EQ(pattern.emit_if_changed(memory.file), Done);
  EXPECT_EQ(memory.take(), "");
}

}  // namespace
