// DWFContentPresentationReferenceNode: a presentation node that points into the package: a
// content element (by id), a resource (by URI, or by a resource object and its section from
// which the URI is built when first written), a URI of its own, and URIs bound to property
// references of its view, by reference object or by reference id. In a presentation document:
//
//   <ReferenceNode contentElementRefs=".." resourceURI=".." uri=".." id=".." label=".." ...>
//     <Nodes>..</Nodes>
//     <PropertyReferenceURIs>
//       <PropertyReferenceURI propertyReferenceID=".." uri=".."/>   bindings by object first
//       ...                                                          (address order), then by id
//     </PropertyReferenceURIs>                                       (id order); left out when none
//   </ReferenceNode>
//
// In a section descriptor the node writes nothing; it tells the resource holding its
// presentation which content its element belongs to.
#ifndef DWF_PRESENTATION_CONTENTPRESENTATIONREFERENCENODE_H
#define DWF_PRESENTATION_CONTENTPRESENTATIONREFERENCENODE_H

#include <cstdint>
#include <functional>
#include <map>

#include "dwf/presentation/ContentPresentationNode.h"
#include "dwf/presentation/PropertyReference.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContentElement;
class DWFResource;
class DWFSection;

// The resource that holds the presentation tree of node (the presentation container of its
// presentation, when that container is a resource), or null: the walk goes up through the
// parent nodes to a view, its presentation and the presentation's container, and any missing
// link or other kind of holder gives null.
DWFResource* findOwningResource(const DWFContentPresentationNode& node);

class DWFContentPresentationReferenceNode : public DWFContentPresentationNode {
 public:
  explicit DWFContentPresentationReferenceNode(const DWFCore::DWFString& label = DWFCore::DWFString(),
                                               const DWFCore::DWFString& id = DWFCore::DWFString());
  // Deletes the children; owns nothing else it points to.
  ~DWFContentPresentationReferenceNode() override;

  // Stores the element (not owned) and its id as contentElementRefs; returns that id. A null
  // element clears both.
  virtual const DWFCore::DWFString& setContentElement(DWFContentElement* element);
  virtual const DWFCore::DWFString& contentElementRefs() const { return _contentElementRefs; }
  // Stores the URI and drops the resource (the section stays).
  virtual void setResourceURI(const DWFCore::DWFString& uri);
  // Store the resource (and section), not owned, and empty the URI, so that it is built anew.
  virtual void setResource(DWFResource* resource);
  virtual void setResource(DWFResource* resource, DWFSection* section);
  virtual const DWFCore::DWFString& resourceURI() const { return _resourceURI; }
  // Bind a URI to a property reference id (the empty id included) or to a reference object,
  // replacing an earlier binding of that key. DWFInvalidArgumentException "URI cannot be a
  // null string" for an empty URI, and for a null reference, with nothing changed. A reference
  // bound by object that is deleted keeps its binding under its id (unless that id is bound
  // already), or loses it when it has none.
  virtual void setPropertyReferenceURI(const DWFCore::DWFString& propertyReferenceID, const DWFCore::DWFString& uri);
  virtual void setPropertyReferenceURI(DWFPropertyReference* reference, const DWFCore::DWFString& uri);
  // The URI bound to the object, else to its id, else the empty URI (also for null).
  virtual const DWFCore::DWFString& getPropertyReferenceURI(const DWFPropertyReference* reference) const;
  virtual void setURI(const DWFCore::DWFString& uri) { _uri = uri; }
  virtual const DWFCore::DWFString& uri() const { return _uri; }

  // The node's attributes first (a null list throws as the node's reader does), then
  // "contentElementRefs" (kept as read), "resourceURI" and "uri", first occurrence each.
  using DWFContentPresentationNode::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // Presentation document: the ReferenceNode element, or, with eAttributesOnly (a derived
  // node has its element open), only the attributes and the Nodes. Section descriptor: the
  // content registration, then the walk through the children. Nothing otherwise.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 protected:
  // The PropertyReferenceURIs element, when anything is bound.
  void _serializePropertyReferenceURIs(DWFCore::DWFXMLSerializer& serializer);

 private:
  // Hears of deleted references bound by object.
  class BindingGuard : public DWFPropertyReference::DeletionListener {
   public:
    explicit BindingGuard(DWFContentPresentationReferenceNode& node) : _node(node) {}
    void onDeleted(DWFPropertyReference& reference, std::size_t token) override;

   private:
    DWFContentPresentationReferenceNode& _node;
  };

  void _serializeReferenceAttributes(DWFCore::DWFXMLSerializer& serializer);
  // When the content element belongs to a content, adds that content's id to the resource
  // holding this node's presentation (findOwningResource), once.
  void _registerContentWithOwningResource();

  DWFContentElement* _contentElement = nullptr;
  DWFCore::DWFString _contentElementRefs;
  DWFCore::DWFString _resourceURI;
  DWFResource* _resource = nullptr;
  DWFSection* _section = nullptr;
  DWFCore::DWFString _uri;
  std::map<DWFPropertyReference*, DWFCore::DWFString, std::less<DWFPropertyReference*>> _urisByReference;
  std::map<DWFCore::DWFString, DWFCore::DWFString> _urisByReferenceID;
  const DWFCore::DWFString _emptyURI;
  BindingGuard _bindingGuard;
};

}  // namespace DWFToolkit

#endif
