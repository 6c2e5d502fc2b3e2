// DWFContentReader: the depth-and-collection walk over a content document, the stack of open
// elements and property sets, and the delivery of each through the filter to the reader's own
// provide operations.
#include "dwf/package/reader/ContentReader.h"

#include <cstring>
#include <utility>

#include "dwf/package/Property.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"
#include "dwfcore/FunctionName.h"

namespace DWFToolkit {

namespace {

// Only "dwf:" is removed, from element names and from the root's attribute names.
constexpr uint32_t kStrippedPrefixes = DWFXMLAttributeReader::eStripDWF;

// The depths the reader acts on (the depth an element opens at).
constexpr uint32_t kRootDepth = 0;
constexpr uint32_t kCollectionDepth = 1;
constexpr uint32_t kMemberDepth = 2;

bool named(const char* localName, const char* name) { return std::strcmp(localName, name) == 0; }

[[noreturn]] void fail(const DWFCore::DWFWChar* message, const char* function) {
  throw DWFCore::DWFUnexpectedException(message, function, u"" __FILE__, __LINE__);
}

constexpr DWFCore::DWFWChar kMemberStackEmpty[] =
    u"The PropertyContainer stack and UnresolvedList stack should not be empty.";
constexpr DWFCore::DWFWChar kStackEmpty[] =
    u"The stacks of propertycontainers and unresolved references should not be empty.";
constexpr DWFCore::DWFWChar kIncorrectType[] = u"Incorrect element type on property container stack.";

}  // namespace

DWFContentReader::DWFContentReader(int32_t providerFlags)
    : _depth(0), _builder(&_ownBuilder), _collection(eNoCollection), _providerFlags(providerFlags), _filter(nullptr) {}

DWFContentReader::~DWFContentReader() = default;

void DWFContentReader::setElementBuilder(DWFXMLElementBuilder* builder) noexcept {
  _builder = builder != nullptr ? builder : &_ownBuilder;
}

void DWFContentReader::resetDocument() noexcept {
  _providerFlags = eProvideAll;
  _collection = eNoCollection;
  _filter = nullptr;
  _open.clear();
}

void DWFContentReader::discardPendingDocument() noexcept {
  _depth = 0;
  resetDocument();
}

// Parsing.

void DWFContentReader::onStartElement(const char* name, const char** attributes) {
  const char* localName = DWFXMLAttributeReader::LocalName(name, kStrippedPrefixes);
  const uint32_t depth = _depth;
  // Every element counts, whether or not the reader acts on it (or throws at it), so that the
  // depth of an end always matches its start.
  ++_depth;
  if (localName == nullptr) return;
  switch (depth) {
    case kRootDepth:
      if (!named(localName, DWFXMLVocabulary::kElementContent)) {
        // Not a content document: nothing of it is read.
        _providerFlags = eProvideNone;
        return;
      }
      startRoot(attributes);
      return;
    case kCollectionDepth:
      startCollection(localName);
      return;
    case kMemberDepth:
      startMember(localName, attributes);
      return;
    default:
      startNested(localName, attributes);
      return;
  }
}

void DWFContentReader::startRoot(const char** attributes) {
  if ((_providerFlags & eProvideAttributes) == 0 || attributes == nullptr) return;
  // Every "version" is provided, the "dwf:" form as well as the plain one.
  for (const char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
    if ((_providerFlags & eProvideVersion) == 0) return;
    const char* attributeName = DWFXMLAttributeReader::LocalName(attribute[0], kStrippedPrefixes);
    if (attributeName == nullptr || !named(attributeName, DWFXMLVocabulary::kAttributeVersion)) continue;
    const char* version = attribute[1];
    if (_filter != nullptr) version = _filter->provideVersion(version);
    provideVersion(version);
  }
}

void DWFContentReader::startCollection(const char* localName) {
  using namespace DWFXMLVocabulary;
  static const struct {
    const char* name;
    teCollection collection;
  } kCollections[] = {
      {kElementClasses, eClassesCollection},   {kElementFeatures, eFeaturesCollection},
      {kElementEntities, eEntitiesCollection}, {kElementObjects, eObjectsCollection},
      {kElementGroups, eGroupsCollection},     {kElementSharedProperties, eSharedPropertiesCollection},
  };
  _collection = eNoCollection;
  for (const auto& entry : kCollections) {
    if (!named(localName, entry.name)) continue;
    if ((_providerFlags & entry.collection) != 0) _collection = entry.collection;
    return;
  }
}

template <class Build>
void DWFContentReader::push(Build&& build) {
  static_assert(kMaximumNesting == 512, "the message names the limit");
  if (_open.size() >= kMaximumNesting) {
    fail(u"Object and Properties elements are nested more than 512 deep in the content document.",
         "DWFToolkit::DWFContentReader::onStartElement");
  }
  // The list is filled while the element reads its attributes; both are pushed only once the
  // element is whole, so that a refused element leaves nothing behind.
  _tOpenContainer entry;
  entry.container.reset(build(entry.unresolved));
  if (!entry.container) return;
  _open.push_back(std::move(entry));
}

void DWFContentReader::startMember(const char* localName, const char** attributes) {
  using namespace DWFXMLVocabulary;
  switch (_collection) {
    case eClassesCollection:
      if (named(localName, kElementClass)) push([&](tUnresolvedList& u) { return _builder->buildClass(attributes, u); });
      return;
    case eFeaturesCollection:
      if (named(localName, kElementFeature)) {
        push([&](tUnresolvedList& u) { return _builder->buildFeature(attributes, u); });
      }
      return;
    case eEntitiesCollection:
      if (named(localName, kElementEntity)) {
        push([&](tUnresolvedList& u) { return _builder->buildEntity(attributes, u); });
      }
      return;
    case eObjectsCollection:
      if (named(localName, kElementObject)) {
        push([&](tUnresolvedList& u) { return _builder->buildObject(attributes, u); });
      }
      return;
    case eGroupsCollection:
      if (named(localName, kElementGroup)) push([&](tUnresolvedList& u) { return _builder->buildGroup(attributes, u); });
      return;
    case eSharedPropertiesCollection:
      if (named(localName, kElementProperties)) {
        push([&](tUnresolvedList& u) { return _builder->buildPropertySet(attributes, u); });
      }
      return;
    case eNoCollection:
      return;
  }
}

void DWFContentReader::startNested(const char* localName, const char** attributes) {
  using namespace DWFXMLVocabulary;
  if (_collection == eObjectsCollection && named(localName, kElementObject)) {
    push([&](tUnresolvedList& u) { return _builder->buildObject(attributes, u); });
  } else if (named(localName, kElementProperties)) {
    push([&](tUnresolvedList& u) { return _builder->buildPropertySet(attributes, u); });
  } else if (named(localName, kElementProperty)) {
    addProperty(attributes);
  }
  // Anything else is passed over; what it holds is read by the same rules.
}

void DWFContentReader::addProperty(const char** attributes) {
  std::unique_ptr<DWFProperty> property(_builder->buildProperty(attributes));
  // Directly in a member that was not built, or in a skipped collection, a property has no
  // container to join; it is dropped.
  if (!property || _open.empty()) return;
  _open.back().container->addProperty(property.release(), true);
}

void DWFContentReader::onEndElement(const char* name) {
  // An end without a start (only a caller driving the reader by hand can make one) is ignored
  // rather than wrapping the depth.
  if (_depth == 0) return;
  --_depth;
  const char* localName = DWFXMLAttributeReader::LocalName(name, kStrippedPrefixes);
  switch (_depth) {
    case kRootDepth:
      onEndDocument();
      resetDocument();
      return;
    case kCollectionDepth:
      endCollection();
      return;
    case kMemberDepth:
      endMember();
      return;
    default:
      if (localName == nullptr) return;
      if (_collection == eObjectsCollection && named(localName, DWFXMLVocabulary::kElementObject)) {
        _provideChildObject();
      } else if (named(localName, DWFXMLVocabulary::kElementProperties)) {
        _providePropertySet();
      }
      return;
  }
}

void DWFContentReader::endCollection() {
  const teCollection collection = _collection;
  _collection = eNoCollection;
  switch (collection) {
    case eClassesCollection:
      onEndClasses();
      return;
    case eFeaturesCollection:
      onEndFeatures();
      return;
    case eEntitiesCollection:
      onEndEntities();
      return;
    case eObjectsCollection:
      onEndObjects();
      return;
    case eGroupsCollection:
      onEndGroups();
      return;
    case eSharedPropertiesCollection:
    case eNoCollection:
      return;
  }
}

// Whatever element ends at this depth: an element of another name in a collection that is
// read finds no member to provide and fails.
void DWFContentReader::endMember() {
  switch (_collection) {
    case eClassesCollection:
      _provideClass();
      return;
    case eFeaturesCollection:
      _provideFeature();
      return;
    case eEntitiesCollection:
      _provideEntity();
      return;
    case eObjectsCollection:
      _provideObject();
      return;
    case eGroupsCollection:
      _provideGroup();
      return;
    case eSharedPropertiesCollection:
      _provideSharedProperty();
      return;
    case eNoCollection:
      return;
  }
}

// Delivery. Each provider takes its entry off the stack before the receivers run, so that an
// exception from a receiver frees the element once and leaves the stack consistent.

template <class Element>
void DWFContentReader::provideMember(const char* function, tProvide<Element> provide) {
  if (_open.empty()) fail(kMemberStackEmpty, function);
  if (dynamic_cast<Element*>(_open.back().container.get()) == nullptr) fail(kIncorrectType, function);
  _tOpenContainer entry = std::move(_open.back());
  _open.pop_back();
  std::unique_ptr<Element> element(static_cast<Element*>(entry.container.release()));
  if (_filter != nullptr) element = (_filter->*provide)(std::move(element), entry.unresolved);
  // What the own operation hands on has no further receiver.
  (this->*provide)(std::move(element), entry.unresolved);
}

#define DWF_CONTENT_READER_PROVIDE_MEMBER(Element, provide)                                    \
  do {                                                                                          \
    static constexpr auto kFunction = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);      \
    provideMember<Element>(kFunction.text, &DWFContentReader::provide);                         \
  } while (false)

