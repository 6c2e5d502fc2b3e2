// Finding entries by name: building the name index when an archive is first opened, the binary
// search in it, and the walk of the central directory when the index has no answer.
#include <cstring>
#include <new>
#include <string>

#include "dwfcore/Exception.h"
#include "dwfcore/File.h"
#include "dwfcore/zip/ArchiveInternal.h"

namespace DWFCore {

void unzLocal_BuildNameIndex(unzArchive* archive) {
  unzNameIndex* index = archive->index;
  if (index == nullptr || index->built) return;
  try {
    index->items.clear();
    index->items.reserve(archive->entryCount);
    char name[unzNameBufferSize];
    // The walk ends at the last entry or at the first that cannot be read.
    int32_t code = unzLocal_GoToFirst(archive, name, sizeof name);
    for (; code == unzOk; code = unzLocal_GoToNext(archive, name, sizeof name)) {
      // Names that do not fit the buffer would collide on their first 255 bytes; they get no
      // index entry and can never be found.
      if (!unzLocal_NameIsWhole(archive->currentRecord, name)) continue;
      unzNormaliseName(name);
      index->items.push_back(unzNameIndexItem{name, archive->currentEntry, archive->currentCentralPosition});
    }
    index->sort();
    index->built = true;
    index->complete = (code == unzEndOfList);
  } catch (const std::bad_alloc&) {
    index->clear();
  }
}

namespace {

// Looks the normalised name up in the index, then walks the central directory; on failure the
// current entry is put back as it was.
int32_t findNormalised(unzArchive* archive, const char* requested) {
  const unzNameIndex* index = archive->index;
  if (index != nullptr && index->built) {
    if (const unzNameIndexItem* item = index->find(requested)) {
      archive->currentEntry = item->entryNumber;
      archive->currentCentralPosition = item->centralPosition;
      return unzLocal_ReadCurrent(archive, nullptr, 0);
    }
    if (index->complete) return unzEndOfList;
  }
  const uint32_t savedEntry = archive->currentEntry;
  const uint64_t savedPosition = archive->currentCentralPosition;
  const unzEntryRecord savedRecord = archive->currentRecord;
  const uint32_t savedLocalOffset = archive->currentLocalHeaderOffset;
  const bool savedValid = archive->currentValid;
  char stored[unzNameBufferSize];
  int32_t code = unzLocal_GoToFirst(archive, stored, sizeof stored);
  while (code == unzOk) {
    if (unzLocal_NameIsWhole(archive->currentRecord, stored)) {
      unzNormaliseName(stored);
      if (std::strcmp(stored, requested) == 0) return unzOk;
    }
    code = unzLocal_GoToNext(archive, stored, sizeof stored);
  }
  archive->currentEntry = savedEntry;
  archive->currentCentralPosition = savedPosition;
  archive->currentRecord = savedRecord;
  archive->currentLocalHeaderOffset = savedLocalOffset;
  archive->currentValid = savedValid;
  return code;
}

// Copies a requested name into a zeroed buffer of unzNameBufferSize + 1 bytes and normalises
// it; false when it cannot match any stored name (more than 255 bytes).
bool prepareRequest(const std::string& utf8, char* requested) {
  if (utf8.size() > unzNameBufferSize) return false;
  std::memcpy(requested, utf8.data(), utf8.size());
  requested[utf8.size()] = 0;
  unzNormaliseName(requested);
  return std::strlen(requested) < unzNameBufferSize;
}

}  // namespace

int32_t unzFindEntry(unzArchive* archive, const DWFString& name) {
  if (archive == nullptr) return unzBadArgument;
  // The form the format's writers store: characters outside the BMP as four-byte sequences.
  // DWFFile's system form is exactly that; it has none for a lone surrogate or a zero unit.
  std::string standard;
  const bool hasStandard = DWFFile(name).systemName(standard);
  // The string's own UTF-8, in which such characters are two three-byte sequences; the
  // toolkit's writers store names in that form, so it is tried as well when it differs.
  std::string own;
  bool hasOwn = true;
  try {
    // One byte more than a supported name, so that a request too long to match is seen as such.
    char converted[unzNameBufferSize + 1] = {};
    name.getUTF8(converted, sizeof converted);
    own = converted;
  } catch (const DWFException&) {
    // More UTF-8 bytes than any stored name can have: that form is simply not there.
    hasOwn = false;
  }
  if (!archive->currentValid) return unzEndOfList;

  int32_t code = unzEndOfList;
  char requested[unzNameBufferSize + 1] = {};
  if (hasStandard && prepareRequest(standard, requested)) {
    code = findNormalised(archive, requested);
    if (code == unzOk) return code;
  }
  if (hasOwn && (!hasStandard || own != standard) && prepareRequest(own, requested)) {
    code = findNormalised(archive, requested);
  }
  return code;
}

}  // namespace DWFCore
