// Reading and writing come with the stream frame.
#include "w2d/EndOfDWF.h"

WT_End_Of_DWF::~WT_End_Of_DWF() = default;
