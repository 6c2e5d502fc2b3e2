// DWFSection: its factories, the manifest element's attributes, the two written forms, the
// resource content map and the resource builders that replace a held resource.
#include "dwf/package/Section.h"

#include <algorithm>
#include <memory>
#include <new>

#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/ObjectDefinition.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/package/reader/ContentResourceReader.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "dwfcore/CachingIterator.h"
#include "dwfcore/Comparator.h"
#include "dwfcore/Exception.h"
#include "dwfcore/XMLParser.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// The hidden properties through which the descriptor carries the label, the label icon and the
// initial URI.
constexpr DWFCore::DWFWChar kLabelProperty[] = u"_Label";
constexpr DWFCore::DWFWChar kLabelIconProperty[] = u"_LabelIconResourceID";
constexpr DWFCore::DWFWChar kInitialURIProperty[] = u"_InitialURI";
constexpr DWFCore::DWFWChar kHiddenCategory[] = u"hidden";

}  // namespace

// Factories.

DWFSection::Factory::Factory(const DWFString& type) : _type(type) {}

DWFSection::Factory::~Factory() = default;

// The type argument is used and the factory's own _type ignored; the overload below does the
// reverse. The caller receives the new section.
DWFSection* DWFSection::Factory::build(const DWFString& type, const DWFString& name, const DWFString& title,
                                       DWFPackageReader* packageReader) {
  // The nothrow form returns null when the section itself finds no memory, and the next line turns
  // that into the toolkit's exception. An exception from the constructor still passes through as
  // it is.
  DWFSection* section = new (std::nothrow) DWFSection(type, name, title, packageReader);
  if (section == nullptr) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate new section");
  return section;
}

DWFSection* DWFSection::Factory::build(const DWFString& name, const DWFString& title, DWFPackageReader* packageReader) {
  DWFSection* section = new (std::nothrow) DWFSection(_type, name, title, packageReader);
  if (section == nullptr) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate new section");
  return section;
}

DWFSection::Factory& DWFSection::DefaultFactory() {
  // Made on first use, so that no other static object can reach it before it exists.
  static Factory factory{DWFString()};
  // Every call gives the same object, which belongs to this function, so a caller must not delete
  // it.
  return factory;
}

// Life.

DWFSection::DWFSection(const DWFString& type, const DWFString& name, const DWFString& title,
                       DWFPackageReader* packageReader)
    : _type(type),
      _name(name),
      _title(title),
      _labelIconResource(nullptr),
      _version(0.0),
      _plotOrder(-1.0),
      _packageReader(packageReader),
      _contentManager(nullptr),
      _presentationsLoaded(false) {}

DWFSection::~DWFSection() {
  // While the section is whole; its owner is not told.
  announceDeletion();
}

// Assigns only the attributes that are present, so the caller's strings keep their earlier values
// for those missing. With a name of "a" and a list that holds only "title", the name is still "a"
// afterwards. A null list is not checked for here; parseAttributeList does that before it calls.
void DWFSection::ReadManifestAttributes(const char** attributes, DWFString& name, DWFString& type, DWFString& title) {
  enum { kName, kType, kTitle };
  // The order must follow the enum above, because the switch below takes known() as an enum value.
  // A name inserted in one list alone would send values to the wrong string.
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeName, DWFXMLVocabulary::kAttributeType,
                                       DWFXMLVocabulary::kAttributeTitle};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kManifestPrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kName:
        name = DWFString(reader.value());
        break;
      case kType:
        type = DWFString(reader.value());
        break;
      case kTitle:
        title = DWFString(reader.value());
        break;
      default:
        break;
    }
  }
}

void DWFSection::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  ReadManifestAttributes(attributes, _name, _type, _title);
}

// Type "plot" and suffix "12" give "plot_12". The text is put together in a local string and
// assigned last, so suffix may even be a reference to the section's present name.
void DWFSection::composeName(const DWFString& suffix) {
  DWFString name(_type);
  name.append(u"_");
  name.append(suffix);
  _name = name;
}

// A plain section has no interface to offer, so callers have to expect null.
DWFInterface* DWFSection::buildInterface() { return nullptr; }

