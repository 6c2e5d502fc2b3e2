// Reading, writing and the default action come with the informational forms.
#include "w2d/Author.h"

WT_Author::~WT_Author() = default;
