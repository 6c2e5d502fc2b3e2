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

  // Appends a copy of the block reference at the tail; Result_No_Memory when it cannot be made.
  WT_Result::Enum add(const WT_BlockRef& block_reference);
  WT_BlockRef* first_entry() const noexcept { return static_cast<WT_BlockRef*>(head()); }

  // Where the directory's record begins in the stream, once written or read.
  uint32_t directory_offset() const noexcept { return m_directory_offset; }
  void set_directory_offset(uint32_t offset) noexcept { m_directory_offset = offset; }

 protected:
  uint32_t m_directory_offset = 0;
  // The opcode of the entry being read.
  std::unique_ptr<WT_Opcode> m_entry_opcode;
  int32_t m_stage = 0;
};

#endif
