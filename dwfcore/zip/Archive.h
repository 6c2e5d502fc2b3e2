// The zip archive reader: opens an archive from a file or an already opened input stream, finds
// the end-of-central-directory record, walks the central directory and finds entries by name.
// Reading an entry's data is in EntryReader.h. Only single-disk archives below 4 GiB with 16-bit
// entry counts and 32-bit sizes are read (no ZIP64, no spanning), and nothing is ever written.
//
// The reader is C-style: records and functions returning the codes of UnzipResult.h. Every
// count, size and offset taken from the archive is checked against the zip data before it is
// used, so a damaged archive gives a code, never a read outside the file.
#ifndef DWFCORE_ZIP_ARCHIVE_H
#define DWFCORE_ZIP_ARCHIVE_H

#include <cstdint>

#include "dwfcore/InputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/zip/EntryRecord.h"
#include "dwfcore/zip/NameIndex.h"
#include "dwfcore/zip/UnzipResult.h"
#include "dwfcore/zip/ZipCipher.h"

namespace DWFCore {

struct unzEntryReader;

// End-of-central-directory record, little-endian, 22 bytes before the archive comment:
//
//   offset size field
//        0    4 signature 50 4B 05 06
//        4    2 number of this disk (must be 0)
//        6    2 disk holding the central directory (must be 0)
//        8    2 entries on this disk (must equal the total)
//       10    2 total entries
//       12    4 central directory size
//       16    4 central directory offset (relative to the start of the zip data)
//       20    2 comment length
struct unzArchive {
  DWFInputStream* source;
  // Set when the reader opened the file itself; the source is then deleted with the archive.
  bool ownsSource;
  uint64_t fileSize;
  uint32_t entryCount;
  uint32_t commentLength;
  // Bytes in front of the zip data (a self-extractor stub, say). Offsets in the archive are
  // relative to the zip data, so every position in the file is bytesBefore + offset.
  uint64_t bytesBefore;
  uint32_t currentEntry;
  uint64_t currentCentralPosition;
  // True while the current entry's central record was read successfully.
  bool currentValid;
  uint64_t endRecordPosition;
  uint32_t centralSize;
  uint32_t centralOffset;
  unzEntryRecord currentRecord;
  uint32_t currentLocalHeaderOffset;
  unzEntryReader* openEntry;
  DWFZipCipherKeys keys;
  // Owned by the zip file descriptor; may be null.
  unzNameIndex* index;
  // Each opened entry gets a new ticket, so that an entry stream can tell whether the open
  // entry is still its own; 0 while no entry is open.
  uint64_t openEntryTicket;
  uint64_t lastTicket;
};

// Opens the named file ("rb") and reads it as a zip archive; the archive owns the file stream.
// Returns null when the end record cannot be found or read. Throws DWFInvalidTypeException
// "Bad zip file" when the archive's records are inconsistent, DWFMemoryException when the file
// objects cannot be allocated, and the file's own open failures.
unzArchive* unzLocal_OpenFile(const DWFString& path, unzNameIndex* index);

// The same over a caller's stream, which the archive never deletes (also not on failure).
unzArchive* unzLocal_OpenStream(DWFInputStream* stream, unzNameIndex* index);

// Closes the open entry, deletes an owned source and frees the record. A null archive is ignored.
void unzCloseArchive(unzArchive* archive);

int32_t unzFirstEntry(unzArchive* archive);
int32_t unzNextEntry(unzArchive* archive);

// Reads the current entry's central record. The name, when a buffer is given, is always
// zero-terminated and cut to bufferSize - 1 bytes; the record and the local header offset are
// stored only on success.
int32_t unzReadEntryRecord(unzArchive* archive, unzEntryRecord* record, uint32_t* localHeaderOffset, char* nameBuffer,
                           uint32_t bufferSize);

// Makes the named entry current. Names are compared after normalisation, case-sensitively; a
// name with no UTF-8 form of at most 255 bytes is simply not found. On failure the current
// entry is the one before the call.
int32_t unzFindEntry(unzArchive* archive, const DWFString& name);

// unzFirstEntry's error code, else 1 when the first entry is enciphered and 0 when not. Leaves
// the archive on its first entry.
int32_t unzFirstEntryEncrypted(unzArchive* archive);

}  // namespace DWFCore

#endif
