// The underscore option adds only its name to the scoring positions.
#include "w2d/TextOptionUnderscore.h"

WT_Text_Option_Underscore::~WT_Text_Option_Underscore() = default;
