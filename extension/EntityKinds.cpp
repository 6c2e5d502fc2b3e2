// The class questions of the module, answered once per class.
#include "extension/EntityKinds.h"

#include "extension/EntityReactor.h"
#include "platform/host/db/Entities.h"

// Turns a host class into a word of bits and keeps that word per class, so that later questions
// are bit tests. entityKindsOfClass() asks the host; the cache calls it only for a class it has
// not kept yet.
uint32_t entityKindsOfClass(const QxRxClass* rxClass) {
  if (rxClass == nullptr) return 0;
  const std::pair<QxRxClass*, EntityKind> parents[] = {
      {QxDbArc::desc(), kDerivesFromArc},
      {QxDbCircle::desc(), kDerivesFromCircle},
      {QxDbText::desc(), kDerivesFromText},
      {QxDbMText::desc(), kDerivesFromMText},
      {QxDbMLeader::desc(), kDerivesFromMLeader},
      {QxDbHatch::desc(), kDerivesFromHatch},
      {QxDbBlockReference::desc(), kDerivesFromBlockReference},
      {QxDbAttribute::desc(), kDerivesFromAttribute},
      {QxDb3dPolylineVertex::desc(), kDerivesFrom3dPolylineVertex},
      {QxDbSequenceEnd::desc(), kDerivesFromSequenceEnd},
      {QxDbBlockEnd::desc(), kDerivesFromBlockEnd},
  };
  uint32_t kinds = 0;
  for (const auto& [parent, kind] : parents)
    if (rxClass->isDerivedFrom(parent)) kinds |= kind;
  // These bits need the exact class: one derived from QxDbBlockReference can set bit 6 (64) but
  // not bit 11 (2048).
  if (rxClass == QxDbBlockReference::desc()) kinds |= kIsBlockReference;
  if (rxClass == QxDbMInsertBlock::desc()) kinds |= kIsMInsertBlock;
  if (isViewRepBlockReferenceClass(rxClass)) kinds |= kIsViewRepBlockReference;
  if (rxClass == QxDbBlockEnd::desc()) kinds |= kIsBlockEnd;
  return kinds;
}

uint32_t EntityKindCache::ofOtherClass(const QxRxClass* rxClass) {
  if (rxClass == nullptr) return 0;
  uint32_t kinds = 0;
  // A found answer may be 0, so the pointer is tested and not the value.
  if (const uint32_t* kept = _classes.find(rxClass)) {
    kinds = *kept;
  } else {
    kinds = entityKindsOfClass(rxClass);
    _classes.keep(rxClass, kinds);
  }
  // Class and bits are stored together once the answer is complete; ofClass() trusts the pair
  // without another lookup.
  _lastClass = rxClass;
  _lastKinds = kinds;
  return kinds;
}

void EntityKindCache::clear() {
  // The last class has to go too, or ofClass() would still answer for it from before the clearing.
  _lastClass = nullptr;
  _lastKinds = 0;
  _classes.clear();
}
