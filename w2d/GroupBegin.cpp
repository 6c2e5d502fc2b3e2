// Reading and writing come with the group forms.
#include "w2d/GroupBegin.h"

WT_Group_Begin::~WT_Group_Begin() = default;
