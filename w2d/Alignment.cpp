// Reading and writing come with the block references.
#include "w2d/Alignment.h"

WT_Alignment::~WT_Alignment() = default;
