// The 4 x 4 matrix of units and block references, and its text form. Points are row vectors:
// x' = x*m00 + y*m10 + z*m20 + m30, so row 3 holds the translation.
#ifndef W2D_MATRIX_H
#define W2D_MATRIX_H

#include <cstdint>

#include "w2d/stream/Result.h"

class WT_File;

class WT_Matrix {
 public:
  // The identity.
  WT_Matrix() noexcept;
  explicit WT_Matrix(const double (&elements)[4][4]) noexcept;
  virtual ~WT_Matrix();
  WT_Matrix(const WT_Matrix&) noexcept = default;
  WT_Matrix& operator=(const WT_Matrix&) noexcept = default;

  double operator()(int32_t row, int32_t column) const noexcept { return m_elements[row][column]; }
  double& operator()(int32_t row, int32_t column) noexcept { return m_elements[row][column]; }
  bool operator==(const WT_Matrix& other) const noexcept;

  // destination = source turned by a quarter turn of the given degrees (0, 90, 180, 270), so
  // that a point taken through it lands where transform_logical_point turns the point taken
  // through source. Any other angle throws WT_Result::Result_Not_Supported.
  static void rotated_copy(const WT_Matrix& source, WT_Matrix& destination, int32_t degrees);

 protected:
  double m_elements[4][4];
};

// A matrix with its text writer and the state of its resumable reader.
class WT_Matrix_IO : public WT_Matrix {
 public:
  WT_Matrix_IO() noexcept = default;
  explicit WT_Matrix_IO(const WT_Matrix& matrix) noexcept : WT_Matrix(matrix) {}

  // "((" row 0 ")(" row 1 ... "))" with the file's real-number writer. In ASCII files it starts
  // on a new line with two TABs and each further row on a line of its own.
  WT_Result::Enum write_text(WT_File& file) const;
  // The same layout with every value as "%011g", so that a matrix written again in place with
  // other values keeps its length (block references rewrite themselves at close).
  WT_Result::Enum write_padded_text(WT_File& file) const;
  // The reader of the text form comes with the primitive readers.
  WT_Result::Enum read_text(WT_File& file);

 private:
  WT_Result::Enum write_rows(WT_File& file, bool padded) const;

 protected:
  // The reader's place: the matrix stage and row stage, and the nesting depths recorded at
  // the matrix's and the row's opening parenthesis.
  int32_t m_stage = 0;
  int32_t m_opening_depth = 0;
  int32_t m_row_stage = 0;
  int32_t m_row_opening_depth = 0;
};

#endif
