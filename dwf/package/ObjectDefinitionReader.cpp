// DWFObjectDefinitionReader: the depth-and-section walk over an object definition document and
// the delivery of each item through the filter to the reader's own provide operations.
#include "dwf/package/ObjectDefinitionReader.h"

#include <cstring>
#include <string>
#include <utility>

#include "dwf/package/IdList.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// Element and attribute names are compared after one of the package prefixes.
constexpr uint32_t kStrippedPrefixes = DWFXMLAttributeReader::kPackagePrefixes;

// The depths the reader acts on (the depth an element opens at).
constexpr uint32_t kRootDepth = 0;
constexpr uint32_t kListDepth = 1;
constexpr uint32_t kItemDepth = 2;
constexpr uint32_t kItemPropertiesDepth = 3;
constexpr uint32_t kItemPropertyDepth = 4;

bool named(const char* localName, const char* name) { return std::strcmp(localName, name) == 0; }

}  // namespace

DWFObjectDefinitionReader::DWFObjectDefinitionReader(DWFPackageReader* packageReader, uint8_t elementMask)
    : _depth(0),
      _packageReader(packageReader),
      _builder(&_ownBuilder),
      _elementMask(elementMask),
      _section(eNoSection),
      _instanceCount(0),
      _filter(nullptr),
      _currentIsInstance(false) {}

DWFObjectDefinitionReader::~DWFObjectDefinitionReader() = default;

void DWFObjectDefinitionReader::setElementBuilder(DWFXMLElementBuilder* builder) noexcept {
  _builder = builder != nullptr ? builder : &_ownBuilder;
}

void DWFObjectDefinitionReader::discardPendingDocument() noexcept {
  _depth = 0;
  _section = eNoSection;
  _setId.clear();
  _setReferences.reset();
  _setProperties.reset();
  _currentElement.reset();
  _currentIsInstance = false;
}

// Parsing.

void DWFObjectDefinitionReader::onStartElement(const char* name, const char** attributes) {
  const char* localName = DWFXMLAttributeReader::LocalName(name, kStrippedPrefixes);
  const uint32_t depth = _depth;
  // Every element counts, whether or not the reader acts on it, so that the depth of an end
  // always matches its start.
  ++_depth;
  if (localName == nullptr) return;
  switch (depth) {
    case kRootDepth:
      startRoot(localName, attributes);
      break;
    case kListDepth:
      startListElement(localName, attributes);
      break;
    case kItemDepth:
      startListItem(localName, attributes);
      break;
    case kItemPropertiesDepth:
      startItemProperties(localName, attributes);
      break;
    case kItemPropertyDepth:
      startItemProperty(localName, attributes);
      break;
    default:
      break;
  }
}

void DWFObjectDefinitionReader::startRoot(const char* localName, const char** attributes) {
  using namespace DWFXMLVocabulary;
  if (!named(localName, kElementPageObjectDefinition) && !named(localName, kElementSpaceObjectDefinition) &&
      !named(localName, kElementObjectDefinition) && !named(localName, kElementGlobalObjectDefinition)) {
    // Not an object definition document: this reader delivers nothing more in its life.
    _elementMask = 0;
    return;
  }
  if ((_elementMask & eProvideVersion) == 0) return;
  static const char* const kKnown[] = {kAttributeVersion};
  DWFXMLAttributeReader reader(attributes, kStrippedPrefixes, kKnown);
  while (reader.next()) {
    if (reader.known() != 0) continue;
    double version = DWFString::ParseDouble(reader.value());
    if (_filter != nullptr) version = _filter->provideVersion(version);
    provideVersion(version);
    return;
  }
}

void DWFObjectDefinitionReader::startListElement(const char* localName, const char** attributes) {
  using namespace DWFXMLVocabulary;
  if ((_elementMask & eProvideProperties) != 0 && named(localName, kElementProperties)) {
    _section = ePropertiesSection;
    // Left over only when a broken document ended inside a set.
    _setId.clear();
    _setReferences.reset();
    _setProperties.reset();
    enum { kId, kRefs };
    static const char* const kKnown[] = {kAttributeId, kAttributeRefs};
    DWFXMLAttributeReader reader(attributes, kStrippedPrefixes, kKnown);
    while (reader.next()) {
      if (reader.known() == kId) {
        _setId = DWFString(reader.value());
      } else if (reader.known() == kRefs) {
        DWFForEachListedId(reader.value(), [this](const char* id, std::size_t bytes) {
          if (!_setReferences) _setReferences = std::make_unique<tReferenceList>();
          _setReferences->push_back(DWFString(id, bytes));
        });
      }
    }
  } else if ((_elementMask & eProvideObjects) != 0 && named(localName, kElementObjects)) {
    _section = eObjectsSection;
  } else if ((_elementMask & eProvideInstances) != 0 && named(localName, kElementInstances)) {
    _section = eInstancesSection;
  } else {
    _section = eNoSection;
  }
}

