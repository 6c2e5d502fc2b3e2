// Plot reactors, the document manager, plot objects, layout information and the regeneration
// path of the host stand-in.
#include "platform/host/plot/Reactors.h"

#include <algorithm>

#include "platform/host/sim/HostState.h"

using HostSim::detail::state;

namespace {
// Keeps the lists of reactors for the document manager and for each plot object, and gives the
// reactor base classes their empty callbacks. Both kinds of list go through the same two helpers,
// which hold bare pointers in order of registration and neither copy nor delete a reactor. A smart
// plot reactor uses the free functions to enter the shared manager's list when constructed and to
// leave it when destroyed. Reactors registered by hand must therefore be removed before they are
// deleted.
template <class T>
Drfx::ErrorStatus addTo(std::vector<T*>& list, T* item) {
  // Null is refused before the search, so code that walks the list can call through each entry
  // without a check.
  if (item == nullptr) return Drfx::eInvalidInput;
  // Identity is the address: adding the same reactor twice leaves one entry, so one removal is
  // enough to take it out.
  if (std::find(list.begin(), list.end(), item) != list.end()) return Drfx::eDuplicateKey;
  list.push_back(item);
  return Drfx::eOk;
}
template <class T>
Drfx::ErrorStatus removeFrom(std::vector<T*>& list, T* item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found == list.end()) return Drfx::eKeyNotFound;
  // The erase closes the gap and keeps the order of the rest: removing B from A, B, C leaves A, C.
  // It also invalidates iterators from that position on, so a loop over the list must not go on
  // using them.
  list.erase(found);
  return Drfx::eOk;
}
}  // namespace

QX_RX_DEFINE_MEMBERS(QxApPlotReactor, QxRxObject, u"QxApPlotReactor")
void QxApPlotReactor::plotStarting(QxApPlot*) {}
void QxApPlotReactor::plotFinished(QxApPlot*) {}
void QxApPlotReactor::plotCancelled(QxApPlot*) {}
void QxApPlotReactor::previewStarting(QxApPlot*) {}
void QxApPlotReactor::previewFinished(QxApPlot*) {}
void QxApPlotReactor::deviceChanged(QxApPlot*) {}
void QxApPlotReactor::jobQueued(QxApPlot*) {}
void QxApPlotReactor::jobSpooled(QxApPlot*) {}
void QxApPlotReactor::pageSetupStarting(QxApPlot*) {}
void QxApPlotReactor::pageSetupFinished(QxApPlot*) {}
void QxApPlotReactor::settingsChanged(QxApPlot*) {}
void QxApPlotReactor::errorRaised(QxApPlot*) {}

QX_RX_DEFINE_MEMBERS(QxApSmartPlotReactor, QxApPlotReactor, u"QxApSmartPlotReactor")
QxApSmartPlotReactor::QxApSmartPlotReactor() { qxAddPlotReactor(qxDocManagerPtr(), this); }
// The list holds a bare pointer, which would dangle if it stayed after this object is gone. If the
// reactor was already removed by hand, the call reports eKeyNotFound and the status is dropped.
QxApSmartPlotReactor::~QxApSmartPlotReactor() { qxRemovePlotReactor(qxDocManagerPtr(), this); }

QxApDocManager::QxApDocManager() = default;
QxApDocManager::~QxApDocManager() = default;
// The pointer leads into the manager's own string, so it holds only until the name is next set.
// Copy the text to keep it longer.
const QxWChar* QxApDocManager::currentDocumentName() const { return _documentName.c_str(); }
Drfx::ErrorStatus QxApDocManager::addPlotReactor(QxApPlotReactor* reactor) { return addTo(_reactors, reactor); }
Drfx::ErrorStatus QxApDocManager::removePlotReactor(QxApPlotReactor* reactor) {
  return removeFrom(_reactors, reactor);
}
void QxApDocManager::setCurrentDocumentName(const QxWChar* name) { _documentName = HostSim::detail::textOrEmpty(name); }

// The manager is a member of the host state, not an object made for the caller, so nobody may
// delete it.
QxApDocManager* qxDocManagerPtr() { return &state().docManager; }
Drfx::ErrorStatus qxAddPlotReactor(QxApDocManager* manager, QxApPlotReactor* reactor) {
  if (manager == nullptr) return Drfx::eInvalidInput;
  return manager->addPlotReactor(reactor);
}
Drfx::ErrorStatus qxRemovePlotReactor(QxApDocManager* manager, QxApPlotReactor* reactor) {
  if (manager == nullptr) return Drfx::eInvalidInput;
  return manager->removePlotReactor(reactor);
}

QX_RX_DEFINE_MEMBERS(QxApPlotLayoutReactor, QxRxObject, u"QxApPlotLayoutReactor")
void QxApPlotLayoutReactor::layoutStarting(QxApPlotLayoutInfo*) {}
void QxApPlotLayoutReactor::layoutCancelled(QxApPlotLayoutInfo*) {}
void QxApPlotLayoutReactor::layoutInfoReady(QxApPlotLayoutInfo*) {}
void QxApPlotLayoutReactor::layoutConfigured(QxApPlotLayoutInfo*) {}
void QxApPlotLayoutReactor::sheetStarting(QxApPlotSheetReactorInfo*) {}
void QxApPlotLayoutReactor::sheetFinished(QxApPlotSheetReactorInfo*) {}

QxApPlot::QxApPlot() = default;
QxApPlot::~QxApPlot() = default;
// The list belongs to this plot alone, so one reactor may be registered with several plots and
// must then be removed from each.
Drfx::ErrorStatus QxApPlot::addLayoutReactor(QxApPlotLayoutReactor* reactor) { return addTo(_reactors, reactor); }
Drfx::ErrorStatus QxApPlot::removeLayoutReactor(QxApPlotLayoutReactor* reactor) {
  return removeFrom(_reactors, reactor);
}

QxApPlotLayoutInfo::QxApPlotLayoutInfo() = default;
QxApPlotLayoutInfo::~QxApPlotLayoutInfo() = default;
QxDbObjectId QxApPlotLayoutInfo::layoutId() const { return _layoutId; }
// The code comes back exactly as set, without a range check or reduction to a full turn: 5 stays
// 5, not 1.
int32_t QxApPlotLayoutInfo::rotationCode() const { return _rotation; }

QX_RX_DEFINE_MEMBERS(QxApPlotEntityReactor, QxRxObject, u"QxApPlotEntityReactor")
void QxApPlotEntityReactor::entitiesStarting(QxApPlotEntityReactorInfo*) {}
void QxApPlotEntityReactor::entitiesFinished(QxApPlotEntityReactorInfo*) {}
void QxApPlotEntityReactor::viewportStarting(QxApPlotEntityReactorInfo*) {}
void QxApPlotEntityReactor::viewportFinished(QxApPlotEntityReactorInfo*) {}
void QxApPlotEntityReactor::entityStarting(QxApPlotEntityReactorInfo*) {}
void QxApPlotEntityReactor::entityFinished(QxApPlotEntityReactorInfo*) {}
void QxApPlotEntityReactor::nestedEntityChanged(QxApPlotEntityReactorInfo*, const QxArray<QxRxObject*>&, int64_t,
                                                bool) {}

// The path is replaced, not extended, so earlier contents of the array are lost. With no block
// reference on the stack the result is an empty path and still eOk.
Drfx::ErrorStatus qxgiGetRegenBlockRefStack(QxArray<QxDbObjectId>& path) {
  HostSim::detail::faultPoint("qxgiGetRegenBlockRefStack");
  path = state().regenStack;
  return Drfx::eOk;
}
