// Reading a package's manifest, and testing the password of a protected DWFx package on one of
// its resources.
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "dwf/package/Manifest.h"
#include "dwf/package/Resource.h"
#include "dwf/package/Section.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/package/reader/PartNames.h"
#include "dwfcore/Exception.h"
#include "dwfcore/XMLParser.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// The password is tested on this many bytes of the resource's plain text.
constexpr std::size_t kProbeBytes = 1024;

// Resources in XML, whose plain text has both "<" and "/>" within its first bytes.
const DWFCore::DWFWChar* const kXMLProbeRoles[] = {u"object definition", u"markup content presentation",
                                                   u"content definition", u"2d graphics extension",
                                                   u"2d graphics dictionary"};
// 3D streams, whose plain text starts with their own signature.
constexpr DWFCore::DWFWChar kStreaming3dRole[] = u"3d streaming graphics";

bool isXMLProbeRole(const DWFString& role) {
  for (const DWFCore::DWFWChar* probe : kXMLProbeRoles) {
    if (role == probe) return true;
  }
  return false;
}

// The resource the password is tested on: the first of an XML probe role in MIME order, else
// the first enciphered one of any role, so that a package whose section holds none of those
// roles is still tested; null when the section holds no enciphered resource either.
DWFResource* probeResource(DWFSection& section) {
  DWFResource* enciphered = nullptr;
  std::unique_ptr<DWFResourceContainer::ResourceKVIterator> resources(section.getResourcesByMIME());
  for (; resources && resources->hasCurrent(); resources->advance()) {
    DWFResource* resource = resources->value();
    if (isXMLProbeRole(resource->role())) return resource;
    if (enciphered == nullptr && resource->isEncrypted()) enciphered = resource;
  }
  return enciphered;
}

// Whether the first bytes of the resource's plain text look like what its role holds. For a
// role of no known content, that they inflated at all is the whole test.
bool plainTextFits(const DWFResource& resource, const char* text, std::size_t bytes) {
  const std::string plain(text, bytes);
  if (resource.role() == kStreaming3dRole) return plain.find("HSF") != std::string::npos;
  if (isXMLProbeRole(resource.role())) {
    return plain.find('<') != std::string::npos && plain.find("/>") != std::string::npos;
  }
  return true;
}

[[noreturn]] void badPassword() {
  // Raised as the manifest's read: the password test is part of it.
  throw DWFCore::DWFInvalidPasswordException(u"Bad password provided", "DWFToolkit::DWFPackageReader::getManifest",
                                             u"" __FILE__, __LINE__);
}

}  // namespace

DWFManifest* DWFPackageReader::getManifest(DWFManifestReader* filter) {
  if (_manifest) return _manifest.get();
  _manifest.reset(new (std::nothrow) DWFManifest(this));
  if (!_manifest) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate manifest");
  if (filter != nullptr) _manifest->setFilter(filter);
  try {
    DWFString name;
    _getManifestFilename(name);
    std::unique_ptr<DWFCore::DWFInputStream> stream(openEntryStream(name, false));
    if (!stream) {
      static constexpr auto function = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
      PartNames::throwMissingPart(u"Manifest part not found", name, function.text);
    }
    DWFCore::DWFXMLParser parser(*_manifest);
    parser.parseDocument(*stream);
    if (_packageInfo.kind == PackageDWFXEncrypted) testPassword(*_manifest);
  } catch (...) {
    _manifest.reset();
    throw;
  }
  return _manifest.get();
}

void DWFPackageReader::testPassword(DWFManifest& manifest) {
  std::unique_ptr<DWFManifest::SectionIterator> sections(manifest.getSections());
  if (!sections || !sections->hasCurrent()) return;
  DWFResource* resource = probeResource(*sections->get());
  if (resource == nullptr) return;
  char text[kProbeBytes];
  std::size_t got = 0;
  try {
    std::unique_ptr<DWFCore::DWFInputStream> stream(resource->getInputStream(false));
    if (!stream) return;
    while (got < kProbeBytes) {
      const uint64_t read = stream->read(text + got, kProbeBytes - got);
      if (read == 0) break;
      got += (read > kProbeBytes - got) ? kProbeBytes - got : static_cast<std::size_t>(read);
    }
  } catch (const DWFCore::DWFZlibDataException&) {
    badPassword();
  }
  if (!plainTextFits(*resource, text, got)) badPassword();
}

}  // namespace DWFToolkit
