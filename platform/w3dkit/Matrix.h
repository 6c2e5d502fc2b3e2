// TK_Matrix: a modelling matrix (opcode 37) or a texture matrix (opcode 36) of the 3D stream
// kit, kept as its 16 values in one fixed storage order, the order in which they are set.
#ifndef PLATFORM_W3DKIT_MATRIX_H
#define PLATFORM_W3DKIT_MATRIX_H

#include "platform/w3dkit/OpcodeHandler.h"

class TK_Matrix : public BBaseOpcodeHandler {
 public:
  // W3DOpcode::kModellingMatrix or W3DOpcode::kTextureMatrix; all values 0.
  explicit TK_Matrix(unsigned char opcode) noexcept;
  ~TK_Matrix() override;

  // Copies 16 values.
  void SetMatrix(const float* values) noexcept;
  const float* GetMatrix() const noexcept { return _values; }

 private:
  float _values[16] = {};
};

#endif