void DWFContentReader::_provideClass() { DWF_CONTENT_READER_PROVIDE_MEMBER(DWFClass, provideClass); }

void DWFContentReader::_provideFeature() { DWF_CONTENT_READER_PROVIDE_MEMBER(DWFFeature, provideFeature); }

void DWFContentReader::_provideEntity() { DWF_CONTENT_READER_PROVIDE_MEMBER(DWFEntity, provideEntity); }

void DWFContentReader::_provideObject() { DWF_CONTENT_READER_PROVIDE_MEMBER(DWFObject, provideObject); }

void DWFContentReader::_provideGroup() { DWF_CONTENT_READER_PROVIDE_MEMBER(DWFGroup, provideGroup); }

void DWFContentReader::_provideSharedProperty() {
  DWF_CONTENT_READER_PROVIDE_MEMBER(DWFPropertySet, provideSharedProperty);
}

#undef DWF_CONTENT_READER_PROVIDE_MEMBER

void DWFContentReader::_provideChildObject() {
  static constexpr auto kFunction = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  if (_open.empty()) fail(kStackEmpty, kFunction.text);
  if (dynamic_cast<DWFObject*>(_open.back().container.get()) == nullptr) fail(kIncorrectType, kFunction.text);
  _tOpenContainer entry = std::move(_open.back());
  _open.pop_back();
  std::unique_ptr<DWFObject> child(static_cast<DWFObject*>(entry.container.release()));
  DWFObject* parent = nullptr;
  if (!_open.empty()) {
    parent = dynamic_cast<DWFObject*>(_open.back().container.get());
    if (parent == nullptr) fail(u"The container at the top of the stack should be a DWFObject.", kFunction.text);
  }
  if (_filter != nullptr) child = _filter->provideChildObject(std::move(child), parent, entry.unresolved);
  provideChildObject(std::move(child), parent, entry.unresolved);
}

