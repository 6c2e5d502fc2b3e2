// The DWFx side of package reading: the document sequence that names the manifest part, the
// manifest part with its relationships, and the DWFx properties part they lead to.
#include <memory>
#include <new>

#include "dwf/opc/DWFDocumentSequence.h"
#include "dwf/opc/DWFProperties.h"
#include "dwf/opc/DWFXVocabulary.h"
#include "dwf/opc/Package.h"
#include "dwf/opc/Part.h"
#include "dwf/opc/PhysicalLayerReader.h"
#include "dwf/opc/Vocabulary.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/package/reader/PartNames.h"
#include "dwfcore/Exception.h"
#include "dwfcore/XMLParser.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// The package's parts through the package reader's own entry streams, so that every part read
// for the OPC layer is looked up and weighed like any other entry.
class PackageEntryReader : public OPCPhysicalLayerReader {
 public:
  explicit PackageEntryReader(DWFPackageReader& reader) : _reader(reader) {}
  // Each read goes straight to openEntryStream, so this adapter has nothing of its own to open or
  // close.
  void open() override {}
  DWFCore::DWFInputStream* read(const DWFString& partName) override { return _reader.openEntryStream(partName, false); }
  void close() override {}

 private:
  DWFPackageReader& _reader;
};

// The resolved target of the first relationship of the type that stays inside the package and
// names something; empty when there is none.
DWFString firstInternalTarget(OPCRelationshipContainerInterface& source, const DWFString& sourcePartName,
                              const DWFCore::DWFWChar* type) {
  std::unique_ptr<OPCRelationshipContainerInterface::tIterator> matches(source.relationshipsByType(type));
  for (; matches && matches->hasCurrent(); matches->advance()) {
    OPCRelationship* relationship = matches->get();
    // An external target lies outside the package and cannot be looked up as an entry, so the
    // search moves on to the next match.
    if (relationship->targetMode() == OPCRelationship::eExternal) continue;
    const DWFString target = relationship->targetUri();
    if (target.empty()) continue;
    // From the source "/dwf/manifest.xml" a target "props.xml" becomes "/dwf/props.xml", while
    // "/props.xml" stays as it is. Whether the part exists shows only when the caller opens it.
    return PartNames::resolveTarget(sourcePartName, target);
  }
  return DWFString();
}

}  // namespace

// Follows the package's own relationships to the document sequence part, parses it and takes its
// first manifest reference. Only a found name is kept, so any other outcome is worked out again by
// the next call. sequencePartName is left untouched when the kept name answers; on NoSequencePart
// it holds the name that _getManifestFilename puts into its message.
DWFPackageReader::DWFXDocumentLookup DWFPackageReader::findDWFXManifestName(DWFString& sequencePartName) {
  if (!_dwfxManifestName.empty()) return DWFXDocumentLookup::Found;
  std::unique_ptr<OPCPackage> package(new (std::nothrow) OPCPackage());
  if (!package) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate package");
  PackageEntryReader entries(*this);
  package->readRelationships(&entries);
  // The package itself is the source here, so "/" serves as its part name and relative targets
  // resolve from the root: "docs/a.xml" gives "/docs/a.xml".
  sequencePartName = firstInternalTarget(*package, DWFString(u"/"), DWFXXML::kRelationshipTypeDocumentSequence);
  package.reset();
  if (sequencePartName.empty()) return DWFXDocumentLookup::NoSequenceRelationship;

  std::unique_ptr<DWFCore::DWFInputStream> stream(openEntryStream(sequencePartName, false));
  if (!stream) return DWFXDocumentLookup::NoSequencePart;
  std::unique_ptr<DWFXDWFDocumentSequence> sequence(new (std::nothrow) DWFXDWFDocumentSequence());
  if (!sequence) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate document sequence");
  DWFCore::DWFXMLParser parser(*sequence);
  parser.parseDocument(*stream);
  std::unique_ptr<DWFXDWFDocumentSequence::tReferenceIterator> references(sequence->manifestReferences());
  if (!references || !references->hasCurrent()) return DWFXDocumentLookup::NoManifestReference;
  _dwfxManifestName = references->get();
  return DWFXDocumentLookup::Found;
}

