// tObjectIdIndex: probing, growing and storing keys.
#include "dwf/package/ObjectIdIndex.h"

#include <cstring>
#include <limits>

#include "dwfcore/Exception.h"

namespace DWFToolkit::detail {

uint64_t tObjectIdIndex::hash(const DWFCore::DWFWChar* key, std::size_t units) noexcept {
  // FNV-1a over the units, then mixed so that the low bits, which pick the slot, depend on
  // every unit (ids often differ only in their last digit).
  uint64_t value = 14695981039346656037ull;
  for (std::size_t i = 0; i < units; ++i) value = (value ^ key[i]) * 1099511628211ull;
  value ^= value >> 32;
  value *= 0x9E3779B97F4A7C15ull;
  return value ^ (value >> 29);
}

std::size_t tObjectIdIndex::probe(const DWFCore::DWFWChar* key, std::size_t units, uint64_t hash) const noexcept {
  const std::size_t mask = _slots.size() - 1;
  for (std::size_t at = std::size_t(hash) & mask;; at = (at + 1) & mask) {
    const tSlot& slot = _slots[at];
    if (slot.object == nullptr) return at;
    if (slot.units == units && std::memcmp(_text.data() + slot.offset, key, units * sizeof(DWFCore::DWFWChar)) == 0) {
      return at;
    }
  }
}

void tObjectIdIndex::grow(std::size_t least) {
  std::size_t count = _slots.empty() ? 16 : _slots.size() * 2;
  while (count < least) count *= 2;
  std::vector<tSlot> slots(count, tSlot{0, 0, nullptr});
  slots.swap(_slots);
  const std::size_t mask = _slots.size() - 1;
  for (const tSlot& slot : slots) {
    if (slot.object == nullptr) continue;
    // Keys are distinct, so each goes to the first free slot of its run.
    std::size_t at = std::size_t(hash(_text.data() + slot.offset, slot.units)) & mask;
    while (_slots[at].object != nullptr) at = (at + 1) & mask;
    _slots[at] = slot;
  }
}

void tObjectIdIndex::reserve(std::size_t count) {
  // As insert keeps it: at most three quarters of the slots taken.
  constexpr std::size_t kLimit = std::numeric_limits<uint32_t>::max();
  if (count > kLimit - _used) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate index entry");
  if ((_used + count) * 4 > _slots.size() * 3) grow((_used + count) * 4 / 3 + 1);
}

void tObjectIdIndex::insert(const DWFCore::DWFWChar* key, std::size_t units, DWFDefinedObject* object) {
  if (object == nullptr) return;
  // At most three quarters of the slots are taken, so that probes stay short.
  if ((_used + 1) * 4 > _slots.size() * 3) grow();
  const uint64_t keyHash = hash(key, units);
  tSlot& slot = _slots[probe(key, units, keyHash)];
  if (slot.object != nullptr) {
    slot.object = object;
    return;
  }
  constexpr std::size_t kLimit = std::numeric_limits<uint32_t>::max();
  if (units > kLimit - _text.size()) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate index entry");
  const std::size_t offset = _text.size();
  _text.insert(_text.end(), key, key + units);
  slot = tSlot{static_cast<uint32_t>(offset), static_cast<uint32_t>(units), object};
  ++_used;
}

DWFDefinedObject* tObjectIdIndex::find(const DWFCore::DWFWChar* key, std::size_t units) const noexcept {
  if (_used == 0) return nullptr;
  return _slots[probe(key, units, hash(key, units))].object;
}

void tObjectIdIndex::clear() noexcept {
  std::vector<tSlot>().swap(_slots);
  std::vector<DWFCore::DWFWChar>().swap(_text);
  _used = 0;
}

}  // namespace DWFToolkit::detail
