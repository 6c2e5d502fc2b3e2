// Reading, writing and the default action come with the informational forms.
#include "w2d/Creator.h"

WT_Creator::~WT_Creator() = default;
