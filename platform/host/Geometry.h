// The host's small geometry types: 2D and 3D points, 3D vectors and the tolerance that their
// comparisons and normalisation use by default.
#ifndef PLATFORM_HOST_GEOMETRY_H
#define PLATFORM_HOST_GEOMETRY_H

#include <cmath>

// The default tolerance of the host's geometry: lengths and differences at or below it count as
// zero. 1e-10 is far below any drawing unit and far above the rounding of doubles near 1.
struct QxGeTol {
  static constexpr double kEqualPoint = 1e-10;
  static constexpr double kEqualVector = 1e-10;
};

struct QxGePoint2d {
  double x = 0.0;
  double y = 0.0;
  constexpr QxGePoint2d() = default;
  constexpr QxGePoint2d(double px, double py) : x(px), y(py) {}
};

struct QxGeVector3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  constexpr QxGeVector3d() = default;
  constexpr QxGeVector3d(double vx, double vy, double vz) : x(vx), y(vy), z(vz) {}

  double length() const { return std::sqrt(x * x + y * y + z * z); }
  // The unit vector of the same direction; a vector no longer than the tolerance gives zero.
  QxGeVector3d normalized(double tolerance = QxGeTol::kEqualVector) const {
    double l = length();
    if (l <= tolerance) return QxGeVector3d();
    return QxGeVector3d(x / l, y / l, z / l);
  }
  // Equal when every component differs by no more than the tolerance.
  bool equals(const QxGeVector3d& other, double tolerance = QxGeTol::kEqualVector) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance;
  }
  bool operator==(const QxGeVector3d& other) const { return equals(other); }
};

struct QxGePoint3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  constexpr QxGePoint3d() = default;
  constexpr QxGePoint3d(double px, double py, double pz) : x(px), y(py), z(pz) {}

  // Rotates the point about the Z axis through the given centre by the angle in radians
  // (counter-clockwise seen from +Z).
  QxGePoint3d& rotateAboutZ(double angle, double centreX = 0.0, double centreY = 0.0) {
    double c = std::cos(angle);
    double s = std::sin(angle);
    double dx = x - centreX;
    double dy = y - centreY;
    x = centreX + dx * c - dy * s;
    y = centreY + dx * s + dy * c;
    return *this;
  }
  bool equals(const QxGePoint3d& other, double tolerance = QxGeTol::kEqualPoint) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance;
  }
};

#endif
