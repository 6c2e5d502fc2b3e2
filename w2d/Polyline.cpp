// Reading, writing and merging come with the point-list primitives.
#include "w2d/Polyline.h"

WT_Polyline::~WT_Polyline() = default;
