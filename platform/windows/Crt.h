// The C runtime's functions that the module uses beyond the standard library: splitting a path
// into its parts, wide and multibyte conversion in the current locale with buffer limits, and
// the 64-bit local-time conversion.
#ifndef PLATFORM_WINDOWS_CRT_H
#define PLATFORM_WINDOWS_CRT_H

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "platform/windows/Types.h"

namespace Win32 {

using errno_t = int;

// As a count of a conversion: convert as much as fits, cutting the text.
inline constexpr size_t _TRUNCATE = static_cast<size_t>(-1);

// Splits a path into drive ("X:"), folder (up to and with the last \ or /), file name and
// extension (from the last "." of the name on). Each part's buffer may be null with size 0 when
// the part is not wanted. EINVAL for a null path or a buffer without size; ERANGE when a part
// does not fit (every wanted buffer then holds "").
WIN32SIM_API errno_t _wsplitpath_s(const WCHAR* path, WCHAR* drive, size_t driveSize, WCHAR* dir, size_t dirSize,
                                   WCHAR* fname, size_t fnameSize, WCHAR* ext, size_t extSize);

// Converts UTF-16 text to the current locale's multibyte text. With a null destination and size
// 0 it measures: *converted becomes the bytes needed with the terminator. Otherwise it writes at
// most min(count, destSize - 1) bytes and a terminator; *converted counts what it wrote with the
// terminator. When the next character does not fit: a count of at most destSize - 1 (or
// _TRUNCATE) cuts the text there; otherwise the buffer is too small, which gives ERANGE and "".
// EILSEQ (and "") for a unit the locale cannot express or a lone surrogate.
WIN32SIM_API errno_t wcstombs_s(size_t* converted, char* dest, size_t destSize, const WCHAR* source, size_t count);

// Converts the current locale's multibyte text to UTF-16, with the same conventions counted in
// UTF-16 units (count limits the units written). EILSEQ for bytes the locale cannot read.
WIN32SIM_API errno_t mbstowcs_s(size_t* converted, WCHAR* dest, size_t destSize, const char* source, size_t count);

// Seconds since 1970-01-01 00:00 UTC of a local calendar time (normalising the fields, as
// mktime does); -1 when it cannot be expressed. Times before 1970 come back negative.
WIN32SIM_API int64_t _mktime64(std::tm* time);

}  // namespace Win32

#endif
