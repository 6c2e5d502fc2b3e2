// DWFContentPresentation: reading and writing one presentation.
#include "dwf/presentation/ContentPresentation.h"

#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;
namespace Vocabulary = DWFXMLVocabulary;

// The id may stay empty here, although setID refuses an empty one; serializeXML fills it in when
// the presentation is first written to a presentation document.
DWFContentPresentation::DWFContentPresentation(const DWFString& label, const DWFString& id)
    : _id(id), _label(label) {}

DWFContentPresentation::~DWFContentPresentation() { announceDeletion(); }

void DWFContentPresentation::setID(const DWFString& id) {
  if (id.empty()) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A null id cannot be assigned to a content presentation");
  }
  _id = id;
}

const DWFString& DWFContentPresentation::setLabel(const DWFString& label) {
  _label = label;
  return _label;
}

// Both values go through the setters, so an id attribute that is present but empty makes setID
// throw and ends the read, while an empty label is accepted. An attribute that is absent leaves
// its field as it was.
void DWFContentPresentation::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  enum { kId, kLabel };
  static const char* const kKnown[] = {Vocabulary::kAttributeId, Vocabulary::kAttributeLabel};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kNoPrefixes, kKnown);
  while (reader.next()) {
    if (reader.known() == kId) setID(DWFString(reader.value()));
    if (reader.known() == kLabel) setLabel(DWFString(reader.value()));
  }
}

void DWFContentPresentation::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & ePresentationsDocument) == 0) {
    _viewsSerializer.serializeXML(serializer, flags);
    return;
  }
  serializer.startElement(Vocabulary::kElementPresentation);
  // Writing can change the object: a generated id is stored before it is written, so that later
  // writes repeat it and id() agrees with the document.
  if (_id.empty()) _id = serializer.nextUUID(true);
  serializer.addAttribute(Vocabulary::kAttributeId, _id);
  serializer.addAttribute(Vocabulary::kAttributeLabel, _label);
  _viewsSerializer.serializeXML(serializer, flags);
  serializer.endElement();
}

}  // namespace DWFToolkit
