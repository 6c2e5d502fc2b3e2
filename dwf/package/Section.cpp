// DWFSection: its factories, the manifest element's attributes, the two written forms, the
// resource content map and the resource builders that replace a held resource.
#include "dwf/package/Section.h"

#include <memory>
#include <new>

#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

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

DWFSection* DWFSection::Factory::build(const DWFString& type, const DWFString& name, const DWFString& title,
                                       DWFPackageReader* packageReader) {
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

void DWFSection::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  enum { kName, kType, kTitle };
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeName, DWFXMLVocabulary::kAttributeType,
                                       DWFXMLVocabulary::kAttributeTitle};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kManifestPrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kName:
        _name = DWFString(reader.value());
        break;
      case kType:
        _type = DWFString(reader.value());
        break;
      case kTitle:
        _title = DWFString(reader.value());
        break;
      default:
        break;
    }
  }
}

void DWFSection::composeName(const DWFString& suffix) {
  DWFString name(_type);
  name.append(u"_");
  name.append(suffix);
  _name = name;
}

DWFInterface* DWFSection::buildInterface() { return nullptr; }

void DWFSection::setSerializationFlags(bool reserved, bool descriptorContents, bool manifestResources) {
  _serializationFlags.reserved = reserved;
  _serializationFlags.descriptorContents = descriptorContents;
  _serializationFlags.manifestResources = manifestResources;
}

// Writing.

void DWFSection::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // The resources' package paths in the manifest form are named after the section.
  setPublishingName(_name);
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
    if (_serializationFlags.manifestResources) DWFResourceContainer::getSerializable().serializeXML(serializer, flags);
    serializer.endElement();
    return;
  }
  if (_serializationFlags.descriptorContents && (flags & eDescriptorForm) != 0) {
    serializeDescriptorContents(serializer, flags);
  }
}

void DWFSection::serializeDescriptorContents(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if (!_label.empty()) addProperty(kLabelProperty, _label, kHiddenCategory);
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
    const DWFResource::tContentIDs& contentIds = resource->contentIDs();
    for (std::size_t i = 0; i < contentIds.size(); ++i) _resourceContents.emplace(resource, contentIds[i]);
    return DWFResourceContainer::addResource(resource, own, replace, deleteReplacedIfOwned, parent);
  } catch (...) {
    // Only a held resource may be named by the map.
    if (!holdsResource(resource)) eraseContentEntries(resource);
    throw;
  }
}

DWFResource* DWFSection::_removeResource(DWFResource* resource, bool deleteIfOwned) {
  eraseContentEntries(resource);
  return DWFResourceContainer::_removeResource(resource, deleteIfOwned);
}

template <class Kind>
Kind* DWFSection::replacingHeldResource(Kind* built) {
  std::unique_ptr<Kind> resource(built);
  DWFResource* held = findResourceByHREF(resource->href());
  if (held != nullptr) removeResource(*held, true);
  return resource.release();
}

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

}  // namespace DWFToolkit
