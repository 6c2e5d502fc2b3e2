// Reading and writing come with the Gouraud point-list primitives.
#include "w2d/GouraudPolytriangle.h"

WT_Gouraud_Polytriangle::~WT_Gouraud_Polytriangle() = default;
