// What a block of a stream is for (its graphics, a seal, a stamp, a label, a redline): a field of
// block references.
#ifndef W2D_BLOCKMEANING_H
#define W2D_BLOCKMEANING_H

#include <cstdint>

#include "w2d/Object.h"

class WT_Block_Meaning : public WT_Object {
 public:
  // Each code is one bit.
  enum Code : int32_t {
    None = 1,
    Seal = 2,
    Stamp = 4,
    Label = 8,
    Redline = 16,
    Reserved1 = 32,
    Reserved2 = 64,
  };

  WT_Block_Meaning() noexcept = default;
  explicit WT_Block_Meaning(int32_t code) noexcept : m_code(code) {}
  WT_Block_Meaning(const WT_Block_Meaning&) noexcept = default;
  WT_Block_Meaning& operator=(const WT_Block_Meaning&) noexcept = default;
  ~WT_Block_Meaning() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Block_Meaning; }

  int32_t code() const noexcept { return m_code; }
  void set_code(int32_t code) noexcept { m_code = code; }
  bool operator==(const WT_Block_Meaning& other) const noexcept { return m_code == other.m_code; }
  bool operator!=(const WT_Block_Meaning& other) const noexcept { return m_code != other.m_code; }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Writes the held drawable first, then the record.
  WT_Result::Enum emit(WT_File& file) override;
  // Consumes the record without keeping it.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The record alone, as a block reference embeds it.
  WT_Result::Enum emit_record(WT_File& file) const;

 protected:
  int32_t m_code = None;
  int32_t m_stage = 0;
};

#endif
