// DWFEModelSection: its factory, its interface, what it keeps of its descriptor and how it
// writes the descriptor.
#include "dwf/package/EModelSection.h"

#include "dwf/package/TypedSection.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

namespace {

// Reads the descriptor of a model section into the section itself and writes it back from there.
// The section is its own descriptor reader: readDescriptor passes it both as the section and as
// the reader, and the provide methods then store what the parse hands them. serializeXML uses
// kRoot to open the root element and adds the units and the general section content inside it.
const DWFSection::tDescriptorRoot kRoot = {
    .element = DWFXMLVocabulary::kElementSpace,
    .namespaceName = "eModel",
    .namespaceHead = "DWF-eModel:",
    .writesObjectID = false,
    .writesPlotOrder = true,
    .namedBySectionName = false,
};

}  // namespace

DWFEModelSection::DWFEModelSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title,
                                   DWFPackageReader* packageReader)
    : DWFSection(DWFCore::DWFString(DWFXMLVocabulary::kSectionTypeEModel), name, title, packageReader),
      DWFEModelSectionDescriptorReader(packageReader, eProvideAll) {
  // Done in the body, when both bases are constructed, because the section hands out a pointer to
  // itself.
  setElementBuilder(static_cast<DWFXMLElementBuilder*>(this));
}

DWFEModelSection::~DWFEModelSection() = default;

DWFResource* DWFEModelSection::readDescriptor(DWFCore::DWFXMLCallback* reader) {
  return DWFReadTypedDescriptor(*this, *this, reader);
}

DWFInterface* DWFEModelSection::buildInterface() {
  return newInterface(u"eModel", u"75E513A9-6C41-4C91-BAA6-81E593FAAC10");
}

void DWFEModelSection::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & eDescriptorForm) == 0) {
    DWFSection::serializeXML(serializer, flags);
    return;
  }
  // Swaps whatever prefix the caller chose for the eModel one and leaves the other flags alone.
  // With eDescriptorForm and ePrefixEPlot coming in, eDescriptorForm and ePrefixEModel go on to
  // the units and the section content.
  const uint32_t inner = (flags & ~uint32_t(ePrefixEPlot | ePrefixData)) | ePrefixEModel;
  // Leaves the root open for the children; the endElement below closes it.
  startDescriptorRoot(serializer, kRoot, inner);
  if (_units) _units->serializeXML(serializer, inner);
  DWFSection::serializeXML(serializer, inner);
  serializer.endElement();
}

DWF_TYPED_SECTION_KEEPS_NAME_AND_VERSION(DWFEModelSection)
DWF_TYPED_SECTION_KEEPS_PLOT_ORDER(DWFEModelSection)

std::unique_ptr<DWFUnits> DWFEModelSection::provideUnits(std::unique_ptr<DWFUnits> units) {
  // The later of two units elements wins; the section keeps the object it was handed.
  if (units) _units = std::move(units);
  // Null tells the reader that nothing is left for it to free. A null argument leaves the units
  // already held in place.
  return nullptr;
}

// These macros stand for the provide overrides declared in the header. The method is named as well
// as the type, since DWFResource serves both provideResource and
// provideContentPresentationResource.
DWF_TYPED_SECTION_KEEPS_PROPERTIES(DWFEModelSection, true)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFEModelSection, DWFResource, provideResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFEModelSection, DWFFontResource, provideFontResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFEModelSection, DWFGraphicResource, provideGraphicResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFEModelSection, DWFImageResource, provideImageResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFEModelSection, DWFResource, provideContentPresentationResource)

}  // namespace DWFToolkit
