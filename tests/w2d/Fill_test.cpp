// Writing the fill and the fill pattern in both stream forms, and the current rendition they
// leave behind. Expected bytes come from Python's %-formatting, independently of the writers.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Fill.h"
#include "w2d/FillPattern.h"

namespace {

using w2d_test::hex;
using w2d_test::Memory_Stream;

struct Memory_File {
  // The stream outlives the file, whose destructor closes it.
  Memory_Stream stream;
  WT_File file;
  explicit Memory_File(bool binary, int32_t indentation = 0) {
    w2d_test::attach_memory(file, stream, binary);
    file.set_indentation(indentation);
  }
  // The bytes written since the last call.
  std::string take() {
    const std::string text = hex(stream.bytes);
    stream.bytes.clear();
    return text;
  }
};

TEST(Fill, OnAndOffInBothForms) {
  struct Row {
    bool on;
    bool binary;
    int32_t indentation;
    const char* expected;  // Python bytes
  };
  const Row rows[] = {
      {true, true, 0, "b'F'"},
      {false, true, 2, "b'f'"},  // binary streams have no line breaks
      {true, false, 0, "b'\\r\\nF'"},
      {false, false, 2, "b'\\r\\n' + b' ' * 2 + b'f'"},
  };
  std::vector<std::string> expressions;
  for (const Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  ASSERT_EQ(expected.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.expected);
    Memory_File memory(row.binary, row.indentation);
    EXPECT_EQ(WT_Fill(row.on).emit(memory.file), WT_Result::Result_Done);
    EXPECT_EQ(memory.take(), expected[i]);
  }
}

TEST(Fill, WrittenOnlyWhereItChanges) {
  // Each step: the fill given to emit_if_changed, the bytes written, the current fill after.
  struct Step {
    bool on;
    const char* written;
  };
  const Step steps[] = {
      {false, ""},   // the current rendition's fill is off already
      {true, "46"},  // 'F'
      {true, ""},
      {false, "66"},  // 'f'
  };
  Memory_File memory(true);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.written);
    WT_Fill fill(step.on);
    EXPECT_EQ(fill.emit_if_changed(memory.file), WT_Result::Result_Done);
    EXPECT_EQ(memory.take(), step.written);
    EXPECT_EQ(memory.file.current_rendition().get_fill().on(), step.on);
  }
}

TEST(Fill, WriteFailureIsReturned) {
  Memory_File memory(false);
  memory.stream.fail_after = 2;  // the line break goes out, the opcode does not
  EXPECT_EQ(WT_Fill(true).emit(memory.file), WT_Result::Result_Stream_Write_Failed);
  EXPECT_EQ(memory.take(), "0D0A");
}

WT_Fill_Pattern pattern_of(int32_t id, bool scaled, double scale) {
  return scaled ? WT_Fill_Pattern(id, scale) : WT_Fill_Pattern(id);
}

