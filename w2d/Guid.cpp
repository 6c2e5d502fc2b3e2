// Reading and writing come with the block references.
#include "w2d/Guid.h"

WT_Guid::~WT_Guid() = default;

void WT_Guid::free_item() { delete this; }
