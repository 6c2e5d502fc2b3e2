// Private to the zip reader: the steps that the archive, the name lookup and the entry reader
// share.
#ifndef DWFCORE_ZIP_ARCHIVEINTERNAL_H
#define DWFCORE_ZIP_ARCHIVEINTERNAL_H

#include <cstdint>

#include "dwfcore/zip/Archive.h"

namespace DWFCore {

// Fixed sizes of the three kinds of header, before their variable parts.
constexpr uint32_t unzEndRecordSize = 22;
constexpr uint32_t unzCentralHeaderSize = 46;
constexpr uint32_t unzLocalHeaderSize = 30;

constexpr uint32_t unzEndRecordSignature = 0x06054b50u;
constexpr uint32_t unzCentralHeaderSignature = 0x02014b50u;
constexpr uint32_t unzLocalHeaderSignature = 0x04034b50u;

// The end of the zip data relative to its start: the central directory is the last thing
// before the end record, so nothing an offset points at may reach beyond it.
inline uint64_t unzLocal_DataEnd(const unzArchive* archive) noexcept {
  return static_cast<uint64_t>(archive->centralOffset) + archive->centralSize;
}

// Reads the record at the current position into the archive's current record and sets
// currentValid; the name goes to nameBuffer as unzReadEntryRecord says.
int32_t unzLocal_ReadCurrent(unzArchive* archive, char* nameBuffer, uint32_t bufferSize);

// unzFirstEntry and unzNextEntry, also delivering the entry's name.
int32_t unzLocal_GoToFirst(unzArchive* archive, char* nameBuffer, uint32_t bufferSize);
int32_t unzLocal_GoToNext(unzArchive* archive, char* nameBuffer, uint32_t bufferSize);

// True when the name read into buffer is the whole stored name: not cut to the buffer, and
// without a zero byte inside that would make it look like a shorter name.
bool unzLocal_NameIsWhole(const unzEntryRecord& record, const char* buffer) noexcept;

// Fills the archive's name index when it has one that is not built yet. An index that cannot
// be allocated is left unbuilt; lookups then walk the central directory.
void unzLocal_BuildNameIndex(unzArchive* archive);

}  // namespace DWFCore

#endif