TEST(FillPattern, FormsAndTheScaleOption) {
  // Rows run in order on one file per stream form, so that each sees the current rendition the
  // rows before it left: the scale option goes out only when the scale differs from it.
  struct Row {
    const char* what;
    int32_t id;
    bool scaled;
    double scale;
    const char* binary;  // Python bytes; the ASCII form is the same text with line breaks
    const char* ascii;
  };
  const Row rows[] = {
      {"a name with a blank is quoted", WT_Fill_Pattern::Slant_Left, false, 0,
       "b\"(FillPattern 'Slant Left')\"", "b\"\\r\\n(FillPattern 'Slant Left')\""},
      {"a scale that differs from the current one", WT_Fill_Pattern::Solid, true, 2.5,
       "b'(FillPattern Solid (FillPatternScale %.11g))' % 2.5",
       "b'\\r\\n(FillPattern Solid \\r\\n(FillPatternScale %.11g))' % 2.5"},
      {"the same scale again: no option", WT_Fill_Pattern::Solid, true, 2.5,
       "b'(FillPattern Solid)'", "b'\\r\\n(FillPattern Solid)'"},
      {"a scale in the file's number format", WT_Fill_Pattern::Vertical_Bars, true, 1.0 / 3,
       "b\"(FillPattern 'Vertical Bars' (FillPatternScale %.11g))\" % (1/3)",
       "b\"\\r\\n(FillPattern 'Vertical Bars' \\r\\n(FillPatternScale %.11g))\" % (1/3)"},
      {"the empty name of id 0", WT_Fill_Pattern::Empty, false, 0, "b\"(FillPattern '')\"",
       "b\"\\r\\n(FillPattern '')\""},
  };
  std::vector<std::string> expressions;
  for (const Row& row : rows) {
    expressions.push_back(row.binary);
    expressions.push_back(row.ascii);
  }
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  ASSERT_EQ(expected.size(), 2 * std::size(rows));
  for (bool binary : {true, false}) {
    Memory_File memory(binary);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      const Row& row = rows[i];
      SCOPED_TRACE(std::string(row.what) + (binary ? " (binary)" : " (ASCII)"));
      WT_Fill_Pattern pattern = pattern_of(row.id, row.scaled, row.scale);
      EXPECT_EQ(pattern.emit(memory.file), WT_Result::Result_Done);
      EXPECT_EQ(memory.take(), expected[2 * i + (binary ? 0 : 1)]);
      // The current rendition now holds exactly this pattern, its scale flag included.
      EXPECT_TRUE(memory.file.current_rendition().get_fill_pattern() == pattern);
    }
  }
}

TEST(FillPattern, QuotedNamesFromPython) {
  // The names with blanks are quoted; the others stand bare.
  const std::vector<std::string> expected = w2d_test::python_hex(
      {"b\"(FillPattern 'Horizontal Bars')\"", "b\"(FillPattern 'Vertical Bars')\"",
       "b\"(FillPattern 'User Defined')\"", "b'(FillPattern Checkerboard)'"});
  ASSERT_EQ(expected.size(), 4u);
  const int32_t ids[] = {WT_Fill_Pattern::Horizontal_Bars, WT_Fill_Pattern::Vertical_Bars,
                         WT_Fill_Pattern::User_Defined, WT_Fill_Pattern::Checkerboard};
  for (std::size_t i = 0; i < std::size(ids); ++i) {
    Memory_File memory(true);
    EXPECT_EQ(WT_Fill_Pattern(ids[i]).emit(memory.file), WT_Result::Result_Done);
    EXPECT_EQ(memory.take(), expected[i]) << ids[i];
  }
}

TEST(FillPattern, IdOutsideTheNameTableIsRefused) {
  for (int32_t id : {-1, static_cast<int32_t>(WT_Fill_Pattern::Count), 1000}) {
    Memory_File memory(false);
    EXPECT_EQ(WT_Fill_Pattern(id).emit(memory.file), WT_Result::Result_Bad_Stream_Data) << id;
    EXPECT_EQ(memory.take(), "") << id;
    EXPECT_EQ(memory.file.current_rendition().get_fill_pattern().pattern_id(),
              WT_Fill_Pattern::Solid);
  }
}

TEST(FillPattern, EmitIfChangedComparesFlagsScaleAndId) {
  struct Step {
    const char* what;
    int32_t id;
    bool scaled;
    double scale;
    bool written;
  };
  const Step steps[] = {
      {"the default pattern", WT_Fill_Pattern::Solid, false, 0, false},
      // The same id and value, but now carrying a scale: the flags differ.
      {"a scale of 0 carried", WT_Fill_Pattern::Solid, true, 0, true},
      {"the same again", WT_Fill_Pattern::Solid, true, 0, false},
      {"another id", WT_Fill_Pattern::Diamonds, true, 0, true},
      {"a scale that is not a number is never equal", WT_Fill_Pattern::Diamonds, true,
       std::numeric_limits<double>::quiet_NaN(), true},
  };
  Memory_File memory(true);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    WT_Fill_Pattern pattern = pattern_of(step.id, step.scaled, step.scale);
    EXPECT_EQ(pattern.emit_if_changed(memory.file), WT_Result::Result_Done);
    EXPECT_EQ(!memory.take().empty(), step.written);
  }
}

}  // namespace
