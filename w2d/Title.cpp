// Reading, writing and the default action come with the informational forms.
#include "w2d/Title.h"

WT_Title::~WT_Title() = default;
