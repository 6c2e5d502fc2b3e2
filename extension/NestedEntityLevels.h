// The nesting levels inside one plotted entity. While the host draws the objects inside a block
// reference (and the like) it tells the entity reactor each time the nesting path of the object
// being drawn changes: a chain of runtime objects, outermost first and the object drawn last,
// with a 64-bit sub-entity marker. NestedEntityLevels compares each chain with the one before
// and turns the difference into the entity reactor's own steps: it ends the levels that were
// left, describes the levels that were entered, and hands on the hyperlink of a sub-entity, so
// that text and hatch ids, layers, hyperlinks and block stacks follow the nesting.
//
// The seam with the entity reactor. The reactor holds one NestedEntityLevels (it keeps the
// saved chain and marker, the sub-hyperlink flag, and the entity-begun and closing flags, in
// place of fields of its own) and implements NestedLevelSteps with its describeEntity,
// endEntity and hyperlink emission. Then:
//   entityStarting, before anything else:  levels.beginEntity();
//   nestedEntityChanged(info, chain, marker, topLevel):
//                                          levels.change(info, chain, marker, topLevel, steps);
//   entityFinished, first of all:          levels.finishEntity(info, steps);  (closes the levels
//                                          still open and ends the entity begun; then the
//                                          multileader flag is cleared and endEntity(info, true)
//                                          runs)
//   describeEntity's multileader test:     levels.isEntityBegun()
// Exceptions of the steps pass through change and finishEntity to the host callback, which
// catches them; the host's current entity is put back and the chain recorded on that path too,
// so a later call neither ends a level twice nor leaves the host pointing into the block.
#ifndef EXTENSION_NESTEDENTITYLEVELS_H
#define EXTENSION_NESTEDENTITYLEVELS_H

#include <cstdint>

#include "extension/Hyperlinks.h"
#include "platform/host/Array.h"

class QxApPlotEntityReactorInfo;
class QxDbEntity;
class QxRxObject;

// The entity reactor's steps that the levels drive. Each is called with the host's current
// entity set to the entity it is about.
class NestedLevelSteps {
 public:
  // Text and hatch ids, the layer, the entity's own hyperlinks and a block stack for the host's
  // current entity; fromStart is false for every nested level.
  virtual void describeEntity(QxApPlotEntityReactorInfo* info, bool fromStart) = 0;
  // Ends the host's current entity: block stack pop, collected text, ids, DMM end entity.
  virtual void endEntity(QxApPlotEntityReactorInfo* info, bool topLevel) = 0;
  // The hyperlink emission for the entity with the extra hyperlink of a sub-entity, or none.
  virtual void emitEntityHyperlinks(QxApPlotEntityReactorInfo* info, QxDbEntity* entity,
                                    const ExtraHyperlink* extra) = 0;

 protected:
  ~NestedLevelSteps() = default;
};

// What one change was, by the codes the host's nesting protocol is described with.
enum class NestedChange : int32_t {
  kNoEntity = -1,  // the host has no current entity: nothing changed
  kNothing = 0,    // the same chain and marker, or a chain that emptied (its levels are dropped)
  kFirst = 1,      // the first change since the entity began
  kMarker = 2,     // the same chain with another marker: only the sub-entity hyperlinks
  kLeaf = 3,       // the same path with another object drawn at its end
  kPath = 4,       // the path changed at some level
  kClose = 5,      // the entity's end closes the levels still open
};

class NestedEntityLevels {
 public:
  NestedEntityLevels() = default;
  NestedEntityLevels(const NestedEntityLevels&) = delete;
  NestedEntityLevels& operator=(const NestedEntityLevels&) = delete;

  // An entity begins: the next change is its first, and the saved marker is 0.
  void beginEntity();

  // One change of the nesting path. The chain is copied; a 3D solid at any level but the last
  // ends it there (its insides are not nesting levels). Levels are compared by object identity.
  // Level 0, the plotted entity itself, is left to the entity's own start and end, except for a
  // block reference of a class other than the plain and multiple-insert ones, whose level 0 the
  // first and the closing change describe and end like any other.
  NestedChange change(QxApPlotEntityReactorInfo* info, const QxArray<QxRxObject*>& chain, int64_t marker, bool topLevel,
                      NestedLevelSteps& steps);

  // The entity's end: unless it began and never nested, a closing change with an empty chain
  // (marker -1, top level) ends the levels still open. Afterwards the entity is no longer begun.
  void finishEntity(QxApPlotEntityReactorInfo* info, NestedLevelSteps& steps);

  bool isEntityBegun() const { return _entityBegun; }
  bool isClosing() const { return _closing; }
  const QxArray<QxRxObject*>& savedChain() const { return _savedChain; }
  int64_t savedMarker() const { return _savedMarker; }
  // The level of the previous change had a sub-entity hyperlink.
  bool hadSubHyperlink() const { return _subHyperlink; }

 private:
  class Completion;

  // The chain of the previous change, as far as it counted.
  QxArray<QxRxObject*> _savedChain;
  int64_t _savedMarker = 0;
  bool _subHyperlink = false;
  bool _entityBegun = false;
  bool _closing = false;
};

#endif
