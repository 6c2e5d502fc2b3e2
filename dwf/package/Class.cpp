// DWFClass: its base classes and its "Class" element.
#include "dwf/package/Class.h"

#include "dwf/package/IdList.h"
#include "dwf/package/XML.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Adds a list of base classes to what DWFContentElement provides, and hands the shared parsing and
// writing of attributes to that class. Reading attributes does not fill the list: addBaseClass
// does, and both the inheritance list and the written references come from it.
DWFClass::DWFClass(const DWFString& id, DWFContent* content) : DWFContentElement(id, content) {}

DWFClass::~DWFClass() = default;

void DWFClass::addBaseClass(DWFClass* baseClass) {
  if (baseClass != nullptr) _baseClasses.push_back(baseClass);
}

void DWFClass::getInheritanceList(tElementList& list) {
  // Only direct bases are appended, after whatever the list already holds; a base added twice
  // appears twice.
  list.insert(list.end(), _baseClasses.begin(), _baseClasses.end());
}

void DWFClass::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  static const char* const kNames[] = {DWFXMLVocabulary::kAttributeClassRefs};
  // Runs parallel to kNames: the entry at the same position gives that attribute's reference kind.
  static const int32_t kKinds[] = {1};
  parseWithReferences(attributes, unresolved, kNames, kKinds);
}

void DWFClass::_serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  DWFContentElement::_serializeAttributes(serializer, flags);
  static const DWFString kClassRefs(DWFXMLVocabulary::kAttributeClassRefs);
  if (!_baseClasses.empty()) serializer.addAttribute(kClassRefs, DWFListedIds(_baseClasses, serializer));
}

void DWFClass::serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  static const DWFString kElement(DWFXMLVocabulary::kElementClass);
  writeContentElement(serializer, flags, kElement);
}

}  // namespace DWFToolkit
