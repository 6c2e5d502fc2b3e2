// Reading, writing and the default action come with the informational forms.
#include "w2d/Comments.h"

WT_Comments::~WT_Comments() = default;
