// Reading, writing and the default action come with the informational forms.
#include "w2d/Copyright.h"

WT_Copyright::~WT_Copyright() = default;
