// Reading, writing and merging come with the point-list primitives.
#include "w2d/MacroDraw.h"

WT_Macro_Draw::~WT_Macro_Draw() = default;