// serializeXML consults two of these: descriptorContents decides whether the descriptor form
// writes anything, and manifestResources whether the manifest element lists the resources inside
// it.
void DWFSection::setSerializationFlags(bool reserved, bool descriptorContents, bool manifestResources) {
  _serializationFlags.reserved = reserved;
  _serializationFlags.descriptorContents = descriptorContents;
  _serializationFlags.manifestResources = manifestResources;
}

// Writing.

void DWFSection::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // The resources' package paths in the manifest form are named after the section.
  setPublishingName(_name);
  // The manifest form is tested first and returns, so flags that carry both forms write the
  // manifest element only.
  if ((flags & eManifestForm) != 0) {
    static const DWFString kSection(DWFXMLVocabulary::kElementSection);
    static const DWFString kDWFPrefix(DWFXMLVocabulary::kPrefixDWF);
    static const DWFString kType(DWFXMLVocabulary::kAttributeType);
    static const DWFString kName(DWFXMLVocabulary::kAttributeName);
    static const DWFString kTitle(DWFXMLVocabulary::kAttributeTitle);
    serializer.startElement(kSection, kDWFPrefix);
    serializer.addAttribute(kType, _type);
    serializer.addAttribute(kName, _name);
    serializer.addAttribute(kTitle, _title);
    _source.serializeXML(serializer, flags);
    // Without this flag the element is still written, with its attributes and source but no
    // resources.
    if (_serializationFlags.manifestResources) DWFResourceContainer::getSerializable().serializeXML(serializer, flags);
    serializer.endElement();
    return;
  }
  // No root element is opened here. A section with a descriptor of its own opens one first, for
  // which startDescriptorRoot is the helper, and closes it after the contents.
  if (_serializationFlags.descriptorContents && (flags & eDescriptorForm) != 0) {
    serializeDescriptorContents(serializer, flags);
  }
}

// Writing changes the section: label, icon id and initial URI are added to its own properties and
// stay there after the write. They have to be added before serializeProperties runs, or the
// document would lack them. keepDescriptorProperty turns them back into fields when the descriptor
// is read.
void DWFSection::serializeDescriptorContents(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if (!_label.empty()) addProperty(kLabelProperty, _label, kHiddenCategory);
  // An icon resource set in memory wins over an icon id held as text. The text serves a section
  // read from a descriptor, where just the id is known, so that the id survives being written
  // again.
  if (_labelIconResource != nullptr) {
    // Made once: the resource keeps the id, so every later write names the same one.
    if (_labelIconResource->objectID().empty()) _labelIconResource->setObjectID(serializer.nextUUID(true));
    addProperty(kLabelIconProperty, _labelIconResource->objectID(), kHiddenCategory);
  } else if (!_labelIconResourceID.empty()) {
    addProperty(kLabelIconProperty, _labelIconResourceID, kHiddenCategory);
  }
  if (!_initialURI.empty()) addProperty(kInitialURIProperty, _initialURI, kHiddenCategory);
  serializeProperties(serializer, flags);
  DWFResourceContainer::getSerializable().serializeXML(serializer, flags);
}

// Resources.

void DWFSection::eraseContentEntries(DWFResource* resource) {
  // A resource has one entry for each of its content ids, and equal_range takes them together. For
  // a resource that is not in the map both ends are the same, and nothing is erased.
  const std::pair<tResourceContentMap::iterator, tResourceContentMap::iterator> entries =
      _resourceContents.equal_range(resource);
  _resourceContents.erase(entries.first, entries.second);
}

DWFResource* DWFSection::addResource(DWFResource* resource, bool own, bool replace, bool deleteReplacedIfOwned,
                                     const DWFResource* parent) {
  if (resource == nullptr) return nullptr;
  // A resource added again keeps one entry per content id.
  eraseContentEntries(resource);
  try {
    // A resource with content ids "a" and "b" gives two entries. Adding it a second time leaves
    // two and not four, because the old ones were erased just before.
    const DWFResource::tContentIDs& contentIds = resource->contentIDs();
    for (std::size_t i = 0; i < contentIds.size(); ++i) _resourceContents.emplace(resource, contentIds[i]);
    return DWFResourceContainer::addResource(resource, own, replace, deleteReplacedIfOwned, parent);
  } catch (...) {
    // Only a held resource may be named by the map.
    if (!holdsResource(resource)) eraseContentEntries(resource);
    throw;
  }
}

