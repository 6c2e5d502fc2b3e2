// DWFContentResourceReader: the walk over a section content resource document and the delivery
// of each instance through the chain of readers.
#include "dwf/package/reader/ContentResourceReader.h"

#include <cstring>
#include <utility>

#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// Only "dwf:" is removed, and only from element names.
constexpr uint32_t kStrippedPrefixes = DWFXMLAttributeReader::eStripDWF;

constexpr uint32_t kRootDepth = 0;
constexpr uint32_t kListDepth = 1;
constexpr uint32_t kInstanceDepth = 2;

bool named(const char* localName, const char* name) { return std::strcmp(localName, name) == 0; }

// The value of the first attribute called name (compared whole), or null.
const char* firstValue(const char** attributes, const char* name) {
  if (attributes == nullptr) return nullptr;
  for (const char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
    if (named(attribute[0], name)) return attribute[1];
  }
  return nullptr;
}

}  // namespace

DWFContentResourceReader::DWFContentResourceReader(int32_t providerFlags)
    : _depth(0), _builder(&_ownBuilder), _providerFlags(providerFlags), _chainedReader(nullptr) {}

DWFContentResourceReader::~DWFContentResourceReader() = default;

void DWFContentResourceReader::setResourceObjectID(const DWFString& objectID) {
  // The chain has no loop (setChainedReader refuses one), so the walk ends.
  for (DWFContentResourceReader* reader = this; reader != nullptr; reader = reader->_chainedReader) {
    reader->_resourceObjectID = objectID;
  }
}

void DWFContentResourceReader::setChainedReader(DWFContentResourceReader* reader) {
  for (DWFContentResourceReader* behind = reader; behind != nullptr; behind = behind->_chainedReader) {
    if (behind == this) {
      _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A reader cannot be chained behind itself.");
    }
  }
  _chainedReader = reader;
  if (reader != nullptr) reader->setResourceObjectID(_resourceObjectID);
}

void DWFContentResourceReader::setElementBuilder(DWFXMLElementBuilder* builder) noexcept {
  _builder = builder != nullptr ? builder : &_ownBuilder;
}

void DWFContentResourceReader::resetDocument() noexcept {
  _providerFlags = eProvideAll;
  _currentInstance.reset();
  _renderableReference.clear();
  _resourceObjectID.clear();
}

void DWFContentResourceReader::discardPendingDocument() noexcept {
  _depth = 0;
  resetDocument();
}

// Parsing.

void DWFContentResourceReader::onStartElement(const char* name, const char** attributes) {
  const char* localName = DWFXMLAttributeReader::LocalName(name, kStrippedPrefixes);
  const uint32_t depth = _depth;
  // Every element counts, so that the depth of an end always matches its start.
  ++_depth;
  if (localName == nullptr) return;
  if (depth == kRootDepth) {
    startRoot(localName, attributes);
  } else if (depth == kInstanceDepth && named(localName, DWFXMLVocabulary::kElementInstance)) {
    startInstance(attributes);
  }
}

void DWFContentResourceReader::startRoot(const char* localName, const char** attributes) {
  using namespace DWFXMLVocabulary;
  if (!named(localName, kElementSectionContent) && !named(localName, kElementContentResource)) {
    // Only the version depends on the flags: the instances of any root are read.
    _providerFlags = eProvideNone;
    return;
  }
  if ((_providerFlags & eProvideAttributes) == 0 || (_providerFlags & eProvideVersion) == 0) return;
  const char* version = firstValue(attributes, kAttributeVersion);
  if (version == nullptr) return;
  if (_chainedReader != nullptr) version = _chainedReader->provideVersion(version);
  provideVersion(version);
}

void DWFContentResourceReader::startInstance(const char** attributes) {
  // Built before anything of the last instance is replaced: a refused element leaves the
  // reader as it was. An open instance is left only when a parse failed inside it.
  std::unique_ptr<DWFInstance> instance(_builder->buildInstance(attributes));
  const char* reference = firstValue(attributes, DWFXMLVocabulary::kAttributeRenderableRef);
  _renderableReference = reference != nullptr ? DWFString(reference) : DWFString();
  _currentInstance = std::move(instance);
}

void DWFContentResourceReader::onEndElement(const char* name) {
  // An end without a start (only a caller driving the reader by hand can make one) is ignored
  // rather than wrapping the depth.
  if (_depth == 0) return;
  --_depth;
  if (_depth == kRootDepth) {
    // The chained readers keep their IDs: they do not see the parse.
    resetDocument();
  } else if (_depth == kListDepth) {
    const char* localName = DWFXMLAttributeReader::LocalName(name, kStrippedPrefixes);
    if (localName != nullptr && named(localName, DWFXMLVocabulary::kElementInstances)) onEndInstances();
  } else if (_depth == kInstanceDepth) {
    // Another element at this depth built no instance, and nothing is provided for it.
    if (_currentInstance) _provideInstance(std::move(_currentInstance));
  }
}

void DWFContentResourceReader::_provideInstance(std::unique_ptr<DWFInstance> instance) {
  if (_resourceObjectID.empty()) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException,
                   u"The object ID of the resource needs to be set on the reader before using it.");
  }
  if (_chainedReader != nullptr) {
    instance = _chainedReader->provideInstance(std::move(instance), _renderableReference, _resourceObjectID);
  }
  // What the own operation hands on has no further receiver.
  provideInstance(std::move(instance), _renderableReference, _resourceObjectID);
}

void DWFContentResourceReader::onStartNamespace(const char*, const char*) {}

void DWFContentResourceReader::onEndNamespace(const char*) {}

void DWFContentResourceReader::onCharacterData(const char*, int) {}

const char* DWFContentResourceReader::provideVersion(const char* version) { return version; }

std::unique_ptr<DWFInstance> DWFContentResourceReader::provideInstance(std::unique_ptr<DWFInstance> instance,
                                                                       const DWFString&, const DWFString&) {
  return instance;
}

void DWFContentResourceReader::onEndInstances() {}

}  // namespace DWFToolkit
