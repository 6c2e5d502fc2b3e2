// A file time of a block (created, modified and the like), kept as the two 32-bit words the
// stream carries: a field of block references. The toolkit gives the words no meaning.
#ifndef W2D_FILETIME_H
#define W2D_FILETIME_H

#include <cstdint>

#include "w2d/Object.h"

class WT_FileTime : public WT_Object {
 public:
  WT_FileTime() noexcept = default;
  WT_FileTime(uint32_t low_word, uint32_t high_word) noexcept
      : m_low_word(low_word), m_high_word(high_word) {}
  WT_FileTime(const WT_FileTime&) noexcept = default;
  WT_FileTime& operator=(const WT_FileTime&) noexcept = default;
  ~WT_FileTime() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Informational; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::FileTime; }

  // True when the other object is no file time or either word differs.
  bool differs_from(const WT_Object& other) const noexcept;
  bool operator==(const WT_FileTime& other) const noexcept { return !differs_from(other); }
  bool operator!=(const WT_FileTime& other) const noexcept { return differs_from(other); }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Writes the held drawable and a changed pending block reference first, then the record.
  WT_Result::Enum emit(WT_File& file) override;
  // Consumes the record without keeping it.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The record alone, as a block reference embeds it.
  WT_Result::Enum emit_record(WT_File& file) const;

  uint32_t low_word() const noexcept { return m_low_word; }
  uint32_t high_word() const noexcept { return m_high_word; }
  void set(uint32_t low_word, uint32_t high_word) noexcept {
    m_low_word = low_word;
    m_high_word = high_word;
  }

 protected:
  uint32_t m_low_word = 0;
  uint32_t m_high_word = 0;
  int32_t m_stage = 0;
  // The words of a record being read.
  uint32_t m_reading_low = 0;
  uint32_t m_reading_high = 0;
};

#endif
