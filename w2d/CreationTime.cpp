// Reading and writing come with the time-stamp forms.
#include "w2d/CreationTime.h"

WT_Creation_Time::~WT_Creation_Time() = default;
