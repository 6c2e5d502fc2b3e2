// What the layout reactor knows when a sheet begins, as the begin-of-sheet steps that hand the
// driver its metadata read it (the header record in extension/HeaderRecord.h, the named views
// and view extents in extension/NamedViews.h): the layout's rotation, whether it is the model
// layout, its name, and whether the drawing had unsaved changes when the plot started. The
// layout reactor fills one from its own fields for each sheet.
#ifndef EXTENSION_SHEETLAYOUT_H
#define EXTENSION_SHEETLAYOUT_H

#include <cstdint>
#include <string>

// The rotation angles the module works with, in radians. They are stored constants rather than
// pi/2, pi and 3pi/2 to full precision, so that twists computed from them compare as they always
// have; the three-quarter turn is the double product of 3 and the quarter turn
// (4.7123889750000005).
inline constexpr double kQuarterTurnAngle = 1.570796325;
inline constexpr double kHalfTurnAngle = 3.14159265;
inline constexpr double kThreeQuarterTurnAngle = 3 * kQuarterTurnAngle;

// The angle of a host rotation code: 1, 2 and 3 quarter turns; any other code is no rotation.
inline double rotationAngleOf(int32_t rotationCode) {
  switch (rotationCode) {
    case 1:
      return kQuarterTurnAngle;
    case 2:
      return kHalfTurnAngle;
    case 3:
      return kThreeQuarterTurnAngle;
    default:
      return 0.0;
  }
}

// The same rotation in degrees, as the driver takes it: 0, 90, 180 or 270.
inline int32_t rotationDegreesOf(int32_t rotationCode) {
  return rotationCode >= 1 && rotationCode <= 3 ? rotationCode * 90 : 0;
}

struct SheetLayout {
  // The layout's plot rotation as the host gives it (0 to 3 as a rule), and its angle.
  int32_t rotationCode = 0;
  double rotationAngle = 0.0;
  bool isModelLayout = false;
  // The layout's name (the host's reserved name for the model layout).
  std::u16string layoutName;
  // The drawing had unsaved changes when the plot started.
  bool drawingModified = false;
};

#endif
