// DWFContentPresentationView: reading and writing one presentation view.
#include "dwf/presentation/ContentPresentationView.h"

#include <cstring>

#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/presentation/utility/ContentPresentationViewContainer.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;
namespace Vocabulary = DWFXMLVocabulary;

// Holds a view's identity, label and property source and carries them to and from XML attributes.
// Parsing goes through the setters, so a value that is read meets the same checks as one set by a
// caller. The set id and the schema id exclude each other, since storing one clears the other. An
// empty id is accepted at construction and filled in when the View element is written.
DWFContentPresentationView::DWFContentPresentationView(const DWFString& label, const DWFString& id)
    : _id(id), _label(label) {}

DWFContentPresentationView::~DWFContentPresentationView() {
  // Listeners are told while the members and the container bases still exist, so the view they
  // receive can still be asked for its id or its nodes.
  _deletionNotice.announce(*this);
  if (_parent != nullptr) _parent->_viewDeleted(this);
}

void DWFContentPresentationView::setID(const DWFString& id) {
  if (id.empty()) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"A null id cannot be assigned to a content presentation view");
  }
  _id = id;
}

const DWFString& DWFContentPresentationView::setLabel(const DWFString& label) {
  _label = label;
  return _label;
}

void DWFContentPresentationView::setPropertySetID(const DWFString& setId, bool useDefaultPropertyIfMissing) {
  // The check comes before the first assignment, so a refused call leaves both ids and the flag as
  // they were.
  if (setId.empty()) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"Property Set ID cannot be NULL");
  _setId = setId;
  _schemaId = DWFString();
  _useDefaultPropertyIfMissing = useDefaultPropertyIfMissing;
}

void DWFContentPresentationView::setPropertySchemaID(const DWFString& schemaId, bool useDefaultPropertyIfMissing) {
  if (schemaId.empty()) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"Property Schema ID cannot be NULL");
  // Stored before the other id is cleared: a caller may pass the reference from propertySetID(),
  // which the next line empties.
  _schemaId = schemaId;
  _setId = DWFString();
  _useDefaultPropertyIfMissing = useDefaultPropertyIfMissing;
}

void DWFContentPresentationView::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  // The enumerators are indexes into kKnown, so both lists must keep the same order.
  enum { kId, kLabel, kHidden, kUseDefault, kSetId, kSchemaId };
  static const char* const kKnown[] = {Vocabulary::kAttributeId,
                                       Vocabulary::kAttributeLabel,
                                       Vocabulary::kAttributeHidden,
                                       Vocabulary::kAttributeUseDefaultPropertyIfMissing,
                                       Vocabulary::kAttributeSetId,
                                       Vocabulary::kAttributeSchemaId};
  // Collected first and applied after the loop, because the default flag may follow the ids in the
  // attribute list.
  DWFString setId, schemaId;
  bool hasSetId = false, hasSchemaId = false, hasUseDefault = false, useDefault = false;
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kNoPrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kId:
        setID(DWFString(reader.value()));
        break;
      case kLabel:
        setLabel(DWFString(reader.value()));
        break;
      case kHidden:
        setHidden(std::strcmp(reader.value(), "true") == 0);
        break;
      case kUseDefault:
        hasUseDefault = true;
        useDefault = std::strcmp(reader.value(), "true") == 0;
        break;
      case kSetId:
        hasSetId = true;
        setId = DWFString(reader.value());
        break;
      case kSchemaId:
        hasSchemaId = true;
        schemaId = DWFString(reader.value());
        break;
      default:
        break;
    }
  }
  if (hasSetId) setPropertySetID(setId, hasUseDefault ? useDefault : true);
  // Runs last, so the schema id wins when both are present: a set id "s" and a schema id "p"
  // without a flag end as schema "p", no set id, flag false.
  if (hasSchemaId) setPropertySchemaID(schemaId, hasUseDefault ? useDefault : false);
}

void DWFContentPresentationView::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & ePresentationsDocument) == 0) {
    _propertyReferencesSerializer.serializeXML(serializer, flags);
    _nodesSerializer.serializeXML(serializer, flags);
    return;
  }
  serializer.startElement(Vocabulary::kElementView);
  // The generated id is kept in the view, so a later write uses the same one.
  if (_id.empty()) _id = serializer.nextUUID(true);
  serializer.addAttribute(Vocabulary::kAttributeId, _id);
  serializer.addAttribute(Vocabulary::kAttributeLabel, _label);
  serializer.addAttribute(Vocabulary::kAttributeSetId, _setId);
  serializer.addAttribute(Vocabulary::kAttributeSchemaId, _schemaId);
  // Written even when false, because the reader's defaults differ: a set id with a false flag
  // would otherwise be read back as true.
  if (!_setId.empty() || !_schemaId.empty()) {
    serializer.addAttribute(Vocabulary::kAttributeUseDefaultPropertyIfMissing,
                            DWFString(_useDefaultPropertyIfMissing ? "true" : "false"));
  }
  if (_hidden) serializer.addAttribute(Vocabulary::kAttributeHidden, DWFString("true"));
  _propertyReferencesSerializer.serializeXML(serializer, flags);
  _nodesSerializer.serializeXML(serializer, flags);
  serializer.endElement();
}

}  // namespace DWFToolkit
