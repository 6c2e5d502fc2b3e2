// The encryption label of a block of a stream: a field of block references. It is a label only:
// nothing is encrypted or decrypted because of it.
#ifndef W2D_ENCRYPTION_H
#define W2D_ENCRYPTION_H

#include <cstdint>

#include "w2d/Object.h"

class WT_Encryption : public WT_Object {
 public:
  // Each code is one bit.
  enum Code : int32_t {
    None = 1,
    Reserved1 = 2,
    Reserved2 = 4,
    Reserved3 = 8,
  };

  WT_Encryption() noexcept = default;
  explicit WT_Encryption(int32_t code) noexcept : m_code(code) {}
  WT_Encryption(const WT_Encryption&) noexcept = default;
  WT_Encryption& operator=(const WT_Encryption&) noexcept = default;
  ~WT_Encryption() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Encryption; }

  int32_t code() const noexcept { return m_code; }
  void set_code(int32_t code) noexcept { m_code = code; }
  bool operator==(const WT_Encryption& other) const noexcept { return m_code == other.m_code; }
  bool operator!=(const WT_Encryption& other) const noexcept { return m_code != other.m_code; }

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
