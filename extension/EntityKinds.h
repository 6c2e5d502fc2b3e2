// What the module asks about an entity's class, answered once per class. Every entity is asked
// whether it is a text, a hatch, a block reference and so on, a dozen or more times between its
// begin and its end; each answer walks the class's parents. Class records live for the whole
// process and keep their parent, so the answers of a class found once hold; a sheet meets few
// classes, which are kept from its begin to its end.
#ifndef EXTENSION_ENTITYKINDS_H
#define EXTENSION_ENTITYKINDS_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "extension/PerClassAnswers.h"
#include "platform/host/Runtime.h"

// The questions, as bits: "derives from" the class named, or "is exactly" it.
enum EntityKind : uint32_t {
  kDerivesFromArc = 1u << 0,
  kDerivesFromCircle = 1u << 1,
  kDerivesFromText = 1u << 2,
  kDerivesFromMText = 1u << 3,
  kDerivesFromMLeader = 1u << 4,
  kDerivesFromHatch = 1u << 5,
  kDerivesFromBlockReference = 1u << 6,
  kDerivesFromAttribute = 1u << 7,
  kDerivesFrom3dPolylineVertex = 1u << 8,
  kDerivesFromSequenceEnd = 1u << 9,
  kDerivesFromBlockEnd = 1u << 10,
  kIsBlockReference = 1u << 11,
  kIsMInsertBlock = 1u << 12,
  kIsViewRepBlockReference = 1u << 13,
  kIsBlockEnd = 1u << 14,
};

// The kinds of the class, asked of the host each time.
uint32_t entityKindsOfClass(const QxRxClass* rxClass);

class EntityKindCache {
 public:
  // The kinds of the object's class; 0 for a null object or class. Entities of one class often
  // follow each other, so the last class is answered here.
  uint32_t of(const QxRxObject* object) { return object != nullptr ? ofClass(object->rxClass()) : 0; }
  uint32_t ofClass(const QxRxClass* rxClass) {
    return rxClass != nullptr && rxClass == _lastClass ? _lastKinds : ofOtherClass(rxClass);
  }
  // Forgets the classes met.
  void clear();

 private:
  uint32_t ofOtherClass(const QxRxClass* rxClass);
  const QxRxClass* _lastClass = nullptr;
  uint32_t _lastKinds = 0;
  PerClassAnswers<uint32_t> _classes;
};

#endif