void DWFObjectDefinitionReader::startListItem(const char* localName, const char** attributes) {
  using namespace DWFXMLVocabulary;
  switch (_section) {
    case ePropertiesSection: {
      if (!named(localName, kElementProperty)) return;
      if (!_setProperties) _setProperties = std::make_unique<tPropertyList>();
      std::unique_ptr<DWFProperty> property(_builder->buildProperty(attributes));
      if (property) _setProperties->push_back(std::move(property));
      return;
    }
    case eObjectsSection:
      if (!named(localName, kElementObject)) return;
      _currentElement.reset(_builder->buildDefinedObject(attributes));
      _currentIsInstance = false;
      return;
    case eInstancesSection:
      if (!named(localName, kElementInstance)) return;
      ++_instanceCount;
      // The sequence is 32-bit signed; a count beyond it wraps, as it does nowhere in practice.
      _currentElement.reset(_builder->buildDefinedObjectInstance(attributes, static_cast<int32_t>(_instanceCount)));
      _currentIsInstance = true;
      return;
    default:
      return;
  }
}

void DWFObjectDefinitionReader::startItemProperties(const char* localName, const char** attributes) {
  if (!_currentElement || (_elementMask & eProvideProperties) == 0) return;
  if (!named(localName, DWFXMLVocabulary::kElementProperties)) return;
  // Only the references are read: the element's own id names nothing the object keeps.
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeRefs};
  DWFXMLAttributeReader reader(attributes, kStrippedPrefixes, kKnown);
  while (reader.next()) {
    if (reader.known() != 0) continue;
    DWFForEachListedId(reader.value(), [this](const char* id, std::size_t bytes) {
      _currentElement->addPropertySetReference(std::string(id, bytes).c_str());
    });
  }
}

void DWFObjectDefinitionReader::startItemProperty(const char* localName, const char** attributes) {
  if (!_currentElement || !named(localName, DWFXMLVocabulary::kElementProperty)) return;
  std::unique_ptr<DWFProperty> property(_builder->buildProperty(attributes));
  if (property) _currentElement->addProperty(property.release(), true);
}

void DWFObjectDefinitionReader::onEndElement(const char*) {
  // An end without a start (only a caller driving the reader by hand can make one) is ignored
  // rather than wrapping the depth.
  if (_depth == 0) return;
  --_depth;
  if (_depth == kListDepth) {
    if (_section == ePropertiesSection) deliverPropertySet();
    _section = eNoSection;
  } else if (_depth == kItemDepth) {
    if (_section == eObjectsSection || _section == eInstancesSection) deliverCurrentElement();
  }
}

void DWFObjectDefinitionReader::deliverPropertySet() {
  // Taken from the members first: the receivers may throw, and a half-delivered set must not
  // be delivered again by the next document.
  DWFString setId(std::move(_setId));
  _setId.clear();
  std::unique_ptr<tReferenceList> references(std::move(_setReferences));
  std::unique_ptr<tPropertyList> properties(std::move(_setProperties));
  if (_filter != nullptr) _filter->provideProperties(setId, references, properties);
  provideProperties(setId, references, properties);
}

void DWFObjectDefinitionReader::deliverCurrentElement() {
  if (!_currentElement) return;
  if (_currentIsInstance) {
    // Built by buildDefinedObjectInstance, so the cast is to its own class.
    std::unique_ptr<DWFDefinedObjectInstance> instance(
        static_cast<DWFDefinedObjectInstance*>(_currentElement.release()));
    _currentIsInstance = false;
    if (_filter != nullptr) instance = _filter->provideInstance(std::move(instance));
    // What the own operation hands on has no further receiver.
    provideInstance(std::move(instance));
  } else {
    std::unique_ptr<DWFDefinedObject> object(std::move(_currentElement));
    if (_filter != nullptr) object = _filter->provideObject(std::move(object));
    provideObject(std::move(object));
  }
}

void DWFObjectDefinitionReader::onStartNamespace(const char*, const char*) {}

void DWFObjectDefinitionReader::onEndNamespace(const char*) {}

void DWFObjectDefinitionReader::onCharacterData(const char*, int) {}

// The placeholder receivers: hand everything on, keep nothing.

double DWFObjectDefinitionReader::provideVersion(double version) { return version; }

void DWFObjectDefinitionReader::provideProperties(const DWFString&, std::unique_ptr<tReferenceList>&,
                                                  std::unique_ptr<tPropertyList>&) {}

std::unique_ptr<DWFDefinedObject> DWFObjectDefinitionReader::provideObject(std::unique_ptr<DWFDefinedObject> object) {
  return object;
}

std::unique_ptr<DWFDefinedObjectInstance> DWFObjectDefinitionReader::provideInstance(
    std::unique_ptr<DWFDefinedObjectInstance> instance) {
  return instance;
}

}  // namespace DWFToolkit
