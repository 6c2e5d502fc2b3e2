// DWFGroup: its members and its "Group" element.
#include "dwf/package/Group.h"

#include "dwf/package/IdList.h"
#include "dwf/package/XML.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Keeps an ordered list of content elements that it does not own and writes the group's element
// with their ids. Parsing does not fill that list: the ids go into the caller's unresolved list,
// and members arrive through addMember. Writing turns the pointers back into one text of ids.
DWFGroup::DWFGroup(const DWFString& id, DWFContent* content) : DWFContentElement(id, content) {}

DWFGroup::~DWFGroup() = default;

void DWFGroup::addMember(DWFContentElement* member) {
  if (member != nullptr) _members.push_back(member);
}

void DWFGroup::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  static const char* const kNames[] = {DWFXMLVocabulary::kAttributeContentElementRefs};
  // Kinds pair with kNames by position. The value 1 keeps member references apart from "refs",
  // which has kind 0.
  static const int32_t kKinds[] = {1};
  parseWithReferences(attributes, unresolved, kNames, kKinds);
}

void DWFGroup::_serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  DWFContentElement::_serializeAttributes(serializer, flags);
  static const DWFString kMembers(DWFXMLVocabulary::kAttributeContentElementRefs);
  if (!_members.empty()) serializer.addAttribute(kMembers, DWFListedIds(_members, serializer));
}

void DWFGroup::serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  static const DWFString kElement(DWFXMLVocabulary::kElementGroup);
  writeContentElement(serializer, flags, kElement);
}

}  // namespace DWFToolkit
