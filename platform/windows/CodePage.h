// The system's conversion of UTF-16 text to the ANSI code page, for callers that look for ASCII
// words in wide text. Every ANSI code page maps the units below 0x80 to themselves; the stand-in
// gives every other unit the default character, as a code page without that character would.
#ifndef PLATFORM_WINDOWS_CODEPAGE_H
#define PLATFORM_WINDOWS_CODEPAGE_H

#include "platform/windows/Types.h"

namespace Win32 {

// The code page of the system's ANSI text.
inline constexpr UINT CP_ACP = 0;

// Converts count units of text (-1: up to and including the terminating 0 unit) into at most
// size bytes of destination. With size 0 it only counts the bytes needed. Returns the bytes
// written or needed (the terminator included when it was converted), or 0 when the destination
// is too small, the text is null or the code page is not CP_ACP. A unit of 0x80 or above becomes
// the first byte of default_char ('?' when null), and *used_default_char is then set.
WIN32SIM_API int WideCharToMultiByte(UINT code_page, DWORD flags, const WCHAR* text, int count,
                                     char* destination, int size, const char* default_char,
                                     BOOL* used_default_char);

}  // namespace Win32

#endif
