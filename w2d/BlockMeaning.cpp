// Reading and writing come with the block references.
#include "w2d/BlockMeaning.h"

WT_Block_Meaning::~WT_Block_Meaning() = default;
