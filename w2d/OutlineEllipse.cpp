// Reading and writing come with the ellipse forms.
#include "w2d/OutlineEllipse.h"

WT_Outline_Ellipse::~WT_Outline_Ellipse() = default;
