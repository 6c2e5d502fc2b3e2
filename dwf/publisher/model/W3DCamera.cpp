// The camera value.
#include "dwf/publisher/model/W3DCamera.h"

namespace DWFToolkit {

W3DCamera::W3DCamera(float positionX, float positionY, float positionZ, float targetX, float targetY, float targetZ,
                     float upVectorX, float upVectorY, float upVectorZ, float fieldWidth, float fieldHeight,
                     int32_t projection) noexcept
    : _position{positionX, positionY, positionZ},
      _target{targetX, targetY, targetZ},
      _upVector{upVectorX, upVectorY, upVectorZ},
      _field{fieldWidth, fieldHeight},
      _projection(projection) {}

W3DCamera::~W3DCamera() = default;

void W3DCamera::getPosition(float& x, float& y, float& z) const noexcept {
  x = _position[0];
  y = _position[1];
  z = _position[2];
}

void W3DCamera::getTarget(float& x, float& y, float& z) const noexcept {
  x = _target[0];
  y = _target[1];
  z = _target[2];
}

void W3DCamera::getUpVector(float& x, float& y, float& z) const noexcept {
  x = _upVector[0];
  y = _upVector[1];
  z = _upVector[2];
}

void W3DCamera::getField(float& width, float& height) const noexcept {
  width = _field[0];
  height = _field[1];
}

}  // namespace DWFToolkit
