// DWFFeature: its classes and its "Feature" element.
#include "dwf/package/Feature.h"

#include "dwf/package/IdList.h"
#include "dwf/package/XML.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Keeps the classes a feature inherits from and converts them to and from its "classRefs"
// attribute, leaving the rest to the renderable base. Parsing only passes the reference on as an
// unresolved entry; the class pointers come in through addClass.
DWFFeature::DWFFeature(const DWFString& id, DWFContent* content) : DWFRenderable(id, content) {}

DWFFeature::~DWFFeature() = default;

void DWFFeature::addClass(DWFClass* featureClass) {
  // Repeated classes are kept, and getInheritanceList then returns them as often as they were
  // added.
  if (featureClass != nullptr) _classes.push_back(featureClass);
}

void DWFFeature::getInheritanceList(tElementList& list) { list.insert(list.end(), _classes.begin(), _classes.end()); }

void DWFFeature::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  static const char* const kNames[] = {DWFXMLVocabulary::kAttributeClassRefs};
  // Kind 1 means classes here but entities in DWFEntity, where classes are kind 2, so a kind can
  // be read only together with the type of its owner.
  static const int32_t kKinds[] = {1};
  parseWithReferences(attributes, unresolved, kNames, kKinds);
}

void DWFFeature::_serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  DWFRenderable::_serializeAttributes(serializer, flags);
  static const DWFString kClassRefs(DWFXMLVocabulary::kAttributeClassRefs);
  if (!_classes.empty()) serializer.addAttribute(kClassRefs, DWFListedIds(_classes, serializer));
}

void DWFFeature::serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  static const DWFString kElement(DWFXMLVocabulary::kElementFeature);
  writeContentElement(serializer, flags, kElement);
}

}  // namespace DWFToolkit
