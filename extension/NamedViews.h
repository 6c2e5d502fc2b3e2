// The named-view and view-extent steps of the begin of a sheet: the drawing's named views that
// fall on the sheet, the list of all named views, the view called "INITIAL", and the sheet's
// view extents, handed to the host DWF driver's extension object that the sheet information
// offers.
//
// The layout reactor calls sendNamedViews and then sendViewExtents right after the header step
// (see extension/HeaderRecord.h for the whole seam), with the sheet's host information and the
// SheetLayout it filled. Neither throws.
//
// Geometry. Windows are in drawing coordinates. The sheet window comes from the sheet
// information's operations 58 to 61 (corners x1, y1, x2, y2 in any order), the current view's
// window, used only for "INITIAL", from 26 to 29. A view's rectangle is its centre plus and minus
// half its width and height, cut to the sheet window; its two corners (left, top) and (right,
// bottom) are turned about the drawing origin by minus the layout's rotation and converted to
// the sheet's integer DWF coordinates by operation 76.
#ifndef EXTENSION_NAMEDVIEWS_H
#define EXTENSION_NAMEDVIEWS_H

#include <cstdint>

#include "extension/SheetLayout.h"
#include "platform/host/Export.h"

class EPlotExtensionObject;
class QxApPlotSheetReactorInfo;

// A view matches the sheet when its direction equals the sheet's and its twist differs from
// the sheet's by less than this (radians): twists are stored rounded, and 1e-5 is far below
// any twist a user sets but above the rounding of the sums.
inline constexpr double kTwistTolerance = 1e-5;
// The full turn subtracted from the sheet's twist while it is at least a full turn.
inline constexpr double kFullTurnAngle = 6.2831853;

// The named-views step. Walks the drawing's view table (erased records skipped; a record that
// does not open is skipped; a table that does not open gives no views): every record goes into
// the named-view list while operation 55 answers non-null, and a record whose direction and
// twist match the sheet's, which is a paper-space view exactly when the layout is not the model
// layout, and whose rectangle overlaps the sheet window with a positive area, is sent as a named
// view. The list follows (empty or not). When no view named "INITIAL" (in any case) was sent,
// one of that name is made from the current view's window cut to the sheet window when the
// current view matches and they overlap, else from the sheet window. Without an extension
// object nothing is done.
void sendNamedViews(QxApPlotSheetReactorInfo* info, const SheetLayout& layout) noexcept;

// The view-extents step: the sheet information's operations 30 to 33 (a, b, c, d) and 36 and
// 37 (e, f) in the order of the layout's rotation code, and the flag 0 when operation 52
// answers 1, else 1:
//   code 1: f, e, d, c, b, a     code 2: e, f, c, b, a, d     code 3: f, e, b, a, d, c
//   code 0 and every other code: e, f, a, d, c, b
void sendViewExtents(QxApPlotSheetReactorInfo* info, const SheetLayout& layout) noexcept;

// Sends one named view and, when its name is "INITIAL" in any case, the same corners as the
// initial view. True exactly when the initial view was sent.
bool emitNamedView(EPlotExtensionObject& extension, const QxWChar* name, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2);

// The sheet's twist: VIEWTWIST plus the layout's rotation angle, less full turns while it is at
// least one (a negative twist is kept). Twists of many turns are reduced in one step, and a
// twist that is not finite is kept as it is (it then matches no view).
double sheetTwist(double viewTwist, double rotationAngle);

#endif
