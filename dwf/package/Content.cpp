// DWFContent: construction and teardown, lookups, the resource instance lists, loading the
// content document and the manifest's "Content" element.
#include "dwf/package/Content.h"

#include <cstring>
#include <utility>

#include "dwf/package/ContentManager.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/Exception.h"
#include "dwfcore/XMLParser.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// The content document's name in the package is the content id followed by this.
constexpr DWFCore::DWFWChar kDocumentSuffix[] = u".content.xml";

// Deletes every value of a map of owned pointers and empties it.
template <class Map>
void deleteAll(Map& map) {
  std::unique_ptr<typename Map::Iterator> walk(map.iterateAll());
  for (; walk && walk->hasCurrent(); walk->advance()) delete walk->value();
  map.clear();
}

}  // namespace

const char* DWFContentDocumentReader::provideVersion(const char* version) {
  provideDocumentVersion(version);
  return version;
}

DWFContent::DWFContent(DWFContentManager* contentManager, const DWFString& id)
    : _id(id), _contentManager(contentManager), _packageReader(nullptr), _loaded(true), _version(u"1.0") {
  if (contentManager == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"The content manager pointer cannot be NULL in the content constructor.");
  }
  if (_id.empty()) _id = contentManager->getUUIDProvider()->next(false);
  _href = _id;
  _href.append(kDocumentSuffix);
}

DWFContent::DWFContent(DWFPackageReader* packageReader, const DWFString& id)
    : _id(id), _contentManager(nullptr), _packageReader(packageReader), _loaded(false), _version(u"1.0") {
  if (packageReader == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"The package reader pointer cannot be NULL in the content constructor.");
  }
  if (!_id.empty()) {
    _href = _id;
    _href.append(kDocumentSuffix);
  }
}

DWFContent::~DWFContent() {
  unload(false);
  announceDeletion();
}

DWFString DWFContent::href() {
  if (_href.empty()) {
    _href = _id;
    _href.append(kDocumentSuffix);
  }
  return _href;
}

DWFCore::DWFUUID* DWFContent::getIDProvider() {
  if (_contentManager == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"ContentManager was not set for Content");
  }
  return _contentManager->getUUIDProvider();
}

DWFContentElement* DWFContent::getElement(const DWFString& id) const {
  if (DWFObject** object = _objects.lookup(id)) return *object;
  if (DWFGroup** group = _groups.lookup(id)) return *group;
  if (DWFEntity** entity = _entities.lookup(id)) return *entity;
  if (DWFFeature** feature = _features.lookup(id)) return *feature;
  if (DWFClass** found = _classes.lookup(id)) return *found;
  return nullptr;
}

void DWFContent::getReferringElements(teReverseIndex index, const DWFContentElement* element,
                                      DWFContentElement::tElementList& referring) const {
  if (index < 0 || index >= kReverseIndexCount) return;
  const auto found = _reverseIndexes[index].find(element);
  if (found != _reverseIndexes[index].end()) {
    referring.insert(referring.end(), found->second.begin(), found->second.end());
  }
}

void DWFContent::link(teReverseIndex index, DWFContentElement* referenced, DWFContentElement* referring) {
  _reverseIndexes[index][referenced].push_back(referring);
}

// Resource instances.

bool DWFContent::hasResourceInstances(const DWFString& resourceObjectID) const {
  return _resourceInstances.find(resourceObjectID) != _resourceInstances.end();
}

const DWFContent::tResourceInstances* DWFContent::getResourceInstances(const DWFString& resourceObjectID) const {
  const auto found = _resourceInstances.find(resourceObjectID);
  return found != _resourceInstances.end() ? &found->second : nullptr;
}

void DWFContent::rekeyResourceInstances(const DWFString& oldID, const DWFString& newID) {
  auto moved = _resourceInstances.find(oldID);
  if (moved == _resourceInstances.end() || oldID == newID) return;
  auto target = _resourceInstances.find(newID);
  if (target == _resourceInstances.end()) {
    auto node = _resourceInstances.extract(moved);
    node.key() = newID;
    _resourceInstances.insert(std::move(node));
    return;
  }
  // Both lists stay indexed: the moved instances join the target's, each element's instances
  // after those already there.
  target->second.merge(moved->second);
  _resourceInstances.erase(moved);
}

std::size_t DWFContent::resourceReferenceCount(const DWFString& resourceObjectID) const {
  return _resourceReferences.count(resourceObjectID);
}

// Unloading.

