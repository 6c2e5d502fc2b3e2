// Reading, writing and the old creators' rescale come with the drawing-info forms.
#include "w2d/PlotInfo.h"

WT_Plot_Info::~WT_Plot_Info() = default;
