// The 32 password bytes of an overlay or redline block: a field of block references. The bytes
// are stored and written exactly as given, in clear text in the ASCII form; nothing hashes or
// checks them, so they must never hold a reusable secret.
#ifndef W2D_PASSWORD_H
#define W2D_PASSWORD_H

#include <array>
#include <cstdint>

#include "w2d/Object.h"

class WT_Password : public WT_Object {
 public:
  // The record holds exactly this many bytes.
  static constexpr int32_t Size = 32;

  WT_Password() noexcept = default;
  // The first min(count, Size) bytes, the rest zero.
  WT_Password(int32_t count, const uint8_t* bytes) noexcept { set(count, bytes); }
  WT_Password(const WT_Password&) noexcept = default;
  WT_Password& operator=(const WT_Password&) noexcept = default;
  ~WT_Password() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Password; }

  // Size bytes, followed in memory by a zero byte, so that a text password reads as a C string.
  const uint8_t* bytes() const noexcept { return m_bytes.data(); }
  void set(int32_t count, const uint8_t* bytes) noexcept;
  bool operator==(const WT_Password& other) const noexcept { return m_bytes == other.m_bytes; }
  bool operator!=(const WT_Password& other) const noexcept { return m_bytes != other.m_bytes; }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Writes the held drawable first, then the record.
  WT_Result::Enum emit(WT_File& file) override;
  // Consumes the record without keeping it.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The record alone, as a block reference embeds it.
  WT_Result::Enum emit_record(WT_File& file) const;

 protected:
  // Reads the record's value; without keep it is consumed only.
  WT_Result::Enum read_record(const WT_Opcode& opcode, WT_File& file, bool keep);

  std::array<uint8_t, Size + 1> m_bytes{};
  int32_t m_stage = 0;
  // The bytes of a record being read.
  std::array<uint8_t, Size> m_reading{};
};

#endif