// The entries go first, while the resource surely still exists. The container may delete it in the
// next step, and the map would then hold a pointer to a freed object.
DWFResource* DWFSection::_removeResource(DWFResource* resource, bool deleteIfOwned) {
  eraseContentEntries(resource);
  return DWFResourceContainer::_removeResource(resource, deleteIfOwned);
}

// Makes room for a resource just built from an element: a held resource with the same href, such
// as the one the manifest listed, is removed before the new one is returned. The new resource is
// not added here; that is left to the caller. Pointers to the held resource must not be used
// afterwards. built must not be null, since its href is read at once.
template <class Kind>
Kind* DWFSection::replacingHeldResource(Kind* built) {
  // Owns the new resource while the lookup and the removal may throw, and lets go of it on the
  // last line.
  std::unique_ptr<Kind> resource(built);
  DWFResource* held = findResourceByHREF(resource->href());
  if (held != nullptr) removeResource(*held, true);
  return resource.release();
}

// The base class is named on purpose: an unqualified call would find this same method again and
// never end. The three builders below follow the same pattern and differ only in the class they
// return.
DWFResource* DWFSection::buildResource(const char** attributes, DWFPackageReader* packageReader) {
  return replacingHeldResource(DWFXMLElementBuilder::buildResource(attributes, packageReader));
}

DWFFontResource* DWFSection::buildFontResource(const char** attributes, DWFPackageReader* packageReader) {
  return replacingHeldResource(DWFXMLElementBuilder::buildFontResource(attributes, packageReader));
}

DWFImageResource* DWFSection::buildImageResource(const char** attributes, DWFPackageReader* packageReader) {
  return replacingHeldResource(DWFXMLElementBuilder::buildImageResource(attributes, packageReader));
}

DWFGraphicResource* DWFSection::buildGraphicResource(const char** attributes, DWFPackageReader* packageReader) {
  return replacingHeldResource(DWFXMLElementBuilder::buildGraphicResource(attributes, packageReader));
}

// Descriptor helpers of the typed sections.

void DWFSection::keepDescriptorProperty(std::unique_ptr<DWFProperty> property, bool readsHiddenProperties) {
  if (!property) return;
  // Reverses what serializeDescriptorContents does. Only the name is compared, not the category.
  // The property is kept among the others as well, so the value is then found both in the field
  // and in the property list.
  if (readsHiddenProperties) {
    const DWFString& name = property->getName();
    if (name == kLabelProperty) {
      setLabel(property->getValue());
    } else if (name == kLabelIconProperty) {
      // Just the id is stored, as the resource it names may not have been read yet. No lookup
      // takes place here.
      setLabelIconResourceID(property->getValue());
    } else if (name == kInitialURIProperty) {
      setInitialURI(property->getValue());
    }
  }
  // The container owns the property from here on, also when it replaces another.
  addProperty(property.release(), true);
}

void DWFSection::keepDescriptorResource(std::unique_ptr<DWFResource> resource) {
  // Null is ignored, so the result of a builder can be passed on without a check.
  if (!resource) return;
  // The section becomes its owner as the first step of adding.
  addResource(resource.release(), true, true, true, nullptr);
}

