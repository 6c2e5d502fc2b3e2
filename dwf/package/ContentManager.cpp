// DWFContentManager: the contents of a package by id, their ownership and their manifest list.
#include "dwf/package/ContentManager.h"

#include <vector>

#include "dwf/package/Content.h"
#include "dwf/package/XML.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

DWFContentManager::DWFContentManager(DWFPackageReader* packageReader)
    : _primaryContent(nullptr), _uuidProvider(new DWFCore::DWFUUID), _packageReader(packageReader) {
  // The provider picks its first UUID when first asked; asking here makes the contents' ids
  // continue from one UUID chosen when the manager was made.
  _uuidProvider->uuid(true);
}

DWFContentManager::~DWFContentManager() {
  // The map is emptied before any content goes, and the manager leaves each content's
  // observers first, so that no deletion calls back into a map being walked.
  std::vector<DWFContent*> held;
  {
    std::unique_ptr<tContentMap::Iterator> walk(_contents.iterateAll());
    for (; walk && walk->hasCurrent(); walk->advance()) held.push_back(walk->value());
  }
  _contents.clear();
  _primaryContent = nullptr;
  for (DWFContent* content : held) {
    DWFCore::DWFOwner* owner = content->currentOwner();
    if (owner == this) {
      content->releaseOwner(this, true);
      delete content;
    } else if (owner == nullptr) {
      content->removeObserver(this);
      delete content;
    } else {
      content->removeObserver(this);
      if (content->getContentManager() == this) content->setContentManager(nullptr);
    }
  }
  announceDeletion();
}

void DWFContentManager::file(DWFContent* content) {
  _contents.insert(content->id(), content, true);
  if (_contents.count() == 1) _primaryContent = content;
}

void DWFContentManager::forget(const DWFContent* content) {
  DWFContent** filed = _contents.lookup(content->id());
  if (filed != nullptr && *filed == content) {
    _contents.remove(content->id());
  } else {
    // Filed under an id it no longer has.
    std::unique_ptr<tContentMap::Iterator> walk(_contents.iterateAll());
    for (; walk && walk->hasCurrent(); walk->advance()) {
      if (walk->value() != content) continue;
      const DWFString key = walk->key();
      walk.reset();
      _contents.remove(key);
      break;
    }
  }
  if (_primaryContent == content) _primaryContent = nullptr;
}

DWFContent* DWFContentManager::getContent(const DWFString& id) {
  if (!id.empty()) {
    DWFContent** filed = _contents.lookup(id);
    return filed != nullptr ? *filed : nullptr;
  }
  if (_primaryContent != nullptr) return _primaryContent;
  if (_contents.count() != 0) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"PrimaryContent should not be NULL if a content exists");
  }
  if (_packageReader != nullptr) return nullptr;
  return getOrCreateContent(DWFString(), nullptr);
}

DWFContent* DWFContentManager::getOrCreateContent(const DWFString& id, DWFPackageReader* packageReader) {
  // A content made in memory with an empty id gets a new one, so only the other cases can name
  // a filed content; replacing that one would leave it owned by nobody.
  if (!id.empty() || packageReader != nullptr) {
    if (DWFContent** filed = _contents.lookup(id)) return *filed;
  }
  std::unique_ptr<DWFContent> content;
  if (packageReader != nullptr) {
    content.reset(new DWFContent(packageReader, id));
    content->setContentManager(this);
  } else {
    content.reset(new DWFContent(this, id));
  }
  content->setOwner(this);
  file(content.get());
  return content.release();
}

DWFContent* DWFContentManager::adoptContent(DWFContent* content) {
  if (content == nullptr || _contents.lookup(content->id()) != nullptr) return content;
  file(content);
  content->setContentManager(this);
  content->setOwner(this);
  return content;
}

void DWFContentManager::onOwnableDeleted(DWFCore::IDWFOwnable& ownable) {
  if (const DWFContent* content = dynamic_cast<const DWFContent*>(&ownable)) forget(content);
}

void DWFContentManager::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & eManifestForm) == 0 || _contents.count() == 0) return;
  static const DWFString kElement(DWFXMLVocabulary::kElementContents), kPrefix(DWFXMLVocabulary::kPrefixDWF);
  serializer.startElement(kElement, kPrefix);
  if (_primaryContent == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFIllegalStateException,
                   u"The content manager has content, but the primary content was not set");
  }
  _primaryContent->serializeXML(serializer, flags);
  std::unique_ptr<tContentMap::Iterator> walk(_contents.iterateAll());
  for (; walk && walk->hasCurrent(); walk->advance()) {
    if (walk->value() != _primaryContent) walk->value()->serializeXML(serializer, flags);
  }
  serializer.endElement();
}

}  // namespace DWFToolkit
