// The trusted font name's storage.
#include "w2d/TrustedFontItem.h"

WT_Trusted_Font_Item::WT_Trusted_Font_Item(int32_t index, const WT_Toolkit_String& name)
    : m_index(index) {
  if (WT_Result::Enum result = m_name.assign(name)) throw WT_Result(result);
}

WT_Trusted_Font_Item::~WT_Trusted_Font_Item() = default;

// The item must have come from plain new, and no caller may touch it after this returns.
void WT_Trusted_Font_Item::free_item() { delete this; }
