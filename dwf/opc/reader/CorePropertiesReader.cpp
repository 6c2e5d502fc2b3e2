// Reading the core properties document.
#include "dwf/opc/reader/CorePropertiesReader.h"

#include <cstring>

#include "dwf/opc/Vocabulary.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Turns parser events for a core properties document into one hook call per recognised element. A
// start tag empties the shared text buffer, character data adds to it, and the end tag hands the
// collected text to the hook that hookFor() finds for the name. Elements without a hook are passed
// over.
OPCCorePropertiesReader::OPCCorePropertiesReader() noexcept : _builder(&_ownBuilder) {}

OPCCorePropertiesReader::~OPCCorePropertiesReader() = default;

// Finds the hook by local name, or returns null for an element that is not a core property. Both
// tag handlers use it, so they agree on which elements count.
OPCCorePropertiesReader::tHook OPCCorePropertiesReader::hookFor(const char* elementName) noexcept {
  struct Entry {
    const char* name;
    tHook hook;
  };
  static const Entry kHooks[] = {
      {OPCXML::kElementKeywords, &OPCCorePropertiesReader::_provideKeywords},
      {OPCXML::kElementContentType, &OPCCorePropertiesReader::_provideContentType},
      {OPCXML::kElementCategory, &OPCCorePropertiesReader::_provideCategory},
      {OPCXML::kElementVersion, &OPCCorePropertiesReader::_provideVersion},
      {OPCXML::kElementRevision, &OPCCorePropertiesReader::_provideRevision},
      {OPCXML::kElementLastModifiedBy, &OPCCorePropertiesReader::_provideLastModifiedBy},
      {OPCXML::kElementLastPrinted, &OPCCorePropertiesReader::_provideLastPrinted},
      {OPCXML::kElementContentStatus, &OPCCorePropertiesReader::_provideContentStatus},
      {OPCXML::kElementCreator, &OPCCorePropertiesReader::_provideCreator},
      {OPCXML::kElementIdentifier, &OPCCorePropertiesReader::_provideIdentifier},
      {OPCXML::kElementTitle, &OPCCorePropertiesReader::_provideTitle},
      {OPCXML::kElementSubject, &OPCCorePropertiesReader::_provideSubject},
      {OPCXML::kElementDescription, &OPCCorePropertiesReader::_provideDescription},
      {OPCXML::kElementLanguage, &OPCCorePropertiesReader::_provideLanguage},
      {OPCXML::kElementCreated, &OPCCorePropertiesReader::_provideCreated},
      {OPCXML::kElementModified, &OPCCorePropertiesReader::_provideModified},
  };
  // Cuts at the last colon: "dc:title" gives "title", and a plain "title" is used whole. The
  // prefix itself is not checked.
  const char* colon = std::strrchr(elementName, ':');
  const char* localName = colon != nullptr ? colon + 1 : elementName;
  for (const Entry& entry : kHooks) {
    if (std::strcmp(localName, entry.name) == 0) return entry.hook;
  }
  return nullptr;
}

void OPCCorePropertiesReader::onStartElement(const char* name, const char**) {
  // Drops text gathered outside the properties, such as line breaks between elements, which would
  // otherwise lead the next value.
  if (hookFor(name) != nullptr) _text.clear();
}

void OPCCorePropertiesReader::onEndElement(const char* name) {
  const tHook hook = hookFor(name);
  if (hook == nullptr) return;
  // Copied and cleared before the hook runs, so the buffer is already empty even if the hook
  // throws. An element without text passes an empty string.
  DWFString text(_text);
  _text.clear();
  (this->*hook)(text);
}

// Prefix declarations are not needed, since hookFor() ignores prefixes.
void OPCCorePropertiesReader::onStartNamespace(const char*, const char*) {}
void OPCCorePropertiesReader::onEndNamespace(const char*) {}

void OPCCorePropertiesReader::onCharacterData(const char* data, int length) {
  // A parser may deliver one text in pieces, so this appends: "Ja" and then "ne" make "Jane". The
  // data need not end in a null, hence the explicit length.
  if (length > 0) _text.append(data, std::size_t(length));
}

// Each hook defined here hands its value back unchanged; onEndElement() ignores that result.
#define OPC_CORE_PROPERTY_HOOK(Name) \
  DWFString OPCCorePropertiesReader::_provide##Name(const DWFString& value) { return value; }
// A further property needs a line here and a row in kHooks, or its element is skipped.
OPC_CORE_PROPERTY_HOOK(Keywords)
OPC_CORE_PROPERTY_HOOK(ContentType)
OPC_CORE_PROPERTY_HOOK(Category)
OPC_CORE_PROPERTY_HOOK(Version)
OPC_CORE_PROPERTY_HOOK(Revision)
OPC_CORE_PROPERTY_HOOK(LastModifiedBy)
OPC_CORE_PROPERTY_HOOK(LastPrinted)
OPC_CORE_PROPERTY_HOOK(ContentStatus)
OPC_CORE_PROPERTY_HOOK(Creator)
OPC_CORE_PROPERTY_HOOK(Identifier)
OPC_CORE_PROPERTY_HOOK(Title)
OPC_CORE_PROPERTY_HOOK(Subject)
OPC_CORE_PROPERTY_HOOK(Description)
OPC_CORE_PROPERTY_HOOK(Language)
OPC_CORE_PROPERTY_HOOK(Created)
OPC_CORE_PROPERTY_HOOK(Modified)
#undef OPC_CORE_PROPERTY_HOOK

}  // namespace DWFToolkit