void DWFPackageReader::_getManifestFilename(DWFString& name) {
  PackageInfo info;
  // Goes through getPackageInfo instead of reading _packageInfo, so a package not yet classified
  // is classified now and a failure to do so is raised from here.
  getPackageInfo(info);
  if (info.kind == PackageDWF6 || info.kind == PackageDWF6Encrypted) {
    name = DWFString(u"manifest.xml");
    return;
  }
  if (info.kind != PackageDWFX && info.kind != PackageDWFXEncrypted) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"Not a package file format");
  }
  DWFString sequencePartName;
  // The lookup reports and this method raises, because getDWFProperties answers the same failures
  // with null. Every failing case throws, so none falls through to the next.
  switch (findDWFXManifestName(sequencePartName)) {
    case DWFXDocumentLookup::Found:
      break;
    case DWFXDocumentLookup::NoSequenceRelationship:
      _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"Unable to locate document sequence part");
    case DWFXDocumentLookup::NoSequencePart: {
      static constexpr auto function = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
      PartNames::throwMissingPart(u"Document sequence part not found", sequencePartName, function.text);
    }
    case DWFXDocumentLookup::NoManifestReference:
      _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"Unable to locate manifest");
  }
  name = _dwfxManifestName;
}

// Looks at the kept classification without starting one: _packageInfo.kind begins as
// PackageUnknown, so the answer is null until getPackageInfo has run.
OPCPart* DWFPackageReader::_getDWFXManifestPart(bool attachStream, bool loadRelationships) {
  // Both DWFx kinds: the protected kind is a DWFx package as well.
  if (_packageInfo.kind != PackageDWFX && _packageInfo.kind != PackageDWFXEncrypted) return nullptr;
  DWFString name;
  _getManifestFilename(name);
  // The last "/" divides folder from name: "/dwf/manifest.xml" has it at index 4, giving the path
  // "/dwf" and the name "manifest.xml". A negative index must be caught before the casts below,
  // which would turn it into a huge unsigned value.
  const off_t slash = name.findReverse(u'/');
  if (slash < 0) _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"Unable to parse manifest path");
  std::unique_ptr<OPCPart> part(new (std::nothrow) OPCPart());
  if (!part) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate part");
  part->setPath(name.substring(0, static_cast<std::size_t>(slash)));
  part->setName(name.substring(static_cast<std::size_t>(slash) + 1));
  if (attachStream) {
    DWFCore::DWFInputStream* stream = openEntryStream(name, false);
    if (stream == nullptr) {
      static constexpr auto function = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
      PartNames::throwMissingPart(u"Manifest part not found", name, function.text);
    }
    part->setInputStream(stream, 0, true);
  }
  if (loadRelationships) {
    // A part without relationships has no relationships part.
    std::unique_ptr<DWFCore::DWFInputStream> relationships(openEntryStream(part->relationshipUri(), false));
    if (relationships) part->loadRelationships(relationships.get());
  }
  return part.release();
}

DWFXDWFProperties* DWFPackageReader::getDWFProperties() {
  if (_packageInfo.kind != PackageDWFX && _packageInfo.kind != PackageDWFXEncrypted) return nullptr;
  if (_dwfxProperties != nullptr) return _dwfxProperties;
  // A package with OPC relationships but no DWFx document (an XPS or office document) has no
  // DWFx properties either.
  DWFString sequencePartName;
  // Runs before _getDWFXManifestPart, whose call to _getManifestFilename would raise for these
  // outcomes. Once the name is found it is kept, so the document sequence is not parsed a second
  // time.
  if (findDWFXManifestName(sequencePartName) != DWFXDocumentLookup::Found) return nullptr;
  // Only the relationships are wanted: the manifest's own bytes are not opened, so a missing
  // manifest part raises nothing here.
  std::unique_ptr<OPCPart> manifest(_getDWFXManifestPart(false, true));
  if (!manifest) return nullptr;
  const DWFString target = firstInternalTarget(*manifest, manifest->uri(), DWFXXML::kRelationshipTypeDWFProperties);
  manifest.reset();
  if (target.empty()) return nullptr;
  std::unique_ptr<DWFCore::DWFInputStream> stream(openEntryStream(target, false));
  if (!stream) return nullptr;
  std::unique_ptr<DWFXDWFProperties> properties(new (std::nothrow) DWFXDWFProperties());
  if (!properties) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate DWFXDWFProperties");
  DWFCore::DWFXMLParser parser(*properties);
  parser.parseDocument(*stream);
  // Stored only after parsing has succeeded. If the parser throws, the unique_ptr frees the
  // half-filled object and the member stays null, so a later call reads the part anew.
  _dwfxProperties = properties.release();
  return _dwfxProperties;
}

}  // namespace DWFToolkit
