// DWFManifest: a package's manifest in memory: its version and object id, its interfaces, its
// properties, its sections (global sections apart from the others), its content (through a
// content manager) and its package presentations. It is the manifest reader that fills it, and
// it writes the manifest document again.
//
//   <dwf:Manifest xmlns:dwf="DWF-Manifest:<version>" version=".." objectId="..">
//     <dwf:Interfaces> Interface... <dwf:Properties> Property... [Contents] [Presentations]
//     <dwf:Sections> the global sections, then the others, each in the order provided
//
// Ownership: the manifest owns its interfaces, its properties, its package presentations, its
// content manager (until another owner takes it) and each section that had no owner when it
// was provided (it observes the others). Every section it is given gets its content manager. Sections are
// indexed by name (a later section of the same name takes the entry) and by type.
#ifndef DWF_PACKAGE_MANIFEST_H
#define DWF_PACKAGE_MANIFEST_H

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "dwf/package/ManifestReader.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/SkipList.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class DWFContentManager;

class DWFManifest : public DWFManifestReader, public DWFXMLSerializable, public DWFPropertyContainer {
 public:
  // Walks the sections of a list as they were when it was made.
  class SectionIterator : public DWFCore::DWFIterator<DWFSection*> {
   public:
    explicit SectionIterator(std::vector<DWFSection*> sections) : _sections(std::move(sections)) {}
    ~SectionIterator() override;
    void restart() override { _position = 0; }
    bool hasCurrent() override { return _position < _sections.size(); }
    bool advance() override;
    // Past the end: DWFDoesNotExistException "No more elements".
    DWFSection*& get() override;

   private:
    std::vector<DWFSection*> _sections;
    std::size_t _position = 0;
  };

  explicit DWFManifest(DWFPackageReader* packageReader);
  ~DWFManifest() override;

  double version() const noexcept { return _version; }
  const DWFCore::DWFString& objectID() const noexcept { return _objectID; }
  // New iterators, the caller's: the non-global sections and the global ones, each in the
  // order provided.
  SectionIterator* getSections() const;
  SectionIterator* getGlobalSections() const;
  // The section last provided under the name, or null.
  DWFSection* findSectionByName(const DWFCore::DWFString& name) const;
  // The sections of the type, in the order provided (a new iterator, the caller's).
  SectionIterator* findSectionsByType(const DWFCore::DWFString& type) const;
  // The interface kept under the object id, or null.
  DWFInterface* findInterface(const DWFCore::DWFString& objectId) const;
  std::size_t interfaceCount() const { return _interfaces.count(); }
  DWFContentManager* contentManager() const noexcept { return _contentManager; }
  DWFPackageContentPresentations* packageContentPresentations() const noexcept { return _presentations.get(); }

  // The manifest document (flags go to every element inside; eManifestForm selects the
  // sections' manifest form). Without an interface nothing is written and
  // DWFDoesNotExistException "There must be at least one document interface" is thrown.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  double provideVersion(double version) override;
  const char* provideObjectID(const char* objectId) override;
  // Dependencies are read and dropped.
  std::unique_ptr<DWFDependency> provideDependency(std::unique_ptr<DWFDependency> dependency) override;
  // An interface whose object id is kept already is dropped; the first stays.
  std::unique_ptr<DWFInterface> provideInterface(std::unique_ptr<DWFInterface> item) override;
  std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property) override;
  std::unique_ptr<DWFSection> provideSection(std::unique_ptr<DWFSection> section) override;
  // Handed to the content manager, which keeps it unless it has a content of its id already.
  std::unique_ptr<DWFContent> provideContent(std::unique_ptr<DWFContent> content) override;
  // Kept in place of earlier ones (which are freed) and loaded at once.
  std::unique_ptr<DWFPackageContentPresentations> providePresentations(
      std::unique_ptr<DWFPackageContentPresentations> presentations) override;

  // A deleted section leaves the lists and the indexes (the by-name entry only when it names
  // that section); a deleted property leaves the properties; a content manager that another
  // owner took and deleted leaves the manifest and every section.
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override;

 private:
  DWFCore::DWFOwner* ownerFace() noexcept { return static_cast<DWFPropertyContainer*>(this); }
  void forgetSection(DWFSection* section);

  double _version;
  DWFCore::DWFString _objectID;
  std::vector<DWFSection*> _sections;
  std::vector<DWFSection*> _globalSections;
  // Keyed by copies of the sections' names and types, so that a section renamed later leaves
  // no key behind that points into freed text.
  DWFCore::DWFStringKeySkipList<DWFSection*> _sectionsByName;
  std::multimap<DWFCore::DWFString, DWFSection*> _sectionsByType;
  DWFCore::DWFStringKeySkipList<DWFInterface*> _interfaces;
  DWFContentManager* _contentManager;
  std::unique_ptr<DWFPackageContentPresentations> _presentations;
};

}  // namespace DWFToolkit

#endif
