// DWFGroup: a named collection of content elements of any class, written as a "Group" element
// of the content document. A group inherits from nothing.
//
// Attributes read, besides the property set's (whose "refs" is the entry of kind 0):
//   contentElementRefs   kind 1   the members' ids, as one text
#ifndef DWF_PACKAGE_GROUP_H
#define DWF_PACKAGE_GROUP_H

#include "dwf/package/ContentElement.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFGroup : public DWFContentElement {
 public:

  DWFGroup(const DWFCore::DWFString& id, DWFContent* content);
  // Releases the list, not the members.
  ~DWFGroup() override;

  // Members in the order added, not owned; null is ignored.
  void addMember(DWFContentElement* member);
  const tElementList& members() const noexcept { return _members; }

  // The "Group" element.
  void serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // A null list throws DWFInvalidArgumentException.
  using DWFContentElement::parseAttributeList;
  void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;

 protected:
  // The property-set attributes, then "contentElementRefs" when there are members.
  void _serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  tElementList _members;
};

}  // namespace DWFToolkit

#endif
