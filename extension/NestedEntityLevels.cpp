// Ending and beginning the nesting levels inside a plotted entity.
#include "extension/NestedEntityLevels.h"

#include <algorithm>
#include <utility>

#include "extension/HostGuards.h"
#include "platform/host/db/Entities.h"
#include "platform/host/db/Fields.h"
#include "platform/host/plot/PlotInfo.h"

namespace {

bool derivesFrom(const QxRxObject* object, const QxRxClass* objectClass) {
  if (object == nullptr) return false;
  const QxRxClass* own = object->rxClass();
  return own != nullptr && own->isDerivedFrom(objectClass);
}

// The level as an entity, or null for an object of another class (a level the steps skip).
QxDbEntity* entityOf(QxRxObject* object) {
  return derivesFrom(object, QxDbEntity::desc()) ? dynamic_cast<QxDbEntity*>(object) : nullptr;
}

// Makes the entity the host's current one (and clears the flag that goes with it), so that the
// steps called next work on it. Only the host's own information object keeps a current entity
// that a module may set.
void setHostEntity(QxApPlotEntityReactorInfo* info, QxDbEntity* entity) {
  if (auto* own = dynamic_cast<QxApPlotReactorInfoImp*>(info)) own->setEntity(entity);
}

}  // namespace

// Ends every change the same way, also when a step threw: the host's current entity is the
// plotted entity again, and the chain as far as it counted and the marker become the saved
// ones, so the next change is measured against what the steps were told.
class NestedEntityLevels::Completion {
 public:
  Completion(NestedEntityLevels& levels, QxApPlotEntityReactorInfo* info, QxDbEntity* entity,
             QxArray<QxRxObject*>& chain, int32_t length, int64_t marker)
      : _levels(levels), _info(info), _entity(entity), _chain(chain), _length(length), _marker(marker) {}
  Completion(const Completion&) = delete;
  Completion& operator=(const Completion&) = delete;
  ~Completion() {
    if (_info->entity() != _entity) setHostEntity(_info, _entity);
    // A shorter length keeps the storage, so nothing here allocates.
    _chain.setLength(_length);
    _levels._savedChain = std::move(_chain);
    _levels._savedMarker = _marker;
  }

 private:
  NestedEntityLevels& _levels;
  QxApPlotEntityReactorInfo* _info;
  QxDbEntity* _entity;
  QxArray<QxRxObject*>& _chain;
  int32_t _length;
  int64_t _marker;
};

void NestedEntityLevels::beginEntity() {
  _entityBegun = true;
  _savedMarker = 0;
}

