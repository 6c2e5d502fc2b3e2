// TK_Cutting_Plane: a set of cutting planes of the 3D stream kit, kept as data: the plane
// count and, per plane, the four coefficients a, b, c and d of a x + b y + c z + d = 0.
#ifndef PLATFORM_W3DKIT_CUTTINGPLANE_H
#define PLATFORM_W3DKIT_CUTTINGPLANE_H

#include <cstdint>
#include <vector>

#include "platform/w3dkit/OpcodeHandler.h"

class TK_Cutting_Plane : public BBaseOpcodeHandler {
 public:
  // Opcode 47; no planes.
  TK_Cutting_Plane() noexcept;
  ~TK_Cutting_Plane() override;

  // Copies count planes of four floats each from planes; a count of 0 or less (or null planes)
  // leaves no planes.
  void SetPlanes(int32_t count, const float* planes);
  int32_t GetCount() const noexcept { return int32_t(_planes.size() / 4); }
  // The 4 x count coefficients, plane by plane; null without planes.
  const float* GetPlanes() const noexcept { return _planes.empty() ? nullptr : _planes.data(); }

 private:
  std::vector<float> _planes;
};

#endif
