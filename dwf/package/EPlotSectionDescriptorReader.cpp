// DWFEPlotSectionDescriptorReader: its grammar and its placeholder receivers.
#include "dwf/package/EPlotSectionDescriptorReader.h"

#include <utility>

#include "dwf/package/SectionDescriptorWalk.h"

namespace DWFToolkit {

namespace {

// Ties the ePlot descriptor's attributes and elements to the mask bits that switch them on, and
// forwards each XML event with this table to DWFDescriptorWalk. What the walk has read so far is
// held in the reader's _state, next to the mask, so one table serves all readers. Finished values
// and objects come back through the provide methods, which return them unchanged unless a subclass
// overrides them. The attributeGate is the union of the five attribute bits: 0x1, 0x2, 0x4, 0x8
// and 0x10 give 0x1F, so a new attribute bit has to be added to it.
const tDescriptorGrammar kGrammar = {
    .root = DWFXMLVocabulary::kElementPage,
    .prefixes = DWFXMLAttributeReader::kEPlotPrefixes,
    .attributeGate = 0x1F,
    .name = DWFEPlotSectionDescriptorReader::eProvideName,
    .version = DWFEPlotSectionDescriptorReader::eProvideVersion,
    .plotOrder = DWFEPlotSectionDescriptorReader::eProvidePlotOrder,
    .color = DWFEPlotSectionDescriptorReader::eProvideColor,
    .objectId = DWFEPlotSectionDescriptorReader::eProvideObjectID,
    .properties = DWFEPlotSectionDescriptorReader::eProvideProperties,
    .resources = DWFEPlotSectionDescriptorReader::eProvideResources,
    .paper = DWFEPlotSectionDescriptorReader::eProvidePaper,
    .resource = DWFEPlotSectionDescriptorReader::eProvideResource,
    .fontResource = DWFEPlotSectionDescriptorReader::eProvideFontResource,
    .graphicResource = DWFEPlotSectionDescriptorReader::eProvideGraphicResource,
    .imageResource = DWFEPlotSectionDescriptorReader::eProvideImageResource,
    .contentPresentationResource = DWFEPlotSectionDescriptorReader::eProvideContentPresentationResource,
    .sectionContentResources = true,
    .coordinateSystems = true,
    .relationships = true,
};

}  // namespace

// A mask of 0x21, for example, takes the name (0x1) and the paper (0x20) and skips the rest. The
// mask is not passed to the base, which gets eRootAll.
DWFEPlotSectionDescriptorReader::DWFEPlotSectionDescriptorReader(DWFPackageReader* packageReader, uint32_t elementMask)
    : DWFSectionDescriptorReader(packageReader, eRootAll), _state(elementMask) {}

// The body is empty; anything still pending is released by the destructors of the members and the
// base.
DWFEPlotSectionDescriptorReader::~DWFEPlotSectionDescriptorReader() = default;

// The mask survives, so the reader can go on to another document with the same selection.
void DWFEPlotSectionDescriptorReader::discardPendingDocument() noexcept { DWFDescriptorWalk::discard(*this, _state); }

void DWFEPlotSectionDescriptorReader::onStartElement(const char* name, const char** attributes) {
  DWFDescriptorWalk::start(*this, kGrammar, _state, name, attributes);
}

// The walk gets no name here and relies on the nesting recorded by the start events.
void DWFEPlotSectionDescriptorReader::onEndElement(const char*) { DWFDescriptorWalk::end(*this, kGrammar, _state); }

void DWFEPlotSectionDescriptorReader::readRootAttributes(const char** attributes) {
  DWFDescriptorWalk::readRootAttributes(*this, kGrammar, _state, attributes);
}

const char* DWFEPlotSectionDescriptorReader::provideName(const char* name) { return name; }

const char* DWFEPlotSectionDescriptorReader::provideObjectID(const char* objectId) { return objectId; }

double DWFEPlotSectionDescriptorReader::provideVersion(double version) { return version; }

double DWFEPlotSectionDescriptorReader::providePlotOrder(double plotOrder) { return plotOrder; }

// An override's return value is a plain number, so storing the colour and returning it, as
// DWFEPlotSection does, is enough.
uint32_t DWFEPlotSectionDescriptorReader::provideColor(uint32_t color) { return color; }

// Whatever is returned is freed by the reader. To keep the paper an override must move it away and
// return null; a raw pointer saved from it would dangle.
std::unique_ptr<DWFPaper> DWFEPlotSectionDescriptorReader::providePaper(std::unique_ptr<DWFPaper> paper) {
  return paper;
}

std::unique_ptr<DWFProperty> DWFEPlotSectionDescriptorReader::provideProperty(std::unique_ptr<DWFProperty> property) {
  return property;
}

// The same ownership rule holds for all the resource methods that follow.
std::unique_ptr<DWFResource> DWFEPlotSectionDescriptorReader::provideResource(std::unique_ptr<DWFResource> resource) {
  return resource;
}

std::unique_ptr<DWFFontResource> DWFEPlotSectionDescriptorReader::provideFontResource(
    std::unique_ptr<DWFFontResource> resource) {
  return resource;
}

std::unique_ptr<DWFGraphicResource> DWFEPlotSectionDescriptorReader::provideGraphicResource(
    std::unique_ptr<DWFGraphicResource> resource) {
  return resource;
}

std::unique_ptr<DWFImageResource> DWFEPlotSectionDescriptorReader::provideImageResource(
    std::unique_ptr<DWFImageResource> resource) {
  return resource;
}

// Kept apart from provideResource by name alone, as both take a plain DWFResource.
std::unique_ptr<DWFResource> DWFEPlotSectionDescriptorReader::provideContentPresentationResource(
    std::unique_ptr<DWFResource> resource) {
  return resource;
}

}  // namespace DWFToolkit
