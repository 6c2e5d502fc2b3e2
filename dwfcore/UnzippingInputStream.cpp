// Entry streams of zip archives.
#include "dwfcore/UnzippingInputStream.h"

#include <climits>

#include "dwfcore/Exception.h"
#include "dwfcore/ZipFileDescriptor.h"
#include "dwfcore/zip/Unzip.h"

namespace DWFCore {

DWFUnzippingInputStream::DWFUnzippingInputStream(DWFZipArchiveLinkPtr archive) noexcept
    : _fileOpen(false),
      _available(0),
      _archive(std::move(archive)),
      _archiveDescriptor(nullptr),
      _ownsArchive(false),
      _entryTicket(0) {}

DWFUnzippingInputStream::~DWFUnzippingInputStream() {
  if (unzArchive* archive = ownEntryArchive()) unzCloseEntry(archive);
  _archive.reset();
  if (_archiveDescriptor != nullptr) {
    DWFZipFileDescriptor* descriptor = _archiveDescriptor;
    _archiveDescriptor = nullptr;
    if (_ownsArchive) {
      delete descriptor;
    } else {
      descriptor->removeObserver(this);
    }
  }
}

unzArchive* DWFUnzippingInputStream::ownEntryArchive() const noexcept {
  if (!_fileOpen || !_archive || _archive->archive == nullptr) return nullptr;
  unzArchive* archive = _archive->archive;
  if (archive->openEntry == nullptr || archive->openEntryTicket != _entryTicket) return nullptr;
  return archive;
}

void DWFUnzippingInputStream::open(const DWFString& entryName, const DWFString& password) {
  _fileOpen = false;
  _available = 0;
  unzArchive* archive = _archive ? _archive->archive : nullptr;
  if (archive == nullptr) {
    _DWFCORE_THROW(DWFIOException, u"No archive open for unzipping");
  }
  if (unzFindEntry(archive, entryName) != unzOk) {
    _DWFCORE_THROW(DWFIOException, u"File not found in archive");
  }
  if (unzOpenEntry(archive, password, entryName) != unzOk) {
    _DWFCORE_THROW(DWFIOException, u"Failed to open archived file");
  }
  unzEntryRecord record;
  if (unzReadEntryRecord(archive, &record, nullptr, nullptr, 0) != unzOk) {
    unzCloseEntry(archive);
    _DWFCORE_THROW(DWFIOException, u"Failed to open archived file");
  }
  _available = record.uncompressedSize;
  _entryTicket = archive->openEntryTicket;
  _fileOpen = true;
}

uint64_t DWFUnzippingInputStream::available() {
  if (!_fileOpen) {
    _DWFCORE_THROW(DWFIOException, u"No file open for unzipping");
  }
  // A finished entry stays finished, whatever happened to the archive since.
  if (_available == 0) return 0;
  if (ownEntryArchive() == nullptr) {
    _DWFCORE_THROW(DWFIOException, u"No file open for unzipping");
  }
  return _available;
}

uint64_t DWFUnzippingInputStream::read(void* buffer, uint64_t bytesWanted) {
  if (!_fileOpen) {
    _DWFCORE_THROW(DWFIOException, u"No file open for unzipping");
  }
  if (_available == 0 || bytesWanted == 0) return 0;
  unzArchive* archive = ownEntryArchive();
  if (archive == nullptr) {
    // The archive was closed, or another stream opened its entry in the meantime.
    _DWFCORE_THROW(DWFIOException, u"No file open for unzipping");
  }
  // One call reads at most INT32_MAX bytes, so that large requests are not cut to 32 bits and
  // read as the end of the data; callers go on with the rest.
  const uint32_t count = (bytesWanted > INT32_MAX) ? INT32_MAX : static_cast<uint32_t>(bytesWanted);
  const int32_t result = unzReadEntry(archive, buffer, count);
  if (result >= 0) {
    const uint64_t got = static_cast<uint64_t>(result);
    // Nothing delivered for a non-empty request means the entry's data ended before its
    // recorded size: report the end from now on, so that callers looping on available() stop.
    _available = (got == 0) ? 0 : _available - ((got < _available) ? got : _available);
    return got;
  }
  if (result == unzBadPassword) {
    _DWFCORE_THROW(DWFInvalidPasswordException, u"Bad password provided");
  }
  _DWFCORE_THROW(DWFIOException, u"Internal zip library error occured");
}

uint32_t DWFUnzippingInputStream::seek(int /*origin*/, int32_t /*offset*/) {
  _DWFCORE_THROW(DWFNotImplementedException, u"Seeking not permitted on this stream");
}

void DWFUnzippingInputStream::attachArchive(DWFZipFileDescriptor* archive, bool own) {
  _archiveDescriptor = archive;
  _ownsArchive = own;
  if (archive == nullptr) return;
  if (own) {
    archive->setOwner(this);
  } else {
    archive->addObserver(this);
  }
}

void DWFUnzippingInputStream::onOwnershipReleased(IDWFOwnable& /*ownable*/) { _ownsArchive = false; }

void DWFUnzippingInputStream::onOwnableDeleted(IDWFOwnable& /*ownable*/) { _archiveDescriptor = nullptr; }

}  // namespace DWFCore
