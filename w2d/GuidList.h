// A list of GUIDs, in the order the stream gives them. The list owns its GUIDs.
#ifndef W2D_GUIDLIST_H
#define W2D_GUIDLIST_H

#include <cstdint>
#include <memory>

#include "w2d/Guid.h"
#include "w2d/ItemList.h"
#include "w2d/Object.h"
#include "w2d/stream/Opcode.h"

class WT_Guid_List : public WT_Object, public WT_Item_List {
 public:
  WT_Guid_List() noexcept = default;
  // A copy holds its own GUIDs of the same values, in the same order.
  WT_Guid_List(const WT_Guid_List& other);
  WT_Guid_List& operator=(const WT_Guid_List& other);
  ~WT_Guid_List() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Stream_Structure; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Guid_List; }

  // Binary: '{', size (24 per GUID + 7), code 360, int32 count, each GUID's record, '}'.
  // ASCII: "(GuidList " count, a blank, each GUID's record followed by a blank, ")".
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable, also inside the list; the GUIDs read are appended.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Consumes the list without keeping it.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The GUIDs' records without the held drawable or the pending block reference, as a
  // signature block embeds the list.
  WT_Result::Enum emit_record(WT_File& file) const;
  // The binary size field of the record: 24 per GUID and 7.
  int64_t binary_size() const noexcept { return 24 * static_cast<int64_t>(count_items()) + 7; }

  // Appends a new GUID of the given value at the tail; when it cannot be allocated nothing is
  // added.
  void add(const WT_Guid& guid);
  // The same number of GUIDs with the same values in the same order.
  bool operator==(const WT_Guid_List& other) const noexcept;
  bool operator!=(const WT_Guid_List& other) const noexcept { return !(*this == other); }

 protected:
  int32_t m_stage = 0;
  // The count read, the GUIDs read of it, and the GUID being read with its opcode.
  int32_t m_count = 0;
  int32_t m_index = 0;
  bool m_guid_opcode_read = false;
  std::unique_ptr<WT_Opcode> m_guid_opcode;
  std::unique_ptr<WT_Guid> m_guid;
};

#endif