bool DWFContent::unload(bool keepIfReferenced) {
  if (keepIfReferenced && !_resourceReferences.empty()) return false;
  // Every object, nested ones included, is in the objects map once; objects do not delete their
  // children, and elements do not delete what they refer to, so the order is free.
  deleteAll(_classes);
  deleteAll(_entities);
  deleteAll(_features);
  deleteAll(_objects);
  deleteAll(_groups);
  deleteAll(_sharedSets);
  _displaced.clear();
  for (auto& resource : _resourceInstances) {
    for (auto& entry : resource.second) delete entry.second;
  }
  _resourceInstances.clear();
  _instances.clear();
  _resourceReferences.clear();
  for (tReverseIndex& index : _reverseIndexes) index.clear();
  _pendingClassReferences.clear();
  _pendingEntityReferences.clear();
  _pendingGroupReferences.clear();
  _pendingSetReferences.clear();
  _pendingSetIds.clear();
  _pendingSetsOfMember = 0;
  _waitingSets.clear();
  _waitingChildren.clear();
  _temporarySets.clear();
  _loaded = false;
  return true;
}

bool DWFContent::unloadResourceInstances(const DWFString& resourceObjectID, bool keepIfReferenced) {
  if (keepIfReferenced && _resourceReferences.count(resourceObjectID) == 1) return false;
  const auto found = _resourceInstances.find(resourceObjectID);
  if (found == _resourceInstances.end()) return false;
  for (auto& entry : found->second) {
    DWFInstance* instance = entry.second;
    // A later instance of the same id (from any resource) may hold the id's entry: it stays.
    DWFInstance** filed = _instances.lookup(instance->id());
    if (filed != nullptr && *filed == instance) _instances.remove(instance->id());
    delete instance;
  }
  _resourceInstances.erase(found);
  _resourceReferences.erase(resourceObjectID);
  return true;
}

// Loading.

// Both loads fail under the name of the operation the caller called.
DWFCore::DWFInputStream* DWFContent::openDocument() {
  static constexpr char kFunction[] = "DWFToolkit::DWFContent::load";
  if (_packageReader == nullptr) {
    throw DWFCore::DWFIllegalStateException(u"If a package reader is not set load cannot be called on the content",
                                            kFunction, u"" __FILE__, __LINE__);
  }
  const DWFString name = href();
  DWFCore::DWFInputStream* stream = _packageReader->openEntryStream(name, false);
  // A package reader answers null for an entry it does not have; parsing that would read
  // through a null stream.
  if (stream == nullptr) {
    DWFString message(u"The content document is not in the package: ");
    message.append(name);
    throw DWFCore::DWFDoesNotExistException(message, kFunction, u"" __FILE__, __LINE__);
  }
  return stream;
}

void DWFContent::load(DWFContentReader* filter, int32_t providerFlags) {
  if (_loaded) return;
  std::unique_ptr<DWFCore::DWFInputStream> stream(openDocument());
  DWFContentReader& reader = *this;
  const int32_t remembered = reader.getProviderFlags();
  if (providerFlags != remembered) reader.setProviderFlags(providerFlags);
  if (filter != nullptr) reader.setFilter(filter);
  try {
    DWFCore::DWFXMLParser parser(reader);
    parser.parseDocument(*stream);
  } catch (...) {
    abandonDocument();
    reader.setProviderFlags(remembered);
    throw;
  }
  if (providerFlags != remembered) reader.setProviderFlags(remembered);
  reader.setFilter(nullptr);
  _loaded = true;
}

void DWFContent::load(DWFCore::DWFXMLCallback& reader) {
  std::unique_ptr<DWFCore::DWFInputStream> stream(openDocument());
  try {
    DWFCore::DWFXMLParser parser(reader);
    parser.parseDocument(*stream);
  } catch (...) {
    if (&reader == static_cast<DWFContentReader*>(this)) abandonDocument();
    throw;
  }
}

void DWFContent::abandonDocument() noexcept {
  // What waits for a container the reader still holds goes first, while those containers are
  // alive; then the reader frees them.
  try {
    dropWaiting();
  } catch (...) {
    // dropWaiting only erases and frees; nothing it calls is expected to throw.
  }
  DWFContentReader::discardPendingDocument();
}

void DWFContent::provideDocumentVersion(const char* version) {
  if (version != nullptr) _version = DWFString(version);
}

// The manifest reference.

void DWFContent::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  static const char* const kNames[] = {DWFXMLVocabulary::kAttributeHref, DWFXMLVocabulary::kAttributeContentId};
  enum { kHref, kContentId };
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::eStripDWF, kNames);
  while (reader.next()) {
    switch (reader.known()) {
      case kHref:
        _href = DWFString(reader.value());
        break;
      case kContentId:
        _id = DWFString(reader.value());
        break;
      default:
        break;
    }
  }
  if (_href.empty() || !_id.empty()) return;
  const off_t suffix = _href.find(kDocumentSuffix);
  if (suffix < 0) _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"The content ID could not be determined");
  _id = _href.substring(0, static_cast<std::size_t>(suffix));
}

}  // namespace DWFToolkit
