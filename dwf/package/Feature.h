// DWFFeature: a renderable content element described by classes, from which it inherits; the
// entities and objects that carry it name it in their "featureRefs". Written as a "Feature"
// element of the content document.
//
// Attributes read, besides the property set's (whose "refs" is the entry of kind 0):
//   classRefs   kind 1   the classes' ids, as one text
#ifndef DWF_PACKAGE_FEATURE_H
#define DWF_PACKAGE_FEATURE_H

#include "dwf/package/Class.h"
#include "dwf/package/Renderable.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFFeature : public DWFRenderable {
 public:
  typedef std::vector<DWFFeature*> tList;

  DWFFeature(const DWFCore::DWFString& id, DWFContent* content);
  // Releases the list, not the classes in it.
  ~DWFFeature() override;

  // Classes in the order added, not owned; null is ignored.
  void addClass(DWFClass* featureClass);
  const DWFClass::tList& classes() const noexcept { return _classes; }

  // The "Feature" element.
  void serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  // Appends the classes.
  void getInheritanceList(tElementList& list) override;

  // A null list throws DWFInvalidArgumentException.
  using DWFRenderable::parseAttributeList;
  void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;

 protected:
  // The property-set attributes, then "classRefs" when there are classes.
  void _serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  DWFClass::tList _classes;
};

}  // namespace DWFToolkit

#endif
