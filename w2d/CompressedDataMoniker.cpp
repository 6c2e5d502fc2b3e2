// Reading and writing come with the compressed runs.
#include "w2d/CompressedDataMoniker.h"

WT_Compressed_Data_Moniker::~WT_Compressed_Data_Moniker() = default;
