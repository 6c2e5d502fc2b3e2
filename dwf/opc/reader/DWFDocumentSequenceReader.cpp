// Reading the manifest references of a DWFx document sequence.
#include "dwf/opc/reader/DWFDocumentSequenceReader.h"

#include <cstring>

#include "dwf/opc/DWFXVocabulary.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Carries each manifest reference's source from the element's start to its end in _currentSource,
// so the hook runs once per end tag. The remaining callbacks ignore their input.
DWFXDWFDocumentSequenceReader::DWFXDWFDocumentSequenceReader() noexcept : _builder(&_ownBuilder) {}

DWFXDWFDocumentSequenceReader::~DWFXDWFDocumentSequenceReader() = default;

void DWFXDWFDocumentSequenceReader::onStartElement(const char* name, const char** attributes) {
  if (std::strcmp(name, DWFXXML::kElementManifestReference) != 0) return;
  // Without this, a reference that has no source attribute would hand on the one left by the
  // element before it.
  _currentSource.clear();
  // The list alternates names and values and ends at a null name, hence the step of two; a null
  // list leaves the source empty.
  for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2) {
    if (std::strcmp(pair[0], DWFXXML::kAttributeSource) == 0) {
      _currentSource = pair[1];
      break;
    }
  }
}

void DWFXDWFDocumentSequenceReader::onEndElement(const char* name) {
  if (std::strcmp(name, DWFXXML::kElementManifestReference) == 0) _provideManifestReference(_currentSource);
}

void DWFXDWFDocumentSequenceReader::onStartNamespace(const char*, const char*) {}
void DWFXDWFDocumentSequenceReader::onEndNamespace(const char*) {}
void DWFXDWFDocumentSequenceReader::onCharacterData(const char*, int) {}

DWFString DWFXDWFDocumentSequenceReader::_provideManifestReference(const DWFString& uri) { return uri; }

}  // namespace DWFToolkit
