// DWFUnzippingInputStream: the uncompressed bytes of one zip entry, through the input stream
// contract. A zip file descriptor makes them (DWFZipFileDescriptor::unzip). A stream may own the
// descriptor it came from, or merely watch it so that it hears of its deletion.
//
// An archive has one open entry at a time: opening another entry ends this stream's entry,
// after which its reads fail instead of delivering the other entry's bytes. Only the stream
// whose entry is open closes it, and a stream never touches an archive that was closed.
#ifndef DWFCORE_UNZIPPINGINPUTSTREAM_H
#define DWFCORE_UNZIPPINGINPUTSTREAM_H

#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/Owner.h"
#include "dwfcore/String.h"
#include "dwfcore/zip/ArchiveLink.h"

namespace DWFCore {

class DWFZipFileDescriptor;

class DWFUnzippingInputStream : public DWFInputStream, public DWFOwner, public virtual DWFCoreMemory {
 public:
  explicit DWFUnzippingInputStream(DWFZipArchiveLinkPtr archive) noexcept;
  // Closes the entry when it is still this stream's, then deletes an owned descriptor or stops
  // watching a watched one.
  ~DWFUnzippingInputStream() override;

  DWFUnzippingInputStream(const DWFUnzippingInputStream&) = delete;
  DWFUnzippingInputStream& operator=(const DWFUnzippingInputStream&) = delete;

  // Uncompressed bytes still to be delivered.
  uint64_t available() override;
  uint64_t read(void* buffer, uint64_t bytesWanted) override;
  // Always throws: entry data can only be read forward.
  uint32_t seek(int origin, int32_t offset) override;

  // With own set the stream becomes the descriptor's owner and deletes it with itself;
  // otherwise it only watches it.
  void attachArchive(DWFZipFileDescriptor* archive, bool own);

  void onOwnershipReleased(IDWFOwnable& ownable) override;
  void onOwnableDeleted(IDWFOwnable& ownable) override;

 private:
  friend class DWFZipFileDescriptor;

  // Finds and opens the entry; done by DWFZipFileDescriptor::unzip.
  void open(const DWFString& entryName, const DWFString& password);
  // The archive when it is still open and its open entry is this stream's; else null.
  unzArchive* ownEntryArchive() const noexcept;

  bool _fileOpen;
  uint64_t _available;
  DWFZipArchiveLinkPtr _archive;
  DWFZipFileDescriptor* _archiveDescriptor;
  bool _ownsArchive;
  uint64_t _entryTicket;
};

}  // namespace DWFCore

#endif
