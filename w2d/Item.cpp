// The list item's default bodies.
#include "w2d/Item.h"

void WT_Item::free_item() {}

WT_Item::~WT_Item() = default;
