// DWFManifest: what it keeps of the manifest document, its indexes and how it writes the
// document again.
#include "dwf/package/Manifest.h"

#include <utility>

#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/GlobalSection.h"
#include "dwf/package/XML.h"
#include "dwf/presentation/PackageContentPresentations.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Iterator.

DWFManifest::SectionIterator::~SectionIterator() = default;

bool DWFManifest::SectionIterator::advance() {
  if (_position < _sections.size()) ++_position;
  return _position < _sections.size();
}

DWFSection*& DWFManifest::SectionIterator::get() {
  if (_position >= _sections.size()) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"No more elements");
  return _sections[_position];
}

// Life.

DWFManifest::DWFManifest(DWFPackageReader* packageReader)
    : DWFManifestReader(packageReader, eProvideAll), _version(0.0), _contentManager(nullptr) {
  _contentManager = new DWFContentManager(packageReader);
  _contentManager->setOwner(ownerFace());
}

DWFManifest::~DWFManifest() {
  {
    std::unique_ptr<DWFCore::DWFStringKeySkipList<DWFInterface*>::Iterator> interfaces(_interfaces.iterateAll());
    for (; interfaces && interfaces->hasCurrent(); interfaces->advance()) delete interfaces->value();
  }
  _interfaces.clear();
  // Taken out of the lists first: a section deleted here is not told back to the manifest,
  // but one observed here may be anybody's by now.
  std::vector<DWFSection*> sections(std::move(_globalSections));
  sections.insert(sections.end(), _sections.begin(), _sections.end());
  _sections.clear();
  _sectionsByName.clear();
  _sectionsByType.clear();
  const bool deletesManager = _contentManager != nullptr && _contentManager->currentOwner() == ownerFace();
  for (DWFSection* section : sections) {
    if (section->currentOwner() == ownerFace()) {
      delete section;
      continue;
    }
    section->removeObserver(ownerFace());
    // A section that outlives the manifest must not keep the manager deleted below.
    if (deletesManager && section->contentManager() == _contentManager) section->setContentManager(nullptr);
  }
  if (deletesManager) {
    delete _contentManager;
  } else if (_contentManager != nullptr) {
    _contentManager->removeObserver(ownerFace());
  }
}

// Lookups.

DWFManifest::SectionIterator* DWFManifest::getSections() const { return new SectionIterator(_sections); }

DWFManifest::SectionIterator* DWFManifest::getGlobalSections() const { return new SectionIterator(_globalSections); }

DWFSection* DWFManifest::findSectionByName(const DWFString& name) const {
  DWFSection* const* found = _sectionsByName.lookup(name);
  return found != nullptr ? *found : nullptr;
}

DWFManifest::SectionIterator* DWFManifest::findSectionsByType(const DWFString& type) const {
  std::vector<DWFSection*> sections;
  const auto range = _sectionsByType.equal_range(type);
  for (auto at = range.first; at != range.second; ++at) sections.push_back(at->second);
  return new SectionIterator(std::move(sections));
}

DWFInterface* DWFManifest::findInterface(const DWFString& objectId) const {
  DWFInterface* const* found = _interfaces.lookup(objectId);
  return found != nullptr ? *found : nullptr;
}

// What the reader provides.

double DWFManifest::provideVersion(double version) {
  _version = version;
  return version;
}

const char* DWFManifest::provideObjectID(const char* objectId) {
  _objectID = DWFString(objectId);
  return objectId;
}

std::unique_ptr<DWFDependency> DWFManifest::provideDependency(std::unique_ptr<DWFDependency> dependency) {
  return dependency;
}

std::unique_ptr<DWFInterface> DWFManifest::provideInterface(std::unique_ptr<DWFInterface> item) {
  if (!item || _interfaces.lookup(item->objectID()) != nullptr) return item;
  _interfaces.insert(item->objectID(), item.get(), false);
  item.release();
  return nullptr;
}

std::unique_ptr<DWFProperty> DWFManifest::provideProperty(std::unique_ptr<DWFProperty> property) {
  if (!property) return property;
  addProperty(property.release(), true);
  return nullptr;
}

std::unique_ptr<DWFSection> DWFManifest::provideSection(std::unique_ptr<DWFSection> section) {
  if (!section) return section;
  DWFSection* kept = section.get();
  // Room first, so that a failed allocation leaves the manifest as it was and the section freed.
  _sections.reserve(_sections.size() + 1);
  _globalSections.reserve(_globalSections.size() + 1);
  _sectionsByName.insert(kept->name(), kept, true);
  _sectionsByType.emplace(kept->type(), kept);
  (dynamic_cast<DWFGlobalSection*>(kept) != nullptr ? _globalSections : _sections).push_back(kept);
  section.release();
  if (kept->currentOwner() != nullptr) {
    kept->addObserver(ownerFace());
  } else {
    kept->setOwner(ownerFace());
  }
  kept->setContentManager(_contentManager);
  return nullptr;
}

