// W3DCamera: the camera of a model view as a plain value: where the eye is, what it looks at,
// which way is up, the field it sees and how it projects. A model scene records it whole.
#ifndef DWF_PUBLISHER_MODEL_W3DCAMERA_H
#define DWF_PUBLISHER_MODEL_W3DCAMERA_H

#include <cstdint>

namespace DWFToolkit {

class W3DCamera {
 public:
  enum teProjection : int32_t { eOrthographic = 0, ePerspective = 1 };

  W3DCamera(float positionX, float positionY, float positionZ, float targetX, float targetY, float targetZ,
            float upVectorX, float upVectorY, float upVectorZ, float fieldWidth, float fieldHeight,
            int32_t projection) noexcept;
  W3DCamera(const W3DCamera&) noexcept = default;
  W3DCamera& operator=(const W3DCamera&) noexcept = default;
  virtual ~W3DCamera();

  void getPosition(float& x, float& y, float& z) const noexcept;
  void getTarget(float& x, float& y, float& z) const noexcept;
  void getUpVector(float& x, float& y, float& z) const noexcept;
  void getField(float& width, float& height) const noexcept;
  // 0 orthographic, 1 perspective; any other value is kept as given.
  int32_t getProjection() const noexcept { return _projection; }

 private:
  float _position[3];
  float _target[3];
  float _upVector[3];
  float _field[2];
  int32_t _projection;
};

}  // namespace DWFToolkit

#endif
