// One font name of a trusted font list.
#ifndef W2D_TRUSTEDFONTITEM_H
#define W2D_TRUSTEDFONTITEM_H

#include <cstdint>

#include "w2d/Item.h"
#include "w2d/ToolkitString.h"

class WT_Trusted_Font_Item : public WT_Item {
 public:
  // Throws a WT_Result when the name cannot be copied.
  WT_Trusted_Font_Item(int32_t index, const WT_Toolkit_String& name);
  // A copy is in no list (see WT_Item).
  WT_Trusted_Font_Item(const WT_Trusted_Font_Item&) = default;
  WT_Trusted_Font_Item& operator=(const WT_Trusted_Font_Item&) = default;
  ~WT_Trusted_Font_Item() override;

  // A list owns its items.
  void free_item() override;

  // 0 for every item read from a stream.
  int32_t index() const noexcept { return m_index; }
  WT_Toolkit_String& name() noexcept { return m_name; }
  const WT_Toolkit_String& name() const noexcept { return m_name; }

 private:
  WT_Toolkit_String m_name;
  int32_t m_index;
};

#endif
