// The directory at the end of a stream below version 6.00: a copy of every block reference
// written, with the offset of the directory itself, so that a reader can find the blocks
// without reading the whole stream. The directory owns its entries.
#ifndef W2D_DIRECTORY_H
#define W2D_DIRECTORY_H

#include <cstdint>
#include <memory>

#include "w2d/BlockRef.h"
#include "w2d/ItemList.h"
#include "w2d/Object.h"
#include "w2d/stream/Opcode.h"

class WT_Directory : public WT_Object, public WT_Item_List {
 public:
  WT_Directory() noexcept = default;
  // A copy holds its own copies of the entries; throws a WT_Result carrying Result_No_Memory
  // when an entry cannot be copied.
  WT_Directory(const WT_Directory& other);
  // Drops every entry, then takes the other's offset and a copy of each of its entries in
  // order; throws as the copy constructor.
  WT_Directory& operator=(const WT_Directory& other);
  ~WT_Directory() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Stream_Structure; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Directory; }

  // The named form carries its entries as named records, the sized binary form as binary
  // records, each with its offset. Reading is resumable, also inside the entry list (the count
  // and the entry reached are kept), and appends to the entries already present.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Result_Not_For_Target_Version from target version 600 on. Gives the last entry its block
  // size up to the directory and writes every entry with its offset, outside compressed data.
  WT_Result::Enum emit(WT_File& file) override;
  // Consumes the directory without keeping it.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The file's directory becomes a copy of the one read.
  static WT_Result::Enum default_action(WT_Object& object, WT_File& file);

  // Appends a copy of the block reference at the tail; Result_No_Memory when it cannot be made.
  WT_Result::Enum add(const WT_BlockRef& block_reference);
  WT_BlockRef* first_entry() const noexcept { return static_cast<WT_BlockRef*>(head()); }

  // Where the directory's record begins in the stream, once written or read.
  uint32_t directory_offset() const noexcept { return m_directory_offset; }
  void set_directory_offset(uint32_t offset) noexcept { m_directory_offset = offset; }

 protected:
  uint32_t m_directory_offset = 0;
  // The opcode of the entry being read, and the entry.
  std::unique_ptr<WT_Opcode> m_entry_opcode;
  std::unique_ptr<WT_BlockRef> m_entry;
  int32_t m_stage = 0;
  // The count read and the entries read of it.
  int32_t m_count = 0;
  int32_t m_index = 0;
  bool m_entry_opcode_read = false;
};

#endif