// Opens the root element and leaves it open: the caller adds further attributes, then the
// contents, and ends it. The version text is used twice, as the version attribute and as the end
// of the namespace. With a head of "urn:x:" and a version text of "1.2" the namespace is
// "urn:x:1.2".
void DWFSection::startDescriptorRoot(DWFCore::DWFXMLSerializer& serializer, const tDescriptorRoot& root,
                                     uint32_t flags) {
  static const DWFString kXMLNSPrefix(u"xmlns:");
  static const DWFString kVersion(DWFXMLVocabulary::kAttributeVersion);
  static const DWFString kObjectId(DWFXMLVocabulary::kAttributeObjectId);
  static const DWFString kName(DWFXMLVocabulary::kAttributeName);
  static const DWFString kPlotOrder(DWFXMLVocabulary::kAttributePlotOrder);
  const DWFString version(DWFVersionText(_version));
  DWFString declaration(root.namespaceHead);
  declaration.append(version);
  serializer.startElement(DWFString(root.element), namespacePrefix(flags));
  serializer.addAttribute(DWFString(root.namespaceName), declaration, kXMLNSPrefix);
  serializer.addAttribute(kVersion, version);
  if (root.writesObjectID) serializer.addAttribute(kObjectId, _objectID);
  serializer.addAttribute(kName, root.namedBySectionName ? _name : _title);
  // The plot order is -1.0 until one is set, and is written as it stands when the root asks for
  // it.
  if (root.writesPlotOrder) serializer.addAttribute(kPlotOrder, _plotOrder);
}

// The caller owns the interface. Its URI is the same for all; name and object id tell one from
// another.
DWFInterface* DWFSection::newInterface(const DWFCore::DWFWChar* name, const DWFCore::DWFWChar* objectId) {
  DWFInterface* made = new (std::nothrow) DWFInterface(name, DWFString(DWFXMLVocabulary::kViewersURI), objectId);
  if (made == nullptr) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate interface");
  return made;
}

// Reading.

namespace {

// The parser lives for one document and drives the reader's callbacks, so after the return
// whatever was read is found in the reader alone. The stream has to stay alive until then, and
// deleting it is left to the caller.
void parseWith(DWFCore::DWFXMLCallback& reader, DWFCore::DWFInputStream& stream) {
  DWFCore::DWFXMLParser parser(reader);
  parser.parseDocument(stream);
}

}  // namespace

// The kinds of document have a method each, though the bodies are alike, so that parseResource can
// be handed the fitting one as a member pointer.
void DWFSection::parseDescriptor(DWFCore::DWFXMLCallback& reader, DWFCore::DWFInputStream& stream) {
  parseWith(reader, stream);
}

void DWFSection::parseContent(DWFCore::DWFXMLCallback& reader, DWFCore::DWFInputStream& stream) {
  parseWith(reader, stream);
}

void DWFSection::parseObjectDefinition(DWFCore::DWFXMLCallback& reader, DWFCore::DWFInputStream& stream) {
  parseWith(reader, stream);
}

void DWFSection::parseContentPresentations(DWFCore::DWFXMLCallback& reader, DWFCore::DWFInputStream& stream) {
  parseWith(reader, stream);
}

void DWFSection::parseResource(DWFCore::DWFXMLCallback& reader, DWFResource& resource,
                               void (DWFSection::*parse)(DWFCore::DWFXMLCallback&, DWFCore::DWFInputStream&)) {
  // The stream is owned here and deleted even when the parse throws. It does not depend on the
  // resource, which matters for a descriptor that replaces the very resource it is read from. A
  // stream given to the resource with setInputStream is used up by this, so a second read needs
  // the package.
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource.getInputStream(false));
  // No package reader, or no entry of the href in the package: there is no document to read.
  if (!stream) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"The resource has no stream to read");
  (this->*parse)(reader, *stream);
}

// The resources come grouped by role, in the sorted order of the role texts and not in the order
// the caller names them. The pointers are not owned, and a role without resources adds nothing.
std::vector<DWFResource*> DWFSection::resourcesOfRoles(std::initializer_list<const DWFCore::DWFWChar*> roles) {
  // The elements of an initializer list are const and cannot be sorted in place, hence the copy.
  std::vector<const DWFCore::DWFWChar*> ordered(roles);
  std::sort(ordered.begin(), ordered.end(), DWFCore::tDWFWCharCompareLess());
  // Gathered before any is read: a parse may change what the section holds.
  std::vector<DWFResource*> resources;
  for (const DWFCore::DWFWChar* role : ordered) {
    std::unique_ptr<ResourceIterator> found(findResourcesByRole(DWFString(role)));
    for (; found->hasCurrent(); found->advance()) resources.push_back(found->get());
  }
  return resources;
}

