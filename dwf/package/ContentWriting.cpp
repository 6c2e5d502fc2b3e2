// DWFContent written as XML: its manifest reference, its content document and the instances of
// one section content resource, and the extra namespaces of the document's root.
#include <memory>

#include "dwf/package/Content.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

const DWFString& dwfPrefix() {
  static const DWFString prefix(DWFXMLVocabulary::kPrefixDWF);
  return prefix;
}

const DWFString& namespaceDeclaration() {
  static const DWFString prefix(u"xmlns:");
  return prefix;
}

// One collection element holding every value of map that keep accepts, each written through
// its property container face; nothing for an empty map.
template <class Map, class Keep>
void serializeCollection(DWFCore::DWFXMLSerializer& serializer, uint32_t flags, const char* name, Map& map, Keep&& keep) {
  // The count is of the whole map, before keep is asked: a map whose values are all refused still
  // gets its element, with nothing in it.
  if (map.count() == 0) return;
  std::unique_ptr<typename Map::Iterator> walk(map.iterateAll());
  serializer.startElement(DWFString(name), dwfPrefix());
  for (; walk && walk->hasCurrent(); walk->advance()) {
    auto* element = walk->value();
    if (element != nullptr && keep(*element)) element->getSerializable().serializeXML(serializer, flags);
  }
  serializer.endElement();
}

// The keep of the collections written whole; only the objects need a real choice.
template <class Element>
bool always(const Element&) {
  return true;
}

}  // namespace

void DWFContent::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // The forms exclude one another and the first match wins: with both eManifestForm and
  // eContentDocument set, only the manifest reference is written. With none of the three flags
  // nothing is written.
  if ((flags & eManifestForm) != 0) {
    serializeManifestReference(serializer);
  } else if ((flags & eContentDocument) != 0) {
    serializeDocument(serializer, flags);
  } else if ((flags & eSectionContentDocument) != 0) {
    serializeInstances(serializer, flags);
  }
}

void DWFContent::serializeManifestReference(DWFCore::DWFXMLSerializer& serializer) {
  using namespace DWFXMLVocabulary;
  static const DWFString kElement(kElementContent), kHref(kAttributeHref), kContentId(kAttributeContentId),
      kMime(kAttributeMime), kXMLMime(u"text/xml");
  serializer.startElement(kElement, dwfPrefix());
  serializer.addAttribute(kHref, href());
  serializer.addAttribute(kContentId, _id);
  serializer.addAttribute(kMime, kXMLMime);
  serializer.endElement();
}

void DWFContent::serializeDocument(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  using namespace DWFXMLVocabulary;
  static const DWFString kElement(kElementContent), kDWF(u"dwf"), kSchemaLocation(kAttributeSchemaLocation),
      kVersion(kAttributeVersion);
  // The leading blank separates the two halves of the schema location once this is appended to the
  // namespace name.
  static const DWFString kSchema = [] {
    DWFString uri(u" ");
    uri.append(kSchemaHostURI);
    uri.append(u"/global/dwf/content.xsd");
    return uri;
  }();
  serializer.startElement(kElement, namespacePrefix(flags));
  DWFString declared(u"DWF-Content:");
  declared.append(_version);
  serializer.addAttribute(kDWF, declared, namespaceDeclaration());
  // The same string grows from the first value into the second: with version 1.0 it is
  // "DWF-Content:1.0" for the attribute above, then "DWF-Content:1.0", a blank and the schema's
  // URI for the one below. The first attribute must therefore be added before this append.
  declared.append(kSchema);
  serializer.addAttribute(kSchemaLocation, declared, namespaceDeclaration());
  for (const auto& entry : _namespaces) {
    serializer.addAttribute(entry.second->prefixString(), entry.second->uriString(), namespaceDeclaration());
  }
  serializer.addAttribute(kVersion, _version);
  // The order in which every reference resolves when the document is read back.
  serializeCollection(serializer, flags, kElementSharedProperties, _sharedSets, always<DWFPropertySet>);
  serializeCollection(serializer, flags, kElementClasses, _classes, always<DWFClass>);
  // Features must follow the classes: provideFeature looks class ids up on arrival and drops those
  // it does not find, with no later pass to retry them.
  serializeCollection(serializer, flags, kElementFeatures, _features, always<DWFFeature>);
  // An entity's class and feature ids are likewise looked up once, on arrival. Objects depend on
  // this collection even more: fileObject throws when an object's entity is not filed yet.
  serializeCollection(serializer, flags, kElementEntities, _entities, always<DWFEntity>);
  // A child object is written inside its parent.
  serializeCollection(serializer, flags, kElementObjects, _objects,
                      [](const DWFObject& object) { return object.getParent() == nullptr; });
  // Groups can name any element getElement finds, so they come last; a member still unknown on
  // arrival, such as a later group, waits for onEndGroups.
  serializeCollection(serializer, flags, kElementGroups, _groups, always<DWFGroup>);
  serializer.endElement();
}

void DWFContent::serializeInstances(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // The resource must be chosen through _serializedResourceID before the call. Without one, or
  // when it has no instance list, not even the enclosing element is written.
  if (_serializedResourceID.empty()) return;
  const tResourceInstances* instances = getResourceInstances(_serializedResourceID);
  if (instances == nullptr) return;
  static const DWFString kElement(DWFXMLVocabulary::kElementInstances);
  serializer.startElement(kElement, namespacePrefix(flags));
  // The walk takes the resource's own list, not _instances, so an instance whose id was later
  // taken by another is still written.
  for (const auto& entry : *instances) entry.second->serializeXML(serializer, flags);
  serializer.endElement();
}

DWFXMLNamespace& DWFContent::addNamespace(const DWFString& prefix, const DWFString& uri) {
  // Only the prefix counts: declaring it again is refused even with the same URI.
  if (_namespaces.find(prefix) != _namespaces.end()) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"This namespace has already been defined.");
  }
  // The root declares these two itself; a second declaration would be a repeated attribute,
  // which no XML reader takes.
  static const DWFString kDWF(u"dwf"), kSchemaLocation(DWFXMLVocabulary::kAttributeSchemaLocation);
  if (prefix == kDWF || prefix == kSchemaLocation) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"The content document declares this prefix itself; it cannot be added.");
  }
  std::unique_ptr<DWFXMLNamespace> declared(new DWFXMLNamespace(prefix, uri));
  // Taken before the move below empties declared. The map holds the namespace by pointer, so the
  // reference stays good while other prefixes are added.
  DWFXMLNamespace& stored = *declared;
  _namespaces.emplace(prefix, std::move(declared));
  return stored;
}

}  // namespace DWFToolkit
