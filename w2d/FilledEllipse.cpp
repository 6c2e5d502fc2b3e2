// Reading and writing come with the ellipse forms.
#include "w2d/FilledEllipse.h"

WT_Filled_Ellipse::~WT_Filled_Ellipse() = default;
