// The shared text writer of the matrices.
#include "w2d/MatrixText.h"

#include "w2d/File.h"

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
