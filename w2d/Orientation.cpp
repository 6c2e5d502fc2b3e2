// Reading and writing come with the block references.
#include "w2d/Orientation.h"

WT_Orientation::~WT_Orientation() = default;
