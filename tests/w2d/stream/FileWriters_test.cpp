// The primitive writers in binary and ASCII form, checked against bytes that Python makes from
// the same rules (struct for binary values, %-formatting for text, which follows C's printf).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/w2d/W2DTestSupport.h"
#include "w2d/compress/Compressor.h"

using w2d_test::Memory_Stream;

namespace {

// One case of the table: a call on a fresh file, the result it must return and the bytes it must
// leave in the stream. A case that expects a refusal pairs an error result with the expression
// b'', so it also checks that nothing was written before the refusal.
struct Writer_Row {
  const char* what;
  // Chooses between the binary and the ASCII form when the stream is attached. Several writers
  // give different bytes for the same value in the two forms, such as wide strings, hex runs and
  // line breaks.
  bool binary;
  // Set on the file before the call. It shows only where a line is broken in ASCII; binary rows
  // with a value above 0 check that it adds no bytes there.
  int32_t indentation;
  // The row outlives the function that builds it, so a callable must not refer to that function's
  // ordinary locals. The lambdas capture nothing and reach their longer data through static
  // variables.
  std::function<WT_Result::Enum(WT_File&)> write;
  // A Python expression giving the expected bytes.
  std::string expected;
  // Left out by rows that must succeed. The bytes are compared whatever the result is.
  WT_Result::Enum result = WT_Result::Result_Done;
};

// The string-token rule, written again from its statement: quoted when forced, empty, led by a
// double quote, or holding a byte of 0x20 or below, a quote, a parenthesis, a brace or a
// backslash; inside the quotes a backslash goes before each backslash and quote.
const char* const python_prologue = R"(
def tok(b, force=False):
    plain = not force and b and b[:1] != b'"' and not any(c <= 0x20 or c in b"'(){}\\" for c in b)
    return b if plain else b"'" + b.replace(b'\\', b'\\\\').replace(b"'", b"\\'") + b"'"
def wide_bin(s):
    u = s.encode('utf-16-le')
    return b'{' + struct.pack('<i', len(u) // 2) + u + b'}'
def wide_ascii(s):
    return b'"' + s.encode('utf-16-be').hex().upper().encode() + b'"'
def hexrun(data, ascii, indent):
    out = b''
    for i in range(0, len(data), 30):
        out += (b'\r\n' + b' ' * indent if ascii else b'') + b'\t' + data[i:i+30].hex().upper().encode()
    return out
def points_text(pts):
    return b' '.join(b'%d,%d' % p for p in pts)
)";

// Points from (-300, 32767) for i = 0 to (1793, 31870) for i = 299, so 300 of them all fit in 16
// bits. The Python expressions of the point rows repeat this formula, and the two must change
// together.
std::vector<WT_Logical_Point> sample_points(int32_t count) {
  std::vector<WT_Logical_Point> points;
  for (int32_t i = 0; i < count; ++i) points.emplace_back(i * 7 - 300, 32767 - i * 3);
  return points;
}

// The cast keeps the low 8 bits: i = 6 gives 233, and i = 7 gives 270, stored as 14. The hex rows
// repeat this in Python as (i * 37 + 11) % 256. As 37 is odd, no value returns within 256 steps,
// so a lost or doubled group of bytes would show.
std::vector<uint8_t> sample_bytes(int32_t count) {
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(i * 37 + 11));
  return bytes;
}

