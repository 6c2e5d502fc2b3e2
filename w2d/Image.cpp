// Reading, writing and the group-3X encoder come with the image forms.
#include "w2d/Image.h"

WT_Image::~WT_Image() = default;
