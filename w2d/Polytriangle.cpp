// Reading, writing and merging come with the point-list primitives.
#include "w2d/Polytriangle.h"

WT_Polytriangle::~WT_Polytriangle() = default;
