// The stdio-backed file descriptor.
#include "dwfcore/posix/StreamFileDescriptor.h"

#include <sys/stat.h>

#include <new>
#include <string>

namespace DWFCore {

DWFStreamFileDescriptor::DWFStreamFileDescriptor(const DWFFile& file, const DWFString& mode)
    : DWFFileDescriptor(file), _stream(nullptr), _size(0), _mode(mode) {}

DWFStreamFileDescriptor::~DWFStreamFileDescriptor() { close(); }

void DWFStreamFileDescriptor::open() {
  if (_stream != nullptr) _DWFCORE_THROW(DWFIOException, u"File already open");
  _size = 0;

  std::string path;
  std::string mode;
  bool converted = false;
  try {
    // The mode is plain ASCII; the name encoder narrows it and refuses anything unrepresentable.
    converted = _file.systemName(path) && DWFFile(_mode).systemName(mode);
  } catch (const std::bad_alloc&) {
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate temporary string buffer");
  }
  if (!converted) _DWFCORE_THROW(DWFStringException, u"Failed to convert filename using local ANSI code page");
  // "e": the descriptor is not inherited by programs this process starts. It goes before any
  // ",ccs=" part, where the C library stops reading mode letters.
  const std::size_t letters = mode.find(',');
  if (mode.substr(0, letters).find('e') == std::string::npos) mode.insert(letters == std::string::npos ? mode.size() : letters, 1, 'e');

  _stream = std::fopen(path.c_str(), mode.c_str());
  if (_stream == nullptr) _DWFCORE_THROW(DWFIOException, u"Failed to open file");

  // The status of the open file itself, not of whatever the name means a moment later. On
  // failure the file stays open, as callers may close it or see "File already open".
  struct stat status;
  if (::fstat(fileno(_stream), &status) != 0) _DWFCORE_THROW(DWFIOException, u"Failed to stat file");
  _size = status.st_size;
}

void DWFStreamFileDescriptor::close() {
  if (_stream == nullptr) return;
  std::fclose(_stream);
  _stream = nullptr;
  _size = 0;
}

uint64_t DWFStreamFileDescriptor::size() {
  if (_stream == nullptr) _DWFCORE_THROW(DWFIOException, u"No file currently open");
  return static_cast<uint64_t>(_size);
}

uint64_t DWFStreamFileDescriptor::read(void* buffer, uint64_t bytesToRead) {
  if (_stream == nullptr) _DWFCORE_THROW(DWFIOException, u"No file currently open");
  // A stale indicator from an earlier operation must not turn a normal end of file into an error.
  std::clearerr(_stream);
  const std::size_t got = std::fread(buffer, 1, bytesToRead, _stream);
  if (got < bytesToRead && std::ferror(_stream)) _DWFCORE_THROW(DWFIOException, u"File read error");
  return got;
}

uint32_t DWFStreamFileDescriptor::seek(int origin, int32_t offset) {
  if (_stream == nullptr) _DWFCORE_THROW(DWFIOException, u"No file currently open");
  const off_t before = ::ftello(_stream);
  if (before < 0) _DWFCORE_THROW(DWFIOException, u"Failed to seek");
  if (::fseeko(_stream, offset, origin) != 0) _DWFCORE_THROW(DWFIOException, u"Failed to seek");
  return static_cast<uint32_t>(before);
}

uint64_t DWFStreamFileDescriptor::write(const void* buffer, uint64_t bytesToWrite) {
  if (_stream == nullptr) _DWFCORE_THROW(DWFIOException, u"No file currently open");
  std::clearerr(_stream);
  const std::size_t put = std::fwrite(buffer, 1, bytesToWrite, _stream);
  if (put < bytesToWrite && std::ferror(_stream)) _DWFCORE_THROW(DWFIOException, u"File write error");
  return put;
}

void DWFStreamFileDescriptor::flush() {
  if (_stream == nullptr) _DWFCORE_THROW(DWFIOException, u"No file currently open");
  if (std::fflush(_stream) != 0) _DWFCORE_THROW(DWFIOException, u"File flush error");
}

}  // namespace DWFCore
