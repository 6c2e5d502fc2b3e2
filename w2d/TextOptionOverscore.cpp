// The overscore option adds only its name to the scoring positions.
#include "w2d/TextOptionOverscore.h"

WT_Text_Option_Overscore::~WT_Text_Option_Overscore() = default;
