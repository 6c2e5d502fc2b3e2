// One hyperlink of a stream: its index, address and friendly name. A stream defines each item
// in full once and later names it by index.
#ifndef W2D_URLITEM_H
#define W2D_URLITEM_H

#include <cstdint>

#include "w2d/Item.h"
#include "w2d/ToolkitString.h"

class WT_URL_Item : public WT_Item {
 public:
  // The index of an item whose number is resolved again when it is written.
  static constexpr int32_t No_Index = -1;

  WT_URL_Item() noexcept = default;
  // Copies both strings; throws a WT_Result when a copy fails.
  WT_URL_Item(int32_t index, const WT_Toolkit_String& address,
              const WT_Toolkit_String& friendly_name);
  ~WT_URL_Item() override;

  int32_t index() const noexcept { return m_index; }
  void set_index(int32_t index) noexcept { m_index = index; }
  const WT_Toolkit_String& address() const noexcept { return m_address; }
  WT_Toolkit_String& address() noexcept { return m_address; }
  const WT_Toolkit_String& friendly_name() const noexcept { return m_friendly_name; }
  WT_Toolkit_String& friendly_name() noexcept { return m_friendly_name; }
  // Set in the pending rendition's list once the item has been written in full.
  bool emitted() const noexcept { return m_emitted; }
  void set_emitted(bool emitted) noexcept { m_emitted = emitted; }

  // Exactly equal addresses and friendly names (form, length and characters).
  bool same_text(const WT_URL_Item& other) const;

  // The list that holds an item owns it and deletes it.
  void free_item() override;

 private:
  // Mutable because comparing toolkit strings converts and caches their narrow form.
  mutable WT_Toolkit_String m_address;
  mutable WT_Toolkit_String m_friendly_name;
  bool m_emitted = false;
  int32_t m_index = No_Index;
};

#endif
