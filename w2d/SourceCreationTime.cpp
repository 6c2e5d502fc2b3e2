// Reading and writing come with the time-stamp forms.
#include "w2d/SourceCreationTime.h"

WT_Source_Creation_Time::~WT_Source_Creation_Time() = default;
