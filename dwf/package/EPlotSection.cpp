// DWFEPlotSection: its factory, its interface, what it keeps of its descriptor and how it
// writes the descriptor.
#include "dwf/package/EPlotSection.h"

#include "dwf/package/TypedSection.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

namespace {

// Keeps a sheet's descriptor values in the section and writes them back as a "Page" element. The
// section is also the reader of its descriptor, so a parse calls the provide methods below, which
// store name, colour, paper and resources directly. serializeXML opens the root from kRoot, then
// adds the colour, the paper and the general section content in that order.
const DWFSection::tDescriptorRoot kRoot = {
    .element = DWFXMLVocabulary::kElementPage,
    .namespaceName = "ePlot",
    .namespaceHead = "DWF-ePlot:",
    .writesObjectID = true,
    .writesPlotOrder = true,
    .namedBySectionName = false,
};

// White is the colour a sheet has when the descriptor names none.
constexpr uint32_t kUnwrittenColor = 0xFFFFFF;

}  // namespace

// A new section is black, which is not the unwritten colour, so a sheet written without a colour
// having been provided still gets a "color" attribute.
DWFEPlotSection::DWFEPlotSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title,
                                 DWFPackageReader* packageReader)
    : DWFSection(DWFCore::DWFString(DWFXMLVocabulary::kSectionTypeEPlot), name, title, packageReader),
      DWFEPlotSectionDescriptorReader(packageReader, eProvideAll),
      _color(0) {
  setElementBuilder(static_cast<DWFXMLElementBuilder*>(this));
}

DWFEPlotSection::~DWFEPlotSection() = default;

DWFResource* DWFEPlotSection::readDescriptor(DWFCore::DWFXMLCallback* reader) {
  return DWFReadTypedDescriptor(*this, *this, reader);
}

DWFInterface* DWFEPlotSection::buildInterface() {
  return newInterface(u"ePlot", u"715941D4-1AC2-4545-8185-BC40E053B551");
}

void DWFEPlotSection::setPaper(const DWFPaper* paper) {
  // The copy is made before reset frees the old paper, so passing the section's own paper() works
  // too. Null drops the paper.
  _paper.reset(paper != nullptr ? new DWFPaper(*paper) : nullptr);
}

void DWFEPlotSection::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & eDescriptorForm) == 0) {
    DWFSection::serializeXML(serializer, flags);
    return;
  }
  // The content of a sheet is always written with the ePlot prefix, even if the caller asked for
  // another. eDescriptorForm stays set, so the calls below see it as well.
  const uint32_t inner = (flags & ~uint32_t(ePrefixEModel | ePrefixData)) | ePrefixEPlot;
  startDescriptorRoot(serializer, kRoot, inner);
  // Has to come before the paper, because attributes can only be added while the root's start tag
  // is open. All 32 bits are compared: 0xFFFFFF is left out, but a value with anything in the top
  // byte is written.
  if (_color != kUnwrittenColor) {
    serializer.addAttribute(DWFCore::DWFString(DWFXMLVocabulary::kAttributeColor), DWFColorText(_color));
  }
  if (_paper) _paper->serializeXML(serializer, inner);
  DWFSection::serializeXML(serializer, inner);
  serializer.endElement();
}

DWF_TYPED_SECTION_KEEPS_NAME_AND_VERSION(DWFEPlotSection)
DWF_TYPED_SECTION_KEEPS_OBJECT_ID(DWFEPlotSection)
DWF_TYPED_SECTION_KEEPS_PLOT_ORDER(DWFEPlotSection)

uint32_t DWFEPlotSection::provideColor(uint32_t color) {
  // The colour is a plain value, so it is returned as it came; there is no ownership to signal as
  // with the paper.
  _color = color;
  return color;
}

std::unique_ptr<DWFPaper> DWFEPlotSection::providePaper(std::unique_ptr<DWFPaper> paper) {
  // The later of two papers wins; the section keeps the object it was handed.
  if (paper) _paper = std::move(paper);
  // With null returned, the reader has no paper to free.
  return nullptr;
}

// Every resource override declared in the header needs its line here, or the class does not link.
DWF_TYPED_SECTION_KEEPS_PROPERTIES(DWFEPlotSection, true)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFEPlotSection, DWFResource, provideResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFEPlotSection, DWFFontResource, provideFontResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFEPlotSection, DWFGraphicResource, provideGraphicResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFEPlotSection, DWFImageResource, provideImageResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFEPlotSection, DWFResource, provideContentPresentationResource)

}  // namespace DWFToolkit
