// DWFGlobalSection and its two kinds: their factories, what they keep of their descriptor and
// how they write it.
#include "dwf/package/GlobalSection.h"

#include "dwf/package/TypedSection.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

namespace {

// A global section is both a section and the reader of its own descriptor: parsing hands each item
// to its provide methods, and serialization writes the kept items back. The ePlot and eModel kinds
// differ only in section type, root record and prefix flag, and both write through
// serializeGlobal.
const DWFSection::tDescriptorRoot kEPlotRoot = {
    .element = DWFXMLVocabulary::kElementGlobal,
    .namespaceName = "ePlot",
    .namespaceHead = "DWF-ePlot:",
    .writesObjectID = true,
    .writesPlotOrder = false,
    .namedBySectionName = true,
};

const DWFSection::tDescriptorRoot kEModelRoot = {
    .element = DWFXMLVocabulary::kElementGlobal,
    .namespaceName = "eModel",
    .namespaceHead = "DWF-eModel:",
    .writesObjectID = true,
    .writesPlotOrder = false,
    .namedBySectionName = true,
};

}  // namespace

DWFGlobalSection::Factory::Factory(const DWFCore::DWFString& type) : DWFSection::Factory(type) {}

DWFGlobalSection::Factory::~Factory() = default;

DWFGlobalSection::DWFGlobalSection(const DWFCore::DWFString& type, const DWFCore::DWFString& name,
                                   const DWFCore::DWFString& title, DWFPackageReader* packageReader)
    : DWFSection(type, name, title, packageReader), DWFGlobalSectionDescriptorReader(packageReader, eProvideAll) {
  // The section is its own element builder, so the registered pointer refers to the object itself.
  setElementBuilder(static_cast<DWFXMLElementBuilder*>(this));
}

DWFGlobalSection::~DWFGlobalSection() = default;

DWFResource* DWFGlobalSection::readDescriptor(DWFCore::DWFXMLCallback* reader) {
  // The section is passed twice, as the section being filled and as the reader to fall back on
  // when reader is null.
  return DWFReadTypedDescriptor(*this, *this, reader);
}

void DWFGlobalSection::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // The extra flag goes to the general contents only; the bookmark below gets the caller's flags
  // unchanged.
  DWFSection::serializeXML(serializer, flags | eGlobalSectionContent);
  if ((flags & eDescriptorForm) != 0 && _bookmark) _bookmark->serializeXML(serializer, flags);
}

void DWFGlobalSection::serializeGlobal(DWFCore::DWFXMLSerializer& serializer, uint32_t flags,
                                       const tDescriptorRoot& root, uint32_t prefixFlag) {
  if ((flags & eDescriptorForm) == 0) {
    // The qualified name is essential: a virtual call would reach the kind's serializeXML, which
    // calls this method again without end.
    DWFGlobalSection::serializeXML(serializer, flags);
    return;
  }
  // Clears all three prefix flags before setting one, so that a single one of them remains. For
  // the ePlot kind, eDescriptorForm with ePrefixData becomes eDescriptorForm with ePrefixEPlot.
  const uint32_t inner = (flags & ~uint32_t(ePrefixEPlot | ePrefixEModel | ePrefixData)) | prefixFlag;
  startDescriptorRoot(serializer, root, inner);
  DWFGlobalSection::serializeXML(serializer, inner);
  // Closes the root that startDescriptorRoot left open; the contents and the bookmark must be
  // written between the two calls.
  serializer.endElement();
}

// These macros supply the provide overrides that the class declares and that are not written out
// here.
DWF_TYPED_SECTION_KEEPS_NAME_AND_VERSION(DWFGlobalSection)
DWF_TYPED_SECTION_KEEPS_PROPERTIES(DWFGlobalSection, false)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFGlobalSection, DWFResource, provideResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFGlobalSection, DWFFontResource, provideFontResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFGlobalSection, DWFGraphicResource, provideGraphicResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFGlobalSection, DWFImageResource, provideImageResource)

std::unique_ptr<DWFBookmark> DWFGlobalSection::provideBookmark(std::unique_ptr<DWFBookmark> bookmark) {
  // The later of two top-level bookmarks wins.
  if (bookmark) _bookmark = std::move(bookmark);
  // Null tells the reader that nothing is left for it to free: the section now owns the tree, and
  // an earlier bookmark was freed by the assignment.
  return nullptr;
}

// The ePlot kind.

DWFEPlotGlobalSection::DWFEPlotGlobalSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title,
                                             DWFPackageReader* packageReader)
    : DWFGlobalSection(DWFCore::DWFString(DWFXMLVocabulary::kSectionTypeEPlotGlobal), name, title, packageReader) {}

DWFEPlotGlobalSection::~DWFEPlotGlobalSection() = default;

void DWFEPlotGlobalSection::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // The root record and the prefix flag must name the same namespace, since the flag governs the
  // prefix of what is written inside that root.
  serializeGlobal(serializer, flags, kEPlotRoot, ePrefixEPlot);
}

// The eModel kind.

DWFEModelGlobalSection::DWFEModelGlobalSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title,
                                               DWFPackageReader* packageReader)
    : DWFGlobalSection(DWFCore::DWFString(DWFXMLVocabulary::kSectionTypeEModelGlobal), name, title, packageReader) {}

DWFEModelGlobalSection::~DWFEModelGlobalSection() = default;

void DWFEModelGlobalSection::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  serializeGlobal(serializer, flags, kEModelRoot, ePrefixEModel);
}

}  // namespace DWFToolkit
