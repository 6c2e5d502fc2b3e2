// The module's one DMM reactor manager: the registered reactors (in a reactor list from the
// host's kernel services), the sheet and entity information objects, the node cache, and the
// flag that the page object definition is being built. It is made on first use, under the
// runtime's thread-safe guard of function-local statics, and lives until the module's statics
// are destroyed.
#ifndef EXTENSION_DMMREACTORMANAGERIMP_H
#define EXTENSION_DMMREACTORMANAGERIMP_H

#include <atomic>
#include <memory>

#include "extension/DMMEntityReactorInfoImp.h"
#include "extension/DMMReactorManager.h"
#include "extension/DMMSheetReactorInfoImp.h"
#include "extension/ObjectNodeCache.h"

class CEndSheetData;
class QxRxReactorList;
class QxApPlotEntityReactorInfo;

// Owns a reactor iterator and deletes it when the scope ends, also when a reactor throws.
class CSmartIterator {
 public:
  explicit CSmartIterator(QxRxReactorIterator* iterator) : _iterator(iterator) {}
  CSmartIterator(const CSmartIterator&) = delete;
  CSmartIterator& operator=(const CSmartIterator&) = delete;
  virtual ~CSmartIterator();
  QxRxReactorIterator* get() const { return _iterator; }

 private:
  QxRxReactorIterator* _iterator;
};

class QxDMMReactorManagerImp : public QxDMMReactorManager {
 public:
  // The singleton. A failure while making it (memory) frees what was made and is passed on;
  // the next call tries again.
  static QxDMMReactorManagerImp& instance() {
    QxDMMReactorManagerImp* existing = existingInstance();
    return existing != nullptr ? *existing : madeInstance();
  }
  // The singleton when it has been made; null before (and after the module's statics went).
  static QxDMMReactorManagerImp* existingInstance() { return _existing.load(std::memory_order_acquire); }

  QxDMMReactorManagerImp(const QxDMMReactorManagerImp&) = delete;
  QxDMMReactorManagerImp& operator=(const QxDMMReactorManagerImp&) = delete;
  // Deletes the reactor list, the entity info, the sheet info and the node cache, in that
  // order. Registered reactors belong to their modules and are not deleted.
  ~QxDMMReactorManagerImp() override;

  Drfx::ErrorStatus addReactor(QxDMMReactor* reactor) override;
  Drfx::ErrorStatus removeReactor(QxDMMReactor* reactor) override;
  QxRxReactorIterator* newReactorIterator() override;
  bool forwardToReactorList(const QxRxObject* reactor) override;
  void SendOnBeginSheetNotification() override;
  void SendOnBeginEntityNotification() override;
  void SendOnEndEntityNotification() override;
  void SendOnEndSheetNotification() override;
  QxDMMSheetReactorInfo* sheetReactorInfo() override { return _sheetInfo.get(); }
  QxDMMEntityReactorInfo* entityReactorInfo() override { return _entityInfo.get(); }
  CObjectNodeCache* nodeCache() override { return _nodeCache.get(); }
  DWFToolkit::DWFProperty* makeProperty(const DMMPropertyRecord& record) override;
  void setSheetUniqueLayoutId(const DWFCore::DWFWChar* id) override;
  void setSheetPlotLogger(QxPlPlotLogger* logger) override;
  void setEntityPlotLogger(QxPlPlotLogger* logger) override;
  void setBuildingObjectDefinitions(bool building) override { _building = building; }
  bool isBuildingObjectDefinitions() override { return _building; }
  void clearCache() override;

  // The module's own side.
  QxDMMSheetReactorInfoImp* sheetInfo() const { return _sheetInfo.get(); }
  QxDMMEntityReactorInfoImp* entityInfo() const { return _entityInfo.get(); }

  // The host's information objects live for one sheet or one plot (or, made by a publishing
  // client, until it destroys them). These make the sheet and entity information forget them,
  // so that a later question gets the answer for no host instead of reading a freed object.
  // The host sheet and entity information of the sheet that ends, or of the plot.
  void forgetHostInformation();
  // The one host object given, when either information object forwards to it.
  void forgetHostInformation(const QxApPlotEntityReactorInfo* host);

  // The end of a sheet's page object definition. Without nodes this sheet nothing is built and
  // the building flag keeps its state. Otherwise the flag is set, and every node with
  // property-set names becomes a defined object and an instance in the cache's page resource
  // (extension/ObjectNodeCache.h), which then goes to the record. A build that stops on an
  // error keeps what it inserted, leaves the resource with the cache and the flag set. In every
  // case the record no longer offers an earlier sheet's resource: a sheet without an object
  // definition hands over none.
  void buildPageObjectDefinition(CEndSheetData& record);

 private:
  QxDMMReactorManagerImp();
  // The singleton, made on the first call; asked for every plotted entity more than once, so the
  // one made is found first through the pointer it set.
  static QxDMMReactorManagerImp& madeInstance();

  // Set while the singleton exists: stored once it is whole, so that another thread that finds
  // it set (clients may ask for the manager from several threads at once) sees it whole.
  static inline std::atomic<QxDMMReactorManagerImp*> _existing{nullptr};

  // Calls the callback of every registered reactor; a reactor's exception ends the loop and is
  // passed on, the iterator deleted.
  // The callback is a template argument, so that each loop calls it directly.
  template <class Info, void (QxDMMReactor::*Callback)(Info*)>
  void notify(Info* info);
  // The same, keeping the exception here: a reactor's failure is its own and must not unwind
  // into the module's caller, whether that is a host callback or a client's call.
  template <class Info, void (QxDMMReactor::*Callback)(Info*)>
  void send(Info* info) noexcept;

  std::unique_ptr<QxRxReactorList> _reactors;
  std::unique_ptr<QxDMMSheetReactorInfoImp> _sheetInfo;
  std::unique_ptr<QxDMMEntityReactorInfoImp> _entityInfo;
  std::unique_ptr<CObjectNodeCache> _nodeCache;
  bool _building = false;
};

#endif
