// Matrix turns and the text form of the 4 x 4 matrix.
#include "w2d/Matrix.h"

#include "w2d/MatrixText.h"

namespace {

// Turned coordinates are kept positive by adding the largest int32, as the point transform does.
constexpr double turn_offset = 2147483647.0;

}  // namespace

WT_Matrix::WT_Matrix() noexcept {
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t column = 0; column < 4; ++column) m_elements[row][column] = row == column ? 1 : 0;
}

WT_Matrix::WT_Matrix(const double (&elements)[4][4]) noexcept {
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t column = 0; column < 4; ++column)
      m_elements[row][column] = elements[row][column];
}

WT_Matrix::~WT_Matrix() = default;

// Exact comparison without a tolerance: values that differ only by rounding make the matrices
// unequal, and so does a NaN, even against itself.
bool WT_Matrix::operator==(const WT_Matrix& other) const noexcept {
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t column = 0; column < 4; ++column)
      if (m_elements[row][column] != other.m_elements[row][column]) return false;
  return true;
}

void WT_Matrix::rotated_copy(const WT_Matrix& source, WT_Matrix& destination, int32_t degrees) {
  // Thrown before destination is written, so a refused angle leaves it unchanged.
  if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270)
    throw WT_Result::Result_Not_Supported;
  // Copied first, so that source and destination may be the same matrix.
  const WT_Matrix original(source);
  destination = original;
  // Points are row vectors, so turning the first two columns of every row turns the resulting x
  // and y. Columns 2 and 3 keep the values copied above.
  for (int32_t row = 0; row < 4; ++row) {
    const double x = original.m_elements[row][0];
    const double y = original.m_elements[row][1];
    switch (degrees) {
      case 90:
        destination.m_elements[row][0] = -y;
        destination.m_elements[row][1] = x;
        break;
      case 180:
        destination.m_elements[row][0] = -x;
        destination.m_elements[row][1] = -y;
        break;
      case 270:
        destination.m_elements[row][0] = y;
        destination.m_elements[row][1] = -x;
        break;
      default:
        break;
    }
  }
  // The offset belongs to the translation alone, so it is added once to row 3, and only on an axis
  // that was negated. At 90 degrees a translation of (10, 20) becomes (-20, 10), then (2147483627,
  // 10).
  if (degrees == 90 || degrees == 180) destination.m_elements[3][0] += turn_offset;
  if (degrees == 180 || degrees == 270) destination.m_elements[3][1] += turn_offset;
}

WT_Result::Enum WT_Matrix_IO::write_text(WT_File& file) const { return write_rows(file, false); }

WT_Result::Enum WT_Matrix_IO::write_padded_text(WT_File& file) const {
  return write_rows(file, true);
}

WT_Result::Enum WT_Matrix_IO::write_rows(WT_File& file, bool padded) const {
  return write_matrix_text(file, &m_elements[0][0], 4, padded);
}

// The member stages keep the place between calls, so an interrupted read must be resumed on the
// same object. Values land in m_elements as they are read; until Result_Done the matrix can mix
// new and old ones.
WT_Result::Enum WT_Matrix_IO::read_text(WT_File& file) {
  return read_matrix_text(file, &m_elements[0][0], m_stage, m_opening_depth, m_row_stage,
                          m_row_opening_depth);
}