// Builds the table that both the plain and the locale test run. A new writer case needs only a row
// here, with its expected bytes stated independently of the C++ writer.
std::vector<Writer_Row> writer_rows() {
  // Static, because the lambdas use this data after the function has returned. The last point
  // holds the largest and the smallest int32, the latter written as a difference because
  // 2147483648 is no int. It makes the 16-bit writer refuse the list, and that row expects not
  // even the two points before it, which would fit.
  static const std::vector<WT_Logical_Point> points3 = {{1, 2}, {-3, 40}, {2147483647, -2147483647 - 1}};
  // As 16-bit pairs these take 1,200 bytes, enough to make the writer work in more than one chunk.
  static const std::vector<WT_Logical_Point> points300 = sample_points(300);
  // One byte more than a hex group of 30, so the run has a second group holding a single byte.
  static const std::vector<uint8_t> bytes31 = sample_bytes(31);
  // Gives 33 full hex groups and a last one of 10 bytes.
  static const std::vector<uint8_t> bytes1000 = sample_bytes(1000);
  // The euro sign is one UTF-16 unit, so this is 700 units: 1,400 bytes in binary and 2,800 hex
  // digits in ASCII, apart from what encloses them.
  static const std::u16string long_wide(700, u'\u20AC');
  // Names that cross the writers' 1,024-byte pieces, escaped or not.
  static const std::string escaped_name = [] {
    // Each round adds three bytes, a letter, a quote and a backslash. The last two get a backslash
    // in front when written, so 900 bytes of name become 1,500 and pass the piece size only
    // through the escaping.
    std::string run;
    for (int j = 0; j < 300; ++j) run += "a'\\";
    return run;
  }();
  // Needs no quotes or escapes, so it crosses a piece by its plain length.
  static const std::string bare_name(1500, 'n');
  // Used by a row that expects a refusal with an empty stream: not even the opening and the number
  // may go out before the length is checked.
  static const std::string too_long_name(65537, 'n');
  using R = WT_Result;
  // Expected strings are unescaped twice, by C++ and then by Python. For the token a\b, eight
  // backslashes in the source are four in the Python expression and two in the bytes, which is the
  // one backslash with its escape before it.
  return {
      // Packed counts: one byte below 256, else 0 and the uint16 of count - 256.
      {"count 1", true, 0, [](WT_File& f) { return f.write_packed_count(1); }, "bytes([1])"},
      {"count 255", true, 0, [](WT_File& f) { return f.write_packed_count(255); }, "bytes([255])"},
      {"count 256", true, 0, [](WT_File& f) { return f.write_packed_count(256); },
       "b'\\0' + struct.pack('<H', 0)"},
      {"count 257", true, 0, [](WT_File& f) { return f.write_packed_count(257); },
       "b'\\0' + struct.pack('<H', 1)"},
      {"count 65791", true, 0, [](WT_File& f) { return f.write_packed_count(65791); },
       "b'\\0' + struct.pack('<H', 65535)"},
      {"count 65792 refused", true, 0, [](WT_File& f) { return f.write_packed_count(65792); },
       "b''", R::Result_Bad_Stream_Data},
      {"count 0 would read back as the escape", true, 0,
       [](WT_File& f) { return f.write_packed_count(0); }, "b''", R::Result_Bad_Stream_Data},
      {"count -1 refused", true, 0, [](WT_File& f) { return f.write_packed_count(-1); }, "b''",
       R::Result_Bad_Stream_Data},
      // Fixed-width binary integers, little-endian.
      {"byte", true, 0, [](WT_File& f) { return f.write_byte(0xAB); }, "bytes([0xAB])"},
      {"int16", true, 0, [](WT_File& f) { return f.write_int16(-2); }, "struct.pack('<h', -2)"},
      {"uint16", true, 0, [](WT_File& f) { return f.write_uint16(65535); },
       "struct.pack('<H', 65535)"},
      {"int32", true, 0, [](WT_File& f) { return f.write_int32(INT32_MIN); },
       "struct.pack('<i', -2**31)"},
      {"uint32", true, 0, [](WT_File& f) { return f.write_uint32(0xDEADBEEF); },
       "struct.pack('<I', 0xDEADBEEF)"},
      {"points32", true, 0, [](WT_File& f) { return f.write_points32(3, points3.data()); },
       "struct.pack('<6i', 1, 2, -3, 40, 2**31 - 1, -2**31)"},
      {"points16 across chunks", true, 0,
       [](WT_File& f) { return f.write_points16(300, points300.data()); },
       "b''.join(struct.pack('<hh', i * 7 - 300, 32767 - i * 3) for i in range(300))"},
      {"points16 refuses a point that does not fit", true, 0,
       [](WT_File& f) { return f.write_points16(3, points3.data()); }, "b''",
       R::Result_Bad_Stream_Data},
      {"rgba", true, 0, [](WT_File& f) { return f.write_rgba(WT_RGBA32(1, 2, 3, 4)); },
       "bytes([1, 2, 3, 4])"},
      // Decimal and padded text.
      {"decimal uint32", false, 0, [](WT_File& f) { return f.write_decimal_uint32(4294967295u); },
       "b'%d' % 4294967295"},
      {"decimal int32 min", false, 0, [](WT_File& f) { return f.write_decimal_int32(INT32_MIN); },
       "b'%d' % -2**31"},
      {"padded int32 -5", false, 0, [](WT_File& f) { return f.write_padded_int32(-5); },
       "b'%011d' % -5"},
      {"padded int32 min", false, 0, [](WT_File& f) { return f.write_padded_int32(INT32_MIN); },
       "b'%011d' % -2**31"},
      {"padded uint32", false, 0, [](WT_File& f) { return f.write_padded_uint32(4294967295u); },
       "b'%011d' % 4294967295"},
      {"padded uint32 small", false, 0, [](WT_File& f) { return f.write_padded_uint32(42); },
       "b'%011d' % 42"},
      {"padded real", false, 0, [](WT_File& f) { return f.write_padded_real(-1.5); },
       "b'%011g' % -1.5"},
      {"width 6 of -1", false, 0, [](WT_File& f) { return f.write_int16_width6(-1); },
       "b'%6d' % -1"},
      {"width 6 of -32768", false, 0, [](WT_File& f) { return f.write_int16_width6(-32768); },
       "b'%6d' % -32768"},
      {"width 6 of 7", false, 0, [](WT_File& f) { return f.write_int16_width6(7); },
       "b'%6d' % 7"},
      {"real 0.5", false, 0, [](WT_File& f) { return f.write_real(0.5); }, "b'%.11g' % 0.5"},
      {"real 1e20", false, 0, [](WT_File& f) { return f.write_real(1e20); }, "b'%.11g' % 1e20"},
      {"real 1/3", false, 0, [](WT_File& f) { return f.write_real(-1.0 / 3.0); },
       "b'%.11g' % (-1/3)"},
      {"real 1e-7", false, 0, [](WT_File& f) { return f.write_real(1.25e-7); },
       "b'%.11g' % 1.25e-7"},
      {"padded point", false, 0,
       [](WT_File& f) { return f.write_padded_point(WT_Logical_Point(-5, 123)); },
       "b'%011d,%011d' % (-5, 123)"},
      {"point list", false, 0, [](WT_File& f) { return f.write_point_list_text(3, points3.data()); },
       "points_text([(1, 2), (-3, 40), (2**31 - 1, -2**31)])"},
      {"point list across chunks", false, 0,
       [](WT_File& f) { return f.write_point_list_text(300, points300.data()); },
       "points_text([(i * 7 - 300, 32767 - i * 3) for i in range(300)])"},
      {"point list negative count", false, 0,
       [](WT_File& f) { return f.write_point_list_text(-1, points3.data()); }, "b''",
       R::Result_Bad_Stream_Data},
      {"rgba text", false, 0, [](WT_File& f) { return f.write_rgba_text(WT_RGBA32(255, 0, 128, 7)); },
       "b'255,0,128,7'"},
      // Hex runs: a TAB before every 30 bytes in both forms, a line break first in ASCII.
      {"hex 31 ascii", false, 1, [](WT_File& f) { return f.write_hex_bytes(31, bytes31.data()); },
       "hexrun(bytes((i * 37 + 11) % 256 for i in range(31)), True, 1)"},
      {"hex 31 binary", true, 1, [](WT_File& f) { return f.write_hex_bytes(31, bytes31.data()); },
       "hexrun(bytes((i * 37 + 11) % 256 for i in range(31)), False, 1)"},
      {"hex 1000 ascii", false, 2,
       [](WT_File& f) { return f.write_hex_bytes(1000, bytes1000.data()); },
       "hexrun(bytes((i * 37 + 11) % 256 for i in range(1000)), True, 2)"},
      {"hex nothing", false, 1, [](WT_File& f) { return f.write_hex_bytes(0, nullptr); }, "b''"},
      {"hex negative count", true, 0,
       [](WT_File& f) { return f.write_hex_bytes(-3, bytes31.data()); }, "b''",
       R::Result_Bad_Stream_Data},
      // String tokens.
      {"token abc", true, 0, [](WT_File& f) { return f.write_string_token("abc", false); },
       "tok(b'abc')"},
      {"token with blank", true, 0, [](WT_File& f) { return f.write_string_token("a b", false); },
       "tok(b'a b')"},
      {"token it's", true, 0, [](WT_File& f) { return f.write_string_token("it's", false); },
       "b\"'it\\\\'s'\""},
      {"token empty", true, 0, [](WT_File& f) { return f.write_string_token("", false); },
       "b\"''\""},
      {"token null", true, 0, [](WT_File& f) { return f.write_string_token(nullptr, false); },
       "b\"''\""},
      {"token forced", true, 0, [](WT_File& f) { return f.write_string_token("abc", true); },
       "b\"'abc'\""},
      {"token with TAB is quoted", false, 0,
       [](WT_File& f) { return f.write_string_token("a\tb", false); }, "tok(b'a\\tb')"},
      {"token with CR LF is quoted", false, 0,
       [](WT_File& f) { return f.write_string_token("a\r\nb", false); }, "tok(b'a\\r\\nb')"},
      {"token with a control byte is quoted", false, 0,
       [](WT_File& f) { return f.write_string_token("a\x01", false); }, "b\"'a\\x01'\""},
      {"token with NUL is quoted", true, 0,
       [](WT_File& f) { return f.write_string_token(3, "a\0b", false); }, "b\"'a\\x00b'\""},
      {"token led by a double quote", true, 0,
       [](WT_File& f) { return f.write_string_token("\"x", false); }, "tok(b'\"x')"},
      {"token with a double quote inside stays bare", true, 0,
       [](WT_File& f) { return f.write_string_token("x\"", false); }, "b'x\"'"},
      {"token with backslash", true, 0,
       [](WT_File& f) { return f.write_string_token("a\\b", false); }, "b\"'a\\\\\\\\b'\""},
      {"token with parenthesis and braces", true, 0,
       [](WT_File& f) { return f.write_string_token("(x){y}", false); }, "tok(b'(x){y}')"},
      {"token with high bytes stays bare", true, 0,
       [](WT_File& f) { return f.write_string_token("\xE9t\xE9", false); }, "b'\\xe9t\\xe9'"},
      // A number and a token gathered into one write: the bytes of the writes one by one.
      {"number and bare token", true, 0,
       [](WT_File& f) { return f.write_number_and_token("(Node ", 143, 4, "Wall"); },
       "b'(Node 143 ' + tok(b'Wall') + b')'"},
      {"number and quoted token", false, 0,
       [](WT_File& f) { return f.write_number_and_token("(Node ", 7, 8, "it's a\\b"); },
       "b'(Node 7 ' + tok(b\"it's a\\\\b\") + b')'"},
      {"number and empty token", true, 0,
       [](WT_File& f) { return f.write_number_and_token("(Layer ", 0, 0, ""); },
       "b\"(Layer 0 '')\""},
      {"smallest number, no opening", true, 0,
       [](WT_File& f) { return f.write_number_and_token(nullptr, INT32_MIN, 1, "x"); },
       "b'-2147483648 x)'"},
      {"number and escaped token across pieces", true, 0,
       [](WT_File& f) {
         // The count is that of the name before escaping, 900 here, not of the bytes that reach
         // the stream.
         return f.write_number_and_token("(Node ", 12, static_cast<int32_t>(escaped_name.size()),
                                         escaped_name.c_str());
       },
       "b'(Node 12 ' + tok(b\"a'\\\\\" * 300) + b')'"},
      {"number and bare token across pieces", true, 0,
       [](WT_File& f) { return f.write_number_and_token("(Node ", 5, 1500, bare_name.c_str()); },
       "b'(Node 5 ' + b'n' * 1500 + b')'"},
      {"number and too long a token writes nothing", true, 0,
       [](WT_File& f) { return f.write_number_and_token("(Node ", 5, 65537, too_long_name.c_str()); },
       "b''", R::Result_Bad_Stream_Data},
      // Wide strings.
      {"wide binary e-acute", true, 0, [](WT_File& f) { return f.write_wide_string(u"\u00E9"); },
       "wide_bin('\\u00e9')"},
      {"wide ascii A euro", false, 0, [](WT_File& f) { return f.write_wide_string(u"A\u20AC"); },
       "b'\"004120AC\"'"},
      {"wide ascii surrogate pair", false, 0,
       [](WT_File& f) { return f.write_wide_string(u"\U0001F600"); }, "wide_ascii('\\U0001F600')"},
      {"wide binary empty", true, 0, [](WT_File& f) { return f.write_wide_string(u""); },
       "b'{' + struct.pack('<i', 0) + b'}'"},
      {"wide ascii empty", false, 0, [](WT_File& f) { return f.write_wide_string(u""); },
       "b'\"\"'"},
      {"wide binary across chunks", true, 0,
       [](WT_File& f) { return f.write_wide_string(long_wide.c_str()); },
       "wide_bin('\\u20ac' * 700)"},
      {"wide ascii across chunks", false, 0,
       [](WT_File& f) { return f.write_wide_string(long_wide.c_str()); },
       "wide_ascii('\\u20ac' * 700)"},
      {"wide count stops at its length", true, 0,
       [](WT_File& f) { return f.write_wide_string(1, u"AB"); }, "wide_bin('A')"},
      {"wide negative count", true, 0, [](WT_File& f) { return f.write_wide_string(-1, u"A"); },
       "b''", R::Result_Bad_Stream_Data},
      // Line breaks.
      {"line break ascii", false, 3, [](WT_File& f) { return f.write_line_break(); },
       "b'\\r\\n   '"},
      {"line break binary", true, 3, [](WT_File& f) { return f.write_line_break(); }, "b''"},
      {"nested line break ascii", false, 2, [](WT_File& f) { return f.write_nested_line_break(); },
       "b'\\r\\n' + b' ' * 5"},
      {"nested line break binary", true, 2, [](WT_File& f) { return f.write_nested_line_break(); },
       "b''"},
      {"raw bytes", true, 0, [](WT_File& f) { return f.write_bytes(3, "a\0b"); }, "b'a\\0b'"},
      {"raw bytes negative count", true, 0, [](WT_File& f) { return f.write_bytes(-1, "a"); },
       "b''", R::Result_Bad_Stream_Data},
  };
}

