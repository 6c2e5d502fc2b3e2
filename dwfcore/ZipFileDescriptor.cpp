// The zip file descriptor: opening and closing the archive, locating entries and handing out
// entry streams.
#include "dwfcore/ZipFileDescriptor.h"

#include <new>

#include "dwfcore/Exception.h"
#include "dwfcore/UnzippingInputStream.h"
#include "dwfcore/zip/Unzip.h"

namespace DWFCore {

// Holds at most one open archive, plus a shared link that points to it and is handed to every
// entry stream created here. Opening sets both; closing empties the link before the archive is
// released, while the name index stays for the next open. Lookups, raw reads and seeks need a
// successful open first and throw DWFIOException without one. They work on the same archive
// object, so a position moved by one is seen by the others.
DWFZipFileDescriptor::DWFZipFileDescriptor(const DWFFile& archive, int32_t mode)
    : DWFZipFileDescriptor(archive, nullptr, mode) {}

DWFZipFileDescriptor::DWFZipFileDescriptor(const DWFFile& archive, DWFInputStream* source, int32_t mode)
    : DWFFileDescriptor(archive),
      _mode(mode),
      _protectionState(eUnknown),
      _archive(nullptr),
      _sourceStream(source),
      _nameIndex(),
      _link() {}

DWFZipFileDescriptor::~DWFZipFileDescriptor() {
  try {
    close();
  } catch (...) {
    // A destructor must not throw; the archive's memory is released either way.
  }
  // Comes after close, so watchers are told when the link is already empty.
  announceDeletion();
}

void DWFZipFileDescriptor::open() { openIndexed(_nameIndex); }

void DWFZipFileDescriptor::openIndexed(unzNameIndex& index) {
  // The constructors accept any mode; a value other than eUnzip is refused only here.
  if (_mode != eUnzip) {
    _DWFCORE_THROW(DWFNotImplementedException, u"Zip archive writing is not supported");
  }
  if (_archive != nullptr) {
    _DWFCORE_THROW(DWFIOException, u"Zip archive already open for unzipping");
  }
  // Allocated before the archive is opened: if this throws, there is no archive to release yet.
  DWFZipArchiveLinkPtr link = std::make_shared<DWFZipArchiveLink>();
  unzArchive* archive =
      (_sourceStream != nullptr) ? unzLocal_OpenStream(_sourceStream, &index) : unzLocal_OpenFile(_file.name(), &index);
  if (archive == nullptr) {
    _DWFCORE_THROW(DWFIOException, u"Failed to open zip archive for unzipping");
  }
  _archive = archive;
  link->archive = archive;
  _link = std::move(link);
}

void DWFZipFileDescriptor::close() {
  if (_archive == nullptr) return;
  // Streams of this open see the empty link and leave the archive alone from now on.
  if (_link) _link->archive = nullptr;
  // Drops only this descriptor's share. A later open makes a new link, so streams of the earlier
  // open stay cut off.
  _link.reset();
  unzCloseArchive(_archive);
  _archive = nullptr;
}

uint64_t DWFZipFileDescriptor::size() { _DWFCORE_THROW(DWFNotImplementedException, u"Not implemented for all cases"); }

uint64_t DWFZipFileDescriptor::read(void* buffer, uint64_t bytesToRead) {
  if (_archive == nullptr) {
    _DWFCORE_THROW(DWFIOException, u"No archive open for unzipping");
  }
  return _archive->source->read(buffer, bytesToRead);
}

uint32_t DWFZipFileDescriptor::seek(int origin, int32_t offset) {
  if (_archive == nullptr) {
    _DWFCORE_THROW(DWFIOException, u"No archive open for unzipping");
  }
  _archive->source->seek(origin, offset);
  // The source has already moved by now, even though this result, 4294967194 as unsigned, reports
  // that no entry is open.
  if (_archive->openEntry == nullptr) return static_cast<uint32_t>(unzBadArgument);
  return static_cast<uint32_t>(_archive->openEntry->stream.total_out);
}

bool DWFZipFileDescriptor::locate(const DWFString& entryName) {
  if (_archive == nullptr) {
    _DWFCORE_THROW(DWFIOException, u"No archive open for unzipping");
  }
  // A missing entry leaves the protection state from an earlier call unchanged.
  if (unzFindEntry(_archive, entryName) != unzOk) return false;
  const int32_t encrypted = unzFirstEntryEncrypted(_archive);
  // The numbering is reversed: 1 (encrypted) becomes eProtected, which is 0, and 0 becomes
  // eUnprotected, which is 1.
  _protectionState = (encrypted == 1) ? eProtected : (encrypted == 0) ? eUnprotected : eUnknown;
  return true;
}

bool DWFZipFileDescriptor::entryRecord(const DWFString& entryName, unzEntryRecord& record) {
  if (_archive == nullptr) {
    _DWFCORE_THROW(DWFIOException, u"No archive open for unzipping");
  }
  if (unzFindEntry(_archive, entryName) != unzOk) return false;
  // False can also mean that the entry was found but its record could not be read.
  return unzReadEntryRecord(_archive, &record, nullptr, nullptr, 0) == unzOk;
}

DWFUnzippingInputStream* DWFZipFileDescriptor::unzip(const DWFString& entryName, const DWFString& password) {
  if (_archive == nullptr) {
    _DWFCORE_THROW(DWFIOException, u"No archive open for unzipping");
  }
  DWFUnzippingInputStream* stream = new (std::nothrow) DWFUnzippingInputStream(_link);
  if (stream == nullptr) {
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate unzipping reader stream");
  }
  try {
    stream->open(entryName, password);
  } catch (...) {
    // The caller has not received the stream yet, so it must be freed here before the original
    // exception continues.
    delete stream;
    throw;
  }
  return stream;
}

}  // namespace DWFCore
