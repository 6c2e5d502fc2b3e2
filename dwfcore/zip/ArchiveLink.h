// The tie between a zip file descriptor's open archive and the entry streams it handed out.
// Each open of the descriptor makes a new link and its close empties it, so a stream can always
// tell whether the archive it came from is still there, whichever of the two goes first.
#ifndef DWFCORE_ZIP_ARCHIVELINK_H
#define DWFCORE_ZIP_ARCHIVELINK_H

#include <memory>

#include "dwfcore/zip/Archive.h"

namespace DWFCore {

struct DWFZipArchiveLink {
  // Null once the descriptor closed the archive.
  unzArchive* archive = nullptr;
};

typedef std::shared_ptr<DWFZipArchiveLink> DWFZipArchiveLinkPtr;

}  // namespace DWFCore

#endif
