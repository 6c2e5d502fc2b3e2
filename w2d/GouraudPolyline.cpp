// Reading and writing come with the Gouraud point-list primitives.
#include "w2d/GouraudPolyline.h"

WT_Gouraud_Polyline::~WT_Gouraud_Polyline() = default;
