// The core properties part.
#include "dwf/opc/CoreProperties.h"

#include "dwf/opc/Vocabulary.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// "dc:" without its colon: the name of the namespace declaration xmlns:dc.
DWFString declarationName(const char* prefix) {
  // The prefix must be non-empty and end in its colon, because the last character is cut off
  // unchecked: "dcterms:" has 8 characters, and the first 7 give "dcterms".
  DWFString name(prefix);
  return name.substring(0, name.chars() - 1);
}

}  // namespace

OPCCoreProperties::OPCCoreProperties() {
  setPath(u"/");
  setName(u"CoreProperties.xml");
}

OPCCoreProperties::~OPCCoreProperties() = default;

// Returns the value passed in, not the one kept. After "A", a second title "B" returns "B" while
// the map still holds "A". An empty value is stored like any other: it blocks later values and
// makes its group count as non-empty when the namespaces are declared.
DWFString OPCCoreProperties::store(tMap& group, const char* name, const DWFString& value) {
  group.emplace(DWFString(name), value);
  return value;
}

// Each line below ties one provide hook to a map and an element name. The map decides the
// namespace the element is written in, so moving a property to another group changes the XML and
// not just its position.
#define OPC_CORE_PROPERTY_STORE(Name, group, element) \
  DWFString OPCCoreProperties::_provide##Name(const DWFString& value) { return store(group, OPCXML::element, value); }
OPC_CORE_PROPERTY_STORE(Keywords, _core, kElementKeywords)
OPC_CORE_PROPERTY_STORE(ContentType, _core, kElementContentType)
OPC_CORE_PROPERTY_STORE(Category, _core, kElementCategory)
OPC_CORE_PROPERTY_STORE(Version, _core, kElementVersion)
OPC_CORE_PROPERTY_STORE(Revision, _core, kElementRevision)
OPC_CORE_PROPERTY_STORE(LastModifiedBy, _core, kElementLastModifiedBy)
OPC_CORE_PROPERTY_STORE(LastPrinted, _core, kElementLastPrinted)
OPC_CORE_PROPERTY_STORE(ContentStatus, _core, kElementContentStatus)
OPC_CORE_PROPERTY_STORE(Creator, _dublinCore, kElementCreator)
OPC_CORE_PROPERTY_STORE(Identifier, _dublinCore, kElementIdentifier)
OPC_CORE_PROPERTY_STORE(Title, _dublinCore, kElementTitle)
OPC_CORE_PROPERTY_STORE(Subject, _dublinCore, kElementSubject)
OPC_CORE_PROPERTY_STORE(Description, _dublinCore, kElementDescription)
OPC_CORE_PROPERTY_STORE(Language, _dublinCore, kElementLanguage)
OPC_CORE_PROPERTY_STORE(Created, _dublinCoreTerms, kElementCreated)
OPC_CORE_PROPERTY_STORE(Modified, _dublinCoreTerms, kElementModified)
#undef OPC_CORE_PROPERTY_STORE

void OPCCoreProperties::serializeXML(DWFCore::DWFXMLSerializer& serializer) {
  const DWFString xmlnsPrefix(u"xmlns:");
  serializer.emitXMLHeader();
  serializer.startElement(OPCXML::kElementCoreProperties);
  serializer.addAttribute(u"xmlns", OPCXML::kNamespaceCoreProperties);
  // Namespace declarations are attributes of the root element, so they have to be added before the
  // first child starts. That is why the groups are tested here and walked only later.
  if (!_dublinCore.empty()) {
    serializer.addAttribute(declarationName(OPCXML::kPrefixDublinCore), OPCXML::kNamespaceDublinCore, xmlnsPrefix);
  }
  if (!_dublinCoreTerms.empty()) {
    serializer.addAttribute(declarationName(OPCXML::kPrefixDublinCoreTerms), OPCXML::kNamespaceDublinCoreTerms,
                            xmlnsPrefix);
    // Declared along with the terms namespace because every element of that group carries a type
    // attribute with this prefix.
    serializer.addAttribute(declarationName(OPCXML::kPrefixXMLSchemaInstance), OPCXML::kNamespaceXMLSchemaInstance,
                            xmlnsPrefix);
  }
  // Written without a prefix, so these elements fall into the default namespace set on the root.
  for (const auto& [name, value] : _core) {
    serializer.startElement(name);
    serializer.addCData(value);
    serializer.endElement();
  }
  const DWFString dublinCorePrefix(OPCXML::kPrefixDublinCore);
  for (const auto& [name, value] : _dublinCore) {
    serializer.startElement(name, dublinCorePrefix);
    serializer.addCData(value);
    serializer.endElement();
  }
  const DWFString termsPrefix(OPCXML::kPrefixDublinCoreTerms);
  const DWFString schemaInstancePrefix(OPCXML::kPrefixXMLSchemaInstance);
  for (const auto& [name, value] : _dublinCoreTerms) {
    serializer.startElement(name, termsPrefix);
    // The prefix inside this attribute value is plain text that the serializer can't adjust. It
    // has to match the declaration made from kPrefixDublinCoreTerms; if that constant changes,
    // this literal must change too.
    serializer.addAttribute(u"type", u"dcterms:W3CDTF", schemaInstancePrefix);
    // The text goes out as it was provided. Nothing here checks that it is a W3CDTF date, so that
    // is up to whoever sets it.
    serializer.addCData(value);
    serializer.endElement();
  }
  serializer.endElement();
}

}  // namespace DWFToolkit
