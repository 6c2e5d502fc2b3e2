// DWFDataSectionDescriptorReader: its grammar and its placeholder receivers.
#include "dwf/package/DataSectionDescriptorReader.h"

#include <utility>

#include "dwf/package/SectionDescriptorWalk.h"

namespace DWFToolkit {

namespace {

// Reads the descriptor of a data section by handing each parser event to a shared walk. The walk
// gets this object, the constant grammar and the reader's own _state, so progress lives in the
// state and one grammar serves all readers. The grammar ties each part of the descriptor to an
// eProvide flag of this class. The provide methods here hand back what they are given, and a
// derived class overrides those whose values it wants to keep. C++ requires the designated fields
// to stay in the order the struct declares them.
const tDescriptorGrammar kGrammar = {
    .root = DWFXMLVocabulary::kElementSection,
    .prefixes = DWFXMLAttributeReader::kDataPrefixes,
    .attributeGate = 0xF,
    .name = DWFDataSectionDescriptorReader::eProvideName,
    .version = DWFDataSectionDescriptorReader::eProvideVersion,
    .plotOrder = DWFDataSectionDescriptorReader::eProvidePlotOrder,
    .objectId = DWFDataSectionDescriptorReader::eProvideObjectID,
    .properties = DWFDataSectionDescriptorReader::eProvideProperties,
    .resources = DWFDataSectionDescriptorReader::eProvideResources,
    .resource = DWFDataSectionDescriptorReader::eProvideResource,
    .fontResource = DWFDataSectionDescriptorReader::eProvideFontResource,
    .imageResource = DWFDataSectionDescriptorReader::eProvideImageResource,
    .contentPresentationResource = DWFDataSectionDescriptorReader::eProvideContentPresentationResource,
    .sectionContentResources = true,
    .relationships = true,
};

}  // namespace

// The two masks are separate: the base class gets eRootAll whatever the caller chooses, while
// elementMask goes into the walk's state.
DWFDataSectionDescriptorReader::DWFDataSectionDescriptorReader(DWFPackageReader* packageReader, uint32_t elementMask)
    : DWFSectionDescriptorReader(packageReader, eRootAll), _state(elementMask) {}

DWFDataSectionDescriptorReader::~DWFDataSectionDescriptorReader() = default;

void DWFDataSectionDescriptorReader::discardPendingDocument() noexcept { DWFDescriptorWalk::discard(*this, _state); }

void DWFDataSectionDescriptorReader::onStartElement(const char* name, const char** attributes) {
  DWFDescriptorWalk::start(*this, kGrammar, _state, name, attributes);
}

// The element's name is not passed on, so the walk has to tell from _state what is ending. Start
// and end events must therefore arrive in matching pairs.
void DWFDataSectionDescriptorReader::onEndElement(const char*) { DWFDescriptorWalk::end(*this, kGrammar, _state); }

void DWFDataSectionDescriptorReader::readRootAttributes(const char** attributes) {
  DWFDescriptorWalk::readRootAttributes(*this, kGrammar, _state, attributes);
}

// The same pointer goes back without a copy, so the result lives no longer than the caller's text.
const char* DWFDataSectionDescriptorReader::provideName(const char* name) { return name; }

const char* DWFDataSectionDescriptorReader::provideObjectID(const char* objectId) { return objectId; }

double DWFDataSectionDescriptorReader::provideVersion(double version) { return version; }

double DWFDataSectionDescriptorReader::providePlotOrder(double plotOrder) { return plotOrder; }

// Ownership comes in with the argument and leaves with the result, so nothing is kept here.
// Returning a by-value parameter moves it, which a unique_ptr needs.
std::unique_ptr<DWFProperty> DWFDataSectionDescriptorReader::provideProperty(std::unique_ptr<DWFProperty> property) {
  return property;
}

std::unique_ptr<DWFResource> DWFDataSectionDescriptorReader::provideResource(std::unique_ptr<DWFResource> resource) {
  return resource;
}

std::unique_ptr<DWFFontResource> DWFDataSectionDescriptorReader::provideFontResource(
    std::unique_ptr<DWFFontResource> resource) {
  return resource;
}

std::unique_ptr<DWFImageResource> DWFDataSectionDescriptorReader::provideImageResource(
    std::unique_ptr<DWFImageResource> resource) {
  return resource;
}

// Takes the same type as provideResource, but as a method of its own it lets an override treat
// these resources differently.
std::unique_ptr<DWFResource> DWFDataSectionDescriptorReader::provideContentPresentationResource(
    std::unique_ptr<DWFResource> resource) {
  return resource;
}

}  // namespace DWFToolkit
