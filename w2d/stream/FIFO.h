// A growable ring buffer: the file's put-back, token and leftover-input buffers and the LZ
// history rest on it. Items occupy start, start + 1, ... modulo the capacity.
#ifndef W2D_FIFO_H
#define W2D_FIFO_H

#include <cstddef>
#include <cstdint>
#include <new>

#include "w2d/stream/Result.h"

template <class Item>
class WT_FIFO {
 public:
  WT_FIFO() noexcept = default;
  // A FIFO made at a fixed size (the LZ history). Throws WT_Result::Result_No_Memory when the
  // buffer cannot be had.
  explicit WT_FIFO(int32_t capacity) {
    if (capacity < 0) throw WT_Result::Result_No_Memory;
    if (capacity > 0) {
      m_buffer = new (std::nothrow) Item[static_cast<std::size_t>(capacity)];
      if (m_buffer == nullptr) throw WT_Result::Result_No_Memory;
      m_capacity = capacity;
    }
  }
  WT_FIFO(const WT_FIFO&) = delete;
  WT_FIFO& operator=(const WT_FIFO&) = delete;
  ~WT_FIFO() { delete[] m_buffer; }

  int32_t count() const noexcept { return m_count; }
  int32_t capacity() const noexcept { return m_capacity; }
  bool is_empty() const noexcept { return m_count == 0; }

  // Adds n items after the last one. Result_Bad_Stream_Data for a negative n or one that would
  // take the count past the int32 range; Result_No_Memory when the buffer cannot grow (nothing
  // changes then).
  WT_Result::Enum append(int32_t n, const Item* items) {
    if (n < 0 || (n > 0 && items == nullptr) || n > INT32_MAX - m_count)
      return WT_Result::Result_Bad_Stream_Data;
    if (m_count + n > m_capacity) {
      // Grow by a quarter beyond the need, so that a run of small appends reallocates rarely.
      const int64_t needed = static_cast<int64_t>(m_count) + n + 1;
      if (WT_Result::Enum result = grow(needed + needed / 4)) return result;
    }
    int32_t position = wrapped(m_start, m_count);
    for (int32_t i = 0; i < n; ++i) {
      m_buffer[position] = items[i];
      if (++position == m_capacity) position = 0;
    }
    m_count += n;
    return WT_Result::Result_Done;
  }

  // Puts one item before the first, so that it comes out next.
  WT_Result::Enum push_front(const Item& item) {
    if (m_count == INT32_MAX) return WT_Result::Result_Bad_Stream_Data;
    if (m_count == m_capacity) {
      const int64_t needed = static_cast<int64_t>(m_count) + 2;
      if (WT_Result::Enum result = grow(needed + needed / 4)) return result;
    }
    m_start = (m_start == 0 ? m_capacity : m_start) - 1;
    m_buffer[m_start] = item;
    ++m_count;
    return WT_Result::Result_Done;
  }

  // Copies n items, beginning offset items after the first, without removing them.
  WT_Result::Enum peek(int32_t n, int32_t offset, Item* items) const {
    if (n < 0 || offset < 0 || n > m_count || offset > m_count - n || (n > 0 && items == nullptr))
      return WT_Result::Result_Bad_Stream_Data;
    int32_t position = wrapped(m_start, offset);
    for (int32_t i = 0; i < n; ++i) {
      items[i] = m_buffer[position];
      if (++position == m_capacity) position = 0;
    }
    return WT_Result::Result_Done;
  }

  // Copies the first n items out and removes them.
  WT_Result::Enum pop(int32_t n, Item* items) {
    if (WT_Result::Enum result = peek(n, 0, items)) return result;
    drop(n);
    return WT_Result::Result_Done;
  }

  // Removes the first n items (all of them when n is the count or more).
  void drop(int32_t n) noexcept {
    if (n <= 0) return;
    if (n >= m_count) {
      clear();
      return;
    }
    m_start = wrapped(m_start, n);
    m_count -= n;
  }

  void clear() noexcept {
    m_count = 0;
    m_start = 0;
  }

  // The item offset places after the first; offset must be below count().
  const Item& at(int32_t offset) const noexcept { return m_buffer[wrapped(m_start, offset)]; }
  Item& at(int32_t offset) noexcept { return m_buffer[wrapped(m_start, offset)]; }

 private:
  int32_t wrapped(int32_t position, int32_t offset) const noexcept {
    // Both are below the capacity, so the sum cannot pass the int32 range by more than one lap.
    const int64_t sum = static_cast<int64_t>(position) + offset;
    return m_capacity == 0 ? 0 : static_cast<int32_t>(sum % m_capacity);
  }

  // Moves the items, in order, to the front of a new buffer of the given capacity.
  WT_Result::Enum grow(int64_t new_capacity) {
    if (new_capacity > INT32_MAX) new_capacity = INT32_MAX;
    if (static_cast<uint64_t>(new_capacity) > SIZE_MAX / sizeof(Item))
      return WT_Result::Result_No_Memory;
    Item* buffer = new (std::nothrow) Item[static_cast<std::size_t>(new_capacity)];
    if (buffer == nullptr) return WT_Result::Result_No_Memory;
    for (int32_t i = 0; i < m_count; ++i) buffer[i] = at(i);
    delete[] m_buffer;
    m_buffer = buffer;
    m_capacity = static_cast<int32_t>(new_capacity);
    m_start = 0;
    return WT_Result::Result_Done;
  }

  int32_t m_count = 0;
  int32_t m_capacity = 0;
  int32_t m_start = 0;
  Item* m_buffer = nullptr;
};

#endif
