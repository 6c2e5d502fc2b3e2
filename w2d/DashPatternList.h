// The dash patterns known to a file, newest first. The list owns them.
#ifndef W2D_DASHPATTERNLIST_H
#define W2D_DASHPATTERNLIST_H

#include "w2d/ItemList.h"

class WT_Dash_Pattern_List : public WT_Item_List {
 public:
  WT_Dash_Pattern_List() noexcept = default;
  ~WT_Dash_Pattern_List() override;
};

#endif
