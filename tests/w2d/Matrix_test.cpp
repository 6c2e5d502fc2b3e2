// Matrices and their text form, the logical-point transform, the heuristics' choice of target
// version and the version gates of the stream format.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Matrix.h"
#include "w2d/Matrix2D.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/Transform.h"

using w2d_test::Memory_Stream;

namespace {

// Checks tables of cases, most of them against a second route to the same answer: matrix text
// against Python's number formatting, turned matrices against the point transform, and version
// gates against rows on both sides of a threshold. This helper attaches a file to memory, sets the
// indentation, runs one writing callback and returns the bytes it produced. The text test changes
// the locale, which belongs to the whole process, and has to set it back before it ends.
std::string written(bool binary, int32_t indentation, const std::function<WT_Result::Enum(WT_File&)>& write) {
  WT_File file;
  Memory_Stream stream;
  w2d_test::attach_memory(file, stream, binary);
  file.set_indentation(indentation);
  EXPECT_EQ(write(file), WT_Result::Result_Done);
  return std::string(stream.bytes.begin(), stream.bytes.end());
}

// A point taken through the matrix as a row vector (x, y, 0, 1).
WT_Logical_Point through(const WT_Matrix& matrix, const WT_Logical_Point& point) {
  // With z = 0 row 2 adds nothing, and with w = 1 row 3 is the offset. For the matrix in the
  // turning test, (10, 20) gives 10 * 2 + 100 = 120 and 20 * 3 + 50 = 110.
  const double x = point.m_x * matrix(0, 0) + point.m_y * matrix(1, 0) + matrix(3, 0);
  const double y = point.m_x * matrix(0, 1) + point.m_y * matrix(1, 1) + matrix(3, 1);
  // The casts drop the fraction. A result outside the int32 range would be undefined here, so
  // callers have to choose points that stay inside it.
  return WT_Logical_Point(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

}  // namespace

TEST(W2DTransform, QuarterTurnsScaleAndOffset) {
  struct Row {
    const char* what;
    WT_Transform transform;
    WT_Logical_Point point;
    WT_Logical_Point expected;
  };
  const WT_Logical_Point origin(0, 0);
  // A turn by 90 takes (x, y) to (2147483647 - y, x), 180 to (2147483647 - x, 2147483647 - y) and
  // 270 to (y, 2147483647 - x). In the scaling row 3 * 0.5 + 10 = 11.5 becomes 11 and -3 * 0.5 +
  // 10 = 8.5 becomes 8. A NaN coordinate ends as 0.
  const Row rows[] = {
      {"identity", WT_Transform(), {5, -6}, {5, -6}},
      {"90", WT_Transform(origin, 1, 1, 90), {0, 0}, {2147483647, 0}},
      {"180", WT_Transform(origin, 1, 1, 180), {0, 0}, {2147483647, 2147483647}},
      {"270", WT_Transform(origin, 1, 1, 270), {0, 0}, {0, 2147483647}},
      {"scale then offset, truncated", WT_Transform({10, 10}, 0.5, 0.5, 0), {3, -3}, {11, 8}},
      {"90 of a negative x", WT_Transform(origin, 1, 1, 90), {-1, 0}, {2147483647, -1}},
      // 2147483647 - y passes the int32 range for any negative y: clamped.
      {"90 of a negative y", WT_Transform(origin, 1, 1, 90), {0, -1}, {2147483647, 0}},
      {"180 of the most negative", WT_Transform(origin, 1, 1, 180), {INT32_MIN, INT32_MIN},
       {INT32_MAX, INT32_MAX}},
      {"scale beyond the range", WT_Transform(origin, 2, -2, 0), {2000000000, 2000000000},
       {INT32_MAX, INT32_MIN}},
      {"offset beyond the range", WT_Transform({INT32_MAX, INT32_MIN}, 1, 1, 0), {1, -1},
       {INT32_MAX, INT32_MIN}},
      {"no scale at all", WT_Transform(origin, 0.0 / 0.0, 1, 0), {7, 7}, {0, 7}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(transform_logical_point(row.point, row.transform), row.expected) << row.what;
    // The in-place form changes its argument, so it works on a copy and the row stays usable.
    WT_Logical_Point in_place = row.point;
    transform_logical_point_in_place(in_place, row.transform);
    EXPECT_EQ(in_place, row.expected) << row.what;
  }
  // The transform throws the bare result code, not a std::exception, so the handler has to name
  // the enum type.
  try {
    transform_logical_point(origin, WT_Transform(origin, 1, 1, 45));
    FAIL() << "a rotation of 45 was accepted";
  } catch (WT_Result::Enum code) {
    EXPECT_EQ(code, WT_Result::Result_Not_Supported);
  }
}

TEST(W2DMatrix, TurnedCopyTurnsLikeThePointTransform) {
  const double elements[4][4] = {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 1, 0}, {100, 50, 0, 1}};
  const WT_Matrix source(elements);
  // Points that stay in the positive range, where turned coordinates need no clamping.
  const WT_Logical_Point points[] = {{0, 0}, {10, 20}, {7, 3}, {1000, 400}};
  for (int32_t degrees : {0, 90, 180, 270}) {
    WT_Matrix turned;
    WT_Matrix::rotated_copy(source, turned, degrees);
    // Scale 1 and offset 0 leave the turn alone. At 90 degrees (10, 20) goes through the source to
    // (120, 110) and then to (2147483537, 120), and the turned matrix must give the same in one
    // step.
    const WT_Transform turn(WT_Logical_Point(0, 0), 1, 1, degrees);
    for (const WT_Logical_Point& point : points)
      EXPECT_EQ(through(turned, point), transform_logical_point(through(source, point), turn))
          << degrees << " degrees, point " << point.m_x << "," << point.m_y;
    // Columns 2 and 3 are copied unchanged.
    for (int32_t row = 0; row < 4; ++row) {
      EXPECT_EQ(turned(row, 2), source(row, 2));
      EXPECT_EQ(turned(row, 3), source(row, 3));
    }
  }
  WT_Matrix in_place(source);
  // Source and target are one object here. An implementation that overwrote column 0 before using
  // it for column 1 would differ from the separate copy below.
  WT_Matrix::rotated_copy(in_place, in_place, 90);
  WT_Matrix copied;
  WT_Matrix::rotated_copy(source, copied, 90);
  EXPECT_EQ(in_place, copied);
  EXPECT_THROW(WT_Matrix::rotated_copy(source, copied, 45), WT_Result::Enum);
  const double identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_EQ(WT_Matrix(), WT_Matrix(identity));
}

TEST(W2DMatrix, TextForms) {
  const double elements[4][4] = {{0.5, 0, 0, 0}, {0, -2, 0, 0}, {0, 0, 1, 0}, {1e20, 3, 0, 1}};
  const WT_Matrix_IO identity;
  // The braces matter: with parentheses this line would declare a function taking a WT_Matrix.
  const WT_Matrix_IO sample{WT_Matrix(elements)};
  const double elements2d[3][3] = {{1, 0.25, 0}, {0, 1, 0}, {7, 8, 1}};
  const WT_Matrix2D_IO sample2d{WT_Matrix2D(elements2d)};
  struct Row {
    const char* what;
    bool binary;
    int32_t indentation;
    std::function<WT_Result::Enum(WT_File&)> write;
    std::string expected;  // a Python expression
  };
  // Binary text has no breaks, while ASCII starts a row with a line break, the indentation and two
  // tabs. The padded form fills numbers with zeros to 11 characters, so 0.5 becomes 000000000.5
  // and -2 becomes -0000000002.
  const std::vector<Row> rows = {
      {"identity, binary", true, 0, [&](WT_File& f) { return identity.write_text(f); },
       "b'((1 0 0 0)(0 1 0 0)(0 0 1 0)(0 0 0 1))'"},
      {"identity, ASCII", false, 0, [&](WT_File& f) { return identity.write_text(f); },
       "b'\\r\\n\\t\\t((1 0 0 0)\\r\\n\\t\\t(0 1 0 0)\\r\\n\\t\\t(0 0 1 0)\\r\\n\\t\\t(0 0 0 1))'"},
      {"sample, ASCII, indented", false, 2, [&](WT_File& f) { return sample.write_text(f); },
       "b'\\r\\n  \\t\\t((' + b')\\r\\n  \\t\\t('.join(b' '.join(b'%.11g' % v for v in r) for r in "
       "[(0.5,0,0,0),(0,-2,0,0),(0,0,1,0),(1e20,3,0,1)]) + b'))'"},
      {"sample, padded, binary", true, 0, [&](WT_File& f) { return sample.write_padded_text(f); },
       "b'((' + b')('.join(b' '.join(b'%011g' % v for v in r) for r in "
       "[(0.5,0,0,0),(0,-2,0,0),(0,0,1,0),(1e20,3,0,1)]) + b'))'"},
      {"3 x 3, binary", true, 0, [&](WT_File& f) { return sample2d.write_text(f); },
       "b'((1 0.25 0)(0 1 0)(7 8 1))'"},
      {"3 x 3, ASCII", false, 1, [&](WT_File& f) { return sample2d.write_text(f); },
       "b'\\r\\n \\t\\t((1 0.25 0)\\r\\n \\t\\t(0 1 0)\\r\\n \\t\\t(7 8 1))'"},
  };
  std::vector<std::string> expressions;
  for (const Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  ASSERT_EQ(expected.size(), rows.size());
  // This locale writes a decimal comma, so number formatting that follows the locale would turn
  // 0.5 into 0,5 and fail. The test stops if the locale is not installed.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(w2d_test::hex(written(rows[i].binary, rows[i].indentation, rows[i].write)), expected[i])
        << rows[i].what;
  // The loop uses EXPECT and not ASSERT, so this line is reached after a mismatch too and later
  // tests get the plain locale back.
  std::setlocale(LC_ALL, "C");
}

TEST(W2DFileHeuristics, ChoosingTheTargetVersionSetsTheDefaultPalette) {
  struct Row {
    int32_t version;
    bool newer_palette;
  };
  const Row rows[] = {{37, false}, {38, true}, {599, true}, {601, true}};
  for (const Row& row : rows) {
    WT_File file;
    file.heuristics().choose_target_version(row.version, &file);
    EXPECT_EQ(file.heuristics().target_version(), row.version);
    EXPECT_EQ(file.current_rendition().default_color_map_version(), row.version);
    EXPECT_EQ(WT_Stream_Format::uses_newer_palette(row.version), row.newer_palette);
    // The comparison is for equality, so choosing a version marks the colour map as changed and
    // nothing else.
    EXPECT_EQ(file.current_rendition().changes(), WT_Rendition::Color_Map_Bit);
  }
  WT_File_Heuristics alone;
  // The file may be null: the version is then stored and there is no rendition to update.
  alone.choose_target_version(55, nullptr);
  EXPECT_EQ(alone.target_version(), 55);
}

TEST(W2DStreamFormat, VersionGates) {
  struct Row {
    int32_t version;
    const char* header;
    bool directory;
    bool refuses_directory_close;
    uint16_t run_code;
    bool nodes;
    bool macros;
  };
  // The rows stand on both sides of the thresholds: the run code changes at 39, the directory is
  // written from 55 to 599, the header text changes at 600 and macros start at 601.
  const Row rows[] = {
      {36, "(DWF V", false, true, 0x10, false, false},
      {38, "(DWF V", false, true, 0x10, false, false},
      {39, "(DWF V", false, true, 0x11, false, false},
      {54, "(DWF V", false, true, 0x11, false, false},
      {55, "(DWF V", true, false, 0x11, false, false},
      {599, "(DWF V", true, false, 0x11, false, false},
      {600, "(W2D V", false, false, 0x11, true, false},
      {601, "(W2D V", false, false, 0x11, true, true},
  };
  for (const Row& row : rows) {
    EXPECT_STREQ(WT_Stream_Format::header_prefix_for(row.version), row.header) << row.version;
    EXPECT_EQ(WT_Stream_Format::writes_directory(row.version), row.directory) << row.version;
    EXPECT_EQ(WT_Stream_Format::refuses_directory_close(row.version), row.refuses_directory_close)
        << row.version;
    EXPECT_EQ(WT_Stream_Format::run_code_for(row.version), row.run_code) << row.version;
    EXPECT_EQ(WT_Stream_Format::writes_object_nodes(row.version), row.nodes) << row.version;
    EXPECT_EQ(WT_Stream_Format::writes_macro_attributes(row.version), row.macros) << row.version;
  }
  EXPECT_TRUE(WT_Stream_Format::lz_writer_skips_dictionary_start(36));
  EXPECT_FALSE(WT_Stream_Format::lz_writer_skips_dictionary_start(37));
  EXPECT_FALSE(WT_Stream_Format::reads_colors_as_rgba(32));
  EXPECT_TRUE(WT_Stream_Format::reads_colors_as_rgba(33));
  EXPECT_FALSE(WT_Stream_Format::lz_reader_primes_history(22));
  EXPECT_TRUE(WT_Stream_Format::lz_reader_primes_history(23));
  EXPECT_FALSE(WT_Stream_Format::reads_macro_byte_opcodes(600));
  EXPECT_TRUE(WT_Stream_Format::reads_macro_byte_opcodes(601));
  // The trailers' lengths are those of their texts.
  for (const WT_Stream_Format::Trailer& trailer : WT_Stream_Format::Trailers)
    EXPECT_EQ(std::string(trailer.bytes).size(), static_cast<std::size_t>(trailer.length));
  // The explicit length keeps the leading zero byte, without which the string would be empty.
  const std::string white = std::string("\0\t\n\r ", 5);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(WT_Stream_Format::is_white_space(static_cast<uint8_t>(byte)),
              white.find(static_cast<char>(byte)) != std::string::npos)
        << byte;
}
