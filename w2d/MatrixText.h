// Private to the W2D layer: the text form that the 4 x 4 and the 3 x 3 matrix share.
#ifndef W2D_MATRIXTEXT_H
#define W2D_MATRIXTEXT_H

#include <cstdint>

#include "w2d/stream/Result.h"

class WT_File;

// Writes order x order values stored row by row: "((" row ")(" row ... "))", the values
// separated by blanks, as "%011g" when padded and with the file's number format otherwise. In
// ASCII files the matrix starts on a new line with two TABs and each further row on a line of
// its own.
WT_Result::Enum write_matrix_text(WT_File& file, const double* elements, int32_t order,
                                  bool padded);

// The resumable readers of that text form, for the matrices' read_text. The stages and the
// nesting depths recorded at the opening parentheses are the matrix's own members, passed in.
// A missing '(' or ')' is malformed; the stage then stays failed and the code repeats.
//
// Order 4: white space, '(', four rows each read by the row reader (white space, '(', four
// reals, then up to the row's ')', so extra values are dropped), then up to the matrix's ')'.
WT_Result::Enum read_matrix_text(WT_File& file, double* elements, int32_t& stage,
                                 int32_t& opening_depth, int32_t& row_stage,
                                 int32_t& row_opening_depth);
// Order 3: "((" three reals ")", then twice white space, "(" three reals ")", then up to the
// matrix's ')'. Only the matrix's own parenthesis counts in the nesting depth.
WT_Result::Enum read_matrix2d_text(WT_File& file, double* elements, int32_t& stage);

#endif
