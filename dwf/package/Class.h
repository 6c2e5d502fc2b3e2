// DWFClass: a content element whose properties the elements naming it inherit (features and
// entities, and objects through their entity). It inherits in turn from its base classes,
// named in its "classRefs" and written as a "Class" element of the content document.
//
// Attributes read, besides the property set's (whose "refs" is the entry of kind 0):
//   classRefs   kind 1   the base classes' ids, as one text
#ifndef DWF_PACKAGE_CLASS_H
#define DWF_PACKAGE_CLASS_H

#include <vector>

#include "dwf/package/ContentElement.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFClass : public DWFContentElement {
 public:
  typedef std::vector<DWFClass*> tList;

  DWFClass(const DWFCore::DWFString& id, DWFContent* content);
  // Releases the list, not the classes in it.
  ~DWFClass() override;

  // Base classes in the order added, not owned and not de-duplicated; null is ignored.
  void addBaseClass(DWFClass* baseClass);
  const tList& baseClasses() const noexcept { return _baseClasses; }

  // The "Class" element (opened whatever the flags hold besides eContentDocument).
  void serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  // Appends the base classes.
  void getInheritanceList(tElementList& list) override;

  // A null list throws DWFInvalidArgumentException.
  using DWFContentElement::parseAttributeList;
  void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;

 protected:
  // The property-set attributes, then "classRefs" when there are base classes.
  void _serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  tList _baseClasses;
};

}  // namespace DWFToolkit

#endif
