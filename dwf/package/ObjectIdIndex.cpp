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

void tObjectIdIndex::grow(std::size_t least) const {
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

void tObjectIdIndex::placeWaiting() const {
  // At most three quarters of the slots are taken, so that probes stay short. Growing is the
  // one step that can fail, and it comes before any entry moves.
  const std::size_t most = _used + _waiting.size();
  if (most * 4 > _slots.size() * 3) grow(most * 4 / 3 + 1);
  for (const tSlot& entry : _waiting) {
    const DWFCore::DWFWChar* key = _text.data() + entry.offset;
    tSlot& slot = _slots[probe(key, entry.units, hash(key, entry.units))];
    if (slot.object == nullptr) ++_used;
    slot = entry;
  }
  // A long wait's room goes; a short one's is kept for the next entries.
  constexpr std::size_t kKeptRoom = 64;
  if (_waiting.capacity() > kKeptRoom) {
    std::vector<tSlot>().swap(_waiting);
  } else {
    _waiting.clear();
  }
}

DWFDefinedObject* tObjectIdIndex::findWaiting(const DWFCore::DWFWChar* key, std::size_t units) const noexcept {
  for (auto entry = _waiting.rbegin(); entry != _waiting.rend(); ++entry) {
    if (entry->units == units &&
        std::memcmp(_text.data() + entry->offset, key, units * sizeof(DWFCore::DWFWChar)) == 0) {
      return entry->object;
    }
  }
  return nullptr;
}

void tObjectIdIndex::reserve(std::size_t count) {
  constexpr std::size_t kLimit = std::numeric_limits<uint32_t>::max();
  if (count > kLimit - _waiting.size()) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate index entry");
  _waiting.reserve(_waiting.size() + count);
}

void tObjectIdIndex::insert(const DWFCore::DWFWChar* key, std::size_t units, DWFDefinedObject* object) {
  if (object == nullptr) return;
  constexpr std::size_t kLimit = std::numeric_limits<uint32_t>::max();
  if (units > kLimit - _text.size() || _used + _waiting.size() >= kLimit) {
    _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate index entry");
  }
  const std::size_t offset = _text.size();
  _text.insert(_text.end(), key, key + units);
  try {
    // Grown as the table would be, from a first sixteen.
    constexpr std::size_t kFirstRoom = 16;
    if (_waiting.capacity() == 0) _waiting.reserve(kFirstRoom);
    _waiting.push_back(tSlot{static_cast<uint32_t>(offset), static_cast<uint32_t>(units), object});
  } catch (...) {
    _text.resize(offset);
    throw;
  }
}

DWFDefinedObject* tObjectIdIndex::find(const DWFCore::DWFWChar* key, std::size_t units) const noexcept {
  if (!_waiting.empty()) {
    try {
      placeWaiting();
    } catch (...) {
      // No room for the table: the waiting entries are newer than the placed ones.
      if (DWFDefinedObject* found = findWaiting(key, units)) return found;
    }
  }
  if (_used == 0) return nullptr;
  return _slots[probe(key, units, hash(key, units))].object;
}

void tObjectIdIndex::clear() noexcept {
  std::vector<tSlot>().swap(_slots);
  std::vector<tSlot>().swap(_waiting);
  std::vector<DWFCore::DWFWChar>().swap(_text);
  _used = 0;
}

}  // namespace DWFToolkit::detail