// A descriptor that lists its own href removes the resource during this call, so the caller must
// not touch the reference afterwards.
void DWFSection::readDescriptor(DWFCore::DWFXMLCallback& reader, DWFResource& resource) {
  parseResource(reader, resource, &DWFSection::parseDescriptor);
}

DWFResource* DWFSection::readDescriptor(DWFCore::DWFXMLCallback* reader) {
  if (reader == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A section descriptor reader interface must be provided");
  }
  // When there are several descriptors, the first one found is read and the others are left alone.
  const std::vector<DWFResource*> descriptors = resourcesOfRoles({DWFXMLVocabulary::kRoleDescriptor});
  if (descriptors.empty()) {
    _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"This section does not have a descriptor");
  }
  readDescriptor(*reader, *descriptors.front());
  // Looked up again: a descriptor that lists its own href has replaced the resource it was
  // read from, and the old object is gone.
  const std::vector<DWFResource*> after = resourcesOfRoles({DWFXMLVocabulary::kRoleDescriptor});
  return after.empty() ? nullptr : after.front();
}

// A given resource is read whatever its role. With null, the content definition resources are read
// one after another into the same reader, and a section without any is no error.
void DWFSection::readContentResource(DWFContentResourceReader& reader, DWFResource* resource) {
  const std::vector<DWFResource*> resources = resource != nullptr
                                                  ? std::vector<DWFResource*>{resource}
                                                  : resourcesOfRoles({DWFXMLVocabulary::kRoleContentDefinition});
  for (DWFResource* each : resources) {
    // Set before the parse, so that the reader knows which resource the elements it hears of come
    // from.
    reader.setResourceObjectID(each->objectID());
    // The reader forgets the resource also when the parse fails.
    struct tForget {
      DWFContentResourceReader& reader;
      ~tForget() { reader.setResourceObjectID(DWFString()); }
    } forget{reader};
    std::unique_ptr<DWFCore::DWFInputStream> stream(each->getInputStream(false));
    if (!stream) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"The resource has no stream to read");
    parseWith(reader, *stream);
  }
}

void DWFSection::collectContentDefinitions(tContentList& contents, DWFContentResourceReader* chainedReader, bool load) {
  for (DWFResource* resource : resourcesOfRoles({DWFXMLVocabulary::kRoleContentDefinition})) {
    // A null means the content is not loaded and load is false; that resource is left out. A
    // resource without a content id or without a content throws instead, which ends the whole
    // collection.
    DWFContent* content = getContentDefinition(resource, chainedReader, load);
    // The key is the resource's object id and not the content's, so one content defined by two
    // resources with different ids is listed twice.
    if (content != nullptr) contents.insert(resource->objectID(), content, true);
  }
}

// Returns null, not an empty iterator, when no content was found. The caller deletes the iterator.
DWFSection::tContentIterator* DWFSection::getContentDefinitions(DWFContentResourceReader* chainedReader, bool load) {
  tContentList contents;
  collectContentDefinitions(contents, chainedReader, load);
  if (contents.count() == 0) return nullptr;
  // The pointers are copied into an iterator that stores its own elements, because the local list
  // is gone once this method returns.
  std::unique_ptr<DWFCore::DWFCachingIterator<DWFContent*>> listed(new DWFCore::DWFCachingIterator<DWFContent*>());
  std::unique_ptr<tContentList::Iterator> entries(contents.iterateAll());
  if (!entries) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate iterator");
  for (; entries->hasCurrent(); entries->advance()) listed->add(entries->value());
  return listed.release();
}

