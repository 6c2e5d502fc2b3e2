// DWFXMLElementBuilder: one allocate-construct-parse shape for every element class it builds.
#include "dwf/package/XMLElementBuilder.h"

#include <memory>
#include <new>
#include <utility>

#include "dwf/package/Bookmark.h"
#include "dwf/package/Class.h"
#include "dwf/package/Content.h"
#include "dwf/package/CoordinateSystem.h"
#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/Dependency.h"
#include "dwf/package/Entity.h"
#include "dwf/package/Feature.h"
#include "dwf/package/FontResource.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/Group.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Instance.h"
#include "dwf/package/Interface.h"
#include "dwf/package/Object.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Property.h"
#include "dwf/package/PropertySet.h"
#include "dwf/package/Resource.h"
#include "dwf/package/ResourceRelationship.h"
#include "dwf/package/SectionContentResource.h"
#include "dwf/package/SignatureResource.h"
#include "dwf/package/Source.h"
#include "dwf/package/Units.h"
#include "dwf/presentation/ContentPresentation.h"
#include "dwf/presentation/ContentPresentationModelViewNode.h"
#include "dwf/presentation/ContentPresentationNode.h"
#include "dwf/presentation/ContentPresentationReferenceNode.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "dwf/presentation/ContentPresentationView.h"
#include "dwf/presentation/PackageContentPresentations.h"
#include "dwf/presentation/PropertyReference.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

// The operations whose classes the toolkit does not have yet; each names itself in the error.
#define DWF_BUILDER_NOT_AVAILABLE() \
  _DWFCORE_THROW(DWFCore::DWFNotImplementedException, u"The element class of this operation is not available")

// The build methods keep no pointer to what they return, so elements outlive the builder and
// destroying it frees none of them.
DWFXMLElementBuilder::~DWFXMLElementBuilder() = default;

// Constructs a T from the trailing arguments, then lets it read the attribute list, so constructor
// values are in place before the first attribute is seen. The result is never null, since every
// failure leaves as an exception. The template body stands in this source file, so only code here
// can instantiate it implicitly; a call from another file would not link without an explicit
// instantiation.
template <class T, class... Arguments>
T* DWFXMLElementBuilder::_build(const char** attributes, Arguments&&... arguments) {
  // Forwarding keeps each argument's own type and value category, so the constructor overload
  // chosen is the one a direct call would choose.
  std::unique_ptr<T> element(new (std::nothrow) T(std::forward<Arguments>(arguments)...));
  // The nothrow form returns null only when the storage cannot be had. An exception from T's
  // constructor is not turned into this one: it passes through, and the language gives the storage
  // back.
  if (!element) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate DWFXMLBuildable object");
  // Held until the attributes are read, so that an element refusing its attributes is freed.
  element->parseAttributeList(attributes);
  // From here the caller owns the element; releasing any earlier would leak it if the read threw.
  return element.release();
}

// The same shape as _build for elements that name others by id: they read through the two-argument
// parseAttributeList and leave ids they cannot resolve in the caller's list. T must override that
// form, because the default in DWFXMLBuildable reads nothing and the element would come back with
// its attributes ignored.
template <class T, class... Arguments>
T* DWFXMLElementBuilder::_buildReferencing(const char* operation, const char** attributes,
                                           tUnresolvedList& unresolved, Arguments&&... arguments) {
  std::unique_ptr<T> element(new (std::nothrow) T(std::forward<Arguments>(arguments)...));
  if (!element) {
    // Thrown by hand instead of through the macro so that the error carries the name of the public
    // operation passed in, not that of this shared template. The file and line are still those of
    // this statement.
    throw DWFCore::DWFMemoryException(u"Failed to allocate DWFXMLBuildable object", operation, u"" __FILE__, __LINE__);
  }
  // The list belongs to the caller and is shared by successive builds, so entries gather in it
  // across elements. If the read throws, the element is freed, but this method does not take back
  // entries already added.
  element->parseAttributeList(attributes, unresolved);
  return element.release();
}

// The method called decides the class built; the element's name is never looked at here. A font
// resource element handed to this method would come back as a plain DWFResource, so the reader
// must match the name first. The package reader goes to the constructor untested and is therefore
// known to the element before its attributes are read.
DWFResource* DWFXMLElementBuilder::buildResource(const char** attributes, DWFPackageReader* packageReader) {
  return _build<DWFResource>(attributes, packageReader);
}

