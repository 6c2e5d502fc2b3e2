// DWFGlobalSection: the section that holds what the sheets or models of a package share (its
// properties, resources and bookmark tree), with its two kinds, DWFEPlotGlobalSection and
// DWFEModelGlobalSection. It is a section and the reader of its own descriptor.
//
//   descriptor as written:
//   <ePlot:Global xmlns:ePlot="DWF-ePlot:<version>" version=".." objectId=".." name="<name>">
//     hidden properties, Properties, Resources, [Bookmark]
//   (eModel: and "DWF-eModel:" for the eModel kind; "name" is the section's name, which comes
//   back as its title; the objectId is written but not read)
#ifndef DWF_PACKAGE_GLOBALSECTION_H
#define DWF_PACKAGE_GLOBALSECTION_H

#include <memory>

#include "dwf/package/Bookmark.h"
#include "dwf/package/GlobalSectionDescriptorReader.h"
#include "dwf/package/Section.h"
#include "dwf/package/TypedSectionFactory.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

class DWFGlobalSection : public DWFSection, public DWFGlobalSectionDescriptorReader {
 public:
  // The base of the global kinds' factories; its own operations build general sections.
  class Factory : public DWFSection::Factory {
   public:
    explicit Factory(const DWFCore::DWFString& type);
    ~Factory() override;
  };

  DWFGlobalSection(const DWFCore::DWFString& type, const DWFCore::DWFString& name, const DWFCore::DWFString& title,
                   DWFPackageReader* packageReader);
  ~DWFGlobalSection() override;

  using DWFSection::packageReader;
  using DWFSection::readDescriptor;
  // A null reader reads the descriptor with the section itself.
  DWFResource* readDescriptor(DWFCore::DWFXMLCallback* reader) override;
  // The top-level bookmark of the descriptor (the last one read), or null.
  const DWFBookmark* bookmark() const noexcept { return _bookmark.get(); }

  // No root element: the general contents, then with eDescriptorForm the bookmark.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  const char* provideName(const char* name) override;
  double provideVersion(double version) override;
  std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property) override;
  std::unique_ptr<DWFResource> provideResource(std::unique_ptr<DWFResource> resource) override;
  std::unique_ptr<DWFFontResource> provideFontResource(std::unique_ptr<DWFFontResource> resource) override;
  std::unique_ptr<DWFGraphicResource> provideGraphicResource(std::unique_ptr<DWFGraphicResource> resource) override;
  std::unique_ptr<DWFImageResource> provideImageResource(std::unique_ptr<DWFImageResource> resource) override;
  std::unique_ptr<DWFBookmark> provideBookmark(std::unique_ptr<DWFBookmark> bookmark) override;

 protected:
  // The descriptor form of a global kind: root, general contents, bookmark; every other
  // form as above.
  void serializeGlobal(DWFCore::DWFXMLSerializer& serializer, uint32_t flags, const tDescriptorRoot& root,
                       uint32_t prefixFlag);

 private:
  std::unique_ptr<DWFBookmark> _bookmark;
};

class DWFEPlotGlobalSection : public DWFGlobalSection {
 public:
  typedef DWFTypedSectionFactory<DWFEPlotGlobalSection, DWFXMLVocabulary::kSectionTypeEPlotGlobal,
                                 DWFGlobalSection::Factory>
      Factory;

  DWFEPlotGlobalSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title,
                        DWFPackageReader* packageReader);
  ~DWFEPlotGlobalSection() override;

  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
};

class DWFEModelGlobalSection : public DWFGlobalSection {
 public:
  typedef DWFTypedSectionFactory<DWFEModelGlobalSection, DWFXMLVocabulary::kSectionTypeEModelGlobal,
                                 DWFGlobalSection::Factory>
      Factory;

  DWFEModelGlobalSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title,
                         DWFPackageReader* packageReader);
  ~DWFEModelGlobalSection() override;

  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
};

}  // namespace DWFToolkit

#endif
