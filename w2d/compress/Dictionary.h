// The W2D compression dictionary: typical W2D objects and operands that both coders of
// compressed runs start from, so that even a short run finds matches. zlib runs use its first
// WT_Stream_Format::ZLib_Dictionary_Length bytes as their preset dictionary and name their
// Adler-32; the LZ coders prime their history with it. Its bytes therefore never change (the
// script that made them, and the bytes as a file, are kept in w2d/compress/dictionary/).
#ifndef W2D_DICTIONARY_H
#define W2D_DICTIONARY_H

#include <cstdint>

#include "w2d/stream/StreamFormat.h"

extern const uint8_t WT_Compression_Dictionary[WT_Stream_Format::Dictionary_Length];

#endif
