// tObjectIdIndex: the defined objects of a document by the text of their id, for a container
// that holds hundreds of thousands of them. A hash table with open addressing whose slots name
// their key by its place in one shared array of text: an entry costs a slot and its key's
// units, and no allocation of its own. Keys are the index's own copies, so an object's later
// id change (or its deletion) leaves its entry as it was; the index never owns the objects.
// Entries are placed in the table only when the index is first looked up after they came:
// a document built and written without a lookup never pays for the table's scattered probes.
#ifndef DWF_PACKAGE_OBJECTIDINDEX_H
#define DWF_PACKAGE_OBJECTIDINDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dwfcore/Core.h"

namespace DWFToolkit {

class DWFDefinedObject;

namespace detail {

class tObjectIdIndex {
 public:
  // Stores object under the key of units units, replacing the object stored there before.
  void insert(const DWFCore::DWFWChar* key, std::size_t units, DWFDefinedObject* object);
  // The object stored last under the key, or null.
  DWFDefinedObject* find(const DWFCore::DWFWChar* key, std::size_t units) const noexcept;
  // Room for count more entries, so that storing them moves no list.
  void reserve(std::size_t count);
  void clear() noexcept;

 private:
  struct tSlot {
    uint32_t offset;  // of the key's first unit in _text
    uint32_t units;
    DWFDefinedObject* object;  // null: a free slot
  };

  static uint64_t hash(const DWFCore::DWFWChar* key, std::size_t units) noexcept;
  // The place of the slot holding the key, or of the free slot where it would go; there is
  // always one.
  std::size_t probe(const DWFCore::DWFWChar* key, std::size_t units, uint64_t hash) const noexcept;
  // Doubles the slots (from a first sixteen), or more until they hold at least slots, and
  // places every entry again.
  void grow(std::size_t slots = 0) const;
  // Places the waiting entries in their order, a later key taking an earlier one's slot over.
  // Throws, with nothing placed, when the slots cannot grow.
  void placeWaiting() const;
  // The newest waiting entry under the key, or null (when the slots could not grow).
  DWFDefinedObject* findWaiting(const DWFCore::DWFWChar* key, std::size_t units) const noexcept;

  // Placed entries: a lookup's cache of the waiting ones.
  mutable std::vector<tSlot> _slots;
  mutable std::size_t _used = 0;
  // Entries stored and not placed yet, oldest first.
  mutable std::vector<tSlot> _waiting;
  std::vector<DWFCore::DWFWChar> _text;
};

}  // namespace detail
}  // namespace DWFToolkit

#endif
