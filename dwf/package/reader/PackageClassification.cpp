// Classifying a package: the twelve header bytes, the zip entries that tell DWF 6, DWFx and
// plain zips apart, the DWFx properties, and the shallow check of DWFx signature parts.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "dwf/opc/DWFProperties.h"
#include "dwf/opc/RelationshipContainer.h"
#include "dwf/opc/Vocabulary.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/package/reader/PartNames.h"
#include "dwfcore/Exception.h"
#include "dwfcore/ZipFileDescriptor.h"
#include "dwfcore/posix/StreamFileDescriptor.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

constexpr std::size_t kHeaderBytes = 12;
// The version at which a "(DWF V" file is a zip package rather than a single stream, and a
// "(W2D V" file a W2D stream that this system reads.
constexpr int32_t kPackageVersion = 600;
// What classification gives a DWFx package before its properties speak; format versions below
// it are refused.
constexpr int32_t kDWFXVersion = 700;
// The signature part is searched in pieces of this size, so that its declared size never
// decides an allocation.
constexpr std::size_t kScanChunk = 65536;

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Reads until count bytes came or the source gives nothing more.
template <class Source>
std::size_t readFully(Source& source, unsigned char* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const uint64_t got = source.read(buffer + done, count - done);
    if (got == 0) break;
    done += (got > count - done) ? count - done : static_cast<std::size_t>(got);
  }
  return done;
}

// True when text equals "true" with ASCII letters compared without regard to case.
bool isTrueText(const DWFString& text) {
  static constexpr char kTrue[] = "true";
  const DWFCore::DWFWChar* units = text;
  if (units == nullptr || text.chars() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    DWFCore::DWFWChar unit = units[i];
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<DWFCore::DWFWChar>(unit - u'A' + u'a');
    if (unit != static_cast<DWFCore::DWFWChar>(kTrue[i])) return false;
  }
  return true;
}

// "DWFFormatVersion" x 100, rounded to the nearest integer (7.25 is 724.99... as a double, and
// truncating it would give 724; 8.03 would give 802). Text that is no finite number gives 0,
// and values past the 32-bit range are held at its ends.
int32_t formatVersion(const DWFString& text) {
  const double value = DWFString::ParseDouble(static_cast<const DWFCore::DWFWChar*>(text)) * 100.0;
  if (!std::isfinite(value)) return 0;
  const double rounded = std::round(value);
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

// The extension of a target URI: from its last "." to the end when that "." follows the last
// "/", else empty.
DWFString extensionOf(const DWFString& uri) {
  const off_t dot = uri.findReverse(u'.');
  if (dot < 0) return DWFString();
  const off_t slash = uri.findReverse(u'/');
  if (slash >= 0 && slash > dot) return DWFString();
  return uri.substring(static_cast<std::size_t>(dot));
}

// True when the stream's bytes hold the ASCII text pattern; false also when the stream gives
// fewer bytes than it announced (complete is then false).
bool scanFor(DWFCore::DWFInputStream& stream, const char* pattern, bool& complete) {
  const std::size_t patternBytes = std::strlen(pattern);
  const uint64_t announced = stream.available();
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[kScanChunk + patternBytes]);
  // The last patternBytes - 1 bytes of a chunk are kept in front of the next, so that a match
  // across two chunks is seen.
  std::size_t kept = 0;
  uint64_t total = 0;
  bool found = false;
  while (total < announced) {
    const uint64_t wanted = (announced - total < kScanChunk) ? announced - total : kScanChunk;
    const std::size_t got = readFully(stream, buffer.get() + kept, static_cast<std::size_t>(wanted));
    if (got == 0) break;
    total += got;
    const std::size_t held = kept + got;
    if (!found && held >= patternBytes) {
      for (std::size_t i = 0; i + patternBytes <= held; ++i) {
        if (std::memcmp(buffer.get() + i, pattern, patternBytes) == 0) {
          found = true;
          break;
        }
      }
    }
    kept = (held < patternBytes - 1) ? held : patternBytes - 1;
    std::memmove(buffer.get(), buffer.get() + held - kept, kept);
  }
  complete = total == announced;
  return found;
}

}  // namespace

void DWFPackageReader::getPackageInfo(PackageInfo& info) {
  if (_packageInfo.version != 0) {
    info = _packageInfo;
    return;
  }
  _packageInfo.kind = PackageUnknown;
  _packageInfo.isSigned = false;
  _packageInfo.typeText.clear();
  bool versionTooOld = false;
  try {
    classify();
    if (_packageInfo.kind == PackageDWFX) applyDWFXProperties(versionTooOld);
  } catch (...) {
    // A failure while looking into the package keeps nothing, so that every call reports it
    // instead of the first one alone.
    _packageInfo.version = 0;
    _packageInfo.kind = PackageUnknown;
    _packageInfo.isSigned = false;
    throw;
  }
  if (versionTooOld) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"Unexpected DWFx Package version < 7.00");
  }
  info = _packageInfo;
}

