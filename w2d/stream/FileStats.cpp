// The opcode statistics of a file.
#include "w2d/stream/FileStats.h"

namespace {

int32_t saturating_add(int32_t total, int32_t amount) noexcept {
  if (amount <= 0) return total;
  return total > INT32_MAX - amount ? INT32_MAX : total + amount;
}

}  // namespace

WT_File_Stats::WT_File_Stats(WT_File& file) noexcept : m_file(file) {}

void WT_File_Stats::count_opcode(int32_t slot, int32_t opcode_start) noexcept {
  if (slot < 0 || slot >= Slot_Count) return;
  // In 64 bits: a position the file has moved back from cannot wrap the difference.
  const int64_t taken = static_cast<int64_t>(opcode_start) - m_last_position;
  if (taken > 0)
    m_byte_totals[m_previous_slot] = saturating_add(
        m_byte_totals[m_previous_slot], taken > INT32_MAX ? INT32_MAX : static_cast<int32_t>(taken));
  m_last_position = opcode_start;
  m_previous_slot = slot;
  m_object_counts[slot] = saturating_add(m_object_counts[slot], 1);
}

int32_t WT_File_Stats::object_count(int32_t slot) const noexcept {
  return slot < 0 || slot >= Slot_Count ? 0 : m_object_counts[slot];
}

int32_t WT_File_Stats::byte_total(int32_t slot) const noexcept {
  return slot < 0 || slot >= Slot_Count ? 0 : m_byte_totals[slot];
}