std::unique_ptr<DWFContent> DWFManifest::provideContent(std::unique_ptr<DWFContent> content) {
  if (!content || _contentManager == nullptr) return content;
  _contentManager->adoptContent(content.get());
  // Adopted when the manager became its owner; a content whose id the manager has already
  // stays the reader's to free. (Looking it up by id would not tell: the empty id asks for
  // the primary content.)
  if (content->currentOwner() == static_cast<DWFCore::DWFOwner*>(_contentManager)) content.release();
  return content;
}

std::unique_ptr<DWFPackageContentPresentations> DWFManifest::providePresentations(
    std::unique_ptr<DWFPackageContentPresentations> presentations) {
  if (!presentations) return presentations;
  // A second Presentations element replaces the first, which is freed.
  _presentations = std::move(presentations);
  _presentations->load(nullptr);
  return nullptr;
}

void DWFManifest::forgetSection(DWFSection* section) {
  DWFSection* const* named = _sectionsByName.lookup(section->name());
  // A later section of the same name keeps its entry.
  if (named != nullptr && *named == section) _sectionsByName.remove(section->name());
  for (std::vector<DWFSection*>* list : {&_globalSections, &_sections}) {
    for (auto at = list->begin(); at != list->end(); ++at) {
      if (*at == section) {
        list->erase(at);
        break;
      }
    }
  }
  for (auto at = _sectionsByType.begin(); at != _sectionsByType.end(); ++at) {
    if (at->second == section) {
      _sectionsByType.erase(at);
      break;
    }
  }
}

void DWFManifest::onOwnableDeleted(DWFCore::IDWFOwnable& ownable) {
  // A section is told from its own destructor, when it is still a section but no longer of
  // its typed class: it is looked for in both lists.
  if (auto* section = dynamic_cast<DWFSection*>(&ownable)) {
    forgetSection(section);
    return;
  }
  if (_contentManager != nullptr && &ownable == static_cast<DWFCore::IDWFOwnable*>(_contentManager)) {
    // The sections would otherwise keep the manager that is going away.
    _contentManager = nullptr;
    for (std::vector<DWFSection*>* list : {&_globalSections, &_sections}) {
      for (DWFSection* section : *list) section->setContentManager(nullptr);
    }
    return;
  }
  DWFPropertyContainer::onOwnableDeleted(ownable);
}

// Writing.

void DWFManifest::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // Checked before anything is written, so that a refused manifest leaves no open element.
  if (_interfaces.count() == 0) {
    _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"There must be at least one document interface");
  }
  static const DWFString kDWFPrefix(DWFXMLVocabulary::kPrefixDWF);
  const DWFString version(DWFVersionText(_version));
  DWFString declaration(u"DWF-Manifest:");
  declaration.append(version);
  serializer.startElement(DWFString(DWFXMLVocabulary::kElementManifest), kDWFPrefix);
  serializer.addAttribute(DWFString(u"dwf"), declaration, DWFString(u"xmlns:"));
  serializer.addAttribute(DWFString(DWFXMLVocabulary::kAttributeVersion), version);
  serializer.addAttribute(DWFString(DWFXMLVocabulary::kAttributeObjectId), _objectID);

  serializer.startElement(DWFString(DWFXMLVocabulary::kElementInterfaces), kDWFPrefix);
  std::unique_ptr<DWFCore::DWFStringKeySkipList<DWFInterface*>::Iterator> interfaces(_interfaces.iterateAll());
  if (!interfaces) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate iterator");
  for (; interfaces->hasCurrent(); interfaces->advance()) interfaces->value()->serializeXML(serializer, flags);
  serializer.endElement();

  serializer.startElement(DWFString(DWFXMLVocabulary::kElementProperties), kDWFPrefix);
  std::unique_ptr<tOrderedIterator> properties(getPropertiesInWriteOrder());
  for (; properties && properties->hasCurrent(); properties->advance()) {
    properties->get()->serializeXML(serializer, flags);
  }
  serializer.endElement();

  if (_contentManager != nullptr) _contentManager->serializeXML(serializer, flags);
  // Nothing is written for presentations that hold none.
  if (_presentations) _presentations->serializeXML(serializer, flags);

  serializer.startElement(DWFString(DWFXMLVocabulary::kElementSections), kDWFPrefix);
  for (DWFSection* section : _globalSections) section->serializeXML(serializer, flags);
  for (DWFSection* section : _sections) section->serializeXML(serializer, flags);
  serializer.endElement();

  serializer.endElement();
}

}  // namespace DWFToolkit
