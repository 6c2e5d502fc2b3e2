// The fonts that a stream names as trusted, in the stream's order. The list is what the stream
// itself supplies: a client must not grant any trust because of it. The list owns its items.
#ifndef W2D_TRUSTEDFONTLIST_H
#define W2D_TRUSTEDFONTLIST_H

#include <cstdint>

#include "w2d/ItemList.h"
#include "w2d/Object.h"
#include "w2d/ToolkitString.h"
#include "w2d/TrustedFontItem.h"

class WT_Trusted_Font_List : public WT_Object, public WT_Item_List {
 public:
  WT_Trusted_Font_List() noexcept = default;
  // A copy holds its own items with the same indices and names, in the same order; throws a
  // WT_Result when a name cannot be copied.
  WT_Trusted_Font_List(const WT_Trusted_Font_List& other);
  WT_Trusted_Font_List& operator=(const WT_Trusted_Font_List& other);
  ~WT_Trusted_Font_List() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Trusted_Font_List; }
  // Text in both stream forms: "(TrustedFontList 'A'  'B' )", each name quoted and followed by
  // a blank, two between names. A name that is not ASCII has no form here: such a list is
  // refused with Result_Not_For_Target_Version before anything is written.
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable. The names in the stream's order, each a bare or quoted token; the opcode
  // followed at once by ')' gives one empty name.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;

  // Appends a new item at the tail. Throws a WT_Result when it cannot be allocated or the name
  // cannot be copied.
  void add(int32_t index, const WT_Toolkit_String& name);
  WT_Trusted_Font_Item* first_item() const noexcept {
    return static_cast<WT_Trusted_Font_Item*>(head());
  }

 private:
  int32_t m_stage = 0;
};

#endif
