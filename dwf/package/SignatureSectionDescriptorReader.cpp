// DWFSignatureSectionDescriptorReader: its grammar and its placeholder receivers.
#include "dwf/package/SignatureSectionDescriptorReader.h"

#include <utility>

#include "dwf/package/SectionDescriptorWalk.h"

namespace DWFToolkit {

namespace {

// The callbacks hold no parsing logic of their own; they hand DWFDescriptorWalk this object, the
// constant grammar and the reader's state. The grammar is shared by all readers of this class,
// while what differs from one to the next sits in _state, starting with the element mask. The gate
// 0x7 is the union of the name, version and object id bits (0x1, 0x2 and 0x4).
const tDescriptorGrammar kGrammar = {
    .root = DWFXMLVocabulary::kElementSection,
    .prefixes = DWFXMLAttributeReader::kSignaturesPrefixes,
    .attributeGate = 0x7,
    .name = DWFSignatureSectionDescriptorReader::eProvideName,
    .version = DWFSignatureSectionDescriptorReader::eProvideVersion,
    .objectId = DWFSignatureSectionDescriptorReader::eProvideObjectID,
    .properties = DWFSignatureSectionDescriptorReader::eProvideProperties,
    .resources = DWFSignatureSectionDescriptorReader::eProvideResources,
    .resource = DWFSignatureSectionDescriptorReader::eProvideResource,
    .signatureResource = DWFSignatureSectionDescriptorReader::eProvideSignatureResource,
};

}  // namespace

// The base is given eRootAll whatever the mask, so elementMask narrows the reading through _state
// alone. A mask of 0xBF, which is 0xFF without 0x40, leaves out eProvideResource and keeps the
// rest.
DWFSignatureSectionDescriptorReader::DWFSignatureSectionDescriptorReader(DWFPackageReader* packageReader,
                                                                         uint32_t elementMask)
    : DWFSectionDescriptorReader(packageReader, eRootAll), _state(elementMask) {}

DWFSignatureSectionDescriptorReader::~DWFSignatureSectionDescriptorReader() = default;

// DWFReadTypedDescriptor calls this inside a catch block before it rethrows, so it must not throw
// itself.
void DWFSignatureSectionDescriptorReader::discardPendingDocument() noexcept {
  DWFDescriptorWalk::discard(*this, _state);
}

void DWFSignatureSectionDescriptorReader::onStartElement(const char* name, const char** attributes) {
  DWFDescriptorWalk::start(*this, kGrammar, _state, name, attributes);
}

// The element name is dropped: the walk has to know from _state which element is closing, so each
// start must have reached it too.
void DWFSignatureSectionDescriptorReader::onEndElement(const char*) { DWFDescriptorWalk::end(*this, kGrammar, _state); }

void DWFSignatureSectionDescriptorReader::readRootAttributes(const char** attributes) {
  DWFDescriptorWalk::readRootAttributes(*this, kGrammar, _state, attributes);
}

const char* DWFSignatureSectionDescriptorReader::provideName(const char* name) { return name; }

const char* DWFSignatureSectionDescriptorReader::provideObjectID(const char* objectId) { return objectId; }

double DWFSignatureSectionDescriptorReader::provideVersion(double version) { return version; }

// Returning the pointer gives ownership back, and the resource operations below do the same. An
// override that keeps the item moves it out and returns null, as DWFSignatureSection does.
std::unique_ptr<DWFProperty> DWFSignatureSectionDescriptorReader::provideProperty(
    std::unique_ptr<DWFProperty> property) {
  return property;
}

std::unique_ptr<DWFResource> DWFSignatureSectionDescriptorReader::provideResource(
    std::unique_ptr<DWFResource> resource) {
  return resource;
}

std::unique_ptr<DWFSignatureResource> DWFSignatureSectionDescriptorReader::provideSignatureResource(
    std::unique_ptr<DWFSignatureResource> resource) {
  return resource;
}

}  // namespace DWFToolkit
