// DWFContentPresentationNode: reading and writing one presentation node, and the resource URIs
// of icons.
#include "dwf/presentation/ContentPresentationNode.h"

#include <cstring>

#include "dwf/package/Resource.h"
#include "dwf/package/Section.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;
namespace Vocabulary = DWFXMLVocabulary;

// Writes a presentation tree node to XML, reads its attributes back, and builds the URIs that name
// icon resources. Writing also completes the node: _serializeNodeAttributes fills an empty id and,
// through makeResourceURI, empty icon URIs, and the results stay stored, so a second write repeats
// them. makeResourceURI may likewise name the section and the resource it is given. Reading
// applies each attribute through the setters, so the refusal of an empty id in setID also holds
// for parsed documents.
void makeResourceURI(DWFCore::DWFXMLSerializer& serializer, DWFResource* resource, DWFSection* section,
                     DWFString& uri) {
  if (resource == nullptr) {
    uri = DWFString();
    return;
  }
  DWFString sectionName;
  if (section != nullptr) {
    if (section->name().empty()) section->composeName(serializer.nextUUID(true));
    sectionName = section->name();
  }
  if (resource->objectID().empty()) resource->setObjectID(serializer.nextUUID(true));
  // Built apart and assigned last, so uri keeps its old value if a step throws. Section S1 and
  // resource R7 give section=S1&resource=R7; without a section name the result is resource=R7.
  DWFString made;
  if (!sectionName.empty()) {
    made = u"section=";
    made.append(sectionName);
    made.append(u"&");
  }
  made.append(u"resource=");
  made.append(resource->objectID());
  uri = made;
}

// An empty id is accepted here, unlike in setID; _serializeNodeAttributes assigns one at the first
// write.
DWFContentPresentationNode::DWFContentPresentationNode(const DWFString& label, const DWFString& id)
    : _id(id), _label(label) {}

DWFContentPresentationNode::~DWFContentPresentationNode() {
  // Listeners are told first, while the id, label and parent link are intact. Destructors of
  // derived classes have already run, so a listener can use the object only as a plain node.
  _deletionNotice.announce(*this);
  if (_parent != nullptr) _parent->_childDeleted(this, _id);
}

void DWFContentPresentationNode::setID(const DWFString& id) {
  if (id.empty()) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"A null id cannot be assigned to a content presentation node");
  }
  _id = id;
}

// Replaces both parts of the pair, so a null section drops an earlier one and a URI built
// afterwards names the resource alone.
void DWFContentPresentationNode::setDefaultIconResource(DWFResource* resource, DWFSection* section) {
  _defaultIcon.resource = resource;
  _defaultIcon.section = section;
}

void DWFContentPresentationNode::setActiveIconResource(DWFResource* resource, DWFSection* section) {
  _activeIcon.resource = resource;
  _activeIcon.section = section;
}

void DWFContentPresentationNode::setExpandedIconResource(DWFResource* resource, DWFSection* section) {
  _expandedIcon.resource = resource;
  _expandedIcon.section = section;
}

void DWFContentPresentationNode::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  // The enumerators index kKnown, so both lists have to keep the same order.
  enum { kId, kLabel, kHidden, kExclusivity, kDefaultIconURI, kActiveIconURI, kExpandedIconURI };
  static const char* const kKnown[] = {Vocabulary::kAttributeId,          Vocabulary::kAttributeLabel,
                                       Vocabulary::kAttributeHidden,      Vocabulary::kAttributeExclusivity,
                                       Vocabulary::kAttributeDefaultIconURI, Vocabulary::kAttributeActiveIconURI,
                                       Vocabulary::kAttributeExpandedIconURI};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kNoPrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kId:
        // An empty id value throws from setID and ends the parse; attributes read before it stay
        // applied.
        setID(DWFString(reader.value()));
        break;
      case kLabel:
        setLabel(DWFString(reader.value()));
        break;
      case kHidden:
        setHidden(std::strcmp(reader.value(), "true") == 0);
        break;
      case kExclusivity:
        setExclusivity(std::strcmp(reader.value(), "true") == 0);
        break;
      case kDefaultIconURI:
        setDefaultIconURI(DWFString(reader.value()));
        break;
      case kActiveIconURI:
        setActiveIconURI(DWFString(reader.value()));
        break;
      case kExpandedIconURI:
        setExpandedIconURI(DWFString(reader.value()));
        break;
      default:
        break;
    }
  }
}

void DWFContentPresentationNode::_serializeNodeAttributes(DWFCore::DWFXMLSerializer& serializer) {
  if (_id.empty()) _id = serializer.nextUUID(true);
  serializer.addAttribute(Vocabulary::kAttributeId, _id);
  serializer.addAttribute(Vocabulary::kAttributeLabel, _label);
  if (_exclusivity) serializer.addAttribute(Vocabulary::kAttributeExclusivity, DWFString("true"));
  if (_hidden) serializer.addAttribute(Vocabulary::kAttributeHidden, DWFString("true"));
  struct Written {
    // A reference to the member, not a copy, so that the URI made in the loop below is stored in
    // the node.
    Icon& icon;
    const char* name;
  };
  const Written icons[] = {{_defaultIcon, Vocabulary::kAttributeDefaultIconURI},
                           {_activeIcon, Vocabulary::kAttributeActiveIconURI},
                           {_expandedIcon, Vocabulary::kAttributeExpandedIconURI}};
  for (const Written& written : icons) {
    // A stored URI, whether given or built at an earlier write, takes precedence over the
    // resource.
    if (written.icon.uri.empty() && written.icon.resource != nullptr) {
      makeResourceURI(serializer, written.icon.resource, written.icon.section, written.icon.uri);
    }
    serializer.addAttribute(written.name, written.icon.uri);
  }
}

void DWFContentPresentationNode::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & ePresentationsDocument) == 0) {
    _nodesSerializer.serializeXML(serializer, flags);
    return;
  }
  // A caller that sets eAttributesOnly opens and closes the element itself, so start and end are
  // skipped together to keep the nesting balanced.
  const bool ownElement = (flags & eAttributesOnly) == 0;
  if (ownElement) serializer.startElement(Vocabulary::kElementNode);
  _serializeNodeAttributes(serializer);
  // The children are always elements of their own.
  _nodesSerializer.serializeXML(serializer, flags & ~uint32_t(eAttributesOnly));
  if (ownElement) serializer.endElement();
}

}  // namespace DWFToolkit
