// Opening, reading and closing the one open entry of a zip archive.
#include "dwfcore/zip/EntryReader.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "dwfcore/zip/ArchiveInternal.h"
#include "dwfcore/zip/ArchiveSource.h"

namespace DWFCore {

namespace {

// Every enciphered entry starts with a 12-byte encryption header.
constexpr uint32_t kEncryptionHeaderSize = 12;
// The DWF marker is a local extra field of exactly this many bytes.
constexpr uint32_t kMarkerSize = 4;

struct LocalHeader {
  // Bytes beyond the fixed 30: name and extra field.
  uint32_t variableSize;
  uint64_t extraOffset;
  uint32_t extraLength;
};

// Compares the local header with the current entry's central record. The first failing check
// decides the code.
int32_t checkLocalHeader(unzArchive* archive, LocalHeader& out) {
  const unzEntryRecord& central = archive->currentRecord;
  const uint64_t offset = archive->currentLocalHeaderOffset;
  const uint64_t dataEnd = unzLocal_DataEnd(archive);
  if (offset > dataEnd || dataEnd - offset < unzLocalHeaderSize) return unzBadArchive;
  unsigned char bytes[unzLocalHeaderSize];
  if (unzLocal_ReadAt(archive->source, archive->bytesBefore + offset, bytes, sizeof bytes) != unzOk) {
    return unzReadError;
  }
  if (unzLocal_LE32(bytes) != unzLocalHeaderSignature) return unzBadArchive;
  const uint32_t flags = unzLocal_LE16(bytes + 6);
  const uint32_t method = unzLocal_LE16(bytes + 8);
  if (method != central.method) return unzBadArchive;
  if (central.method != unzMethodStored && central.method != unzMethodDeflated) return unzBadArchive;
  // With bit 3 the writer did not know CRC and sizes when it wrote the local header.
  if ((flags & unzFlagDataDescriptor) == 0) {
    if (unzLocal_LE32(bytes + 14) != central.crc32) return unzBadArchive;
    if (unzLocal_LE32(bytes + 18) != central.compressedSize) return unzBadArchive;
    if (unzLocal_LE32(bytes + 22) != central.uncompressedSize) return unzBadArchive;
  }
  if (unzLocal_LE16(bytes + 26) != central.nameLength) return unzBadArchive;
  out.extraLength = unzLocal_LE16(bytes + 28);
  out.variableSize = central.nameLength + out.extraLength;
  out.extraOffset = offset + unzLocalHeaderSize + central.nameLength;
  // The entry's data must lie inside the zip data as well.
  const uint64_t dataStart = offset + unzLocalHeaderSize + out.variableSize;
  if (dataStart > dataEnd || dataEnd - dataStart < central.compressedSize) return unzBadArchive;
  return unzOk;
}

void freeReader(unzEntryReader* reader) noexcept {
  if (reader == nullptr) return;
  if (reader->inflateReady) inflateEnd(&reader->stream);
  std::free(reader->buffer);
  delete reader;
}

// The UTF-8 bytes of text in a new array (the caller wipes and frees it), or null.
char* utf8Copy(const DWFString& text) noexcept {
  char* bytes = nullptr;
  try {
    text.getUTF8(&bytes);
  } catch (...) {
    return nullptr;
  }
  return bytes;
}

void freeSecret(char* bytes) noexcept {
  if (bytes == nullptr) return;
  wipeSecret(bytes, std::strlen(bytes));
  delete[] bytes;
}

// Sets the archive's keys for the entry being opened: marked entries with a password and a name
// take both; every other entry takes the password alone (the empty password gives the standard
// initial keys).
int32_t initEntryKeys(unzArchive* archive, bool marked, const DWFString& password, const DWFString& entryName) {
  char* passwordBytes = utf8Copy(password);
  if (passwordBytes == nullptr) return unzNoMemory;
  if (marked && passwordBytes[0] != 0 && !entryName.empty()) {
    char* nameBytes = utf8Copy(entryName);
    if (nameBytes == nullptr) {
      freeSecret(passwordBytes);
      return unzNoMemory;
    }
    int32_t code = unzOk;
    try {
      initCipherKeysWithName(nameBytes, passwordBytes, archive->keys);
    } catch (...) {
      code = unzNoMemory;
    }
    delete[] nameBytes;
    freeSecret(passwordBytes);
    return code;
  }
  initCipherKeys(passwordBytes, archive->keys);
  freeSecret(passwordBytes);
  return unzOk;
}

}  // namespace

int32_t unzOpenEntry(unzArchive* archive, const DWFString& password, const DWFString& entryName) {
  if (archive == nullptr || !archive->currentValid) return unzBadArgument;
  if (archive->openEntry != nullptr) unzCloseEntry(archive);

  const unzEntryRecord& central = archive->currentRecord;
  LocalHeader local;
  if (checkLocalHeader(archive, local) != unzOk) return unzBadArchive;
  const bool enciphered = (central.flags & unzFlagEnciphered) != 0;
  // Too short to hold the encryption header: taking 12 from the size would wrap around.
  if (enciphered && central.compressedSize < kEncryptionHeaderSize) return unzBadArchive;

  unzEntryReader* reader = new (std::nothrow) unzEntryReader();
  if (reader == nullptr) return unzNoMemory;
  reader->buffer = static_cast<unsigned char*>(std::malloc(unzReadBufferSize));
  if (reader->buffer == nullptr) {
    freeReader(reader);
    return unzNoMemory;
  }
  reader->localExtraOffset = local.extraOffset;
  reader->localExtraLength = local.extraLength;
  reader->source = archive->source;
  reader->method = central.method;
  reader->bytesBefore = archive->bytesBefore;
  reader->enciphered = enciphered;

  bool marked = false;
  if (local.extraLength == kMarkerSize) {
    unsigned char marker[kMarkerSize];
    if (unzLocal_ReadAt(archive->source, archive->bytesBefore + local.extraOffset, marker, sizeof marker) != unzOk) {
      freeReader(reader);
      return unzReadError;
    }
    marked = marker[0] == 'D' && marker[1] == 'W' && marker[2] == 'F' && (marker[3] & 0x80) != 0;
    // Leave the source where the local header check left it, just after the fixed header.
    unzLocal_SeekTo(archive->source, archive->bytesBefore + archive->currentLocalHeaderOffset + unzLocalHeaderSize);
  }
  const int32_t keyCode = initEntryKeys(archive, marked, password, entryName);
  if (keyCode != unzOk) {
    freeReader(reader);
    return keyCode;
  }

  if (central.method == unzMethodDeflated) {
    reader->stream.zalloc = Z_NULL;
    reader->stream.zfree = Z_NULL;
    reader->stream.opaque = Z_NULL;
    // A failure is not reported here: reads then fail with zlib's code.
    reader->inflateReady = (inflateInit2(&reader->stream, -15) == Z_OK);
  }
  reader->compressedLeft = central.compressedSize;
  reader->uncompressedLeft = central.uncompressedSize;

  uint32_t headerSize = local.variableSize;
  if (enciphered) {
    unsigned char header[kEncryptionHeaderSize];
    const uint64_t at = archive->bytesBefore + archive->currentLocalHeaderOffset + unzLocalHeaderSize + headerSize;
    if (unzLocal_ReadAt(archive->source, at, header, sizeof header) != unzOk) {
      freeReader(reader);
      return unzReadError;
    }
    // Deciphering the header advances the keys to the data; its check byte is not compared,
    // so a wrong password shows only in the data.
    decipherBlock(header, sizeof header, archive->keys);
    reader->compressedLeft -= kEncryptionHeaderSize;
    headerSize += kEncryptionHeaderSize;
  }
  reader->nextCompressedPosition =
      static_cast<uint64_t>(archive->currentLocalHeaderOffset) + unzLocalHeaderSize + headerSize;
  archive->openEntry = reader;
  archive->openEntryTicket = ++archive->lastTicket;
  return unzOk;
}

int32_t unzReadEntry(unzArchive* archive, void* destination, uint32_t count) {
  if (archive == nullptr || archive->openEntry == nullptr) return unzBadArgument;
  unzEntryReader* reader = archive->openEntry;
  if (reader->buffer == nullptr) return unzEndOfList;
  if (count == 0) return 0;
  // The result is a signed count, so one call never delivers more than INT32_MAX bytes.
  if (count > INT32_MAX) count = INT32_MAX;
  uint32_t space = (count < reader->uncompressedLeft) ? count : reader->uncompressedLeft;
  if (space == 0) return 0;

  unsigned char* out = static_cast<unsigned char*>(destination);
  uint32_t delivered = 0;
  z_stream& stream = reader->stream;
  while (space > 0) {
    if (stream.avail_in == 0 && reader->compressedLeft > 0) {
      const uint32_t fetch = (reader->compressedLeft < unzReadBufferSize) ? reader->compressedLeft : unzReadBufferSize;
      if (unzLocal_ReadAt(reader->source, reader->bytesBefore + reader->nextCompressedPosition, reader->buffer,
                          fetch) != unzOk) {
        return unzReadError;
      }
      if (reader->enciphered) decipherBlock(reader->buffer, fetch, archive->keys);
      reader->nextCompressedPosition += fetch;
      reader->compressedLeft -= fetch;
      stream.next_in = reader->buffer;
      stream.avail_in = fetch;
    }

    if (reader->method == unzMethodStored) {
      if (stream.avail_in == 0) {
        // The stored data ended before the size its record gave: the archive is damaged.
        // Waiting for more would never end, so report what came and then the damage.
        return (delivered > 0) ? static_cast<int32_t>(delivered) : unzBadArchive;
      }
      const uint32_t take = (stream.avail_in < space) ? stream.avail_in : space;
      std::memcpy(out, stream.next_in, take);
      stream.next_in += take;
      stream.avail_in -= take;
      out += take;
      space -= take;
      reader->uncompressedLeft -= take;
      delivered += take;
      continue;
    }

    if (!reader->inflateReady) return Z_STREAM_ERROR;
    const bool producedBefore = stream.total_out > 0;
    stream.next_out = out;
    stream.avail_out = space;
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    const uint32_t produced = space - stream.avail_out;
    // Damaged data at the very start of an enciphered entry is what a wrong password gives.
    if (result == Z_DATA_ERROR && reader->enciphered && !producedBefore) return unzBadPassword;
    out += produced;
    space -= produced;
    reader->uncompressedLeft -= produced;
    delivered += produced;
    if (result == Z_STREAM_END) {
      if (!reader->enciphered) return static_cast<int32_t>(delivered);
      // An enciphered stream that ends before its recorded size was most likely deciphered
      // with the wrong keys.
      if (space == 0 || reader->uncompressedLeft == 0 || space == produced) return static_cast<int32_t>(delivered);
      return unzBadPassword;
    }
    // Raw inflate has no other positive result; anything unexpected is reported as damage so
    // that it can never be mistaken for a count.
    if (result != Z_OK) return (result < 0) ? result : Z_DATA_ERROR;
  }
  return static_cast<int32_t>(delivered);
}

int32_t unzCloseEntry(unzArchive* archive) {
  if (archive == nullptr || archive->openEntry == nullptr) return unzBadArgument;
  freeReader(archive->openEntry);
  archive->openEntry = nullptr;
  archive->openEntryTicket = 0;
  wipeSecret(&archive->keys, sizeof archive->keys);
  return unzOk;
}

}  // namespace DWFCore
