// The OPC package: its parts, its relationships and their writing.
#include "dwf/opc/Package.h"

#include <new>

#include "dwf/opc/Vocabulary.h"
#include "dwfcore/Exception.h"
#include "dwfcore/XMLParser.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// Deletes the stream it holds when it goes, also while an exception passes.
typedef std::unique_ptr<DWFCore::DWFInputStream> tStreamHolder;

}  // namespace

// Both parts stay in local holders until they are set up, because the destructor does not run for
// a constructor that throws; a failure while the content types or the relationship are being
// filled in still frees both.
OPCPackage::OPCPackage() : _coreProperties(nullptr), _contentTypes(nullptr) {
  std::unique_ptr<OPCCoreProperties> coreProperties(new (std::nothrow) OPCCoreProperties());
  if (!coreProperties) {
    _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate memory for the package core properties.");
  }
  std::unique_ptr<OPCContentTypes> contentTypes(new (std::nothrow) OPCContentTypes());
  if (!contentTypes) {
    _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate memory for the package content types.");
  }
  contentTypes->addOverride(coreProperties->uri(), u"application/vnd.openxmlformats-package.core-properties+xml");
  contentTypes->addDefault(u"rels", u"application/vnd.openxmlformats-package.relationships+xml");
  ownRelationships().addRelationship(coreProperties.get(), OPCXML::kRelationshipTypeCoreProperties,
                                  OPCRelationship::eInternal);
  // From here on nothing throws but allocation in the list: the list owns the parts once they
  // are in it.
  _contentTypes = contentTypes.get();
  // Both members are set before the parts join the list. The content types go in first, and since
  // serialize walks the list in order, that part is also written first.
  _coreProperties = coreProperties.get();
  addPart(contentTypes.release(), true);
  addPart(coreProperties.release(), true);
}

// The two parts go while the object is still a whole OPCPackage, so the deletion of an owned one
// still reaches this class's onOwnableDeleted, which clears the pointer and the relationships to
// it. The container's other parts are deleted later, by the base destructor, when the package
// relationships are already gone.
OPCPackage::~OPCPackage() {
  if (_contentTypes != nullptr) dropPart(_contentTypes);
  if (_coreProperties != nullptr) dropPart(_coreProperties);
  releaseRelationships();
}

void OPCPackage::dropPart(OPCPart* part) {
  // The qualified call skips the override: it takes the entry out of the list but leaves the
  // package's pointers and relationships alone. If the package owns the part, the delete below
  // then announces itself to the override; a part that is only observed makes no such
  // announcement.
  OPCPartContainer::onOwnableDeleted(*part);
  if (part->currentOwner() == this) {
    delete part;
  } else {
    part->removeObserver(this);
  }
}

void OPCPackage::onOwnableDeleted(DWFCore::IDWFOwnable& ownable) {
  OPCPartContainer::onOwnableDeleted(ownable);
  OPCPart* gone = nullptr;
  if (_coreProperties != nullptr && &ownable == static_cast<DWFCore::IDWFOwnable*>(_coreProperties)) {
    gone = _coreProperties;
    // Cleared before the relationships are touched, so coreProperties() gives null from here on,
    // and a later setCoreProperties skips its copying and dropping steps.
    _coreProperties = nullptr;
  } else if (_contentTypes != nullptr && &ownable == static_cast<DWFCore::IDWFOwnable*>(_contentTypes)) {
    gone = _contentTypes;
    _contentTypes = nullptr;
  }
  // Only the pointer is compared: the part is being destroyed.
  if (gone != nullptr) ownRelationships().deleteRelationshipsByTarget(gone);
}

void OPCPackage::readRelationships(OPCPhysicalLayerReader* reader) {
  if (reader == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A valid physical layer reader must be provided");
  }
  tStreamHolder stream(reader->read(OPCPackageNames::kPackageRelationships));
  if (!stream) return;
  // The package's own relationships act as the parser's handler, so parsed entries go straight
  // into the list that already holds the core-properties relationship made by the constructor.
  DWFCore::DWFXMLParser parser(ownRelationships());
  parser.parseDocument(*stream);
}

void OPCPackage::setCoreProperties(OPCCoreProperties* coreProperties, bool own) {
  if (coreProperties == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"A valid core properties part must be provided");
  }
  OPCCoreProperties* const current = _coreProperties;
  if (coreProperties == current) {
    // Replacing the part with itself would delete the part being installed.
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"The core properties part is already the package's");
  }
  if (current != nullptr) {
    // Every relationship to copy must have a target part: checked first, so that a refusal
    // leaves the package with its old part and its core-properties relationship.
    std::unique_ptr<OPCRelationshipContainerInterface::tIterator> toCopy(current->relationships());
    for (; toCopy && toCopy->hasCurrent(); toCopy->advance()) {
      if (toCopy->get()->target() == nullptr) {
        _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No target part specified when defining a relationship");
      }
    }
    // This has to be done here: dropPart does not remove relationships itself, and with the
    // pointer cleared below, onOwnableDeleted no longer recognises the old part.
    ownRelationships().deleteRelationshipsByTarget(current);
    std::unique_ptr<OPCRelationshipContainerInterface::tIterator> copies(current->relationships());
    for (; copies && copies->hasCurrent(); copies->advance()) {
      OPCRelationship* relationship = copies->get();
      coreProperties->addRelationship(relationship->target(), relationship->type(), relationship->targetMode());
    }
    _coreProperties = nullptr;
    dropPart(current);
  }
  _coreProperties = coreProperties;
  ownRelationships().addRelationship(coreProperties, OPCXML::kRelationshipTypeCoreProperties,
                                  OPCRelationship::eInternal);
  // The new part is appended, so it loses the old one's place: content types, core properties, A
  // becomes content types, A, new core properties, and it is written in that order.
  addPart(coreProperties, own);
}

DWFCore::DWFInputStream* OPCPackage::getRelationshipsInputStream() { return ownRelationships().getInputStream(); }

// The writer is neither opened nor closed here; that is left to the caller. An exception part way
// through leaves whatever was already handed to the writer.
void OPCPackage::serialize(OPCPhysicalLayerWriter* writer) {
  if (writer == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A valid physical layer writer must be provided");
  if (relationshipCount() > 0) {
    tStreamHolder stream(getRelationshipsInputStream());
    if (!stream) _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"Error acquiring streams");
    writer->write(OPCPackageNames::kPackageRelationships, stream.get());
  }
  std::unique_ptr<OPCPartContainer::tPartIterator> walk(parts());
  for (; walk->hasCurrent(); walk->advance()) {
    OPCPart* part = walk->get();
    if (part == nullptr) continue;
    // A part that has no data gives a null stream and ends the whole write with an exception,
    // whereas a part whose data stream is merely empty is written with zero bytes.
    tStreamHolder stream(part->getInputStream());
    if (!stream) _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"Error acquiring streams");
    writer->write(part->uri(), stream.get());
    if (part->relationshipCount() > 0) {
      // For a part at /CoreProperties.xml this is /_rels/CoreProperties.xml.rels.
      const DWFString relationshipsName = part->relationshipUri();
      tStreamHolder relationships(part->getRelationshipsInputStream());
      if (!relationships) _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"Error acquiring streams");
      writer->write(relationshipsName, relationships.get());
    }
  }
}

}  // namespace DWFToolkit