// Returns void because the ASSERT macros leave by a plain return. Such a return ends only this
// function and not the test that called it, which is why both tests call it as their last step.
void run_writer_table() {
  const std::vector<Writer_Row> rows = writer_rows();
  std::vector<std::string> expressions;
  for (const Writer_Row& row : rows) expressions.push_back(row.expected);
  // One call evaluates all the expressions, with the prologue's helpers in front of them. The
  // answers are matched to the rows by position alone.
  const std::vector<std::string> expected = w2d_test::python_hex(expressions, python_prologue);
  // Must stop here on a mismatch, since the loop below indexes the answers by row number.
  ASSERT_EQ(expected.size(), rows.size()) << "python3 could not compute the expected bytes";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Writer_Row& row = rows[i];
    // A new file and stream for each row, so that no indentation, form or failure carries over to
    // the next one.
    WT_File file;
    Memory_Stream stream;
    w2d_test::attach_memory(file, stream, row.binary);
    file.set_indentation(row.indentation);
    // A wrong row is reported and the loop goes on, so one run shows every writer that differs.
    EXPECT_EQ(row.write(file), row.result) << row.what;
    // Compared as hex text, which keeps NULs and control bytes readable in a failure message.
    EXPECT_EQ(w2d_test::hex(stream.bytes), expected[i]) << row.what;
  }
}

