// The matrix's data.
#include "platform/w3dkit/Matrix.h"

#include <algorithm>

// Keeps an opcode with 16 floats; SetMatrix reads exactly 16, so its pointer must cover them.
TK_Matrix::TK_Matrix(unsigned char opcode) noexcept : BBaseOpcodeHandler(opcode) {}

TK_Matrix::~TK_Matrix() = default;

void TK_Matrix::SetMatrix(const float* values) noexcept { std::copy(values, values + 16, _values); }
