// DWFManifestReader: the XML callback that reads a package manifest, the document that lists
// the package's interfaces, properties, sections (with their sources and resources), contents
// and package presentations. Every object is built through the element builder (sections
// through the package reader's section builder) and handed to an overridable provide
// operation; DWFManifest derives from the reader and keeps what it is given.
//
//   depth 0  Manifest: "version" (0x01), "objectId" (0x02); another root reads nothing more
//   depth 1  Properties (0x10) | Interfaces (0x08) | Sections (0x20) | Dependencies (0x04) |
//            Contents (0x40) | Presentations (0x80, built here and provided at its end)
//   depth 2  Property | Interface | Section | Dependency | Content, each in its own collection
//            and provided at its end
//   depth 3  in a Section: Source (copied into the section); any other (the Toc) is counted
//   depth 4  in a Section: Resource (added to the section, owned, replacing one of its href)
// "dwf:" is stripped from element and attribute names; the bits name the provider mask bits
// that let each part be read.
//
// Ownership: a provide operation takes the object and returns what the reader is to free: the
// reader's own operations return their argument, so a reader used alone keeps nothing and
// leaks nothing, and a receiver that keeps the object returns null. A filter sees each object
// first; what it returns goes on to the reader's own operation.
#ifndef DWF_PACKAGE_MANIFESTREADER_H
#define DWF_PACKAGE_MANIFESTREADER_H

#include <cstdint>
#include <memory>

#include "dwf/package/Dependency.h"
#include "dwf/package/Interface.h"
#include "dwf/package/Property.h"
#include "dwf/package/Section.h"
#include "dwf/package/XMLElementBuilder.h"
#include "dwfcore/XMLCallback.h"

namespace DWFToolkit {

class DWFContent;
class DWFPackageContentPresentations;
class DWFPackageReader;

class DWFManifestReader : public DWFCore::DWFXMLCallback {
 public:
  // The provider mask: one bit per part of the document that is read.
  enum teProviderType : uint8_t {
    eProvideNone = 0x00,
    eProvideVersion = 0x01,
    eProvideObjectID = 0x02,
    eProvideDependencies = 0x04,
    eProvideInterfaces = 0x08,
    eProvideProperties = 0x10,
    eProvideSections = 0x20,
    eProvideContents = 0x40,
    eProvidePresentations = 0x80,
    eProvideAll = 0xFF,
  };

  // packageReader (not owned) builds the sections and is handed to what reads package entries
  // later (resources, contents, presentations).
  explicit DWFManifestReader(DWFPackageReader* packageReader, uint8_t providerMask = eProvideAll);
  // Frees what a failed parse left pending.
  ~DWFManifestReader() override;
  DWFManifestReader(const DWFManifestReader&) = delete;
  DWFManifestReader& operator=(const DWFManifestReader&) = delete;

  // The filter (not owned; null for none) sees every value and object first.
  void setFilter(DWFManifestReader* filter) noexcept { _filter = filter; }
  DWFManifestReader* filter() const noexcept { return _filter; }
  uint8_t providerMask() const noexcept { return _providerMask; }

  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void onStartNamespace(const char* prefix, const char* uri) override;
  void onEndNamespace(const char* prefix) override;
  void onCharacterData(const char* data, int length) override;

  // The root's "version".
  virtual double provideVersion(double version);
  // The root's "objectId" as it stands (UTF-8), or null when a filter dropped it.
  virtual const char* provideObjectID(const char* objectId);
  virtual std::unique_ptr<DWFDependency> provideDependency(std::unique_ptr<DWFDependency> dependency);
  virtual std::unique_ptr<DWFInterface> provideInterface(std::unique_ptr<DWFInterface> item);
  virtual std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property);
  // Each section, with its source and the resources of its Toc.
  virtual std::unique_ptr<DWFSection> provideSection(std::unique_ptr<DWFSection> section);
  // Each Content element's content.
  virtual std::unique_ptr<DWFContent> provideContent(std::unique_ptr<DWFContent> content);
  // The Presentations element's object, when the element ends.
  virtual std::unique_ptr<DWFPackageContentPresentations> providePresentations(
      std::unique_ptr<DWFPackageContentPresentations> presentations);

 protected:
  DWFPackageReader* packageReader() const noexcept { return _packageReader; }

 private:
  void startRoot(const char** attributes);
  void startCollection(const char* localName, const char** attributes);
  void startItem(const char* localName, const char** attributes);
  void startSectionChild(uint32_t depth, const char* localName, const char** attributes);
  void endItem();

  int32_t _depth;
  DWFPackageReader* _packageReader;
  DWFXMLElementBuilder _ownBuilder;
  DWFXMLElementBuilder* _builder;
  uint8_t _providerMask;
  uint8_t _collection;
  // The object built for the depth-2 element being read (one at most).
  std::unique_ptr<DWFDependency> _dependency;
  std::unique_ptr<DWFInterface> _interface;
  std::unique_ptr<DWFProperty> _property;
  std::unique_ptr<DWFSection> _section;
  std::unique_ptr<DWFContent> _content;
  std::unique_ptr<DWFPackageContentPresentations> _presentations;
  DWFManifestReader* _filter;
};

}  // namespace DWFToolkit

#endif