// Goes from the resource to its content id through the section's map, from there to the content
// through the content manager, and then lets the content read the resource, unless it has done so
// before. Null, another role, or an unloaded content with load false give null; a missing map
// entry, content or stream throws.
DWFContent* DWFSection::getContentDefinition(DWFResource* resource, DWFContentResourceReader* chainedReader,
                                             bool load) {
  if (resource == nullptr || resource->role() != DWFXMLVocabulary::kRoleContentDefinition) return nullptr;
  // One entry is taken even if the resource has several content ids, so just one content is looked
  // up.
  const tResourceContentMap::const_iterator entry = _resourceContents.find(resource);
  if (entry == _resourceContents.end()) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"Could not determine the content ID associated with resource.");
  }
  // A section outside a manifest, or whose manifest's manager has gone, finds no content.
  DWFContent* content = _contentManager != nullptr ? _contentManager->getContent(entry->second) : nullptr;
  if (content == nullptr)
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"No content found for the content resource.");
  if (load) {
    // Every content element; a content loads only once.
    content->load(nullptr, 0xFFF);
  } else if (!content->isLoaded()) {
    return nullptr;
  }
  // The content already has this resource's instances, so it is not parsed a second time. The
  // chained reader hears nothing in this case.
  if (content->hasResourceInstances(resource->objectID())) return content;
  DWFContentResourceReader& reader = *content;
  // The chained reader is the caller's for this call only: the content's own chain comes back
  // afterwards, also when the parse fails, so that no later read reaches a reader gone by then.
  struct tRestore {
    DWFContentResourceReader& reader;
    DWFContentResourceReader* chained;
    bool failed = true;
    ~tRestore() {
      // The flag starts as true and is cleared only after the parse, so an exception from any step
      // in between drops the half-read document and the content can read another one later.
      if (failed) reader.discardPendingDocument();
      reader.setResourceObjectID(DWFString());
      reader.setChainedReader(chained);
    }
  } restore{reader, reader.getChainedReader()};
  reader.setResourceObjectID(resource->objectID());
  // With null the content's own chained reader stays in place and takes part in the parse.
  if (chainedReader != nullptr) reader.setChainedReader(chainedReader);
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource->getInputStream(false));
  if (!stream) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"The resource has no stream to read");
  parseWith(reader, *stream);
  restore.failed = false;
  return content;
}

// Adds to the mapping without clearing it, so a caller can gather several sections into one. The
// object ids are copied as they are now, and a later change of an id is not followed.
void DWFSection::getResourceContentMapping(tObjectContentMap& mapping) const {
  for (const tResourceContentMap::value_type& entry : _resourceContents) {
    mapping.emplace(entry.first->objectID(), entry.second);
  }
}

// Keeps the resource's own content ids and the section's map in step. An empty oldID only adds and
// an empty newID only removes. From ids "a" and "b", replacing "a" with "c" leaves "b" and "c" in
// both places. An oldID the resource does not have removes nothing, and newID is still added.
void DWFSection::updateResourceContentMapping(DWFResource* resource, const DWFString& oldID, const DWFString& newID) {
  if (resource == nullptr) _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"The resource should not be null.");
  if (!oldID.empty()) {
    resource->removeContentID(oldID);
    const std::pair<tResourceContentMap::iterator, tResourceContentMap::iterator> entries =
        _resourceContents.equal_range(resource);
    for (tResourceContentMap::iterator at = entries.first; at != entries.second;) {
      // erase returns the entry after the erased one, so the loop never steps from an iterator
      // that has become invalid. The end of the range stays valid, since a map invalidates only
      // the erased element.
      at = at->second == oldID ? _resourceContents.erase(at) : std::next(at);
    }
  }
  // addContentID returns false for an id the resource already has, which keeps a second, equal
  // entry out of the map.
  if (!newID.empty() && resource->addContentID(newID)) _resourceContents.emplace(resource, newID);
}

void DWFSection::updateResourceContentMapping(const DWFString& objectID, const DWFString& oldID,
                                              const DWFString& newID) {
  DWFResource* resource = findResourceByObjectID(objectID);
  if (resource == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"A resource with the given object ID was not found.");
  }
  updateResourceContentMapping(resource, oldID, newID);
}

void DWFSection::readObjectDefinitions(DWFObjectDefinitionReader& reader, DWFResource* resource) {
  const std::vector<DWFResource*> resources =
      resource != nullptr
          ? std::vector<DWFResource*>{resource}
          : resourcesOfRoles({DWFXMLVocabulary::kRoleObjectDefinition, DWFXMLVocabulary::kRoleMarkupObjectDefinition});
  // The documents go into one reader in turn, so what it gathers adds up over the resources. The
  // first one without a stream throws, and those after it are not read.
  for (DWFResource* each : resources) parseResource(reader, *each, &DWFSection::parseObjectDefinition);
}

