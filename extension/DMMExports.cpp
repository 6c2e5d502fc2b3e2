// The module's DMM exports and the DMM helper object. Client modules call these from their own
// code, often from inside host callbacks, so none lets an exception out: a failure gives the
// export's neutral answer. Only making the manager itself can fail (memory), and that failure is
// passed on by GetDMMReactorMgr, which must never answer null.
#include "extension/DMMHelper.h"
#include "extension/DMMReactorManager.h"
#include "extension/DMMReactorManagerImp.h"
#include "extension/EndSheetData.h"
#include "extension/EntityReactor.h"
#include "extension/GuardedStep.h"

namespace {

// The manager for an export that needs one; null when it cannot be made.
QxDMMReactorManagerImp* manager() noexcept {
  try {
    return &QxDMMReactorManagerImp::instance();
  } catch (...) {
    return nullptr;
  }
}

QxApPlotReactorInfoImp* hostImplementation(QxApPlotEntityReactorInfo* info) {
  return info != nullptr ? dynamic_cast<QxApPlotReactorInfoImp*>(info) : nullptr;
}

// The one helper object; constant, so it needs no construction when the module loads.
constinit const DMMHelper kDMMHelper;

}  // namespace

QxDMMReactorManager* GetDMMReactorMgr() { return &QxDMMReactorManagerImp::instance(); }

Drfx::ErrorStatus QxGlobAddDMMReactor(QxDMMReactor* reactor) {
  Drfx::ErrorStatus status = Drfx::eInvalidInput;
  runGuarded([&] {
    if (QxDMMReactorManagerImp* m = manager()) status = m->addReactor(reactor);
  });
  return status;
}

Drfx::ErrorStatus QxGlobRemoveDMMReactor(QxDMMReactor* reactor) {
  Drfx::ErrorStatus status = Drfx::eInvalidInput;
  runGuarded([&] {
    if (QxDMMReactorManagerImp* m = manager()) status = m->removeReactor(reactor);
  });
  return status;
}

void QxGlobalClearCache() {
  runGuarded([] {
    QxDMMReactorManagerImp* m = manager();
    if (m == nullptr) return;
    m->clearCache();
    m->sheetInfo()->clearPageRecords();
    moduleEndSheetData().clearLists();
  });
}

void Set3dDwfPublisher(Qx3dDwfPublisher* publisher) { setCurrent3dDwfPublisher(publisher); }

void QxDMMReactorManagerWrapper::SendOnBeginSheetNotification() {
  if (QxDMMReactorManagerImp* m = manager()) m->SendOnBeginSheetNotification();
}

void QxDMMReactorManagerWrapper::SendOnBeginEntityNotification() {
  if (QxDMMReactorManagerImp* m = manager()) m->SendOnBeginEntityNotification();
}

void QxDMMReactorManagerWrapper::SendOnEndEntityNotification() {
  if (QxDMMReactorManagerImp* m = manager()) m->SendOnEndEntityNotification();
}

void QxDMMReactorManagerWrapper::SendOnEndSheetNotification() {
  if (QxDMMReactorManagerImp* m = manager()) m->SendOnEndSheetNotification();
}

void QxDMMReactorManagerWrapper::setSheetUniqueLayoutId(const DWFCore::DWFWChar* id) {
  runGuarded([&] {
    if (QxDMMReactorManagerImp* m = manager()) m->setSheetUniqueLayoutId(id);
  });
}

void QxDMMReactorManagerWrapper::setSheetPlotLogger(QxPlPlotLogger* logger) {
  if (QxDMMReactorManagerImp* m = manager()) m->setSheetPlotLogger(logger);
}

void QxDMMReactorManagerWrapper::setEntityPlotLogger(QxPlPlotLogger* logger) {
  if (QxDMMReactorManagerImp* m = manager()) m->setEntityPlotLogger(logger);
}

Qx3dDwfNavTreeNode* QxDMMReactorManagerInfoWrapper::get3dDwfNavigationTreeNode() {
  QxDMMReactorManagerImp* m = manager();
  return m != nullptr && m->sheetInfo() != nullptr ? m->sheetInfo()->navigationTreeNode() : nullptr;
}

void QxDMMReactorManagerInfoWrapper::setSheetReactorInfo(QxApPlotSheetReactorInfo* info) {
  if (info == nullptr) return;
  if (QxDMMReactorManagerImp* m = manager()) m->sheetInfo()->setHostSheetInfo(info);
}

void QxDMMReactorManagerInfoWrapper::setPublishingTo3DDwf(bool publishing) {
  if (QxDMMReactorManagerImp* m = manager()) m->sheetInfo()->setPublishingTo3DDwf(publishing);
}

void QxDMMReactorManagerInfoWrapper::setEntityReactorInfo(QxApPlotEntityReactorInfo* info) {
  if (info == nullptr) return;
  if (QxDMMReactorManagerImp* m = manager()) m->entityInfo()->setHostEntityInfo(info);
}

void QxDMMReactorManagerInfoWrapper::setEntityBlockRefPath(const QxDbObjectIdArray& path) {
  runGuarded([&] {
    if (QxDMMReactorManagerImp* m = manager()) m->entityInfo()->setBlockRefPath(path);
  });
}

void QxDMMReactorManagerInfoWrapper::setGraphicIDs(QxArray<int32_t> ids) {
  runGuarded([&] {
    if (QxDMMReactorManagerImp* m = manager()) m->entityInfo()->setGraphicIds(ids);
  });
}

QxApPlotEntityReactorInfo* QxDMMReactorManagerInfoWrapper::CreatePlotReactorInfo() {
  QxApPlotEntityReactorInfo* info = nullptr;
  runGuarded([&] { info = createPlotReactorInfo(); });
  return info;
}

void QxDMMReactorManagerInfoWrapper::DestroyPlotReactorInfo(QxApPlotEntityReactorInfo* info) {
  if (info == nullptr) return;
  // No information object may go on forwarding to the object about to go. The manager is not
  // made for this: when there is none, nothing points to the object.
  if (QxDMMReactorManagerImp* m = QxDMMReactorManagerImp::existingInstance()) m->forgetHostInformation(info);
  delete info;
}

void QxDMMReactorManagerInfoWrapper::SetPlotStatus(QxApPlotEntityReactorInfo* info,
                                                   QxApPlotReactorInfo::PlotStatus status) {
  if (QxApPlotReactorInfoImp* host = hostImplementation(info)) host->setPlotStatus(status);
}

void QxDMMReactorManagerInfoWrapper::SetEntity(QxApPlotEntityReactorInfo* info, QxDbEntity* entity) {
  if (QxApPlotReactorInfoImp* host = hostImplementation(info)) host->setEntity(entity);
}

void QxDMMReactorManagerInfoWrapper::SetLayoutId(QxApPlotEntityReactorInfo* info, QxDbObjectId id, bool flag) {
  if (QxApPlotReactorInfoImp* host = hostImplementation(info)) host->setLayoutId(id, flag);
}

void DMMHelper::setCurrentObjectNode(int32_t number) const {
  runGuarded([&] { moduleEntityReactor().setCurrentObjectNode(number); });
}

QxDMMEntityReactorInfo* DMMHelper::entityReactorInfo() const {
  QxDMMReactorManagerImp* m = manager();
  return m != nullptr ? m->entityReactorInfo() : nullptr;
}

const DMMHelper* GetDMMHelperObj() { return &kDMMHelper; }
