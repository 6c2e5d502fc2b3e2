// The dash-pattern list takes copies, newest first, and frees what it holds.
#include "w2d/DashPatternList.h"

#include "w2d/DashPattern.h"

WT_Dash_Pattern_List::~WT_Dash_Pattern_List() { delete_all_items(); }

WT_Dash_Pattern* WT_Dash_Pattern_List::add_pattern(const WT_Dash_Pattern& pattern) {
  // Copying can throw, so it finishes before the list is touched.
  auto* copy = new WT_Dash_Pattern(pattern);
  add_front(copy);
  return copy;
}

const WT_Dash_Pattern* WT_Dash_Pattern_List::find(int32_t number) const noexcept {
  for (const WT_Item* item = head(); item != nullptr; item = item->next()) {
    // Valid only while each item is a WT_Dash_Pattern, whose second base is WT_Item.
    const auto* pattern = static_cast<const WT_Dash_Pattern*>(item);
    if (pattern->number() == number) return pattern;
  }
  // On null, WT_Dash_Pattern::emit compares with no_dash_pattern() instead.
  return nullptr;
}
