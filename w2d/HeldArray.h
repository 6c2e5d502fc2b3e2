// An array that a W2D object either owns or borrows from the caller that built it. A writing
// client often hands over its own points, colours or bytes, which the object must neither copy
// needlessly nor free; what a reader builds, the object owns.
#ifndef W2D_HELDARRAY_H
#define W2D_HELDARRAY_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "w2d/stream/Result.h"

template <class Item>
class WT_Held_Array {
 public:
  WT_Held_Array() noexcept = default;
  // A copy owns its items: borrowed memory belongs to the original's caller alone. Throws a
  // WT_Result carrying Result_No_Memory when the copy cannot be allocated.
  WT_Held_Array(const WT_Held_Array& other) {
    if (copy(other.m_count, other.m_items, other.m_count) != WT_Result::Result_Done)
      throw WT_Result(WT_Result::Result_No_Memory);
  }
  WT_Held_Array& operator=(const WT_Held_Array& other) {
    if (this == &other) return *this;
    if (copy(other.m_count, other.m_items, other.m_count) != WT_Result::Result_Done)
      throw WT_Result(WT_Result::Result_No_Memory);
    return *this;
  }
  WT_Held_Array(WT_Held_Array&& other) noexcept { take(other); }
  WT_Held_Array& operator=(WT_Held_Array&& other) noexcept {
    if (this != &other) take(other);
    return *this;
  }
  ~WT_Held_Array() = default;

  int32_t count() const noexcept { return m_count; }
  bool is_empty() const noexcept { return m_count == 0; }
  // Null when there are no items.
  const Item* items() const noexcept { return m_count == 0 ? nullptr : m_items; }
  // The items for changing them in place; null when they are borrowed (make_owned first).
  Item* owned_items() noexcept { return m_owned && m_count != 0 ? m_storage.data() : nullptr; }
  bool is_owned() const noexcept { return m_owned; }
  // The room the object allocated; 0 when the items are borrowed or there are none.
  int32_t capacity() const noexcept { return m_owned ? static_cast<int32_t>(m_storage.size()) : 0; }

  // True when items points into the room this array owns.
  bool holds(const Item* items) const noexcept {
    if (!m_owned || m_storage.empty() || items == nullptr) return false;
    const Item* begin = m_storage.data();
    return std::less_equal<const Item*>()(begin, items) &&
           std::less<const Item*>()(items, begin + m_storage.size());
  }

  // Refers to the caller's items, which must outlive the array or the next change to it. Items
  // inside the array's own room stay owned (moved to its start), since freeing the room would
  // leave them dangling.
  void borrow(int32_t count, const Item* items) noexcept {
    if (holds(items)) {
      const auto available = static_cast<int32_t>(m_storage.data() + m_storage.size() - items);
      if (count > available) count = available;
      if (count < 0) count = 0;
      // Moving down to the start: a forward copy never overwrites an item before reading it.
      std::copy(items, items + count, m_storage.data());
      m_count = count;
      return;
    }
    release();
    if (count <= 0 || items == nullptr) return;
    m_items = items;
    m_count = count;
  }

  // Owns a copy of count items in room for `room` (at least count; the rest value-initialised).
  // Result_No_Memory, and no items, when the room cannot be had.
  WT_Result::Enum copy(int32_t count, const Item* items, int32_t room) {
    if (count <= 0 || items == nullptr) {
      release();
      return room > 0 ? allocate_room(0, room) : WT_Result::Result_Done;
    }
    std::vector<Item> storage;
    try {
      storage.resize(static_cast<std::size_t>(room > count ? room : count));
    } catch (const std::bad_alloc&) {
      release();
      return WT_Result::Result_No_Memory;
    }
    for (int32_t i = 0; i < count; ++i) storage[static_cast<std::size_t>(i)] = items[i];
    adopt(std::move(storage), count);
    return WT_Result::Result_Done;
  }

  // Owns count value-initialised items; Result_No_Memory, and no items, when they cannot be had.
  WT_Result::Enum allocate(int32_t count) {
    release();
    if (count <= 0) return WT_Result::Result_Done;
    return allocate_room(count, count);
  }

  // Replaces borrowed items by an owned copy of them, so that they can be changed in place.
  WT_Result::Enum make_owned() {
    if (m_owned || m_count == 0) return WT_Result::Result_Done;
    return copy(m_count, m_items, m_count);
  }

  // count items: an owned copy of exactly count, or the caller's items themselves.
  WT_Result::Enum set(int32_t count, const Item* items, bool copy) {
    if (copy) return this->copy(count, items, count);
    borrow(count, items);
    return WT_Result::Result_Done;
  }

  // Owns every item of storage, without copying them.
  void own(std::vector<Item>&& storage) noexcept {
    const auto count = static_cast<int32_t>(storage.size());
    release();
    adopt(std::move(storage), count);
  }

  // Forgets the items, freeing them when owned.
  void clear() noexcept { release(); }

 private:
  WT_Result::Enum allocate_room(int32_t count, int32_t room) {
    std::vector<Item> storage;
    try {
      storage.resize(static_cast<std::size_t>(room));
    } catch (const std::bad_alloc&) {
      release();
      return WT_Result::Result_No_Memory;
    }
    adopt(std::move(storage), count);
    return WT_Result::Result_Done;
  }

  void adopt(std::vector<Item>&& storage, int32_t count) noexcept {
    m_storage = std::move(storage);
    m_owned = true;
    m_items = m_storage.data();
    m_count = count;
  }

  void release() noexcept {
    // Most arrays borrow their items: then there is no room to give up.
    if (m_storage.capacity() != 0) std::vector<Item>().swap(m_storage);
    m_owned = false;
    m_items = nullptr;
    m_count = 0;
  }

  void take(WT_Held_Array& other) noexcept {
    m_storage = std::move(other.m_storage);
    m_owned = other.m_owned;
    m_count = other.m_count;
    m_items = m_owned ? m_storage.data() : other.m_items;
    other.release();
  }

  std::vector<Item> m_storage;
  const Item* m_items = nullptr;
  int32_t m_count = 0;
  bool m_owned = false;
};

#endif
