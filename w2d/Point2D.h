// A point of real coordinates, the form of the plot info's paper positions.
#ifndef W2D_POINT2D_H
#define W2D_POINT2D_H

class WT_Point2D {
 public:
  double m_x = 0;
  double m_y = 0;

  constexpr WT_Point2D() noexcept = default;
  constexpr WT_Point2D(double x, double y) noexcept : m_x(x), m_y(y) {}

  friend constexpr bool operator==(const WT_Point2D&, const WT_Point2D&) = default;
};

#endif
