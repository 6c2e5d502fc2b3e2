// The opcode statistics of a file.
#include "w2d/stream/FileStats.h"

WT_File_Stats::WT_File_Stats(WT_File& file) noexcept : m_file(file) {}

// A slot outside the table, such as -1 or 388, answers 0 just as a slot never counted does.
int32_t WT_File_Stats::object_count(int32_t slot) const noexcept {
  return slot < 0 || slot >= Slot_Count ? 0 : m_object_counts[slot];
}

int32_t WT_File_Stats::byte_total(int32_t slot) const noexcept {
  return slot < 0 || slot >= Slot_Count ? 0 : m_byte_totals[slot];
}
