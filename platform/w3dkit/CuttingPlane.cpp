// The cutting planes' data.
#include "platform/w3dkit/CuttingPlane.h"

#include "platform/w3dkit/Opcodes.h"

TK_Cutting_Plane::TK_Cutting_Plane() noexcept : BBaseOpcodeHandler(W3DOpcode::kCuttingPlane) {}

TK_Cutting_Plane::~TK_Cutting_Plane() = default;

void TK_Cutting_Plane::SetPlanes(int32_t count, const float* planes) {
  if (count <= 0 || planes == nullptr) {
    _planes.clear();
    return;
  }
  // Counted in 64 bits: four floats per plane cannot wrap for any 32-bit count.
  _planes.assign(planes, planes + std::size_t(count) * 4u);
}
