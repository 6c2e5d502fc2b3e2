// DWFManifestReader: the manifest grammar, followed by depth.
#include "dwf/package/ManifestReader.h"

#include <cstring>
#include <memory>
#include <utility>

#include "dwf/package/Content.h"
#include "dwf/package/SectionBuilder.h"
#include "dwf/package/Source.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/presentation/PackageContentPresentations.h"
#include "dwfcore/Exception.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

namespace {

// The comparison is exact and case-sensitive, so "section" doesn't match "Section". Both pointers
// must be non-null.
bool named(const char* localName, const char* name) { return std::strcmp(localName, name) == 0; }

}  // namespace

// _builder points at a member of this same object. A memberwise copy would build through the other
// reader's builder, and the header deletes copying. A _collection of 0 means that no collection is
// open.
DWFManifestReader::DWFManifestReader(DWFPackageReader* packageReader, uint8_t providerMask)
    : _depth(0),
      _packageReader(packageReader),
      _builder(&_ownBuilder),
      _providerMask(providerMask),
      _collection(0),
      _filter(nullptr) {}

// Defined here because freeing the pending _content and _presentations needs their complete types,
// which the header only forward declares.
DWFManifestReader::~DWFManifestReader() = default;

// The depth before counting selects the handler. For Manifest > Sections > Section > Source the
// calls see 0, 1, 2 and 3, and _depth is 4 while Source is open. Elements from depth 5 on are only
// counted.
void DWFManifestReader::onStartElement(const char* name, const char** attributes) {
  const char* localName = DWFXMLAttributeReader::LocalName(name, DWFXMLAttributeReader::kManifestPrefixes);
  // Counted before anything is built, so that the depth of an end matches its start also
  // after a builder's exception.
  const int32_t depth = _depth++;
  switch (depth) {
    case 0:
      // Clearing the mask is enough to silence the rest: startCollection then finds no bit set,
      // _collection stays 0, and the handlers for deeper elements return without building. Nothing
      // sets the mask again, so the reader stays silent afterwards.
      if (!named(localName, DWFXMLVocabulary::kElementManifest)) {
        // Not a manifest: nothing of it is read.
        _providerMask = eProvideNone;
        return;
      }
      startRoot(attributes);
      return;
    case 1:
      startCollection(localName, attributes);
      return;
    case 2:
      startItem(localName, attributes);
      return;
    case 3:
    case 4:
      startSectionChild(uint32_t(depth), localName, attributes);
      return;
    default:
      return;
  }
}

void DWFManifestReader::startRoot(const char** attributes) {
  if ((_providerMask & (eProvideVersion | eProvideObjectID)) == 0) return;
  // These values are compared with known(), so their order must stay that of the names in kKnown.
  enum { kVersion, kObjectId };
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeVersion, DWFXMLVocabulary::kAttributeObjectId};
  DWFXMLAttributeReader list(attributes, DWFXMLAttributeReader::kManifestPrefixes, kKnown);
  while (list.next()) {
    if (list.known() == kVersion && (_providerMask & eProvideVersion) != 0) {
      double version = DWFCore::DWFString::ParseDouble(list.value());
      // What the filter returns replaces the value before this reader's own operation sees it.
      if (_filter != nullptr) version = _filter->provideVersion(version);
      provideVersion(version);
    } else if (list.known() == kObjectId && (_providerMask & eProvideObjectID) != 0) {
      // Only the pointer is passed on, with no copy made here. A receiver that keeps the id copies
      // the text, as DWFManifest does into a DWFString.
      const char* objectId = list.value();
      if (_filter != nullptr) objectId = _filter->provideObjectID(objectId);
      provideObjectID(objectId);
    }
  }
}

void DWFManifestReader::startCollection(const char* localName, const char** attributes) {
  using namespace DWFXMLVocabulary;
  // The bit both tests the provider mask and becomes _collection, which startItem and endItem
  // switch on.
  struct tCollection {
    uint8_t bit;
    const char* name;
  };
  // In this order; the first whose bit is set and whose name matches opens.
  static const tCollection kCollections[] = {
      {eProvideProperties, kElementProperties}, {eProvideInterfaces, kElementInterfaces},
      {eProvideSections, kElementSections},     {eProvideDependencies, kElementDependencies},
      {eProvideContents, kElementContents},
  };
  // An unknown or masked-out element leaves this 0, so its children build nothing. With a mask of
  // 0x28 (interfaces and sections), Properties gives 0x10 & 0x28 = 0 and is skipped.
  _collection = 0;
  for (const tCollection& collection : kCollections) {
    if ((_providerMask & collection.bit) != 0 && named(localName, collection.name)) {
      _collection = collection.bit;
      return;
    }
  }
  // Kept out of the table because the object is built from this element's own attributes, while
  // startItem builds nothing for its children.
  if ((_providerMask & eProvidePresentations) != 0 && named(localName, kElementPresentations)) {
    _collection = eProvidePresentations;
    _presentations.reset(_builder->buildPackageContentPresentations(attributes, _packageReader));
  }
}

// An element whose name doesn't fit the open collection builds nothing, yet its end still reaches
// endItem, which then provides null. Filters and provide overrides must therefore accept a null
// object.
void DWFManifestReader::startItem(const char* localName, const char** attributes) {
  using namespace DWFXMLVocabulary;
  switch (_collection) {
    case eProvideProperties:
      if (named(localName, kElementProperty)) _property.reset(_builder->buildProperty(attributes));
      return;
    case eProvideInterfaces:
      if (named(localName, kElementInterface)) _interface.reset(_builder->buildInterface(attributes));
      return;
    case eProvideSections:
      // Sections come from the package reader's section builder, so without a package reader
      // _section stays null and the sources and resources below it are skipped.
      if (named(localName, kElementSection) && _packageReader != nullptr) {
        _section.reset(_packageReader->getSectionBuilder().build(attributes, *_packageReader));
      }
      return;
    case eProvideDependencies:
      if (named(localName, kElementDependency)) _dependency.reset(_builder->buildDependency(attributes));
      return;
    case eProvideContents:
      if (named(localName, kElementContent)) _content.reset(_builder->buildContent(attributes, _packageReader));
      return;
    default:
      return;
  }
}

