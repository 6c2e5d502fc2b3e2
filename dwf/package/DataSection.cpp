// DWFDataSection: its factory, its interface, what it keeps of its descriptor and how it
// writes the descriptor.
#include "dwf/package/DataSection.h"

#include "dwf/package/TypedSection.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

namespace {

// Sets up a data section that is both a section and the reader of its own descriptor, and writes
// that descriptor. The table holds what the descriptor's root element needs, and serializeXML
// passes it on when it opens the root. On reading, the object acts as its own descriptor reader,
// and the provide methods defined at the end receive what is found.
const DWFSection::tDescriptorRoot kRoot = {
    .element = DWFXMLVocabulary::kElementSection,
    .namespaceName = "Data",
    .namespaceHead = "DWF-Data:",
    .writesObjectID = true,
    .writesPlotOrder = true,
    .namedBySectionName = false,
};

}  // namespace

DWFDataSection::DWFDataSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title,
                               DWFPackageReader* packageReader)
    : DWFSection(DWFCore::DWFString(DWFXMLVocabulary::kSectionTypeData), name, title, packageReader),
      DWFDataSectionDescriptorReader(packageReader, eProvideAll) {
  setElementBuilder(static_cast<DWFXMLElementBuilder*>(this));
}

DWFDataSection::~DWFDataSection() = default;

// Both leading arguments are this object, once as the section and once as the descriptor reader.
DWFResource* DWFDataSection::readDescriptor(DWFCore::DWFXMLCallback* reader) {
  return DWFReadTypedDescriptor(*this, *this, reader);
}

DWFInterface* DWFDataSection::buildInterface() {
  return newInterface(u"Data", u"12D1F3EE-1178-4C8F-A706-F27E156F7522");
}

void DWFDataSection::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & eDescriptorForm) == 0) {
    DWFSection::serializeXML(serializer, flags);
    return;
  }
  // The other two prefix flags are cleared before the data prefix is set, so that they cannot
  // compete: eDescriptorForm with ePrefixEPlot becomes eDescriptorForm with ePrefixData.
  const uint32_t inner = (flags & ~uint32_t(ePrefixEPlot | ePrefixEModel)) | ePrefixData;
  // The root and its content get the same flags, which keeps their prefixes alike.
  startDescriptorRoot(serializer, kRoot, inner);
  DWFSection::serializeXML(serializer, inner);
  serializer.endElement();
}

DWF_TYPED_SECTION_KEEPS_NAME_AND_VERSION(DWFDataSection)
DWF_TYPED_SECTION_KEEPS_OBJECT_ID(DWFDataSection)
DWF_TYPED_SECTION_KEEPS_PLOT_ORDER(DWFDataSection)
DWF_TYPED_SECTION_KEEPS_PROPERTIES(DWFDataSection, true)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFDataSection, DWFResource, provideResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFDataSection, DWFFontResource, provideFontResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFDataSection, DWFImageResource, provideImageResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFDataSection, DWFResource, provideContentPresentationResource)

}  // namespace DWFToolkit
