// Reading, writing and the default action come with the informational forms.
#include "w2d/Description.h"

WT_Description::~WT_Description() = default;
