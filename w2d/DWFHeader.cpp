// Reading and writing come with the stream frame.
#include "w2d/DWFHeader.h"

WT_DWF_Header::~WT_DWF_Header() = default;
