// The DMM export API: the interface through which other modules of the host process register
// DMM reactors, which are told when each plotted sheet and entity begins and ends, and through
// which a module that publishes 3D DWF drives those notifications itself. Client modules compile
// against this header and call the manager's operations by their order, so the order is an
// interface and never changes.
//
// During the notifications the reactors read the sheet and entity information objects
// (extension/DMMSheetReactorInfo.h, extension/DMMEntityReactorInfo.h), give entities nodes and
// property sets, and add page properties and resources. A reactor that throws ends that one
// notification: the reactors after it are not called for it, and the exception goes no further.
#ifndef EXTENSION_DMMREACTORMANAGER_H
#define EXTENSION_DMMREACTORMANAGER_H

#include <cstdint>

#include "extension/DMMEntityReactorInfo.h"
#include "extension/DMMRecords.h"
#include "extension/DMMSheetReactorInfo.h"
#include "extension/ModuleExport.h"
#include "platform/host/Runtime.h"
#include "platform/host/plot/PlotInfo.h"

namespace DWFToolkit {
class DWFProperty;
}
class CObjectNodeCache;
class QxRxReactorIterator;

// A DMM reactor, implemented by a client module. Its four callbacks follow the runtime-object
// operations, in this order; the defaults do nothing.
class QxDMMReactor : public QxRxObject {
 public:
  virtual void onBeginSheet(QxDMMSheetReactorInfo* info) { (void)info; }
  virtual void onBeginEntity(QxDMMEntityReactorInfo* info) { (void)info; }
  virtual void onEndEntity(QxDMMEntityReactorInfo* info) { (void)info; }
  virtual void onEndSheet(QxDMMSheetReactorInfo* info) { (void)info; }
};

class QxDMMReactorManager {
 public:
  // The reactor list's add and remove: eOk, eInvalidInput for null, eDuplicateKey for a
  // reactor already registered, eKeyNotFound for one that is not.
  virtual Drfx::ErrorStatus addReactor(QxDMMReactor* reactor) = 0;                  // 1
  virtual Drfx::ErrorStatus removeReactor(QxDMMReactor* reactor) = 0;               // 2
  // A new iterator over the registered reactors; the caller deletes it.
  virtual QxRxReactorIterator* newReactorIterator() = 0;                            // 3
  // The reactor list's fourth operation, arguments and result passed through: whether the
  // reactor is registered.
  virtual bool forwardToReactorList(const QxRxObject* reactor) = 0;                 // 4
  // Each calls every registered reactor, in the list's order, with the sheet or entity info.
  virtual void SendOnBeginSheetNotification() = 0;                                  // 5
  virtual void SendOnBeginEntityNotification() = 0;                                 // 6
  virtual void SendOnEndEntityNotification() = 0;                                   // 7
  virtual void SendOnEndSheetNotification() = 0;                                    // 8
  virtual QxDMMSheetReactorInfo* sheetReactorInfo() = 0;                            // 9
  virtual QxDMMEntityReactorInfo* entityReactorInfo() = 0;                          // 10
  virtual CObjectNodeCache* nodeCache() = 0;                                        // 11
  // A new property made from the record as the end of a sheet makes page properties (the
  // attribute records are not used); the caller owns it. Null when it cannot be made.
  virtual DWFToolkit::DWFProperty* makeProperty(const DMMPropertyRecord& record) = 0;  // 12
  // Stores a copy of the id in the sheet info; null clears it.
  virtual void setSheetUniqueLayoutId(const DWFCore::DWFWChar* id) = 0;              // 13
  virtual void setSheetPlotLogger(QxPlPlotLogger* logger) = 0;                      // 14
  virtual void setEntityPlotLogger(QxPlPlotLogger* logger) = 0;                     // 15
  // Set by the end of a sheet with nodes when it starts the page object definition, and
  // cleared only when the sheet turned out to have no object definition resource.
  virtual void setBuildingObjectDefinitions(bool building) = 0;                     // 16
  virtual bool isBuildingObjectDefinitions() = 0;                                   // 17
  virtual ~QxDMMReactorManager() = default;                                         // 18
  // Forgets every node, name and property set of the node cache.
  virtual void clearCache() = 0;                                                    // 19
};

// The manager, created on the first call; never null.
EPLOTEXT_API QxDMMReactorManager* GetDMMReactorMgr();
EPLOTEXT_API Drfx::ErrorStatus QxGlobAddDMMReactor(QxDMMReactor* reactor);
EPLOTEXT_API Drfx::ErrorStatus QxGlobRemoveDMMReactor(QxDMMReactor* reactor);
// Clears what a sheet accumulated: the node cache, the sheet info's page records, and the
// end-sheet data's product text and lists (the properties listed are not deleted: they belong
// to whoever took the end-sheet data).
EPLOTEXT_API void QxGlobalClearCache();
// Names the 3D DWF publisher (null forgets it); the manager is not created for it.
EPLOTEXT_API void Set3dDwfPublisher(Qx3dDwfPublisher* publisher);

// The notifications and sheet inputs, for a client that drives a 3D DWF publication.
class EPLOTEXT_API QxDMMReactorManagerWrapper {
 public:
  static void SendOnBeginSheetNotification();
  static void SendOnBeginEntityNotification();
  static void SendOnEndEntityNotification();
  static void SendOnEndSheetNotification();
  static void setSheetUniqueLayoutId(const DWFCore::DWFWChar* id);
  static void setSheetPlotLogger(QxPlPlotLogger* logger);
  static void setEntityPlotLogger(QxPlPlotLogger* logger);
};

// The information objects' inputs, for the same client. Null information pointers are
// ignored. The last five do not need the manager: they make, fill and delete the host's own
// plot reactor information, which the client then hands to setEntityReactorInfo.
class EPLOTEXT_API QxDMMReactorManagerInfoWrapper {
 public:
  static Qx3dDwfNavTreeNode* get3dDwfNavigationTreeNode();
  static void setSheetReactorInfo(QxApPlotSheetReactorInfo* info);
  static void setPublishingTo3DDwf(bool publishing);
  static void setEntityReactorInfo(QxApPlotEntityReactorInfo* info);
  // A copy of the ids becomes the entity info's block-reference path; the info's own path
  // given back changes nothing.
  static void setEntityBlockRefPath(const QxDbObjectIdArray& path);
  static void setGraphicIDs(QxArray<int32_t> ids);
  static QxApPlotEntityReactorInfo* CreatePlotReactorInfo();
  static void DestroyPlotReactorInfo(QxApPlotEntityReactorInfo* info);
  // These three write into objects that CreatePlotReactorInfo made; any other is ignored.
  static void SetPlotStatus(QxApPlotEntityReactorInfo* info, QxApPlotReactorInfo::PlotStatus status);
  // Stores the entity and clears the flag that accompanies it.
  static void SetEntity(QxApPlotEntityReactorInfo* info, QxDbEntity* entity);
  static void SetLayoutId(QxApPlotEntityReactorInfo* info, QxDbObjectId id, bool flag);
};

#endif
