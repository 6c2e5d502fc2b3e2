// DWFEModelSectionDescriptorReader: its grammar and its placeholder receivers.
#include "dwf/package/EModelSectionDescriptorReader.h"

#include <utility>

#include "dwf/package/SectionDescriptorWalk.h"

namespace DWFToolkit {

namespace {

// Describes the eModel descriptor as a table and leaves the parsing to DWFDescriptorWalk, which
// gets the reader, this table and the reader's state with each XML event. The table is constant
// and shared by all readers, while progress and element mask are in each reader's _state. The
// provide methods are the points where a subclass takes over values and objects; here they hand
// everything straight back. The fields left out of the table, such as color, objectId and paper,
// keep their defaults.
const tDescriptorGrammar kGrammar = {
    .root = DWFXMLVocabulary::kElementSpace,
    .prefixes = DWFXMLAttributeReader::kEModelPrefixes,
    .attributeGate = 0xF,
    .name = DWFEModelSectionDescriptorReader::eProvideName,
    .version = DWFEModelSectionDescriptorReader::eProvideVersion,
    .plotOrder = DWFEModelSectionDescriptorReader::eProvidePlotOrder,
    .properties = DWFEModelSectionDescriptorReader::eProvideProperties,
    .resources = DWFEModelSectionDescriptorReader::eProvideResources,
    .units = DWFEModelSectionDescriptorReader::eProvideUnits,
    .resource = DWFEModelSectionDescriptorReader::eProvideResource,
    .fontResource = DWFEModelSectionDescriptorReader::eProvideFontResource,
    .graphicResource = DWFEModelSectionDescriptorReader::eProvideGraphicResource,
    .imageResource = DWFEModelSectionDescriptorReader::eProvideImageResource,
    .contentPresentationResource = DWFEModelSectionDescriptorReader::eProvideContentPresentationResource,
    .sectionContentResources = true,
    .coordinateSystems = true,
    .relationships = true,
};

}  // namespace

// The caller's mask goes only into the walk state; the base reader is always given eRootAll.
DWFEModelSectionDescriptorReader::DWFEModelSectionDescriptorReader(DWFPackageReader* packageReader,
                                                                   uint32_t elementMask)
    : DWFSectionDescriptorReader(packageReader, eRootAll), _state(elementMask) {}

DWFEModelSectionDescriptorReader::~DWFEModelSectionDescriptorReader() = default;

// An exception leaving the discard would end the program, as the method is noexcept.
void DWFEModelSectionDescriptorReader::discardPendingDocument() noexcept { DWFDescriptorWalk::discard(*this, _state); }

void DWFEModelSectionDescriptorReader::onStartElement(const char* name, const char** attributes) {
  DWFDescriptorWalk::start(*this, kGrammar, _state, name, attributes);
}

// The element name is dropped: the walk knows from _state which element is closing. Start and end
// events must therefore reach the same reader in document order.
void DWFEModelSectionDescriptorReader::onEndElement(const char*) { DWFDescriptorWalk::end(*this, kGrammar, _state); }

// Uses the same table and state as the element events, so both paths follow one grammar.
void DWFEModelSectionDescriptorReader::readRootAttributes(const char** attributes) {
  DWFDescriptorWalk::readRootAttributes(*this, kGrammar, _state, attributes);
}

// Gives back the pointer it was handed, without copying the text.
const char* DWFEModelSectionDescriptorReader::provideName(const char* name) { return name; }

double DWFEModelSectionDescriptorReader::provideVersion(double version) { return version; }

double DWFEModelSectionDescriptorReader::providePlotOrder(double plotOrder) { return plotOrder; }

// Returning the pointer gives ownership back, and the units are freed by the reader. An override
// that keeps them moves them out and returns null, as DWFEModelSection::provideUnits does.
std::unique_ptr<DWFUnits> DWFEModelSectionDescriptorReader::provideUnits(std::unique_ptr<DWFUnits> units) {
  return units;
}

std::unique_ptr<DWFProperty> DWFEModelSectionDescriptorReader::provideProperty(std::unique_ptr<DWFProperty> property) {
  return property;
}

std::unique_ptr<DWFResource> DWFEModelSectionDescriptorReader::provideResource(std::unique_ptr<DWFResource> resource) {
  return resource;
}

// Has its own method so that an override receives the font resource with its full type and needs
// no cast.
std::unique_ptr<DWFFontResource> DWFEModelSectionDescriptorReader::provideFontResource(
    std::unique_ptr<DWFFontResource> resource) {
  return resource;
}

std::unique_ptr<DWFGraphicResource> DWFEModelSectionDescriptorReader::provideGraphicResource(
    std::unique_ptr<DWFGraphicResource> resource) {
  return resource;
}

std::unique_ptr<DWFImageResource> DWFEModelSectionDescriptorReader::provideImageResource(
    std::unique_ptr<DWFImageResource> resource) {
  return resource;
}

// The signature equals that of provideResource; only the method name tells an override which kind
// of element the resource came from.
std::unique_ptr<DWFResource> DWFEModelSectionDescriptorReader::provideContentPresentationResource(
    std::unique_ptr<DWFResource> resource) {
  return resource;
}

}  // namespace DWFToolkit
