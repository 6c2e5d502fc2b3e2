// DWFSignatureSection: its factory, its interface, what it keeps of its descriptor and how it
// writes the descriptor.
#include "dwf/package/SignatureSection.h"

#include "dwf/package/TypedSection.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

namespace {

// The section acts as its own descriptor parser: the constructor sets it as the element builder,
// and readDescriptor offers it as the reader. The provide overrides at the end pass what the parse
// delivers to the section's setters and keep functions. Writing runs the other way, with a root
// element described by this constant placed around the general section's content.
const DWFSection::tDescriptorRoot kRoot = {
    .element = DWFXMLVocabulary::kElementSection,
    .namespaceName = "Signatures",
    .namespaceHead = "DWF-Signatures:",
    .writesObjectID = true,
    .writesPlotOrder = false,
    .namedBySectionName = false,
};

}  // namespace

DWFSignatureSection::DWFSignatureSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title,
                                         DWFPackageReader* packageReader)
    : DWFSection(DWFCore::DWFString(DWFXMLVocabulary::kSectionTypeSignatures), name, title, packageReader),
      DWFSignatureSectionDescriptorReader(packageReader, eProvideAll) {
  // This runs in the constructor body, when both bases are already built, so the pointer refers to
  // a finished reader base of this same object.
  setElementBuilder(static_cast<DWFXMLElementBuilder*>(this));
  setVersion(1.0);
  setSerializationFlags(false, true, true);
}

DWFSignatureSection::~DWFSignatureSection() = default;

DWFResource* DWFSignatureSection::readDescriptor(DWFCore::DWFXMLCallback* reader) {
  // The object is passed twice, first as the section whose base readDescriptor runs, then as the
  // reader that is reset if the parse throws. The helper's qualified call to the base keeps it
  // from coming back into this override.
  return DWFReadTypedDescriptor(*this, *this, reader);
}

DWFInterface* DWFSignatureSection::buildInterface() {
  return newInterface(u"Signatures", u"22D1F3EE-1178-4C8F-A706-F27E156F7522");
}

void DWFSignatureSection::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & eDescriptorForm) == 0) {
    DWFSection::serializeXML(serializer, flags);
    return;
  }
  // The other kinds' prefix bits are cleared before the signature bit is set, so a caller's
  // ePrefixEPlot, for example, reaches neither the root nor its content.
  const uint32_t inner = (flags & ~uint32_t(ePrefixEPlot | ePrefixEModel | ePrefixData)) | ePrefixSignatures;
  startDescriptorRoot(serializer, kRoot, inner);
  DWFSection::serializeXML(serializer, inner);
  serializer.endElement();
}

DWF_TYPED_SECTION_KEEPS_NAME_AND_VERSION(DWFSignatureSection)
DWF_TYPED_SECTION_KEEPS_OBJECT_ID(DWFSignatureSection)
DWF_TYPED_SECTION_KEEPS_PROPERTIES(DWFSignatureSection, false)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFSignatureSection, DWFResource, provideResource)
DWF_TYPED_SECTION_KEEPS_RESOURCES(DWFSignatureSection, DWFSignatureResource, provideSignatureResource)

}  // namespace DWFToolkit
