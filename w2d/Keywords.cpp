// Reading, writing and the default action come with the informational forms.
#include "w2d/Keywords.h"

WT_Keywords::~WT_Keywords() = default;
