// The block-reference rule of node lookup.
#include "extension/EntityNodeLookup.h"

#include "extension/ObjectNodeCache.h"
#include "platform/host/db/Entities.h"

namespace {

bool derivesFrom(const QxDbEntity& entity, QxRxClass* parent) { return entity.rxClass()->isDerivedFrom(parent); }

}  // namespace

void EntityNodeLookup::reset() {
  _insertObjectId.setNull();
  _insertNodeNumber = -1;
}

int32_t EntityNodeLookup::nodeFor(const CObjectNodeCache& cache, const QxDbEntity& entity,
                                  const QxDbObjectIdArray& path) {
  QxDbObjectId id = entity.objectId();
  int32_t number = cache.findNode(id, path);
  if (path.isEmpty()) _insertNodeNumber = -1;
  if (number != -1 && _insertNodeNumber != -1) number = _insertNodeNumber;
  if (derivesFrom(entity, QxDbBlockReference::desc())) {
    if (path.isEmpty()) _insertObjectId.setNull();
    _insertNodeNumber = number;
    if (entity.rxClass() == QxDbMInsertBlock::desc() && path.isEmpty()) _insertObjectId = id;
  }
  if (derivesFrom(entity, QxDbAttribute::desc()) && path.isEmpty()) {
    // Storage kept from attribute to attribute.
    _insertPath.removeAll();
    _insertPath.append(_insertObjectId);
    number = cache.findNode(id, _insertPath);
  }
  if (derivesFrom(entity, QxDbBlockEnd::desc()) && path.length() == 1) _insertObjectId = path[0];
  return number;
}
