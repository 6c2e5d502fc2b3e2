// Reading OPC parts from a zip archive.
#include "dwf/opc/ZipFileReader.h"

#include <memory>

#include "dwfcore/Exception.h"
#include "dwfcore/UnzippingInputStream.h"

namespace DWFToolkit {

using DWFCore::DWFString;

OPCZipFileReader::OPCZipFileReader(DWFCore::DWFZipFileDescriptor* archive) : _archive(archive), _ownsArchive(false) {
  if (_archive == nullptr) return;
  _archive->setOwner(this);
  _ownsArchive = true;
}

OPCZipFileReader::~OPCZipFileReader() {
  if (_archive == nullptr) return;
  if (_ownsArchive) {
    delete _archive;
  } else {
    // The archive lives on with its new owner; it must not call back into a reader that is gone.
    _archive->removeObserver(this);
  }
}

void OPCZipFileReader::open() {
  if (_archive == nullptr) return;
  if (_archive->mode() != DWFCore::DWFZipFileDescriptor::eUnzip) {
    _DWFCORE_THROW(DWFCore::DWFIOException, u"This archive not open for reading.");
  }
  _archive->open();
}

DWFCore::DWFInputStream* OPCZipFileReader::read(const DWFString& partName) { return read(partName, false); }

void OPCZipFileReader::close() {
  if (_archive != nullptr) _archive->close();
}

DWFCore::DWFInputStream* OPCZipFileReader::read(const DWFString& partName, bool handOverArchive) {
  if (_archive == nullptr) _DWFCORE_THROW(DWFCore::DWFIOException, u"No archive open for writing");
  if (!_archive->locate(partName)) return nullptr;
  std::unique_ptr<DWFCore::DWFUnzippingInputStream> stream(_archive->unzip(partName, DWFString()));
  stream->attachArchive(_archive, handOverArchive);
  return stream.release();
}

void OPCZipFileReader::onOwnershipReleased(DWFCore::IDWFOwnable& ownable) {
  if (&ownable == static_cast<DWFCore::IDWFOwnable*>(_archive)) _ownsArchive = false;
}

void OPCZipFileReader::onOwnableDeleted(DWFCore::IDWFOwnable& ownable) {
  if (&ownable != static_cast<DWFCore::IDWFOwnable*>(_archive)) return;
  // The archive is on its way out: forget it before going, so that the destructor leaves it
  // alone.
  _archive = nullptr;
  delete this;
}

}  // namespace DWFToolkit
