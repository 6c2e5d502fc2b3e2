// Finding entries by name: building the name index when an archive is first opened, the binary
// search in it, and the walk of the central directory when the index has no answer.
#include <cstring>
#include <new>

#include "dwfcore/Exception.h"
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

int32_t unzFindEntry(unzArchive* archive, const DWFString& name) {
  if (archive == nullptr) return unzBadArgument;
  // One byte more than a supported name, so that a request too long to match is seen as such.
  char requested[unzNameBufferSize + 1] = {};
  try {
    name.getUTF8(requested, sizeof requested);
  } catch (const DWFException&) {
    // The name has more UTF-8 bytes than any stored name can have: it is simply not there.
    return unzEndOfList;
  }
  if (!archive->currentValid) return unzEndOfList;
  unzNormaliseName(requested);
  if (std::strlen(requested) >= unzNameBufferSize) return unzEndOfList;

  const unzNameIndex* index = archive->index;
  if (index != nullptr && index->built) {
    if (const unzNameIndexItem* item = index->find(requested)) {
      archive->currentEntry = item->entryNumber;
      archive->currentCentralPosition = item->centralPosition;
      return unzLocal_ReadCurrent(archive, nullptr, 0);
    }
    if (index->complete) return unzEndOfList;
  }

  // Not in the index (or there is none): walk the central directory, and on failure put the
  // current entry back as it was.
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

}  // namespace DWFCore