DWFFontResource* DWFXMLElementBuilder::buildFontResource(const char** attributes, DWFPackageReader* packageReader) {
  return _build<DWFFontResource>(attributes, packageReader);
}

DWFImageResource* DWFXMLElementBuilder::buildImageResource(const char** attributes, DWFPackageReader* packageReader) {
  return _build<DWFImageResource>(attributes, packageReader);
}

DWFGraphicResource* DWFXMLElementBuilder::buildGraphicResource(const char** attributes,
                                                               DWFPackageReader* packageReader) {
  return _build<DWFGraphicResource>(attributes, packageReader);
}

DWFSectionContentResource* DWFXMLElementBuilder::buildSectionContentResource(const char** attributes,
                                                                             DWFPackageReader* packageReader) {
  return _build<DWFSectionContentResource>(attributes, packageReader);
}

DWFContentPresentationResource* DWFXMLElementBuilder::buildContentPresentationResource(
    const char** attributes, DWFPackageReader* packageReader) {
  return _build<DWFContentPresentationResource>(attributes, packageReader);
}

DWFSignatureResource* DWFXMLElementBuilder::buildSignatureResource(const char** attributes,
                                                                   DWFPackageReader* packageReader) {
  return _build<DWFSignatureResource>(attributes, packageReader);
}

DWFBookmark* DWFXMLElementBuilder::buildBookmark(const char** attributes) {
  return _build<DWFBookmark>(attributes);
}

DWFDefinedObject* DWFXMLElementBuilder::buildDefinedObject(const char** attributes) {
  return _build<DWFDefinedObject>(attributes, DWFCore::DWFString());
}

// Follows the steps of _build written out in place. The sequence comes from the caller and goes to
// the constructor, so it is set apart from whatever the attribute list holds.
DWFDefinedObjectInstance* DWFXMLElementBuilder::buildDefinedObjectInstance(const char** attributes, int32_t sequence) {
  std::unique_ptr<DWFDefinedObjectInstance> instance(new (std::nothrow) DWFDefinedObjectInstance(sequence));
  if (!instance) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate DWFXMLBuildable object");
  instance->parseAttributeList(attributes);
  return instance.release();
}

// Plain new reports a failed allocation by throwing, so there is no null to test for, and callers
// see std::bad_alloc here instead of DWFMemoryException.
DWFDependency* DWFXMLElementBuilder::buildDependency(const char** attributes) {
  std::unique_ptr<DWFDependency> dependency(new DWFDependency);
  dependency->parseAttributeList(attributes);
  return dependency.release();
}

DWFInterface* DWFXMLElementBuilder::buildInterface(const char** attributes) {
  return _build<DWFInterface>(attributes);
}

DWFPaper* DWFXMLElementBuilder::buildPaper(const char** attributes) { return _build<DWFPaper>(attributes); }

DWFProperty* DWFXMLElementBuilder::buildProperty(const char** attributes) {
  return _build<DWFProperty>(attributes);
}

DWFSource* DWFXMLElementBuilder::buildSource(const char** attributes) { return _build<DWFSource>(attributes); }

DWFUnits* DWFXMLElementBuilder::buildUnits(const char** attributes) { return _build<DWFUnits>(attributes); }

// The order after the attribute list is the constructor's own: the package reader first, then the
// string.
DWFContent* DWFXMLElementBuilder::buildContent(const char** attributes, DWFPackageReader* packageReader) {
  return _build<DWFContent>(attributes, packageReader, DWFCore::DWFString());
}

DWFClass* DWFXMLElementBuilder::buildClass(const char** attributes, tUnresolvedList& unresolved) {
  // __PRETTY_FUNCTION__ has to be expanded in this method, since inside the template it would name
  // the template. Being static, the text stays valid after an exception has left the method.
  static constexpr auto kOperation = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  // The null must be written nullptr: a forwarded 0 or NULL arrives as an integer, which no longer
  // converts to a pointer parameter.
  return _buildReferencing<DWFClass>(kOperation.text, attributes, unresolved, DWFCore::DWFString(), nullptr);
}

