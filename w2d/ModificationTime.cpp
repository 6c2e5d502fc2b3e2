// Reading and writing come with the time-stamp forms.
#include "w2d/ModificationTime.h"

WT_Modification_Time::~WT_Modification_Time() = default;
