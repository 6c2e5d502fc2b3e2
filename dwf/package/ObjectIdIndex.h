// tObjectIdIndex: the defined objects of a document by the text of their id, for a container
// that holds hundreds of thousands of them. A hash table with open addressing whose slots name
// their key by its place in one shared array of text: an entry costs a slot and its key's
// units, and no allocation of its own. Keys are the index's own copies, so an object's later
// id change (or its deletion) leaves its entry as it was; the index never owns the objects.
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
  // The object stored under the key, or null.
  DWFDefinedObject* find(const DWFCore::DWFWChar* key, std::size_t units) const noexcept;
  std::size_t size() const noexcept { return _used; }
  // Slots for count more entries, so that storing them places no entry again.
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
  void grow(std::size_t slots = 0);

  std::vector<tSlot> _slots;
  std::size_t _used = 0;
  std::vector<DWFCore::DWFWChar> _text;
};

}  // namespace detail
}  // namespace DWFToolkit

#endif