NestedChange NestedEntityLevels::change(QxApPlotEntityReactorInfo* info, const QxArray<QxRxObject*>& chain,
                                        int64_t marker, bool topLevel, NestedLevelSteps& steps) {
  if (info == nullptr) return NestedChange::kNoEntity;
  QxDbEntity* const entity = info->entity();
  if (entity == nullptr) return NestedChange::kNoEntity;

  QxArray<QxRxObject*> levels;
  levels = chain;
  int32_t n = levels.length();
  for (int32_t i = 0; i + 1 < n; ++i) {
    if (derivesFrom(levels[i], QxDb3dSolid::desc())) {
      n = i + 1;
      break;
    }
  }
  const QxRxClass* entityClass = entity->rxClass();
  const bool isBlockReferenceSubclass = derivesFrom(entity, QxDbBlockReference::desc()) &&
                                        entityClass != QxDbBlockReference::desc() &&
                                        entityClass != QxDbMInsertBlock::desc();
  // The first level the first and the closing change work on. Level 0 is the plotted entity
  // itself, begun and ended by the entity's own start and end, except for a block reference of
  // a class other than the plain and multiple-insert ones, whose level 0 is handled here too.
  const int32_t firstOwnLevel = isBlockReferenceSubclass ? 0 : 1;
  const int32_t m = _savedChain.length();
  Completion completion(*this, info, entity, levels, n, marker);

  NestedChange code = NestedChange::kNothing;
  int32_t h = 0;  // the first level that changed
  if (_closing) {
    code = NestedChange::kClose;
    _entityBegun = false;
    h = firstOwnLevel;
  } else if (_entityBegun) {
    code = NestedChange::kFirst;
    _entityBegun = false;
    h = firstOwnLevel;
  } else if (n == 0) {
    code = m == 0 && marker != _savedMarker ? NestedChange::kMarker : NestedChange::kNothing;
  } else {
    const int32_t common = std::min(n, m);
    int32_t i = 0;
    while (i < common - 1 && levels[i] == _savedChain[i]) ++i;
    if (i < common - 1) {
      code = NestedChange::kPath;
      h = i;
    } else if (n == m) {
      if (levels[n - 1] != _savedChain[n - 1]) {
        code = NestedChange::kLeaf;
        h = n - 1;
      } else {
        code = marker != _savedMarker ? NestedChange::kMarker : NestedChange::kNothing;
      }
    } else {
      // The shorter chain is a prefix of the longer up to its last level; that level changed
      // unless both chains have it (a chain that had no level at all has nothing in common).
      const int32_t k = std::max(common - 1, 0);
      const bool same = k < n && k < m && levels[k] == _savedChain[k];
      code = NestedChange::kPath;
      h = same ? k + 1 : k;
    }
  }

  QxDbEntity* const leaf = n > 0 ? entityOf(levels[n - 1]) : nullptr;
  QxDbEntity* const current = leaf != nullptr ? leaf : entity;

  if (code == NestedChange::kClose || code == NestedChange::kPath) {
    info->touched(true);
    _subHyperlink = false;
    for (int32_t i = m - 1; i >= h; --i) {
      if (QxDbEntity* level = entityOf(_savedChain[i])) {
        setHostEntity(info, level);
        steps.endEntity(info, i == 0 && topLevel);
      }
    }
    if (code == NestedChange::kClose) return code;
  }
  if (code == NestedChange::kPath || code == NestedChange::kFirst) {
    for (int32_t j = h; j <= n - 2; ++j) {
      if (QxDbEntity* level = entityOf(levels[j])) {
        setHostEntity(info, level);
        steps.describeEntity(info, false);
      }
    }
  }
  if (code == NestedChange::kLeaf) {
    if (QxDbEntity* previous = entityOf(_savedChain[n - 1])) {
      setHostEntity(info, previous);
      steps.endEntity(info, topLevel && n == 1);
    }
  }
  // On the first change a chain of one level is the entity's own drawing, already described.
  const bool leafBegins =
      code == NestedChange::kPath || code == NestedChange::kLeaf || (code == NestedChange::kFirst && n != 1);
  if (leafBegins && leaf != nullptr && leaf != entity) {
    setHostEntity(info, leaf);
    steps.describeEntity(info, false);
  }
  if (code == NestedChange::kNothing) return code;

  // The sub-entity's hyperlink. A level that had one and one that has one both change the
  // hyperlinks the host draws with, so the host hears of it and the hyperlinks go out again.
  QxDbSubHyperlinkContext context;
  QxDbSubHyperlink* subHyperlinks = nullptr;
  bool hasLink = false;
  if (marker != 0) {
    QxRxObject* extension = current->queryX(QxDbSubHyperlink::desc());
    if (derivesFrom(extension, QxDbSubHyperlink::desc())) subHyperlinks = dynamic_cast<QxDbSubHyperlink*>(extension);
    if (subHyperlinks != nullptr) hasLink = subHyperlinks->hasHyperlink(current, marker, context);
  }
  if (current != entity) setHostEntity(info, current);
  const bool refresh = _subHyperlink || hasLink;
  if (refresh) info->touched(true);
  _subHyperlink = hasLink;
  if (hasLink) {
    HostOutText first;
    HostOutText second;
    HostOutText third;
    int32_t flags = 0;
    ExtraHyperlink extra;
    if (subHyperlinks->getHyperlink(current, marker, context, first.text, second.text, third.text, flags) ==
        Drfx::eOk) {
      extra.first = first.text;
      extra.second = second.text;
      extra.third = third.text;
      extra.flags = flags;
    }
    steps.emitEntityHyperlinks(info, current, &extra);
  } else if (refresh) {
    steps.emitEntityHyperlinks(info, current, nullptr);
  }
  return code;
}

void NestedEntityLevels::finishEntity(QxApPlotEntityReactorInfo* info, NestedLevelSteps& steps) {
  struct EntityEnd {
    NestedEntityLevels& levels;
    ~EntityEnd() {
      levels._closing = false;
      levels._entityBegun = false;
    }
  } end{*this};
  if (_entityBegun && _savedChain.isEmpty()) return;
  _closing = true;
  const QxArray<QxRxObject*> noLevels;
  change(info, noLevels, -1, true, steps);
}
