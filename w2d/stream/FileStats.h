// Counts of the opcodes a file has read and of the bytes each kind took, for diagnostics.
#ifndef W2D_FILESTATS_H
#define W2D_FILESTATS_H

#include <cstdint>

class WT_File;

class WT_File_Stats {
 public:
  // Slots 0-255 are the single-byte opcodes; names and extended codes take the slots from 256 on.
  static constexpr int32_t Slot_Count = 388;

  explicit WT_File_Stats(WT_File& file) noexcept;

  WT_File& file() const noexcept { return m_file; }
  // One more opcode of the slot, beginning at stream position opcode_start. The bytes since the
  // previous counted opcode began (its opcode, operands and the white space after them) are
  // credited to that opcode's slot now, so the last object's bytes are never credited; the
  // bytes before the first counted opcode go to slot 0. Slots outside the table are ignored;
  // totals stop at the int32 maximum.
  void count_opcode(int32_t slot, int32_t opcode_start) noexcept;
  int32_t object_count(int32_t slot) const noexcept;
  int32_t byte_total(int32_t slot) const noexcept;

 private:
  WT_File& m_file;
  int32_t m_last_position = 0;
  int32_t m_previous_slot = 0;
  int32_t m_object_counts[Slot_Count] = {};
  int32_t m_byte_totals[Slot_Count] = {};
};

#endif