void DWFContentReader::_providePropertySet() {
  static constexpr auto kFunction = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  if (_open.empty()) fail(kStackEmpty, kFunction.text);
  // Every entry is a property set; the check stays for what a replaced builder might push.
  if (_open.back().container == nullptr) fail(kIncorrectType, kFunction.text);
  _tOpenContainer entry = std::move(_open.back());
  _open.pop_back();
  std::unique_ptr<DWFPropertySet> set(std::move(entry.container));
  if (_open.empty()) {
    fail(u"The property container stack should have owner container for the current property set.", kFunction.text);
  }
  DWFPropertyContainer* owner = _open.back().container.get();
  if (_filter != nullptr) set = _filter->providePropertySet(std::move(set), owner, entry.unresolved);
  providePropertySet(std::move(set), owner, entry.unresolved);
}

void DWFContentReader::onStartNamespace(const char*, const char*) {}

void DWFContentReader::onEndNamespace(const char*) {}

void DWFContentReader::onCharacterData(const char*, int) {}

// The placeholder receivers: hand everything on, keep nothing.

const char* DWFContentReader::provideVersion(const char* version) { return version; }

std::unique_ptr<DWFClass> DWFContentReader::provideClass(std::unique_ptr<DWFClass> element, tUnresolvedList&) {
  return element;
}

std::unique_ptr<DWFFeature> DWFContentReader::provideFeature(std::unique_ptr<DWFFeature> element, tUnresolvedList&) {
  return element;
}

std::unique_ptr<DWFEntity> DWFContentReader::provideEntity(std::unique_ptr<DWFEntity> element, tUnresolvedList&) {
  return element;
}

std::unique_ptr<DWFObject> DWFContentReader::provideObject(std::unique_ptr<DWFObject> element, tUnresolvedList&) {
  return element;
}

std::unique_ptr<DWFGroup> DWFContentReader::provideGroup(std::unique_ptr<DWFGroup> element, tUnresolvedList&) {
  return element;
}

std::unique_ptr<DWFPropertySet> DWFContentReader::provideSharedProperty(std::unique_ptr<DWFPropertySet> set,
                                                                        tUnresolvedList&) {
  return set;
}

std::unique_ptr<DWFObject> DWFContentReader::provideChildObject(std::unique_ptr<DWFObject> child, DWFObject*,
                                                                tUnresolvedList&) {
  return child;
}

std::unique_ptr<DWFPropertySet> DWFContentReader::providePropertySet(std::unique_ptr<DWFPropertySet> set,
                                                                     DWFPropertyContainer*, tUnresolvedList&) {
  return set;
}

void DWFContentReader::onEndClasses() {}

void DWFContentReader::onEndFeatures() {}

void DWFContentReader::onEndEntities() {}

void DWFContentReader::onEndObjects() {}

void DWFContentReader::onEndGroups() {}

void DWFContentReader::onEndDocument() {}

}  // namespace DWFToolkit
