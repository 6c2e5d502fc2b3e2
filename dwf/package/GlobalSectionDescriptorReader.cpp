// DWFGlobalSectionDescriptorReader: its grammar and its placeholder receivers.
#include "dwf/package/GlobalSectionDescriptorReader.h"

#include <utility>

#include "dwf/package/SectionDescriptorWalk.h"

namespace DWFToolkit {

namespace {

// Reads a global section's descriptor by forwarding every parser event to the DWFDescriptorWalk
// functions. This constant grammar names the root and ties each kind of item to its mask bit,
// while all that changes during a parse is in the reader's _state. Finished items go to the
// virtual provide methods, which here return them unkept, so a subclass overrides those it wants.
const tDescriptorGrammar kGrammar = {
    .root = DWFXMLVocabulary::kElementGlobal,
    .prefixes = DWFXMLAttributeReader::kPackagePrefixes,
    .attributeGate = 0xF,
    .name = DWFGlobalSectionDescriptorReader::eProvideName,
    .version = DWFGlobalSectionDescriptorReader::eProvideVersion,
    .properties = DWFGlobalSectionDescriptorReader::eProvideProperties,
    .resources = DWFGlobalSectionDescriptorReader::eProvideResources,
    .bookmark = DWFGlobalSectionDescriptorReader::eProvideBookmarks,
    .resource = DWFGlobalSectionDescriptorReader::eProvideResource,
    .fontResource = DWFGlobalSectionDescriptorReader::eProvideFontResource,
    .graphicResource = DWFGlobalSectionDescriptorReader::eProvideGraphicResource,
    .imageResource = DWFGlobalSectionDescriptorReader::eProvideImageResource,
};

}  // namespace

// The two masks are separate: the base class is given eRootAll whatever the caller asks for, and
// elementMask restricts only what the walk takes.
DWFGlobalSectionDescriptorReader::DWFGlobalSectionDescriptorReader(DWFPackageReader* packageReader,
                                                                   uint32_t elementMask)
    : DWFSectionDescriptorReader(packageReader, eRootAll), _state(elementMask) {}

DWFGlobalSectionDescriptorReader::~DWFGlobalSectionDescriptorReader() = default;

void DWFGlobalSectionDescriptorReader::discardPendingDocument() noexcept { DWFDescriptorWalk::discard(*this, _state); }

void DWFGlobalSectionDescriptorReader::onStartElement(const char* name, const char** attributes) {
  DWFDescriptorWalk::start(*this, kGrammar, _state, name, attributes);
}

// The name is ignored, so the walk has to tell from _state which element is closing. Start and end
// events must therefore arrive in balanced pairs.
void DWFGlobalSectionDescriptorReader::onEndElement(const char*) { DWFDescriptorWalk::end(*this, kGrammar, _state); }

void DWFGlobalSectionDescriptorReader::readRootAttributes(const char** attributes) {
  DWFDescriptorWalk::readRootAttributes(*this, kGrammar, _state, attributes);
}

const char* DWFGlobalSectionDescriptorReader::provideName(const char* name) { return name; }

double DWFGlobalSectionDescriptorReader::provideVersion(double version) { return version; }

// Returning the pointer gives ownership back, and the reader frees the object. An override that
// keeps it moves it out and returns null, as DWFGlobalSection::provideBookmark does; the resource
// methods below follow the same rule.
std::unique_ptr<DWFProperty> DWFGlobalSectionDescriptorReader::provideProperty(std::unique_ptr<DWFProperty> property) {
  return property;
}

std::unique_ptr<DWFResource> DWFGlobalSectionDescriptorReader::provideResource(std::unique_ptr<DWFResource> resource) {
  return resource;
}

std::unique_ptr<DWFFontResource> DWFGlobalSectionDescriptorReader::provideFontResource(
    std::unique_ptr<DWFFontResource> resource) {
  return resource;
}

std::unique_ptr<DWFGraphicResource> DWFGlobalSectionDescriptorReader::provideGraphicResource(
    std::unique_ptr<DWFGraphicResource> resource) {
  return resource;
}

std::unique_ptr<DWFImageResource> DWFGlobalSectionDescriptorReader::provideImageResource(
    std::unique_ptr<DWFImageResource> resource) {
  return resource;
}

// Called once the top-level element has ended, so the bookmark already holds its whole tree, and
// returning it lets go of that tree too.
std::unique_ptr<DWFBookmark> DWFGlobalSectionDescriptorReader::provideBookmark(std::unique_ptr<DWFBookmark> bookmark) {
  return bookmark;
}

}  // namespace DWFToolkit
