// The DMM reactor manager singleton, its notifications and the page object definition build.
#include "extension/DMMReactorManagerImp.h"

#include "extension/EndSheetData.h"
#include "extension/NodeProperties.h"
#include "platform/host/plot/PlotInfo.h"

namespace {

// The runtime object stored under the name in the dictionary, when it is of the class.
QxRxObject* entryOfClass(const QxRxDictionary* dictionary, const QxWChar* name, QxRxClass* expected) {
  if (dictionary == nullptr) return nullptr;
  QxRxObject* entry = dictionary->at(name);
  if (entry == nullptr || !entry->rxClass()->isDerivedFrom(expected)) return nullptr;
  return entry;
}

// A reactor list from the host's kernel services; without them, a list of the module's own, so
// that the manager works the same and simply has no reactors until some are added.
std::unique_ptr<QxRxReactorList> newReactorList() {
  auto* services =
      static_cast<QxRxDictionary*>(entryOfClass(qxrxSysRegistry(), u"ServiceDictionary", QxRxDictionary::desc()));
  auto* kernel = static_cast<QxRxImpKernel*>(entryOfClass(services, u"KernelServices", QxRxImpKernel::desc()));
  std::unique_ptr<QxRxReactorList> list(kernel != nullptr ? kernel->newReactorList() : nullptr);
  if (!list) list = std::make_unique<QxRxReactorList>();
  return list;
}

}  // namespace

CSmartIterator::~CSmartIterator() { delete _iterator; }

QxDMMReactorManagerImp& QxDMMReactorManagerImp::madeInstance() {
  static QxDMMReactorManagerImp manager;
  return manager;
}

QxDMMReactorManagerImp::QxDMMReactorManagerImp()
    : _reactors(newReactorList()),
      _sheetInfo(std::make_unique<QxDMMSheetReactorInfoImp>()),
      _entityInfo(std::make_unique<QxDMMEntityReactorInfoImp>()),
      _nodeCache(std::make_unique<CObjectNodeCache>()) {
  _entityInfo->setNodeCache(_nodeCache.get());
  _existing.store(this, std::memory_order_release);
}

QxDMMReactorManagerImp::~QxDMMReactorManagerImp() {
  _existing.store(nullptr, std::memory_order_release);
  _reactors.reset();
  _entityInfo.reset();
  _sheetInfo.reset();
  _nodeCache.reset();
}

void QxDMMReactorManagerImp::forgetHostInformation() {
  _sheetInfo->forgetHostSheetInfo();
  _entityInfo->setHostEntityInfo(nullptr);
}

void QxDMMReactorManagerImp::forgetHostInformation(const QxApPlotEntityReactorInfo* host) {
  if (host == nullptr) return;
  if (_entityInfo->hostEntityInfo() == host) _entityInfo->setHostEntityInfo(nullptr);
  // The host's plot information answers as sheet information too.
  const auto* asSheet = dynamic_cast<const QxApPlotSheetReactorInfo*>(host);
  if (asSheet != nullptr && _sheetInfo->hostSheetInfo() == asSheet) _sheetInfo->forgetHostSheetInfo();
}

Drfx::ErrorStatus QxDMMReactorManagerImp::addReactor(QxDMMReactor* reactor) { return _reactors->addReactor(reactor); }

Drfx::ErrorStatus QxDMMReactorManagerImp::removeReactor(QxDMMReactor* reactor) {
  return _reactors->removeReactor(reactor);
}

QxRxReactorIterator* QxDMMReactorManagerImp::newReactorIterator() { return _reactors->newIterator(); }

bool QxDMMReactorManagerImp::forwardToReactorList(const QxRxObject* reactor) { return _reactors->hasReactor(reactor); }

template <class Info, void (QxDMMReactor::*Callback)(Info*)>
void QxDMMReactorManagerImp::notify(Info* info) {
  CSmartIterator iterator(_reactors->newIterator());
  QxRxReactorIterator* const reactors = iterator.get();
  if (reactors == nullptr) return;
  for (; !reactors->done(); reactors->step()) {
    // Only addReactor puts objects into the list, and it takes DMM reactors only.
    auto* reactor = static_cast<QxDMMReactor*>(reactors->reactor());
    if (reactor != nullptr) (reactor->*Callback)(info);
  }
}

template <class Info, void (QxDMMReactor::*Callback)(Info*)>
void QxDMMReactorManagerImp::send(Info* info) noexcept {
  try {
    notify<Info, Callback>(info);
  } catch (...) {
    // The notification ends with the reactor that failed.
  }
}

void QxDMMReactorManagerImp::SendOnBeginSheetNotification() {
  send<QxDMMSheetReactorInfo, &QxDMMReactor::onBeginSheet>(_sheetInfo.get());
}

void QxDMMReactorManagerImp::SendOnBeginEntityNotification() {
  send<QxDMMEntityReactorInfo, &QxDMMReactor::onBeginEntity>(_entityInfo.get());
}

void QxDMMReactorManagerImp::SendOnEndEntityNotification() {
  send<QxDMMEntityReactorInfo, &QxDMMReactor::onEndEntity>(_entityInfo.get());
}

void QxDMMReactorManagerImp::SendOnEndSheetNotification() {
  send<QxDMMSheetReactorInfo, &QxDMMReactor::onEndSheet>(_sheetInfo.get());
}

DWFToolkit::DWFProperty* QxDMMReactorManagerImp::makeProperty(const DMMPropertyRecord& record) {
  try {
    return makeNodeProperty(record).release();
  } catch (...) {
    return nullptr;
  }
}

void QxDMMReactorManagerImp::setSheetUniqueLayoutId(const DWFCore::DWFWChar* id) {
  if (_sheetInfo) _sheetInfo->setUniqueLayoutId(id);
}

void QxDMMReactorManagerImp::setSheetPlotLogger(QxPlPlotLogger* logger) {
  if (_sheetInfo) _sheetInfo->setPlotLogger(logger);
}

void QxDMMReactorManagerImp::setEntityPlotLogger(QxPlPlotLogger* logger) {
  if (_entityInfo) _entityInfo->setPlotLogger(logger);
}

void QxDMMReactorManagerImp::clearCache() {
  if (_nodeCache) _nodeCache->clear();
}

void QxDMMReactorManagerImp::buildPageObjectDefinition(CEndSheetData& record) {
  // The record's resource is the one handed over at the end of an earlier sheet: the host's
  // writer has it now, and this sheet must not offer it again.
  record.forgetPageResource();
  if (!_nodeCache || !_nodeCache->hasNodeKeys()) return;
  setBuildingObjectDefinitions(true);
  if (_nodeCache->pageResource() == nullptr) {
    setBuildingObjectDefinitions(false);
    return;
  }
  try {
    _nodeCache->buildDefinedObjects();
  } catch (...) {
    // What went in stays in the resource, which stays with the cache (its next reset deletes
    // it); the sheet hands over no object definition.
    return;
  }
  record.takePageResource(_nodeCache->releaseResource());
}
