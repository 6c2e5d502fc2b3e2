// The shared text writer of the matrices.
#include "w2d/MatrixText.h"

#include "w2d/stream/File.h"

WT_Result::Enum write_matrix_text(WT_File& file, const double* elements, int32_t order,
                                  bool padded) {
  const bool ascii = !file.heuristics().binary();
  if (ascii) {
    if (WT_Result::Enum result = file.write_line_break()) return result;
    if (WT_Result::Enum result = file.write_text("\t\t")) return result;
  }
  if (WT_Result::Enum result = file.write_text("((")) return result;
  for (int32_t row = 0; row < order; ++row) {
    if (row > 0) {
      if (ascii) {
        if (WT_Result::Enum result = file.write_text(")")) return result;
        if (WT_Result::Enum result = file.write_line_break()) return result;
        if (WT_Result::Enum result = file.write_text("\t\t(")) return result;
      } else if (WT_Result::Enum result = file.write_text(")(")) {
        return result;
      }
    }
    for (int32_t column = 0; column < order; ++column) {
      if (column > 0) {
        if (WT_Result::Enum result = file.write_text(" ")) return result;
      }
      const double value = elements[row * order + column];
      if (WT_Result::Enum result = padded ? file.write_padded_real(value) : file.write_real(value))
        return result;
    }
  }
  return file.write_text("))");
}

namespace {

// Stages of the 4 x 4 reader: white space, the '(', the four rows, the skip to the ')'.
constexpr int32_t Matrix_White_Space = 0;
constexpr int32_t Matrix_Open = 1;
constexpr int32_t Matrix_First_Row = 2;
constexpr int32_t Matrix_Close = Matrix_First_Row + 4;
constexpr int32_t Matrix_Failed = Matrix_Close + 1;

// Stages of its row reader: white space, the '(', the four values, the skip to the row's ')'.
constexpr int32_t Row_White_Space = 0;
constexpr int32_t Row_Open = 1;
constexpr int32_t Row_First_Value = 2;
constexpr int32_t Row_Close = Row_First_Value + 4;

// Stages of the 3 x 3 reader: each row is white space, '(', three values, ')'; the first row's
// '(' is the second of the two that open the matrix.
constexpr int32_t Matrix2D_White_Space = 0;
constexpr int32_t Matrix2D_Open = 1;
constexpr int32_t Matrix2D_Row = 2;  // row r: Matrix2D_Row + 6 * r + step
constexpr int32_t Matrix2D_Row_Steps = 6;
constexpr int32_t Matrix2D_Close = Matrix2D_Row + 3 * Matrix2D_Row_Steps;
constexpr int32_t Matrix2D_Failed = Matrix2D_Close + 1;

// Reads one byte that must be `expected`.
WT_Result::Enum read_expected(WT_File& file, uint8_t expected) {
  uint8_t byte = 0;
  if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
  return byte == expected ? WT_Result::Result_Done : WT_Result::Result_Bad_Stream_Data;
}

// Counts an opening parenthesis and gives the depth before it, which the skip to its ')' ends at.
int32_t open_level(WT_File& file) {
  const int32_t before = file.nesting_depth();
  file.set_nesting_depth(before + 1);
  return before;
}

WT_Result::Enum read_matrix_row(WT_File& file, double* row, int32_t& stage,
                                int32_t& opening_depth) {
  switch (stage) {
    case Row_White_Space:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      stage = Row_Open;
      [[fallthrough]];
    case Row_Open:
      if (WT_Result::Enum result = read_expected(file, '(')) return result;
      opening_depth = open_level(file);
      stage = Row_First_Value;
      [[fallthrough]];
    default:
      while (stage >= Row_First_Value && stage < Row_Close) {
        if (WT_Result::Enum result = file.read_decimal_double(row[stage - Row_First_Value]))
          return result;
        ++stage;
      }
      if (stage != Row_Close) return WT_Result::Result_Not_Supported;
      if (WT_Result::Enum result = file.skip_to_matching_close(opening_depth)) return result;
      stage = Row_White_Space;
      return WT_Result::Result_Done;
  }
}

}  // namespace

WT_Result::Enum read_matrix_text(WT_File& file, double* elements, int32_t& stage,
                                 int32_t& opening_depth, int32_t& row_stage,
                                 int32_t& row_opening_depth) {
  auto failed = [&stage](WT_Result::Enum result) {
    if (result == WT_Result::Result_Bad_Stream_Data) stage = Matrix_Failed;
    return result;
  };
  switch (stage) {
    case Matrix_Failed:
      return WT_Result::Result_Bad_Stream_Data;
    case Matrix_White_Space:
      if (WT_Result::Enum result = file.skip_white_space()) return failed(result);
      stage = Matrix_Open;
      [[fallthrough]];
    case Matrix_Open:
      if (WT_Result::Enum result = read_expected(file, '(')) return failed(result);
      opening_depth = open_level(file);
      row_stage = Row_White_Space;
      stage = Matrix_First_Row;
      [[fallthrough]];
    default:
      while (stage >= Matrix_First_Row && stage < Matrix_Close) {
        double* row = elements + 4 * (stage - Matrix_First_Row);
        if (WT_Result::Enum result = read_matrix_row(file, row, row_stage, row_opening_depth))
          return failed(result);
        ++stage;
      }
      if (stage != Matrix_Close) return WT_Result::Result_Not_Supported;
      if (WT_Result::Enum result = file.skip_to_matching_close(opening_depth)) return failed(result);
      stage = Matrix_White_Space;
      return WT_Result::Result_Done;
  }
}

WT_Result::Enum read_matrix2d_text(WT_File& file, double* elements, int32_t& stage) {
  auto failed = [&stage](WT_Result::Enum result) {
    if (result == WT_Result::Result_Bad_Stream_Data) stage = Matrix2D_Failed;
    return result;
  };
  if (stage == Matrix2D_Failed) return WT_Result::Result_Bad_Stream_Data;
  if (stage == Matrix2D_White_Space) {
    if (WT_Result::Enum result = file.skip_white_space()) return failed(result);
    stage = Matrix2D_Open;
  }
  if (stage == Matrix2D_Open) {
    if (WT_Result::Enum result = read_expected(file, '(')) return failed(result);
    open_level(file);
    // The first row has no white space before its '('.
    stage = Matrix2D_Row + 1;
  }
  while (stage >= Matrix2D_Row && stage < Matrix2D_Close) {
    const int32_t row = (stage - Matrix2D_Row) / Matrix2D_Row_Steps;
    const int32_t step = (stage - Matrix2D_Row) % Matrix2D_Row_Steps;
    WT_Result::Enum result = WT_Result::Result_Done;
    if (step == 0) {
      result = file.skip_white_space();
    } else if (step == 1) {
      result = read_expected(file, '(');
    } else if (step < 5) {
      result = file.read_decimal_double(elements[3 * row + step - 2]);
    } else {
      result = read_expected(file, ')');
    }
    if (result != WT_Result::Result_Done) return failed(result);
    ++stage;
  }
  if (stage != Matrix2D_Close) return WT_Result::Result_Not_Supported;
  // The depth was raised by one at the matrix's '(' and the rows left it there; the skip's depth
  // is taken when it begins and holds while it resumes.
  if (WT_Result::Enum result = file.skip_to_matching_close(file.nesting_depth() - 1))
    return failed(result);
  stage = Matrix2D_White_Space;
  return WT_Result::Result_Done;
}
