// Private to the W2D layer: the text form that the 4 x 4 and the 3 x 3 matrix share.
#ifndef W2D_MATRIXTEXT_H
#define W2D_MATRIXTEXT_H

#include <cstdint>

#include "w2d/Result.h"

class WT_File;

// Writes order x order values stored row by row: "((" row ")(" row ... "))", the values
// separated by blanks, as "%011g" when padded and with the file's number format otherwise. In
// ASCII files the matrix starts on a new line with two TABs and each further row on a line of
// its own.
WT_Result::Enum write_matrix_text(WT_File& file, const double* elements, int32_t order,
                                  bool padded);

#endif
