// System variables, product texts, application services and the plot view of the host stand-in.
#include "platform/host/Variables.h"

#include <cstring>

#include "platform/host/sim/HostState.h"

using HostSim::detail::state;
using HostSim::detail::upperAscii;

// Answers queries for variables, colours, product texts and services from the shared host state,
// and keeps a plot view's transform, centre and scale. Names are upper-cased before the lookup, so
// the tables must hold upper-case keys. A missing entry gives an error status, the caller's
// default or zero, depending on the function.
Drfx::ErrorStatus qxedGetVar(const QxWChar* name, QxResultBuffer* result) {
  HostSim::detail::faultPoint("qxedGetVar");
  if (name == nullptr || result == nullptr) return Drfx::eInvalidInput;
  auto found = state().variables.find(upperAscii(name));
  if (found == state().variables.end()) return Drfx::eKeyNotFound;
  *result = found->second.value;
  // The copied value does not carry the stored text, so the caller gets a new one of its own. If
  // that fails, the result keeps the text type with a null pointer.
  if (result->type == kQxVarText) {
    result->value.text = HostSim::detail::newResultText(found->second.text);
    if (result->value.text == nullptr) return Drfx::eOutOfRange;
  }
  return Drfx::eOk;
}

int16_t QxRxVariablesDictionary::getInt16(const QxWChar* name, int16_t defaultValue) {
  auto found = state().dictionaryInt16.find(upperAscii(name));
  return found == state().dictionaryInt16.end() ? defaultValue : found->second;
}

uint32_t qxedGetRGB(int32_t colorIndex) {
  auto found = state().rgb.find(colorIndex);
  // An unknown index gives 0, the same as an entry whose stored value is 0.
  return found == state().rgb.end() ? 0u : found->second;
}

const QxWChar* DrfxVersionInfo::releaseMarketVersion() { return state().releaseText.c_str(); }

int32_t GetVerticalProductName(QxWChar* buffer, int32_t size) {
  const auto& name = state().verticalProductName;
  // The size counts text units including the terminator: a name of 6 units needs 7, and with 6 the
  // result is 0 and the buffer stays untouched. Testing for size <= 0 first keeps a negative size
  // from becoming huge in the cast.
  if (!name || buffer == nullptr || size <= 0 || name->size() + 1 > static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, name->c_str(), (name->size() + 1) * sizeof(QxWChar));
  return 1;
}

// Starts as the identity, so vectors pass unchanged until setLinear is called.
QxGsPlotView::QxGsPlotView() : _linear{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}
QxGsPlotView::~QxGsPlotView() = default;

QxGeVector3d QxGsPlotView::transformVector(const QxGeVector3d& v) const {
  // Each row gives one component: rows (0,-1,0), (1,0,0), (0,0,1) turn (2,3,0) into (-3,2,0). The
  // translation plays no part, as a direction has no position.
  return QxGeVector3d(_linear[0][0] * v.x + _linear[0][1] * v.y + _linear[0][2] * v.z,
                      _linear[1][0] * v.x + _linear[1][1] * v.y + _linear[1][2] * v.z,
                      _linear[2][0] * v.x + _linear[2][1] * v.y + _linear[2][2] * v.z);
}
QxGePoint3d QxGsPlotView::transformPoint(const QxGePoint3d& p, bool applyTranslation) const {
  QxGeVector3d v = transformVector(QxGeVector3d(p.x, p.y, p.z));
  // Added after the linear part, so it is not rotated or scaled: (-3,2,0) with a translation of
  // (10,0,0) gives (7,2,0).
  if (applyTranslation) {
    v.x += _translation.x;
    v.y += _translation.y;
    v.z += _translation.z;
  }
  return QxGePoint3d(v.x, v.y, v.z);
}
double QxGsPlotView::centerX() const { return _centerX; }
double QxGsPlotView::centerY() const { return _centerY; }
double QxGsPlotView::scaleX() const { return _scaleX; }
double QxGsPlotView::scaleY() const { return _scaleY; }
// The size is taken from the member because the array parameter is really a pointer.
void QxGsPlotView::setLinear(const double linear[3][3]) { std::memcpy(_linear, linear, sizeof _linear); }
void QxGsPlotView::setTranslation(const QxGeVector3d& translation) { _translation = translation; }
void QxGsPlotView::setCenter(double x, double y) {
  _centerX = x;
  _centerY = y;
}
void QxGsPlotView::setScale(double sx, double sy) {
  _scaleX = sx;
  _scaleY = sy;
}

QxApplicationServices::~QxApplicationServices() = default;
const QxWChar* QxApplicationServices::productRegistryRootKey() const { return _rootKey.c_str(); }
int32_t QxApplicationServices::userNamePolicy() const { return _userNamePolicy; }
bool QxApplicationServices::showsUnsavedDrawingWarnings() const { return _showsWarnings; }
QxApPlotGlobals* QxApplicationServices::plotGlobals() const { return _plotGlobals; }
void QxApplicationServices::setProductRegistryRootKey(const QxWChar* key) {
  _rootKey = HostSim::detail::textOrEmpty(key);
}

QxApplicationServices* qxApplicationServices() { return &state().applicationServices; }
QxApPlotGlobals* qxDefaultPlotGlobals() { return &state().defaultGlobals; }
