// The block-reference rule of node lookup.
#include "extension/EntityNodeLookup.h"

#include "extension/EntityKinds.h"
#include "extension/ObjectNodeCache.h"
#include "platform/host/db/Entities.h"

// Resolves a node number per entity from the cache, then adjusts it by state left by earlier
// entities. A block reference stores its number for the entities after it, so calls must follow
// plotting order. An empty path marks a top-level entity and clears that stored number; reset
// clears it between sheets.
void EntityNodeLookup::reset() {
  _insertObjectId.setNull();
  _insertNodeNumber = -1;
}

int32_t EntityNodeLookup::nodeFor(const CObjectNodeCache& cache, const QxDbEntity& entity,
                                  const QxDbObjectIdArray& path) {
  return nodeFor(cache, entity, path, entityKindsOfClass(entity.rxClass()));
}

int32_t EntityNodeLookup::nodeFor(const CObjectNodeCache& cache, const QxDbEntity& entity,
                                  const QxDbObjectIdArray& path, uint32_t kinds) {
  QxDbObjectId id = entity.objectId();
  int32_t number = cache.findNode(id, path);
  if (path.isEmpty()) _insertNodeNumber = -1;
  // With insert node 5, a nested entity cached as 9 returns 5, while one without a node stays -1.
  if (number != -1 && _insertNodeNumber != -1) number = _insertNodeNumber;
  if ((kinds & kDerivesFromBlockReference) != 0) {
    if (path.isEmpty()) _insertObjectId.setNull();
    _insertNodeNumber = number;
    if ((kinds & kIsMInsertBlock) != 0 && path.isEmpty()) _insertObjectId = id;
  }
  if ((kinds & kDerivesFromAttribute) != 0 && path.isEmpty()) {
    // Storage kept from attribute to attribute.
    _insertPath.removeAll();
    _insertPath.append(_insertObjectId);
    number = cache.findNode(id, _insertPath);
  }
  if ((kinds & kDerivesFromBlockEnd) != 0 && path.length() == 1) _insertObjectId = path[0];
  return number;
}
