// OPCZipFileReader: the physical-layer reader over a zip archive. It owns the archive from its
// construction until it hands it over to a stream (read with hand-over) or to another owner;
// from then on it only observes the archive, and when that archive is deleted the reader
// deletes itself: whoever holds such a reader must not use it after its archive is gone.
#ifndef DWF_OPC_ZIPFILEREADER_H
#define DWF_OPC_ZIPFILEREADER_H

#include "dwf/opc/PhysicalLayerReader.h"
#include "dwfcore/Owner.h"
#include "dwfcore/ZipFileDescriptor.h"

namespace DWFToolkit {

class OPCZipFileReader : public OPCPhysicalLayerReader, public DWFCore::DWFOwner {
 public:
  // Becomes the archive's owner. A null archive gives a reader that has nothing to read.
  explicit OPCZipFileReader(DWFCore::DWFZipFileDescriptor* archive);
  // Deletes the archive when it still owns it, else stops observing it.
  ~OPCZipFileReader() override;

  OPCZipFileReader(const OPCZipFileReader&) = delete;
  OPCZipFileReader& operator=(const OPCZipFileReader&) = delete;

  // Opens the archive; DWFIOException when the archive was not made for reading.
  void open() override;
  DWFCore::DWFInputStream* read(const DWFCore::DWFString& partName) override;
  // Closes the archive; nothing without one.
  void close() override;
  // The unzipped bytes of the entry named exactly partName (so "_rels/.rels" has no leading
  // slash), or null when the archive has no such entry. With handOverArchive the stream becomes
  // the archive's owner; otherwise it only observes it. Without an archive DWFIOException.
  virtual DWFCore::DWFInputStream* read(const DWFCore::DWFString& partName, bool handOverArchive);

  void onOwnershipReleased(DWFCore::IDWFOwnable& ownable) override;
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override;

  bool ownsArchive() const noexcept { return _ownsArchive; }

 private:
  DWFCore::DWFZipFileDescriptor* _archive;
  bool _ownsArchive;
};

}  // namespace DWFToolkit

#endif