DWFFeature* DWFXMLElementBuilder::buildFeature(const char** attributes, tUnresolvedList& unresolved) {
  static constexpr auto kOperation = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  return _buildReferencing<DWFFeature>(kOperation.text, attributes, unresolved, DWFCore::DWFString(), nullptr);
}

DWFEntity* DWFXMLElementBuilder::buildEntity(const char** attributes, tUnresolvedList& unresolved) {
  static constexpr auto kOperation = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  return _buildReferencing<DWFEntity>(kOperation.text, attributes, unresolved, DWFCore::DWFString(), nullptr);
}

DWFObject* DWFXMLElementBuilder::buildObject(const char** attributes, tUnresolvedList& unresolved) {
  static constexpr auto kOperation = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  return _buildReferencing<DWFObject>(kOperation.text, attributes, unresolved);
}

DWFGroup* DWFXMLElementBuilder::buildGroup(const char** attributes, tUnresolvedList& unresolved) {
  static constexpr auto kOperation = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  return _buildReferencing<DWFGroup>(kOperation.text, attributes, unresolved, DWFCore::DWFString(), nullptr);
}

// References to other property sets are reported under kind 0 of tUnresolved, with the
// blank-separated ids kept as one text, so "a b" is a single entry naming two sets.
DWFPropertySet* DWFXMLElementBuilder::buildPropertySet(const char** attributes, tUnresolvedList& unresolved) {
  static constexpr auto kOperation = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  return _buildReferencing<DWFPropertySet>(kOperation.text, attributes, unresolved, DWFCore::DWFString());
}

// Takes no unresolved list and uses the one-argument read, so this call gives the reader no ids to
// resolve later.
DWFInstance* DWFXMLElementBuilder::buildInstance(const char** attributes) { return _build<DWFInstance>(attributes); }

DWFContentPresentation* DWFXMLElementBuilder::buildContentPresentation(const char** attributes) {
  return _build<DWFContentPresentation>(attributes, DWFCore::DWFString(), DWFCore::DWFString());
}

DWFContentPresentationView* DWFXMLElementBuilder::buildContentPresentationView(const char** attributes) {
  return _build<DWFContentPresentationView>(attributes, DWFCore::DWFString(), DWFCore::DWFString());
}

DWFPropertyReference* DWFXMLElementBuilder::buildPropertyReference(const char** attributes) {
  return _build<DWFPropertyReference>(attributes, DWFCore::DWFString());
}

DWFContentPresentationNode* DWFXMLElementBuilder::buildContentPresentationNode(const char** attributes) {
  return _build<DWFContentPresentationNode>(attributes, DWFCore::DWFString(), DWFCore::DWFString());
}

// The return type is the exact class built, so a caller that stores it through a base pointer
// makes that conversion itself.
DWFContentPresentationReferenceNode* DWFXMLElementBuilder::buildContentPresentationReferenceNode(
    const char** attributes) {
  return _build<DWFContentPresentationReferenceNode>(attributes, DWFCore::DWFString(), DWFCore::DWFString());
}

DWFContentPresentationModelViewNode* DWFXMLElementBuilder::buildContentPresentationModelViewNode(
    const char** attributes) {
  return _build<DWFContentPresentationModelViewNode>(attributes, DWFCore::DWFString(), DWFCore::DWFString());
}

DWFCoordinateSystem* DWFXMLElementBuilder::buildCoordinateSystem(const char** attributes) {
  return _build<DWFCoordinateSystem>(attributes);
}

DWFPackageContentPresentations* DWFXMLElementBuilder::buildPackageContentPresentations(
    const char** attributes, DWFPackageReader* packageReader) {
  return _build<DWFPackageContentPresentations>(attributes, packageReader);
}

// Allocates with plain new as buildDependency does, so the same std::bad_alloc rule holds; the
// pointer still guards the object while its attributes are read.
DWFResourceRelationship* DWFXMLElementBuilder::buildResourceRelationship(const char** attributes) {
  std::unique_ptr<DWFResourceRelationship> relationship(new DWFResourceRelationship);
  relationship->parseAttributeList(attributes);
  return relationship.release();
}

}  // namespace DWFToolkit
