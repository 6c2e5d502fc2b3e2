// DWFZipFileDescriptor: a zip archive opened for reading. Package reading asks it whether an
// entry exists and whether the archive is password-protected, and gets one
// DWFUnzippingInputStream per entry from it. Entry streams may own the descriptor or watch it
// (the ownership protocol of DWFOwnable). Only reading is offered: nothing in the system writes
// archives.
#ifndef DWFCORE_ZIPFILEDESCRIPTOR_H
#define DWFCORE_ZIPFILEDESCRIPTOR_H

#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/File.h"
#include "dwfcore/FileDescriptor.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/Ownable.h"
#include "dwfcore/String.h"
#include "dwfcore/zip/ArchiveLink.h"
#include "dwfcore/zip/EntryRecord.h"
#include "dwfcore/zip/NameIndex.h"

namespace DWFCore {

class DWFUnzippingInputStream;

class DWFZipFileDescriptor : public DWFFileDescriptor, public DWFOwnable, public virtual DWFCoreMemory {
 public:
  // The file modes; only reading (unzipping) exists.
  enum teFileMode : int32_t { eUnzip = -2 };

  // protectionState values.
  enum teProtection : int32_t { eProtected = 0, eUnprotected = 1, eUnknown = 2 };

  // The archive is the named file.
  explicit DWFZipFileDescriptor(const DWFFile& archive, int32_t mode = eUnzip);
  // The archive is read from source instead of from the named file; source stays the caller's
  // and must outlive every open of this descriptor.
  DWFZipFileDescriptor(const DWFFile& archive, DWFInputStream* source, int32_t mode = eUnzip);
  // Closes the archive, then tells the watching streams.
  ~DWFZipFileDescriptor() override;

  // openIndexed with the descriptor's own name index.
  void open() override;
  // Entry streams of this archive fail from now on instead of reading a released archive.
  void close() override;
  uint64_t size() override;
  // Raw bytes of the archive file from its source's current position (not an entry's content).
  uint64_t read(void* buffer, uint64_t bytesToRead) override;
  // Moves the archive's source; returns the open entry's count of bytes inflated so far, or
  // (uint32_t)-102 when no entry is open.
  uint32_t seek(int origin, int32_t offset) override;
  // The name index is built during the first open and kept for later ones.
  virtual void openIndexed(unzNameIndex& index);

  // True when the entry exists; then records whether the archive's first entry is enciphered.
  // The archive is left on its first entry.
  bool locate(const DWFString& entryName);
  int32_t protectionState() const noexcept { return _protectionState; }
  // The central directory record of the entry, so that a caller can weigh its sizes before
  // inflating anything; false when there is no such entry. The archive is left on that entry.
  bool entryRecord(const DWFString& entryName, unzEntryRecord& record);
  // A new stream over the entry's uncompressed bytes, owned by the caller.
  DWFUnzippingInputStream* unzip(const DWFString& entryName, const DWFString& password);

  int32_t mode() const noexcept { return _mode; }
  bool isOpen() const noexcept { return _archive != nullptr; }

 private:
  int32_t _mode;
  int32_t _protectionState;
  unzArchive* _archive;
  DWFInputStream* _sourceStream;
  unzNameIndex _nameIndex;
  // Shared with the entry streams of the current open; emptied by close.
  DWFZipArchiveLinkPtr _link;
};

}  // namespace DWFCore

#endif
