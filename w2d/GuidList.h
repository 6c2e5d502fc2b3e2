// A list of GUIDs, in the order the stream gives them. The list owns its GUIDs.
#ifndef W2D_GUIDLIST_H
#define W2D_GUIDLIST_H

#include <cstdint>

#include "w2d/Guid.h"
#include "w2d/ItemList.h"
#include "w2d/Object.h"

class WT_Guid_List : public WT_Object, public WT_Item_List {
 public:
  WT_Guid_List() noexcept = default;
  // A copy holds its own GUIDs of the same values, in the same order.
  WT_Guid_List(const WT_Guid_List& other);
  WT_Guid_List& operator=(const WT_Guid_List& other);
  ~WT_Guid_List() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Stream_Structure; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Guid_List; }

  // Appends a new GUID of the given value at the tail; when it cannot be allocated nothing is
  // added.
  void add(const WT_Guid& guid);
  // The same number of GUIDs with the same values in the same order.
  bool operator==(const WT_Guid_List& other) const noexcept;
  bool operator!=(const WT_Guid_List& other) const noexcept { return !(*this == other); }

 protected:
  int32_t m_stage = 0;
};

#endif
