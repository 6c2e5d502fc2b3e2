// Reading, writing and merging come with the point-list primitives.
#include "w2d/Polygon.h"

WT_Polygon::~WT_Polygon() = default;
