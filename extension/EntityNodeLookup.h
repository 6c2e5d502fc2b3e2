// Which node an entity's graphics are marked with. Reactors give nodes per (entity, block-
// reference path); the entity reactor then applies the block-reference rule: an entity that has
// a node of its own, inside a top-level block reference that has a node, takes the block
// reference's node (so a block is one object however its contents were numbered), and the
// attributes of a top-level block reference are looked up under a path made of the multiple
// insert they belong to (a null id after an ordinary block reference). The lookup keeps the
// state that runs across the entities of a sheet.
#ifndef EXTENSION_ENTITYNODELOOKUP_H
#define EXTENSION_ENTITYNODELOOKUP_H

#include <cstdint>

#include "extension/DMMRecords.h"

class CObjectNodeCache;
class QxDbEntity;

class EntityNodeLookup {
 public:
  // The begin of a sheet: no insert object, no insert node.
  void reset();

  // The node number for the entity reached through the path, -1 for none, updating the insert
  // object and insert node as the entity requires.
  int32_t nodeFor(const CObjectNodeCache& cache, const QxDbEntity& entity, const QxDbObjectIdArray& path);
  // The same for an entity whose kinds (extension/EntityKinds.h) are known.
  int32_t nodeFor(const CObjectNodeCache& cache, const QxDbEntity& entity, const QxDbObjectIdArray& path,
                  uint32_t kinds);

  // The top-level multiple insert (or the block of a block end) whose attributes are plotted.
  QxDbObjectId insertObjectId() const { return _insertObjectId; }
  // The node of the current top-level block reference; -1 for none.
  int32_t insertNodeNumber() const { return _insertNodeNumber; }

 private:
  QxDbObjectId _insertObjectId;
  int32_t _insertNodeNumber = -1;
  // The path an attribute is looked up under.
  QxDbObjectIdArray _insertPath;
};

#endif
