// Temporary files in the POSIX temporary folder, created exclusively with owner-only access.
#include "dwfcore/TempFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "dwfcore/Exception.h"
#include "dwfcore/Random.h"
#include "dwfcore/posix/StandardFileDescriptor.h"

namespace DWFCore {

namespace {

// Random characters after the prefix: 12 of a 32-letter alphabet give 60 bits, so a name
// cannot be guessed ahead of its creation.
constexpr std::size_t kSuffixLength = 12;
constexpr char kSuffixAlphabet[] = "abcdefghijkmnpqrstuvwxyz23456789";

// Another name is tried when one is taken. Collisions of random names mean that someone is
// filling the folder on purpose, so the attempts end instead of spinning.
constexpr int kMaxAttempts = 100;

constexpr DWFWChar kDefaultFolder[] = u"/tmp";

// Strict UTF-8 to UTF-16 for the folder taken from the environment; false for bytes that are
// not UTF-8, which then cannot name the folder faithfully.
bool DecodeStrictUTF8(const char* text, std::u16string& out) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
  while (*in != 0) {
    const unsigned lead = *in++;
    char32_t point;
    int follow;
    if (lead < 0x80) { point = lead; follow = 0; }
    else if (lead >= 0xC2 && lead <= 0xDF) { point = lead & 0x1F; follow = 1; }
    else if (lead >= 0xE0 && lead <= 0xEF) { point = lead & 0x0F; follow = 2; }
    else if (lead >= 0xF0 && lead <= 0xF4) { point = lead & 0x07; follow = 3; }
    else return false;
    for (int k = 0; k < follow; ++k) {
      if ((*in & 0xC0) != 0x80) return false;
      point = (point << 6) | (*in++ & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[follow] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    if (point >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(point));
    }
  }
  return true;
}

std::u16string TemporaryFolder() {
  std::u16string folder;
  const char* fromEnvironment = std::getenv("TMPDIR");
  if (fromEnvironment == nullptr || *fromEnvironment == 0 || !DecodeStrictUTF8(fromEnvironment, folder)) {
    folder = kDefaultFolder;
  }
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  return folder;
}

std::u16string RandomSuffix() {
  unsigned char bytes[kSuffixLength];
  if (::getentropy(bytes, sizeof bytes) != 0) {
    // Without the system's entropy the name is merely unlikely, not secret; exclusive creation
    // still keeps another's file from being used.
    uint64_t mix = DWFCurrentTicks64() ^ (static_cast<uint64_t>(::getpid()) << 32);
    for (unsigned char& byte : bytes) {
      mix = mix * 6364136223846793005ull + 1442695040888963407ull;
      byte = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::u16string suffix;
  for (unsigned char byte : bytes) suffix.push_back(static_cast<char16_t>(kSuffixAlphabet[byte % 32]));
  return suffix;
}

// The prefix names a file, never a path: separators cannot lead out of the temporary folder.
// A file name ends at its first zero unit, so the prefix is cut there: kept whole, the zero would
// end the name before the random suffix and every file of that prefix would get the same name.
std::u16string FileNamePrefix(const DWFString& prefix) {
  const DWFWChar* text = prefix;
  std::u16string out(text == nullptr ? u"" : std::u16string(text, prefix.chars()));
  const std::size_t end = out.find(u'\0');
  if (end != std::u16string::npos) out.resize(end);
  for (char16_t& unit : out) {
    if (unit == u'/') unit = u'_';
  }
  return out;
}

void RemoveFile(const DWFFile& file) noexcept {
  try {
    std::string path;
    if (!file.name().empty() && file.systemName(path)) ::unlink(path.c_str());
  } catch (...) {
    // Removal is best effort: a file that cannot be named or removed stays behind.
  }
}

}  // namespace

DWFTempFile* DWFTempFile::Create(const DWFString& prefix, bool deleteOnDestroy) {
  const std::u16string stem = TemporaryFolder() + u"/" + FileNamePrefix(prefix);

  std::unique_ptr<DWFStandardFileDescriptor> descriptor;
  for (int attempt = 1;; ++attempt) {
    const std::u16string name = stem + RandomSuffix();
    descriptor.reset(new (std::nothrow) DWFStandardFileDescriptor(
        DWFFile(DWFString(name.c_str())), DWFStandardFileDescriptor::kAccessReadWrite,
        DWFStandardFileDescriptor::kCreateNew));
    if (!descriptor) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate standard file descriptor");
    try {
      descriptor->open();
      break;
    } catch (const DWFIOException&) {
      if (descriptor->openError() != EEXIST || attempt == kMaxAttempts) throw;
    }
  }
  const DWFFile created = descriptor->file();

  std::unique_ptr<DWFFileOutputStream> stream(new (std::nothrow) DWFFileOutputStream);
  if (!stream) {
    descriptor.reset();
    RemoveFile(created);
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate new stream");
  }
  stream->attach(descriptor.release(), true);

  DWFTempFile* temporary = new (std::nothrow) DWFTempFile(stream.get(), deleteOnDestroy);
  if (temporary == nullptr) {
    stream.reset();
    RemoveFile(created);
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate new temporary file object");
  }
  stream.release();
  return temporary;
}

DWFTempFile::DWFTempFile(DWFFileOutputStream* stream, bool deleteOnDestroy)
    : _file(stream != nullptr && stream->descriptor() != nullptr ? stream->descriptor()->file() : DWFFile(DWFString())),
      _outputStream(stream),
      _deleteOnDestroy(deleteOnDestroy) {}

DWFTempFile::~DWFTempFile() {
  if (_outputStream != nullptr) {
    try {
      _outputStream->flush();
    } catch (...) {
      // A destructor cannot report the failure; the bytes that reached the file stay there.
    }
    delete _outputStream;
    _outputStream = nullptr;
  }
  if (_deleteOnDestroy) RemoveFile(_file);
}

DWFFileOutputStream& DWFTempFile::getOutputStream() {
  if (_outputStream == nullptr) _DWFCORE_THROW(DWFIOException, u"No valid output stream is available");
  if (_file.name().empty() && _outputStream->descriptor() != nullptr) _file = _outputStream->descriptor()->file();
  return *_outputStream;
}

DWFFileInputStream* DWFTempFile::getInputStream() {
  if (_outputStream != nullptr) {
    _outputStream->flush();
    delete _outputStream;
    _outputStream = nullptr;
  }

  std::unique_ptr<DWFFileInputStream> stream(new (std::nothrow) DWFFileInputStream);
  if (!stream) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate input stream");
  std::unique_ptr<DWFStandardFileDescriptor> descriptor(new (std::nothrow) DWFStandardFileDescriptor(
      _file, DWFStandardFileDescriptor::kAccessRead, DWFStandardFileDescriptor::kOpenExisting));
  if (!descriptor) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate new standard file descriptor");

  descriptor->open();
  stream->attach(descriptor.get(), true);
  descriptor.release();
  return stream.release();
}

}  // namespace DWFCore