// Restores the C locale however the test ends.
struct Locale_Guard {
  // The locale belongs to the whole process and would otherwise reach later tests. A failed ASSERT
  // returns early, and the destructor still runs then.
  ~Locale_Guard() { std::setlocale(LC_ALL, "C"); }
};

}  // namespace

TEST(W2DFileWriters, EveryWriterMatchesIndependentBytes) { run_writer_table(); }

// Python's % formatting writes a point in any locale, so the expected bytes stay the same while
// the C library's own formatting changes. The rows with reals, such as 0.5 and -1.5, are the ones
// that would show a comma.
TEST(W2DFileWriters, DecimalCommaLocaleChangesNoByte) {
  Locale_Guard guard;
  // setlocale returns null and changes nothing when the locale is absent. Without this check the
  // table would then pass under the C locale and prove nothing.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "the de_DE.UTF-8 locale must be installed for this test";
  // The locale is really in force: the C library itself now writes a decimal comma.
  char text[16];
  std::snprintf(text, sizeof(text), "%.1f", 0.5);
  ASSERT_STREQ(text, "0,5");
  run_writer_table();
}

// Each writer must hand on the stream's failure as its own result. The number of bytes left tells
// how the writer cut its output into writes.
TEST(W2DFileWriters, WritersStopAtTheFirstWriteFailure) {
  struct Row {
    const char* what;
    std::function<WT_Result::Enum(WT_File&)> write;
    // How many bytes the stream takes before it fails. The rows rely on a write that would pass
    // this limit leaving none of its bytes behind.
    int64_t fail_after;
    std::size_t bytes_kept;
  };
  static const std::vector<uint8_t> bytes40 = sample_bytes(40);
  // In the hex row the first group is CR LF, a TAB and 60 digits, 63 bytes, so the second group
  // meets the limit. The number and token come to 14 bytes, (Node 1 'a b'), against a limit of 12:
  // keeping none of them shows that they go out as one write.
  const Row rows[] = {
      {"int32 refused whole", [](WT_File& f) { return f.write_int32(1); }, 3, 0},
      {"hex run stops after the first group", [](WT_File& f) { return f.write_hex_bytes(40, bytes40.data()); },
       63, 63},
      {"quoted token stops in the middle", [](WT_File& f) { return f.write_string_token("a b", false); }, 0, 0},
      {"number and token refused whole",
       [](WT_File& f) { return f.write_number_and_token("(Node ", 1, 3, "a b"); }, 12, 0},
  };
  for (const Row& row : rows) {
    WT_File file;
    Memory_Stream stream;
    // ASCII form, on which the 63 bytes of the hex row depend: in binary the first group has no
    // line break and is 61 bytes long.
    w2d_test::attach_memory(file, stream, false);
    stream.fail_after = row.fail_after;
    EXPECT_EQ(row.write(file), WT_Result::Result_Stream_Write_Failed) << row.what;
    EXPECT_EQ(stream.bytes.size(), row.bytes_kept) << row.what;
  }
}

