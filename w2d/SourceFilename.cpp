// Reading, writing and the default action come with the informational forms.
#include "w2d/SourceFilename.h"

WT_Source_Filename::~WT_Source_Filename() = default;
