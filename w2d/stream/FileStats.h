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
  // Inline: the reading loop counts every opcode it reads.
  void count_opcode(int32_t slot, int32_t opcode_start) noexcept {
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
  int32_t object_count(int32_t slot) const noexcept;
  int32_t byte_total(int32_t slot) const noexcept;

 private:
  static int32_t saturating_add(int32_t total, int32_t amount) noexcept {
    if (amount <= 0) return total;
    return total > INT32_MAX - amount ? INT32_MAX : total + amount;
  }

  WT_File& m_file;
  int32_t m_last_position = 0;
  int32_t m_previous_slot = 0;
  int32_t m_object_counts[Slot_Count] = {};
  int32_t m_byte_totals[Slot_Count] = {};
};

#endif
