// The host's plot information objects of the stand-in.
#include "platform/host/plot/PlotInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/host/sim/HostState.h"

namespace {
// The default answer of position 55: any object; what matters to a module is that it is not null.
const char kNamedViewContext = 0;

// Turns a mapped coordinate into 32 bits without ever overflowing. NaN and both infinities give 0,
// and finite values beyond the range stop at the nearest limit, so 3e9 becomes 2147483647. The
// limits are tested before the cast because converting an out-of-range double to an integer is
// undefined.
int32_t roundToInt32(double value) {
  if (!std::isfinite(value)) return 0;
  // nearbyint follows the current rounding mode. In the default mode ties go to the even
  // neighbour: 2.5 gives 2 and 3.5 gives 4.
  double rounded = std::nearbyint(value);
  if (rounded <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}
}  // namespace

QxApPlotSheetReactorInfo::~QxApPlotSheetReactorInfo() = default;
QxApPlotEntityReactorInfo::~QxApPlotEntityReactorInfo() = default;

QxApPlotReactorInfoImp::QxApPlotReactorInfoImp() : _namedViewContext(&kNamedViewContext) {
  // Positions 13 and 14 are scale factors: 1.0 until the host knows better.
  _reals[13] = 1.0;
  // The arrays start zeroed, so without this a reader dividing by the denominator would divide by
  // zero.
  _reals[14] = 1.0;
  // The DWF mapping of position 76: origin 62, 63 and scale 64, 65.
  _reals[64] = 1.0;
  // With the zero origin this makes the default mapping plain rounding; a scale left at 0 would
  // send every point to the origin.
  _reals[65] = 1.0;
}
// The databases, devices, entities, reactors and extension object are held as bare pointers and
// are not deleted here; they belong to whoever set them.
QxApPlotReactorInfoImp::~QxApPlotReactorInfoImp() = default;

// Says which array holds the answer of a position. It must agree with the QX_SHEET_ lines below:
// if the two differed, a setter would write one array while the getter read another. Positions
// with their own member and setter, such as 5 or 55, and the unused numbers give kNone, so the
// setters by kind refuse them.
QxApPlotReactorInfoImp::Kind QxApPlotReactorInfoImp::kindOf(int position) {
  if ((position >= 13 && position <= 20) || (position >= 26 && position <= 38) || (position >= 58 && position <= 67))
    return Kind::kReal;
  if (position == 4 || position == 10 || position == 11 || position == 12 || position == 21 || position == 52)
    return Kind::kInt;
  if (position == 9 || (position >= 22 && position <= 25)) return Kind::kBool;
  if (position == 45 || position == 48 || position == 68 || position == 69) return Kind::kValue;
  if (position == 46 || position == 47) return Kind::kText;
  return Kind::kNone;
}

// Each setter by kind calls this before indexing. It throws before anything is stored, so a
// refused call leaves the earlier answers as they were.
void QxApPlotReactorInfoImp::check(int position, Kind kind) const {
  if (position < 1 || position > kSheetPositions || kindOf(position) != kind)
    throw std::invalid_argument("sheet position of another kind");
}
// The position is not checked here, as callers pass literals from 1 to 83. The arrays have 84
// slots so that a position is its own index; slot 0 stays unused.
void QxApPlotReactorInfoImp::count(int position) const { ++_calls[static_cast<size_t>(position)]; }

void QxApPlotReactorInfoImp::setSheetReal(int position, double value) {
  check(position, Kind::kReal);
  _reals[static_cast<size_t>(position)] = value;
}
void QxApPlotReactorInfoImp::setSheetInt(int position, int32_t value) {
  check(position, Kind::kInt);
  _ints[static_cast<size_t>(position)] = value;
}
void QxApPlotReactorInfoImp::setSheetBool(int position, bool value) {
  check(position, Kind::kBool);
  _bools[static_cast<size_t>(position)] = value;
}
void QxApPlotReactorInfoImp::setSheetValue(int position, intptr_t value) {
  check(position, Kind::kValue);
  _values[static_cast<size_t>(position)] = value;
}
void QxApPlotReactorInfoImp::setSheetText(int position, const QxWChar* text) {
  check(position, Kind::kText);
  // Null is remembered apart from the text because a string object can't tell null from empty:
  // setting "" later answers an empty text, setting null answers a null pointer.
  _hasText[static_cast<size_t>(position)] = text != nullptr;
  _texts[static_cast<size_t>(position)] = HostSim::detail::textOrEmpty(text);
}
// Unlike the setters, an out-of-range position is answered with 0 instead of an exception.
int32_t QxApPlotReactorInfoImp::sheetCallCount(int position) const {
  if (position < 1 || position > kSheetPositions) return 0;
  return _calls[static_cast<size_t>(position)];
}
void QxApPlotReactorInfoImp::resetSheetCallCounts() { _calls.fill(0); }

// These macros define the getters: each counts the call, then reads the array of its kind. The
// position must be one that kindOf gives the same kind.
#define QX_SHEET_REAL(name, position)               \
  double QxApPlotReactorInfoImp::name() const {     \
    count(position);                                \
    return _reals[position];                        \
  }
#define QX_SHEET_INT(name, position)                \
  int32_t QxApPlotReactorInfoImp::name() const {    \
    count(position);                                \
    return _ints[position];                         \
  }
#define QX_SHEET_BOOL(name, position)               \
  bool QxApPlotReactorInfoImp::name() const {       \
    count(position);                                \
    return _bools[position];                        \
  }
#define QX_SHEET_VALUE(name, position)              \
  intptr_t QxApPlotReactorInfoImp::name() const {   \
    count(position);                                \
    return _values[position];                       \
  }
// Null until a text is set. The pointer leads into the stored string, so it holds only until that
// position is set again or the object is destroyed.
#define QX_SHEET_TEXT(name, position)                                 \
  const QxWChar* QxApPlotReactorInfoImp::name() const {               \
    count(position);                                                  \
    return _hasText[position] ? _texts[position].c_str() : nullptr;   \
  }

QxDbDatabase* QxApPlotReactorInfoImp::database() const {
  count(1);
  return _database;
}
// Both base classes declare this operation and this one body overrides both, so a call through the
// entity information also counts at position 2. The same holds for extensionObject and position
// 83.
VX_Plot_Device* QxApPlotReactorInfoImp::pageDevice() const {
  count(2);
  return _pageDevice;
}
VX_Plot_Device* QxApPlotReactorInfoImp::plotDevice() const {
  count(3);
  return _plotDevice;
}
QX_SHEET_INT(outputKind, 4)
bool QxApPlotReactorInfoImp::isSheetSkipped() const {
  count(5);
  return _skipped;
}
// Refused calls are counted too. Reactors are compared by address and kept in the order they were
// added.
Drfx::ErrorStatus QxApPlotReactorInfoImp::addEntityReactor(QxApPlotEntityReactor* reactor) {
  count(6);
  if (reactor == nullptr) return Drfx::eInvalidInput;
  if (std::find(_entityReactors.begin(), _entityReactors.end(), reactor) != _entityReactors.end())
    return Drfx::eDuplicateKey;
  _entityReactors.push_back(reactor);
  return Drfx::eOk;
}
Drfx::ErrorStatus QxApPlotReactorInfoImp::removeEntityReactor(QxApPlotEntityReactor* reactor) {
  count(7);
  auto found = std::find(_entityReactors.begin(), _entityReactors.end(), reactor);
  if (found == _entityReactors.end()) return Drfx::eKeyNotFound;
  // Erasing one entry is enough, since addEntityReactor lets no reactor in twice.
  _entityReactors.erase(found);
  return Drfx::eOk;
}
QxDbObjectId QxApPlotReactorInfoImp::layoutId() const {
  count(8);
  return _layoutId;
}
QX_SHEET_BOOL(isPlottingToFile, 9)
QX_SHEET_INT(plotAreaKind, 10)
QX_SHEET_INT(centeringKind, 11)
QX_SHEET_INT(orientationKind, 12)
QX_SHEET_REAL(scaleNumerator, 13)
QX_SHEET_REAL(scaleDenominator, 14)
QX_SHEET_REAL(paperWidth, 15)
QX_SHEET_REAL(paperHeight, 16)
QX_SHEET_REAL(printableLeft, 17)
QX_SHEET_REAL(printableBottom, 18)
QX_SHEET_REAL(printableRight, 19)
QX_SHEET_REAL(printableTop, 20)
QX_SHEET_INT(copyCount, 21)
QX_SHEET_BOOL(isScaledToFit, 22)
QX_SHEET_BOOL(isCentered, 23)
QX_SHEET_BOOL(plotsLineweights, 24)
QX_SHEET_BOOL(removesHiddenLines, 25)
QX_SHEET_REAL(viewWindowX1, 26)
QX_SHEET_REAL(viewWindowY1, 27)
QX_SHEET_REAL(viewWindowX2, 28)
QX_SHEET_REAL(viewWindowY2, 29)
QX_SHEET_REAL(extentsMinX, 30)
QX_SHEET_REAL(extentsMinY, 31)
QX_SHEET_REAL(extentsMaxX, 32)
QX_SHEET_REAL(extentsMaxY, 33)
QX_SHEET_REAL(plotOriginX, 34)
QX_SHEET_REAL(plotOriginY, 35)
QX_SHEET_REAL(paperExtentX, 36)
QX_SHEET_REAL(paperExtentY, 37)
QX_SHEET_REAL(unitsPerInch, 38)
QX_SHEET_VALUE(plotSettingsHandle, 45)
QX_SHEET_TEXT(deviceName, 46)
QX_SHEET_TEXT(mediaName, 47)
QX_SHEET_VALUE(styleSheetHandle, 48)
QX_SHEET_INT(extentsKind, 52)
const void* QxApPlotReactorInfoImp::namedViewContext() const {
  count(55);
  return _namedViewContext;
}
// The origin and scale at 62 to 65 are the same slots mapToDwf reads, so these answers and the
// mapping always agree.
QX_SHEET_REAL(sheetWindowX1, 58)
QX_SHEET_REAL(sheetWindowY1, 59)
QX_SHEET_REAL(sheetWindowX2, 60)
QX_SHEET_REAL(sheetWindowY2, 61)
QX_SHEET_REAL(dwfOriginX, 62)
QX_SHEET_REAL(dwfOriginY, 63)
QX_SHEET_REAL(dwfScaleX, 64)
QX_SHEET_REAL(dwfScaleY, 65)
QX_SHEET_REAL(dwfExtentX, 66)
QX_SHEET_REAL(dwfExtentY, 67)
QX_SHEET_VALUE(plotterHandle, 68)
QX_SHEET_VALUE(mediaHandle, 69)

Drfx::ErrorStatus QxApPlotReactorInfoImp::toDwfPoint(const QxGePoint3d& point, int32_t& x, int32_t& y) const {
  // Counts position 76 alone; the origin and scale are read directly, not through their counted
  // getters.
  count(76);
  mapToDwf(point, x, y);
  return Drfx::eOk;
}
void QxApPlotReactorInfoImp::mapToDwf(const QxGePoint3d& point, int32_t& x, int32_t& y) const {
  // With origin 100 and scale 2.5, a point.x of 41 gives 202.5, which rounds to 202 in the default
  // mode. The point's z plays no part.
  x = roundToInt32(_reals[62] + _reals[64] * point.x);
  y = roundToInt32(_reals[63] + _reals[65] * point.y);
}
EPlotExtensionObject* QxApPlotReactorInfoImp::extensionObject() const {
  count(83);
  return _extension;
}

// The operations found only in the entity information are not counted, as _calls is numbered by
// sheet position.
QxDbEntity* QxApPlotReactorInfoImp::entity() const { return _entity; }
bool QxApPlotReactorInfoImp::isViewportClipped() const { return _viewportClipped; }
int32_t QxApPlotReactorInfoImp::offsetX() const { return _offsetX; }
int32_t QxApPlotReactorInfoImp::offsetY() const { return _offsetY; }
int32_t QxApPlotReactorInfoImp::entityStatus(int32_t) const { return _entityStatus; }
QxRxObject* QxApPlotReactorInfoImp::lookupObject(QxRxObject*& result, int32_t, int32_t) const {
  // The stand-in keeps no further objects of a plot.
  result = nullptr;
  return result;
}
int32_t QxApPlotReactorInfoImp::hostRequest(int32_t request, int32_t argument, intptr_t data) {
  // Only the latest request is kept; each call overwrites the one before.
  _lastHostRequest = {request, argument, data};
  return 0;
}
VX_Plot_Device* QxApPlotReactorInfoImp::plotDeviceObject() const {
  // The fallback is chosen at each call, so a later setDevices shows through while no entity
  // device is set. It reads the field directly, which leaves the count of position 2 alone.
  return _entityPlotDevice != nullptr ? _entityPlotDevice : _pageDevice;
}
// Takes the short way when no fault waits and there is nothing to list: touched(true) then only
// raises the count, and touched(false) does nothing.
void QxApPlotReactorInfoImp::touched(bool changed) {
  // A long plot's case, with nothing to call on the way.
  if (!HostSim::detail::g_faultsWaiting && !(changed && _keepsTouched)) {
    if (changed) ++_touchedCount;
    return;
  }
  touchedChecked(changed);
}
void QxApPlotReactorInfoImp::touchedChecked(bool changed) {
  // Reached for touched(false) as well, and placed ahead of the counting and listing.
  HostSim::detail::faultPoint("touched");
  if (!changed) return;
  ++_touchedCount;
  // One entry per call, not per entity: three calls for the same entity list it three times.
  // clearTouched empties this list but leaves the count.
  if (_keepsTouched) _touched.push_back(_entity);
}

void QxApPlotReactorInfoImp::setEntity(QxDbEntity* entity) { setEntity(entity, false); }
void QxApPlotReactorInfoImp::setEntity(QxDbEntity* entity, bool flag) {
  _entity = entity;
  _entityFlag = flag;
}
void QxApPlotReactorInfoImp::setLayoutId(QxDbObjectId id, bool flag) {
  _layoutId = id;
  _layoutIdFlag = flag;
}
// Never null; the pointer holds until the next setDrawingText.
const QxWChar* QxApPlotReactorInfoImp::drawingText() const { return _drawingText.c_str(); }
// Replaces both devices at once, so a null passed for either clears it.
void QxApPlotReactorInfoImp::setDevices(VX_Plot_Device* pageDevice, VX_Plot_Device* plotDevice) {
  _pageDevice = pageDevice;
  _plotDevice = plotDevice;
}
void QxApPlotReactorInfoImp::setCollectedText(const QxWChar* text) {
  _collectedText = HostSim::detail::textOrEmpty(text);
}
void QxApPlotReactorInfoImp::setOffsets(int32_t x, int32_t y) {
  _offsetX = x;
  _offsetY = y;
}
void QxApPlotReactorInfoImp::setDrawingText(const QxWChar* text) { _drawingText = HostSim::detail::textOrEmpty(text); }
// Writes the slots that setSheetReal would for 62 to 65; the later of the two calls wins.
void QxApPlotReactorInfoImp::setDwfMapping(double originX, double originY, double scaleX, double scaleY) {
  _reals[62] = originX;
  _reals[63] = originY;
  _reals[64] = scaleX;
  _reals[65] = scaleY;
}

// The result points to the second base of the object, so its address may differ from that of the
// whole; reach the implementation with static_cast or dynamic_cast, not by reinterpreting the
// pointer. Deleting through this type works because its destructor is virtual.
QxApPlotEntityReactorInfo* createPlotReactorInfo() { return new QxApPlotReactorInfoImp(); }
