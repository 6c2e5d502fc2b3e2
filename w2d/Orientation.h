// How a block's orientation follows the sheet's: a field of block references.
#ifndef W2D_ORIENTATION_H
#define W2D_ORIENTATION_H

#include <cstdint>

#include "w2d/Object.h"

class WT_Orientation : public WT_Object {
 public:
  // Each code is one bit.
  enum Code : int32_t {
    Always_In_Sync = 1,
    Always_Different = 2,
    Decoupled = 4,
  };

  WT_Orientation() noexcept = default;
  explicit WT_Orientation(int32_t code) noexcept : m_code(code) {}
  WT_Orientation(const WT_Orientation&) noexcept = default;
  WT_Orientation& operator=(const WT_Orientation&) noexcept = default;
  ~WT_Orientation() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Orientation; }

  int32_t code() const noexcept { return m_code; }
  void set_code(int32_t code) noexcept { m_code = code; }
  bool operator==(const WT_Orientation& other) const noexcept { return m_code == other.m_code; }
  bool operator!=(const WT_Orientation& other) const noexcept { return m_code != other.m_code; }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Writes the held drawable first, then the record.
  WT_Result::Enum emit(WT_File& file) override;
  // Consumes the record without keeping it.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The record alone, as a block reference embeds it.
  WT_Result::Enum emit_record(WT_File& file) const;

 protected:
  int32_t m_code = Always_In_Sync;
  int32_t m_stage = 0;
};

#endif
