// Result codes of the zip archive reader. The reader is C-style: every function returns one of
// these (or a count), and only the two open functions throw. Negative codes other than these are
// zlib's inflate results passed through (for example -3, damaged deflate data).
#ifndef DWFCORE_ZIP_UNZIPRESULT_H
#define DWFCORE_ZIP_UNZIPRESULT_H

#include <cstdint>

namespace DWFCore {

constexpr int32_t unzOk = 0;
// A field or block could not be read, or the end record was not found.
constexpr int32_t unzReadError = -1;
// No (further) entry, or the entry reader has no buffer.
constexpr int32_t unzEndOfList = -100;
// Null archive, no current entry, or no open entry.
constexpr int32_t unzBadArgument = -102;
// A signature, count, size, offset or local-header check failed.
constexpr int32_t unzBadArchive = -103;
constexpr int32_t unzNoMemory = -104;
// The enciphered entry does not decipher into valid deflate data.
constexpr int32_t unzBadPassword = -106;

}  // namespace DWFCore

#endif
