// The host's escape notation for narrow text: a narrow text in the current locale in which
// "\U+XXXX" (exactly four hexadecimal digits) stands for the UTF-16 unit XXXX.
#ifndef PLATFORM_HOST_ESCAPEDTEXT_H
#define PLATFORM_HOST_ESCAPEDTEXT_H

#include "platform/host/Export.h"

// The number of characters of the text in escape notation: an escape counts as one, and so
// does each multibyte character. -1 for a null text or bytes the locale cannot read.
QX_EXPORT int32_t mbCIFstrlen(const char* text);

// Decodes the first length bytes of the text (the whole text and its terminator for -1) into
// the buffer of size units. Returns the units written (with the terminator when one was
// decoded), or 0 when the buffer is too small or the text cannot be read; code page and flags
// must be 0 (the current locale, no options).
QX_EXPORT int32_t MultiByteCIFToWideChar(uint32_t codePage, uint32_t flags, const char* text, int32_t length,
                                         QxWChar* buffer, int32_t size);

#endif