void DWFManifestReader::startSectionChild(uint32_t depth, const char* localName, const char** attributes) {
  // A source or resource needs a pending section to go into; the same element names elsewhere are
  // ignored.
  if (_collection != eProvideSections || !_section) return;
  if (depth == 3 && named(localName, DWFXMLVocabulary::kElementSource)) {
    std::unique_ptr<DWFSource> source(_builder->buildSource(attributes));
    if (source) _section->setSource(*source);
  } else if (depth == 4 && named(localName, DWFXMLVocabulary::kElementResource)) {
    std::unique_ptr<DWFResource> resource(_builder->buildResource(attributes, _packageReader));
    if (!resource) return;
    // The section is the resource's owner from the first step of adding.
    _section->addResource(resource.release(), true, true, true, nullptr);
  }
}

void DWFManifestReader::onEndElement(const char*) {
  // An end without a start (only a caller driving the reader by hand makes one) is ignored.
  if (_depth == 0) return;
  // Undoes the increment of the matching start, giving the depth at which the element began. A
  // Section that began at 2 left _depth at 3, so its end yields 2 and goes to endItem.
  const int32_t depth = --_depth;
  if (depth == 2) {
    endItem();
  } else if (depth == 1) {
    if (_collection == eProvidePresentations) {
      // Moving the object out leaves the member null, so an object already provided can't be
      // provided again.
      std::unique_ptr<DWFPackageContentPresentations> item(std::move(_presentations));
      if (_filter != nullptr) item = _filter->providePresentations(std::move(item));
      item = providePresentations(std::move(item));
    }
    // Closed only after its items have ended, since endItem needs the value to tell which pending
    // object to provide.
    _collection = 0;
  }
}

// Each case moves the pending object into a local, passes it through the filter and then through
// this reader's own operation. The own operation is called even when the filter returns null. If
// either throws, the object is no longer held by the member.
void DWFManifestReader::endItem() {
  switch (_collection) {
    case eProvideDependencies: {
      std::unique_ptr<DWFDependency> item(std::move(_dependency));
      if (_filter != nullptr) item = _filter->provideDependency(std::move(item));
      item = provideDependency(std::move(item));
      return;
    }
    case eProvideInterfaces: {
      std::unique_ptr<DWFInterface> item(std::move(_interface));
      if (_filter != nullptr) item = _filter->provideInterface(std::move(item));
      // Whatever comes back is freed when item leaves scope. With DWFManifest, a kept interface
      // comes back as null and nothing is freed, while one with an object id already kept comes
      // back and is deleted here.
      item = provideInterface(std::move(item));
      return;
    }
    case eProvideProperties: {
      std::unique_ptr<DWFProperty> item(std::move(_property));
      if (_filter != nullptr) item = _filter->provideProperty(std::move(item));
      item = provideProperty(std::move(item));
      return;
    }
    // Providing at the end tag lets the receiver see the section with the source and resources
    // that startSectionChild added in between.
    case eProvideSections: {
      std::unique_ptr<DWFSection> item(std::move(_section));
      if (_filter != nullptr) item = _filter->provideSection(std::move(item));
      item = provideSection(std::move(item));
      return;
    }
    case eProvideContents: {
      std::unique_ptr<DWFContent> item(std::move(_content));
      if (_filter != nullptr) item = _filter->provideContent(std::move(item));
      item = provideContent(std::move(item));
      return;
    }
    default:
      return;
  }
}

// Namespace declarations have no effect, because onStartElement goes by the prefix text in the
// name itself.
void DWFManifestReader::onStartNamespace(const char*, const char*) {}

void DWFManifestReader::onEndNamespace(const char*) {}

// Text between tags is dropped; the values read here come from attributes.
void DWFManifestReader::onCharacterData(const char*, int) {}

// Returning the argument unchanged also makes a plain reader a neutral filter: each value or
// object goes on as it came.
double DWFManifestReader::provideVersion(double version) { return version; }

const char* DWFManifestReader::provideObjectID(const char* objectId) { return objectId; }

std::unique_ptr<DWFDependency> DWFManifestReader::provideDependency(std::unique_ptr<DWFDependency> dependency) {
  return dependency;
}

std::unique_ptr<DWFInterface> DWFManifestReader::provideInterface(std::unique_ptr<DWFInterface> item) { return item; }

std::unique_ptr<DWFProperty> DWFManifestReader::provideProperty(std::unique_ptr<DWFProperty> property) {
  return property;
}

std::unique_ptr<DWFSection> DWFManifestReader::provideSection(std::unique_ptr<DWFSection> section) { return section; }

std::unique_ptr<DWFContent> DWFManifestReader::provideContent(std::unique_ptr<DWFContent> content) { return content; }

// Called from onEndElement at depth 1 rather than from endItem, and it may also receive null when
// the builder or a filter gave none.
std::unique_ptr<DWFPackageContentPresentations> DWFManifestReader::providePresentations(
    std::unique_ptr<DWFPackageContentPresentations> presentations) {
  return presentations;
}

}  // namespace DWFToolkit