// In printf, a double passed to %s or %d is undefined behaviour and %n stores through a pointer,
// so a format is checked when it is set and not when a number is written.
TEST(W2DFileWriters, NumberFormatTakesOnlyOneRealConversion) {
  struct Row {
    const char* format;
    WT_Result::Enum result;
  };
  // Width and precision may have two digits at most: 99 is accepted further down, 100 is refused
  // here. The long row breaks no other rule, as its flags are merely repeated, so it tests the
  // length limit alone.
  const Row rows[] = {
      {"%.3f", WT_Result::Result_Done},      {"%011g", WT_Result::Result_Done},
      {"%+.17G", WT_Result::Result_Done},    {"%s", WT_Result::Result_Not_Supported},
      {"%d", WT_Result::Result_Not_Supported}, {"%.11g%n", WT_Result::Result_Not_Supported},
      {"x%.3f", WT_Result::Result_Not_Supported}, {"%100.3f", WT_Result::Result_Not_Supported},
      {"%.100f", WT_Result::Result_Not_Supported}, {"%'.3f", WT_Result::Result_Not_Supported},
      {"%-+ #0-+ #0-+ #099.99f", WT_Result::Result_Not_Supported},  // longer than 14 bytes
      {"", WT_Result::Result_Not_Supported},
  };
  for (const Row& row : rows) {
    WT_File file;
    EXPECT_EQ(file.set_number_format(row.format), row.result) << row.format;
    // A refused format must leave the file with its default, not with an empty or half-taken one.
    EXPECT_STREQ(file.number_format(), row.result == WT_Result::Result_Done ? row.format : "%.11g")
        << row.format;
  }
  // Null is answered with the same result as a bad format.
  EXPECT_EQ(WT_File().set_number_format(nullptr), WT_Result::Result_Not_Supported);

  // The widest accepted format still fits the writer's buffer.
  WT_File file;
  Memory_Stream stream;
  w2d_test::attach_memory(file, stream, false);
  ASSERT_EQ(file.set_number_format("%99.99f"), WT_Result::Result_Done);
  // The lowest finite double has the longest text in this format. The width of 99 adds nothing to
  // it, as the number is already longer.
  EXPECT_EQ(file.write_real(-1.7976931348623157e308), WT_Result::Result_Done);
  // A minus sign, 309 digits before the point, the point and 99 decimals: 1 + 309 + 1 + 99 = 410.
  // A smaller count would mean that the text was cut.
  EXPECT_EQ(stream.bytes.size(), 410u);
}
