// The dash patterns known to a file, newest first. The list owns them.
#ifndef W2D_DASHPATTERNLIST_H
#define W2D_DASHPATTERNLIST_H

#include <cstdint>

#include "w2d/ItemList.h"

class WT_Dash_Pattern;

class WT_Dash_Pattern_List : public WT_Item_List {
 public:
  WT_Dash_Pattern_List() noexcept = default;
  ~WT_Dash_Pattern_List() override;

  // Puts a copy of the pattern in front, so that the newest of a number is met first, and
  // returns the list's copy. The copy's WT_Result (an odd count: Result_Not_For_Target_Version)
  // is thrown and nothing is added.
  WT_Dash_Pattern* add_pattern(const WT_Dash_Pattern& pattern);
  // The first (newest) pattern of the number, or null.
  const WT_Dash_Pattern* find(int32_t number) const noexcept;
};

#endif
