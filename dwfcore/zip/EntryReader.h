// Reading one entry of a zip archive: the local header check, the cipher keys (including the
// DWF name-keyed entries), and delivery of the stored or inflated bytes in 16 KB fetches. An
// archive has at most one open entry at a time.
#ifndef DWFCORE_ZIP_ENTRYREADER_H
#define DWFCORE_ZIP_ENTRYREADER_H

#include <zlib.h>

#include <cstdint>

#include "dwfcore/InputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/zip/Archive.h"

namespace DWFCore {

// Compressed data is fetched in blocks of this size.
constexpr uint32_t unzReadBufferSize = 16384;

// Local file header, little-endian, 30 bytes before the name and extra field:
//
//   offset size field
//        0    4 signature 50 4B 03 04
//        4    2 version needed
//        6    2 flags (bit 3: CRC and sizes here may be 0, they follow the data)
//        8    2 method (must equal the central record's)
//       10    4 DOS time and date
//       14    4 CRC-32           (these three must equal the central record's
//       18    4 compressed size   unless bit 3 is set)
//       22    4 uncompressed size
//       26    2 name length (must equal the central record's)
//       28    2 extra field length
//
// A DWF-marked entry has a local extra field of exactly the 4 bytes 'D' 'W' 'F' and one with
// its top bit set; its keys come from the entry name and the password together.
struct unzEntryReader {
  unsigned char* buffer;
  z_stream stream;
  uint64_t nextCompressedPosition;
  bool inflateReady;
  uint64_t localExtraOffset;
  uint32_t localExtraLength;
  uint32_t compressedLeft;
  uint32_t uncompressedLeft;
  DWFInputStream* source;
  uint32_t method;
  uint64_t bytesBefore;
  bool enciphered;
};

// Opens the current entry for reading; an entry already open is closed first. The name is used
// only for the keys of DWF-marked entries, exactly as given.
int32_t unzOpenEntry(unzArchive* archive, const DWFString& password, const DWFString& entryName);

// Delivers up to count bytes (at most INT32_MAX per call, so that the count and the codes never
// share a value); returns the bytes delivered or a negative code.
int32_t unzReadEntry(unzArchive* archive, void* destination, uint32_t count);

int32_t unzCloseEntry(unzArchive* archive);

}  // namespace DWFCore

#endif
