// Reading and writing come with the image forms.
#include "w2d/PNGGroup4Image.h"

WT_PNG_Group4_Image::~WT_PNG_Group4_Image() = default;
