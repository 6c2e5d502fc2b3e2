// A globally unique identifier: a field of block references and an item of GUID lists.
#ifndef W2D_GUID_H
#define W2D_GUID_H

#include <array>
#include <cstdint>

#include "w2d/Item.h"
#include "w2d/Object.h"

class WT_Guid : public WT_Item, public WT_Object {
 public:
  // The four parts of a GUID, written in this order.
  struct Value {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    friend bool operator==(const Value&, const Value&) = default;
  };

  WT_Guid() noexcept = default;
  explicit WT_Guid(const Value& value) noexcept : m_value(value) {}
  // A copy is in no list (see WT_Item).
  WT_Guid(const WT_Guid&) noexcept = default;
  WT_Guid& operator=(const WT_Guid&) noexcept = default;
  ~WT_Guid() override;

  // A list owns its GUIDs.
  void free_item() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Guid; }

  const Value& value() const noexcept { return m_value; }
  void set_value(const Value& value) noexcept { m_value = value; }
  // The same 16 value bytes.
  bool operator==(const WT_Guid& other) const noexcept { return m_value == other.m_value; }
  bool operator!=(const WT_Guid& other) const noexcept { return !(m_value == other.m_value); }

  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Writes the held drawable first, then the record.
  WT_Result::Enum emit(WT_File& file) override;
  // Consumes the record without keeping it.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The record alone, as a block reference embeds it.
  WT_Result::Enum emit_record(WT_File& file) const;

 protected:
  Value m_value;
  int32_t m_stage = 0;
  // The parts of a record being read.
  Value m_reading;
};

#endif
