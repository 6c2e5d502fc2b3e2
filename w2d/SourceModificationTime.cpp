// Reading and writing come with the time-stamp forms.
#include "w2d/SourceModificationTime.h"

WT_Source_Modification_Time::~WT_Source_Modification_Time() = default;
