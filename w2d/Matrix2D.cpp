// The 3 x 3 matrix and its text form.
#include "w2d/Matrix2D.h"

#include "w2d/MatrixText.h"

// Holds nine doubles row by row, starting as the identity, and hands their address to the shared
// matrix text routines. The writer is told the order, 3, while the reader is one made for this
// order and keeps its place in m_stage between calls.
WT_Matrix2D::WT_Matrix2D() noexcept {
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t column = 0; column < 3; ++column) m_elements[row][column] = row == column ? 1 : 0;
}

WT_Matrix2D::WT_Matrix2D(const double (&elements)[3][3]) noexcept {
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t column = 0; column < 3; ++column)
      m_elements[row][column] = elements[row][column];
}

WT_Matrix2D::~WT_Matrix2D() = default;

bool WT_Matrix2D::operator==(const WT_Matrix2D& other) const noexcept {
  // Compares exactly, so a rounding difference in one element is enough for false.
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t column = 0; column < 3; ++column)
      if (m_elements[row][column] != other.m_elements[row][column]) return false;
  return true;
}

WT_Result::Enum WT_Matrix2D_IO::write_text(WT_File& file) const {
  return write_matrix_text(file, &m_elements[0][0], 3, false);
}

WT_Result::Enum WT_Matrix2D_IO::read_text(WT_File& file) {
  return read_matrix2d_text(file, &m_elements[0][0], m_stage);
}
