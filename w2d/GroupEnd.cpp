// Reading and writing come with the group forms.
#include "w2d/GroupEnd.h"

WT_Group_End::~WT_Group_End() = default;
