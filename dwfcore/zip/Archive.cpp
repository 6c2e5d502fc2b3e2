// Opening and closing zip archives, and walking their central directory.
#include "dwfcore/zip/Archive.h"

#include <cstring>
#include <new>

#include "dwfcore/Exception.h"
#include "dwfcore/File.h"
#include "dwfcore/FileInputStream.h"
#include "dwfcore/posix/StreamFileDescriptor.h"
#include "dwfcore/zip/ArchiveInternal.h"
#include "dwfcore/zip/ArchiveSource.h"
#include "dwfcore/zip/EntryReader.h"

namespace DWFCore {

namespace {

// The end record is followed only by the archive comment, of at most 65535 bytes, so it is
// searched for in that many bytes before the end of the file.
constexpr uint64_t kEndRecordSearchLimit = 65535;
// The search reads blocks of this size; consecutive blocks overlap by the 4 signature bytes so
// that a signature across a block boundary is still seen.
constexpr uint32_t kSearchBlock = 1024;
constexpr uint32_t kSignatureBytes = 4;

// The position of the end record, or 0 when it was not found (a record at position 0 would
// leave no room for a central directory, so 0 is free to mean "not found").
uint64_t findEndRecord(DWFInputStream* source, uint64_t fileSize) {
  const uint64_t limit = (fileSize < kEndRecordSearchLimit) ? fileSize : kEndRecordSearchLimit;
  unsigned char block[kSearchBlock + kSignatureBytes];
  uint64_t distance = kSignatureBytes;
  while (distance < limit) {
    distance = (distance + kSearchBlock > limit) ? limit : distance + kSearchBlock;
    const uint64_t start = fileSize - distance;
    const uint32_t size = (distance < sizeof block) ? static_cast<uint32_t>(distance) : sizeof block;
    if (unzLocal_ReadAt(source, start, block, size) != unzOk) return 0;
    // The hit nearest the end of the block is the one nearest the end of the file.
    for (int64_t i = static_cast<int64_t>(size) - 4; i >= 0; --i) {
      if (block[i] == 'P' && block[i + 1] == 'K' && block[i + 2] == 5 && block[i + 3] == 6) {
        const uint64_t position = start + static_cast<uint64_t>(i);
        if (position != 0) return position;
        break;
      }
    }
  }
  return 0;
}

struct EndRecord {
  uint32_t disk = 0;
  uint32_t centralDisk = 0;
  uint32_t entriesOnDisk = 0;
  uint32_t totalEntries = 0;
  uint32_t centralSize = 0;
  uint32_t centralOffset = 0;
  uint32_t commentLength = 0;
};

// Finds and checks the end record; returns the code the open functions act on.
int32_t readEndRecord(DWFInputStream* source, uint64_t fileSize, uint64_t& position, EndRecord& record) {
  position = findEndRecord(source, fileSize);
  // Not finding the record is a read error, but the bytes at position 0 are still checked: an
  // inconsistent record there makes it a bad archive instead.
  int32_t code = (position == 0) ? unzReadError : unzOk;
  unsigned char bytes[unzEndRecordSize];
  if (unzLocal_ReadAt(source, position, bytes, sizeof bytes) != unzOk) return unzReadError;
  record.disk = unzLocal_LE16(bytes + 4);
  record.centralDisk = unzLocal_LE16(bytes + 6);
  record.entriesOnDisk = unzLocal_LE16(bytes + 8);
  record.totalEntries = unzLocal_LE16(bytes + 10);
  record.centralSize = unzLocal_LE32(bytes + 12);
  record.centralOffset = unzLocal_LE32(bytes + 16);
  record.commentLength = unzLocal_LE16(bytes + 20);
  if (record.entriesOnDisk != record.totalEntries || record.disk != 0 || record.centralDisk != 0) {
    return unzBadArchive;
  }
  if (code != unzOk) return code;
  const uint64_t centralEnd = static_cast<uint64_t>(record.centralOffset) + record.centralSize;
  if (position < centralEnd) return unzBadArchive;
  // Every entry has a central header of at least 46 bytes; more entries than fit the central
  // directory can only be a damaged count.
  if (static_cast<uint64_t>(record.totalEntries) * unzCentralHeaderSize > record.centralSize) return unzBadArchive;
  return unzOk;
}

// The steps both open functions share once the source exists. operation names the caller in
// the exception.
unzArchive* openOver(DWFInputStream* source, bool ownsSource, unzNameIndex* index, const char* operation) {
  uint64_t fileSize = 0;
  int32_t code = unzOk;
  try {
    source->seek(0, 0);
    fileSize = source->available();
  } catch (...) {
    code = unzReadError;
  }
  uint64_t position = 0;
  EndRecord record;
  if (code == unzOk) code = readEndRecord(source, fileSize, position, record);
  unzArchive* archive = nullptr;
  if (code == unzOk) {
    archive = new (std::nothrow) unzArchive();
    if (archive == nullptr) code = unzNoMemory;
  }
  if (code != unzOk) {
    if (ownsSource) delete source;
    if (code == unzBadArchive) throw DWFInvalidTypeException(u"Bad zip file", operation, u"" __FILE__, __LINE__);
    return nullptr;
  }
  archive->source = source;
  archive->ownsSource = ownsSource;
  archive->fileSize = fileSize;
  archive->entryCount = record.totalEntries;
  archive->commentLength = record.commentLength;
  archive->bytesBefore = position - (static_cast<uint64_t>(record.centralOffset) + record.centralSize);
  archive->endRecordPosition = position;
  archive->centralSize = record.centralSize;
  archive->centralOffset = record.centralOffset;
  archive->openEntry = nullptr;
  archive->index = index;
  archive->openEntryTicket = 0;
  archive->lastTicket = 0;
  unzFirstEntry(archive);
  if (index != nullptr && !index->built) {
    unzLocal_BuildNameIndex(archive);
    unzFirstEntry(archive);
  }
  return archive;
}

}  // namespace

unzArchive* unzLocal_OpenFile(const DWFString& path, unzNameIndex* index) {
  DWFStreamFileDescriptor* descriptor = new (std::nothrow) DWFStreamFileDescriptor(DWFFile(path), DWFString("rb"));
  if (descriptor == nullptr) {
    throw DWFMemoryException(u"Failed to allocate file descriptor", "unzLocal_OpenFile", u"" __FILE__, __LINE__);
  }
  try {
    descriptor->open();
  } catch (...) {
    delete descriptor;
    throw;
  }
  DWFFileInputStream* stream = new (std::nothrow) DWFFileInputStream();
  if (stream == nullptr) {
    descriptor->close();
    delete descriptor;
    throw DWFMemoryException(u"Failed to allocate file stream", "unzLocal_OpenFile", u"" __FILE__, __LINE__);
  }
  try {
    stream->attach(descriptor, true);
  } catch (...) {
    // attach takes the descriptor only when it succeeds.
    delete stream;
    delete descriptor;
    throw;
  }
  return openOver(stream, true, index, "unzLocal_OpenFile");
}

unzArchive* unzLocal_OpenStream(DWFInputStream* stream, unzNameIndex* index) {
  if (stream == nullptr) return nullptr;
  return openOver(stream, false, index, "unzLocal_OpenStream");
}

void unzCloseArchive(unzArchive* archive) {
  if (archive == nullptr) return;
  if (archive->openEntry != nullptr) unzCloseEntry(archive);
  if (archive->ownsSource) delete archive->source;
  wipeSecret(&archive->keys, sizeof archive->keys);
  delete archive;
}

bool unzLocal_NameIsWhole(const unzEntryRecord& record, const char* buffer) noexcept {
  return record.nameLength < unzNameBufferSize && std::strlen(buffer) == record.nameLength;
}

int32_t unzReadEntryRecord(unzArchive* archive, unzEntryRecord* record, uint32_t* localHeaderOffset, char* nameBuffer,
                           uint32_t bufferSize) {
  if (archive == nullptr) return unzBadArgument;
  if (nameBuffer != nullptr && bufferSize > 0) nameBuffer[0] = 0;
  const uint64_t dataEnd = unzLocal_DataEnd(archive);
  const uint64_t position = archive->currentCentralPosition;
  // A record must lie inside the central directory; beyond it lies the end record.
  if (position > dataEnd || dataEnd - position < unzCentralHeaderSize) return unzBadArchive;
  unsigned char bytes[unzCentralHeaderSize];
  if (unzLocal_ReadAt(archive->source, archive->bytesBefore + position, bytes, sizeof bytes) != unzOk) {
    return unzReadError;
  }
  if (unzLocal_LE32(bytes) != unzCentralHeaderSignature) return unzBadArchive;
  unzEntryRecord read;
  read.versionMadeBy = unzLocal_LE16(bytes + 4);
  read.versionNeeded = unzLocal_LE16(bytes + 6);
  read.flags = unzLocal_LE16(bytes + 8);
  read.method = unzLocal_LE16(bytes + 10);
  read.dosDateTime = unzLocal_LE32(bytes + 12);
  read.crc32 = unzLocal_LE32(bytes + 16);
  read.compressedSize = unzLocal_LE32(bytes + 20);
  read.uncompressedSize = unzLocal_LE32(bytes + 24);
  read.nameLength = unzLocal_LE16(bytes + 28);
  read.extraLength = unzLocal_LE16(bytes + 30);
  read.commentLength = unzLocal_LE16(bytes + 32);
  read.startDisk = unzLocal_LE16(bytes + 34);
  read.internalAttributes = unzLocal_LE16(bytes + 36);
  read.externalAttributes = unzLocal_LE32(bytes + 38);
  const uint32_t localOffset = unzLocal_LE32(bytes + 42);
  const uint64_t variable = static_cast<uint64_t>(read.nameLength) + read.extraLength + read.commentLength;
  if (dataEnd - position - unzCentralHeaderSize < variable) return unzBadArchive;
  if (nameBuffer != nullptr && bufferSize > 0) {
    // The name is cut to the buffer and always terminated; callers tell a cut name by its
    // length in the record.
    const uint32_t take = (read.nameLength < bufferSize) ? read.nameLength : bufferSize - 1;
    if (unzLocal_ReadAt(archive->source, archive->bytesBefore + position + unzCentralHeaderSize, nameBuffer, take) !=
        unzOk) {
      nameBuffer[0] = 0;
      return unzReadError;
    }
    nameBuffer[take] = 0;
  }
  if (record != nullptr) *record = read;
  if (localHeaderOffset != nullptr) *localHeaderOffset = localOffset;
  return unzOk;
}

int32_t unzLocal_ReadCurrent(unzArchive* archive, char* nameBuffer, uint32_t bufferSize) {
  const int32_t code =
      unzReadEntryRecord(archive, &archive->currentRecord, &archive->currentLocalHeaderOffset, nameBuffer, bufferSize);
  archive->currentValid = (code == unzOk);
  return code;
}

int32_t unzLocal_GoToFirst(unzArchive* archive, char* nameBuffer, uint32_t bufferSize) {
  if (archive == nullptr) return unzBadArgument;
  archive->currentEntry = 0;
  archive->currentCentralPosition = archive->centralOffset;
  if (archive->entryCount == 0) {
    archive->currentValid = false;
    return unzEndOfList;
  }
  return unzLocal_ReadCurrent(archive, nameBuffer, bufferSize);
}

int32_t unzLocal_GoToNext(unzArchive* archive, char* nameBuffer, uint32_t bufferSize) {
  if (archive == nullptr) return unzBadArgument;
  if (!archive->currentValid || archive->currentEntry + 1 >= archive->entryCount) return unzEndOfList;
  const unzEntryRecord& record = archive->currentRecord;
  // The record was checked to lie inside the central directory, so this stays within it.
  archive->currentCentralPosition +=
      static_cast<uint64_t>(unzCentralHeaderSize) + record.nameLength + record.extraLength + record.commentLength;
  ++archive->currentEntry;
  return unzLocal_ReadCurrent(archive, nameBuffer, bufferSize);
}

int32_t unzFirstEntry(unzArchive* archive) { return unzLocal_GoToFirst(archive, nullptr, 0); }

int32_t unzNextEntry(unzArchive* archive) { return unzLocal_GoToNext(archive, nullptr, 0); }

int32_t unzFirstEntryEncrypted(unzArchive* archive) {
  const int32_t code = unzFirstEntry(archive);
  if (code != unzOk) return code;
  return (archive->currentRecord.flags & unzFlagEnciphered) ? 1 : 0;
}

}  // namespace DWFCore
