// The named-view list's contents, lookup and writing.
#include "w2d/NamedViewList.h"

#include "w2d/SameText.h"
#include "w2d/stream/File.h"

// Keeps the views as a chain of separate copies, so a later change to the caller's view does not
// reach the list. Copying a list goes through add_copy view by view, which preserves the order.
// The casts from WT_Item hold only while every item in the list is a WT_Named_View.
WT_Named_View_List::WT_Named_View_List(const WT_Named_View_List& other)
    : WT_Item_List(), WT_Object(other) {
  for (WT_Item* item = other.head(); item != nullptr; item = item->next())
    add_copy(*static_cast<WT_Named_View*>(item));
}

WT_Named_View_List& WT_Named_View_List::operator=(const WT_Named_View_List& other) {
  if (this == &other) return *this;
  // The old views go first, so without the self-assignment test above the list would empty its own
  // source.
  delete_all_items();
  for (WT_Item* item = other.head(); item != nullptr; item = item->next())
    add_copy(*static_cast<WT_Named_View*>(item));
  return *this;
}

WT_Named_View_List::~WT_Named_View_List() { delete_all_items(); }

WT_Result::Enum WT_Named_View_List::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Named_View_List::dispatch(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Named_View_List::discard_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Named_View_List::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  for (WT_Item* item = head(); item != nullptr; item = item->next()) {
    // A view already written returns Result_Done at once, so calling again after a failure resumes
    // at the view that failed.
    if (WT_Result::Enum result = static_cast<WT_Named_View*>(item)->emit(file)) return result;
  }
  return WT_Result::Result_Done;
}

void WT_Named_View_List::add_copy(const WT_Named_View& view) {
  // release passes ownership to the list, which later frees the view through free_item.
  if (std::unique_ptr<WT_Named_View> copy = view.copy()) add_tail(copy.release());
}

WT_Named_View* WT_Named_View_List::find_by_name(const WT_Toolkit_String& name) const {
  for (WT_Item* item = head(); item != nullptr; item = item->next()) {
    auto* view = static_cast<WT_Named_View*>(item);
    if (same_text(view->name(), name, true)) return view;
  }
  return nullptr;
}
