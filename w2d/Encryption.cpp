// Reading and writing come with the block references.
#include "w2d/Encryption.h"

WT_Encryption::~WT_Encryption() = default;
