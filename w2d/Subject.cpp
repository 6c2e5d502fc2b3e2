// Reading, writing and the default action come with the informational forms.
#include "w2d/Subject.h"

WT_Subject::~WT_Subject() = default;
