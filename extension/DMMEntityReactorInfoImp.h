// The module's one DMM entity information object, owned by the DMM manager: it forwards to the
// host's information about the entity being plotted and reaches the node cache for the node
// operations. The entity reactor (or a publishing client) sets its host information, path and
// graphic ids for each entity.
#ifndef EXTENSION_DMMENTITYREACTORINFOIMP_H
#define EXTENSION_DMMENTITYREACTORINFOIMP_H

#include <cstddef>
#include <string>

#include "extension/DMMEntityReactorInfo.h"

class CObjectNodeCache;
class QxApPlotEntityReactorInfo;

// The longest node name a W2D reader takes back, in UTF-16 units.
inline constexpr size_t kLongestNodeName = 65536;

class QxDMMEntityReactorInfoImp : public QxDMMEntityReactorInfo {
 public:
  QxDMMEntityReactorInfoImp();
  ~QxDMMEntityReactorInfoImp() override;
  QxDMMEntityReactorInfoImp(const QxDMMEntityReactorInfoImp&) = delete;
  QxDMMEntityReactorInfoImp& operator=(const QxDMMEntityReactorInfoImp&) = delete;

  bool forwardStatus(int32_t query) const override;
  QxWChar* uniqueEntityId() const override;
  QxDbEntity* entity() const override;
  QxRxObject* forwardIdQuery(QxRxObject*& result, int32_t kind, int32_t index) const override;
  bool currentNode(DMMNodeRecord& node, QxDbObjectIdArray path) const override;
  int32_t nextFreeNodeNumber() const override;
  bool findNodeNumber(QxDbObjectId id, QxDbObjectIdArray path, int32_t& number) const override;
  const DMMNodeRecord* nodeRecord(int32_t number) const override;
  QxPlPlotLogger* plotLogger() const override;
  bool setCurrentNodeNumber(int32_t number, QxDbObjectIdArray path) override;
  bool setNodeName(int32_t number, const QxWChar* name) override;
  bool addPropertySet(const DMMPropertySetRecord* record) override;
  bool attachPropertySets(const DMMNameListRecord* names, const int32_t* number) override;
  void markTouched() override;
  int32_t forwardHostRequest(int32_t request, int32_t argument, intptr_t data) override;
  bool setNodeNumber(QxDbObjectId id, QxDbObjectIdArray path, int32_t number) override;
  bool forwardToPublisher(intptr_t first, intptr_t second, intptr_t third) override;
  bool forwardToPublisherIfReady(intptr_t first, intptr_t second, intptr_t third) override;
  QxArray<int32_t>* graphicIds() override;
  QxDbObjectIdArray* blockRefPath() override;

  // The module's own side, used by the entity reactor and the DMM manager.
  void setHostEntityInfo(QxApPlotEntityReactorInfo* host) { _host = host; }
  QxApPlotEntityReactorInfo* hostEntityInfo() const { return _host; }
  void setNodeCache(CObjectNodeCache* cache) { _cache = cache; }
  CObjectNodeCache* nodeCache() const { return _cache; }
  void setPlotLogger(QxPlPlotLogger* logger) { _plotLogger = logger; }
  bool isTouched() const { return _touched; }
  void clearTouched() { _touched = false; }
  // Copies the path (the object's own path given back changes nothing).
  void setBlockRefPath(const QxDbObjectIdArray& path);
  void setGraphicIds(const QxArray<int32_t>& ids);

 private:
  bool giveNode(QxDbObjectId id, const QxDbObjectIdArray& path, int32_t number);

  QxApPlotEntityReactorInfo* _host = nullptr;
  CObjectNodeCache* _cache = nullptr;
  bool _touched = false;
  QxPlPlotLogger* _plotLogger = nullptr;
  QxDbObjectIdArray _blockRefPath;
  QxArray<int32_t> _graphicIds;
};

// The unique id text of an entity (see QxDMMEntityReactorInfo::uniqueEntityId), through the
// host's regeneration block-reference path.
std::u16string uniqueEntityIdText(const QxDbEntity& entity);
// The handle of the object as text; "QxDbBlockEnd" before it for a block end; empty when the
// object cannot be opened.
std::u16string handleText(QxDbObjectId id);

#endif