// The definition is itself the reader and fills up while the resources are parsed, so the filter
// has to be set before reading starts. A section without such resources gives an empty definition,
// not null. The caller owns the result, and a failed parse deletes it.
DWFObjectDefinition* DWFSection::getObjectDefinition(DWFObjectDefinitionReader* filter, DWFResource* resource) {
  std::unique_ptr<DWFObjectDefinition> definition(new (std::nothrow) DWFObjectDefinition(_packageReader));
  if (!definition) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate instance tree");
  definition->setFilterReader(filter);
  readObjectDefinitions(*definition, resource);
  return definition.release();
}

DWFObjectDefinition* DWFSection::getObjectDefinition() {
  // A new object definition has no filter, so setting none changes nothing.
  return DWFSection::getObjectDefinition(nullptr, nullptr);
}

// The class of the resource does not matter here, as the caller brings the reader. In
// readContentPresentations the resource is its own reader and must be of the matching class.
void DWFSection::readContentPresentationResources(DWFContentPresentationReader& reader, DWFResource* resource) {
  const std::vector<DWFResource*> resources =
      resource != nullptr ? std::vector<DWFResource*>{resource}
                          : resourcesOfRoles({DWFXMLVocabulary::kRoleContentPresentation,
                                              DWFXMLVocabulary::kRoleMarkupContentPresentation});
  for (DWFResource* each : resources) parseResource(reader, *each, &DWFSection::parseContentPresentations);
}

namespace {

// A presentation resource's own reader for one call: the chained reader the caller gives is
// taken off again afterwards, and a failed parse leaves the reader ready for a new document.
struct tPresentationReading {
  DWFContentPresentationReader& reader;
  bool failed = true;
  tPresentationReading(DWFContentPresentationReader& own, DWFContentPresentationReader* chained) : reader(own) {
    reader.setChainedReader(chained);
  }
  // The chain is empty afterwards, whatever it was before. This differs from getContentDefinition,
  // which puts the content's former chain back.
  ~tPresentationReading() {
    if (failed) reader.discardPendingDocument();
    reader.setChainedReader(nullptr);
  }
};

}  // namespace

void DWFSection::readContentPresentations(DWFContentPresentationReader* chainedReader, DWFResource* resource) {
  // The cast also gives null for a null resource, so that case throws the same exception as a
  // wrong class.
  auto* presentations = dynamic_cast<DWFContentPresentationResource*>(resource);
  if (presentations == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"The resource must be a content presentation resource");
  }
  tPresentationReading reading(*presentations, chainedReader);
  // The resource is both source and reader: its own bytes are parsed into itself. Since it is not
  // null here, no search by role takes place.
  readContentPresentationResources(reading.reader, resource);
  reading.failed = false;
}

void DWFSection::loadContentPresentations() {
  if (_presentationsLoaded) return;
  const std::vector<DWFResource*> resources =
      resourcesOfRoles({DWFXMLVocabulary::kRoleContentPresentation, DWFXMLVocabulary::kRoleMarkupContentPresentation});
  for (DWFResource* each : resources) {
    auto* presentations = dynamic_cast<DWFContentPresentationResource*>(each);
    // A resource of the role but of another class (a manifest entry before its descriptor was
    // read) has no presentations to read into.
    if (presentations == nullptr) {
      _DWFCORE_THROW(DWFCore::DWFTypeMismatchException,
                     u"A content presentation resource is not of the content presentation resource class");
    }
    std::unique_ptr<DWFCore::DWFInputStream> stream(each->getInputStream(false));
    if (!stream) _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, u"The resource has no stream to read");
    // Made anew for each resource, so a failure in one discards the pending document of that
    // resource alone.
    tPresentationReading reading(*presentations, nullptr);
    parseWith(reading.reader, *stream);
    reading.failed = false;
  }
  // Set only after the last resource was read. If one throws, the flag stays false and the next
  // call starts again with the first resource.
  _presentationsLoaded = true;
}

}  // namespace DWFToolkit
