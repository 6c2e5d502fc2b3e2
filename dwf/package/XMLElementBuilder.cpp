// DWFXMLElementBuilder: one allocate-construct-parse shape for every element class it builds.
#include "dwf/package/XMLElementBuilder.h"

#include <memory>
#include <new>
#include <utility>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/Dependency.h"
#include "dwf/package/Property.h"
#include "dwf/package/PropertySet.h"
#include "dwf/package/Resource.h"
#include "dwf/package/ResourceRelationship.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

DWFXMLElementBuilder::~DWFXMLElementBuilder() = default;

template <class T, class... Arguments>
T* DWFXMLElementBuilder::_build(const char** attributes, Arguments&&... arguments) {
  std::unique_ptr<T> element(new (std::nothrow) T(std::forward<Arguments>(arguments)...));
  if (!element) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate DWFXMLBuildable object");
  // Held until the attributes are read, so that an element refusing its attributes is freed.
  element->parseAttributeList(attributes);
  return element.release();
}

DWFResource* DWFXMLElementBuilder::buildResource(const char** attributes, DWFPackageReader* packageReader) {
  return _build<DWFResource>(attributes, packageReader);
}

DWFDefinedObject* DWFXMLElementBuilder::buildDefinedObject(const char** attributes) {
  return _build<DWFDefinedObject>(attributes, DWFCore::DWFString());
}

DWFDefinedObjectInstance* DWFXMLElementBuilder::buildDefinedObjectInstance(const char** attributes, int32_t sequence) {
  std::unique_ptr<DWFDefinedObjectInstance> instance(new (std::nothrow) DWFDefinedObjectInstance(sequence));
  if (!instance) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate DWFXMLBuildable object");
  instance->parseAttributeList(attributes);
  return instance.release();
}

DWFDependency* DWFXMLElementBuilder::buildDependency(const char** attributes) {
  std::unique_ptr<DWFDependency> dependency(new DWFDependency);
  dependency->parseAttributeList(attributes);
  return dependency.release();
}

DWFProperty* DWFXMLElementBuilder::buildProperty(const char** attributes) {
  return _build<DWFProperty>(attributes);
}

DWFPropertySet* DWFXMLElementBuilder::buildPropertySet(const char** attributes,
                                                       DWFCore::DWFXMLBuildable::tUnresolvedList& unresolved) {
  std::unique_ptr<DWFPropertySet> propertySet(new (std::nothrow) DWFPropertySet(DWFCore::DWFString()));
  if (!propertySet) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate DWFXMLBuildable object");
  propertySet->parseAttributeList(attributes, unresolved);
  return propertySet.release();
}

DWFResourceRelationship* DWFXMLElementBuilder::buildResourceRelationship(const char** attributes) {
  std::unique_ptr<DWFResourceRelationship> relationship(new DWFResourceRelationship);
  relationship->parseAttributeList(attributes);
  return relationship.release();
}

}  // namespace DWFToolkit
