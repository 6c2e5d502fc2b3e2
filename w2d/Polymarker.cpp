// Reading, writing and merging come with the point-list primitives.
#include "w2d/Polymarker.h"

WT_Polymarker::~WT_Polymarker() = default;
