// The 3 x 3 matrix of plot info, and its text form.
#ifndef W2D_MATRIX2D_H
#define W2D_MATRIX2D_H

#include <cstdint>

#include "w2d/stream/Result.h"

class WT_File;

class WT_Matrix2D {
 public:
  // The identity.
  WT_Matrix2D() noexcept;
  explicit WT_Matrix2D(const double (&elements)[3][3]) noexcept;
  virtual ~WT_Matrix2D();
  WT_Matrix2D(const WT_Matrix2D&) noexcept = default;
  WT_Matrix2D& operator=(const WT_Matrix2D&) noexcept = default;

  double operator()(int32_t row, int32_t column) const noexcept { return m_elements[row][column]; }
  double& operator()(int32_t row, int32_t column) noexcept { return m_elements[row][column]; }
  bool operator==(const WT_Matrix2D& other) const noexcept;

 protected:
  double m_elements[3][3];
};

// A 3 x 3 matrix with its text writer and the state of its resumable reader.
class WT_Matrix2D_IO : public WT_Matrix2D {
 public:
  WT_Matrix2D_IO() noexcept = default;
  explicit WT_Matrix2D_IO(const WT_Matrix2D& matrix) noexcept : WT_Matrix2D(matrix) {}

  // "((" row 0 ")(" row 1 ")(" row 2 "))", laid out as the 4 x 4 matrix's text form.
  WT_Result::Enum write_text(WT_File& file) const;
  // The reader of the text form comes with the primitive readers.
  WT_Result::Enum read_text(WT_File& file);

 protected:
  // The reader's place.
  int32_t m_stage = 0;
};

#endif
