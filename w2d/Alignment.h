// Where a block is aligned on the sheet: a field of block references.
#ifndef W2D_ALIGNMENT_H
#define W2D_ALIGNMENT_H

#include <cstdint>

#include "w2d/Object.h"

class WT_Alignment : public WT_Object {
 public:
  // Each code is one bit.
  enum Code : int32_t {
    Align_Center = 1,
    Align_Title_Block = 2,
    Align_Top = 4,
    Align_Bottom = 8,
    Align_Left = 16,
    Align_Right = 32,
    Align_Top_Left = 64,
    Align_Top_Right = 128,
    Align_Bottom_Left = 256,
    Align_Bottom_Right = 512,
    Align_None = 1024,
  };

  WT_Alignment() noexcept = default;
  explicit WT_Alignment(int32_t code) noexcept : m_code(code) {}
  WT_Alignment(const WT_Alignment&) noexcept = default;
  WT_Alignment& operator=(const WT_Alignment&) noexcept = default;
  ~WT_Alignment() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Alignment; }

  int32_t code() const noexcept { return m_code; }
  void set_code(int32_t code) noexcept { m_code = code; }
  bool operator==(const WT_Alignment& other) const noexcept { return m_code == other.m_code; }
  bool operator!=(const WT_Alignment& other) const noexcept { return m_code != other.m_code; }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Writes the held drawable first, then the record.
  WT_Result::Enum emit(WT_File& file) override;
  // Consumes the record without keeping it.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The record alone, as a block reference embeds it.
  WT_Result::Enum emit_record(WT_File& file) const;

 protected:
  int32_t m_code = Align_None;
  int32_t m_stage = 0;
};

#endif