void DWFPackageReader::readHeader(unsigned char (&header)[12]) {
  if (_packageStream != nullptr) {
    _packageStream->seek(SEEK_SET, 0);
    if (readFully(*_packageStream, header, kHeaderBytes) < kHeaderBytes) {
      _DWFCORE_THROW(DWFCore::DWFIOException, u"Invalid DWF stream");
    }
    return;
  }
  std::unique_ptr<DWFCore::DWFStreamFileDescriptor> file(
      new (std::nothrow) DWFCore::DWFStreamFileDescriptor(_packageFile, DWFString(u"rb")));
  if (!file) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream descriptor");
  file->open();
  if (readFully(*file, header, kHeaderBytes) < kHeaderBytes) {
    _DWFCORE_THROW(DWFCore::DWFIOException, u"Invalid DWF file");
  }
}

void DWFPackageReader::classify() {
  unsigned char header[kHeaderBytes];
  readHeader(header);
  const bool dwfTag = std::memcmp(header, "(DWF V", 6) == 0;
  const bool w2dTag = std::memcmp(header, "(W2D V", 6) == 0;
  if (dwfTag || w2dTag) {
    if (!isDigit(header[6]) || !isDigit(header[7]) || header[8] != '.' || !isDigit(header[9]) ||
        !isDigit(header[10]) || header[11] != ')') {
      _packageInfo.kind = PackageUnknown;
      _packageInfo.version = 0;
      return;
    }
    const int32_t version =
        (header[6] - '0') * 1000 + (header[7] - '0') * 100 + (header[9] - '0') * 10 + (header[10] - '0');
    _packageInfo.version = version;
    if (w2dTag) {
      _packageInfo.kind = (version >= kPackageVersion) ? PackageW2DStream : PackageUnknown;
      return;
    }
    if (version < kPackageVersion) {
      _packageInfo.kind = PackageDWFStream;
      return;
    }
    _packageInfo.kind = PackageDWF6;
    std::unique_ptr<DWFCore::DWFZipFileDescriptor> archive(openArchive());
    if (!archive) return;
    int32_t state = archive->protectionState();
    if (state == DWFCore::DWFZipFileDescriptor::eUnknown) {
      archive->locate(DWFString(u"manifest.xml"));
      state = archive->protectionState();
    }
    if (state == DWFCore::DWFZipFileDescriptor::eProtected) _packageInfo.kind = PackageDWF6Encrypted;
    return;
  }
  if (header[0] == 0x50 && header[1] == 0x4B && header[2] == 0x03 && header[3] == 0x04) {
    classifyZip();
    return;
  }
  _packageInfo.kind = PackageUnknown;
}

void DWFPackageReader::classifyZip() {
  std::unique_ptr<DWFCore::DWFZipFileDescriptor> archive(openArchive());
  if (!archive || !archive->locate(OPCPackageNames::kPackageRelationships)) {
    _packageInfo.kind = PackageZip;
    return;
  }
  _packageInfo.kind = PackageDWFX;
  _packageInfo.version = kDWFXVersion;
  if (archive->locate(OPCPackageNames::kSignatureOrigin)) {
    archive.reset();
    _packageInfo.isSigned = carriesSignatureParts();
  }
}

void DWFPackageReader::applyDWFXProperties(bool& versionTooOld) {
  DWFXDWFProperties* properties = getDWFProperties();
  if (properties == nullptr) return;
  if (isTrueText(properties->getPasswordEncryptedDocument())) _packageInfo.kind = PackageDWFXEncrypted;
  const DWFString version = properties->getDWFFormatVersion();
  if (version.empty()) return;
  _packageInfo.version = formatVersion(version);
  versionTooOld = _packageInfo.version < kDWFXVersion;
}

bool DWFPackageReader::carriesSignatureParts() {
  std::unique_ptr<DWFCore::DWFInputStream> originRelationships(
      openEntryStream(OPCPackageNames::kSignatureOriginRelationships, false));
  if (!originRelationships) return false;
  OPCRelationshipContainer relationships;
  relationships.loadRelationships(originRelationships.get());
  originRelationships.reset();
  bool passed = relationships.relationshipCount() > 0;

  std::unique_ptr<OPCRelationshipContainerInterface::tIterator> walk(relationships.relationships());
  for (; walk && walk->hasCurrent(); walk->advance()) {
    OPCRelationship* relationship = walk->get();
    const DWFString target = relationship->targetUri();
    if (extensionOf(target) != OPCPackageNames::kSignatureExtension) continue;
    // A target outside the package is never fetched; it counts as a part that does not open.
    if (relationship->targetMode() == OPCRelationship::eExternal) break;
    std::unique_ptr<DWFCore::DWFInputStream> signature(
        openEntryStream(PartNames::resolveTarget(OPCPackageNames::kSignatureOrigin, target), false));
    if (!signature) break;
    char prefix[64] = {};
    DWFString(OPCPackageNames::kXPSSchemaNamespacePrefix).getUTF8(prefix, sizeof prefix);
    bool complete = false;
    const bool found = scanFor(*signature, prefix, complete);
    if (complete && found) passed = false;
    break;
  }
  return passed;
}

}  // namespace DWFToolkit
