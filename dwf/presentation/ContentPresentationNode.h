// DWFContentPresentationNode: one entry of the tree a presentation view shows, with an id, a
// label, three optional icons (default, active, expanded), an exclusivity and a hidden flag, and
// its child nodes (its container part). In a presentation document:
//
//   <Node id=".." label=".." exclusivity="true" hidden="true"
//         defaultIconURI=".." activeIconURI=".." expandedIconURI=".."> <Nodes>..</Nodes> </Node>
//
// the flags only when true, empty attributes left out. An icon is named by its URI, or, while
// the URI is empty, by a resource (and the section holding it) from which the URI is built when
// the node is first written; the node keeps the built URI, as it keeps an id assigned then.
#ifndef DWF_PRESENTATION_CONTENTPRESENTATIONNODE_H
#define DWF_PRESENTATION_CONTENTPRESENTATIONNODE_H

#include <cstdint>

#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/presentation/utility/ContentPresentationNodeContainer.h"
#include "dwf/presentation/utility/DeletionNotice.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFResource;
class DWFSection;

// The URI of a resource as presentations name it: "section=S&resource=R", or "resource=R"
// without a (named) section. A section without a name is named first (composeName with a new
// squashed id), a resource without an object id gets one the same way; both keep them. The
// values are joined as they are, not percent-encoded, since readers expect the ids' own
// characters. A null resource gives the empty URI.
void makeResourceURI(DWFCore::DWFXMLSerializer& serializer, DWFResource* resource, DWFSection* section,
                     DWFCore::DWFString& uri);

class DWFContentPresentationNode : public DWFContentPresentationNodeContainer,
                                   public DWFCore::DWFXMLBuildable,
                                   public DWFXMLSerializable {
 public:
  explicit DWFContentPresentationNode(const DWFCore::DWFString& label = DWFCore::DWFString(),
                                      const DWFCore::DWFString& id = DWFCore::DWFString());
  // Tells the deletion listeners, then deletes the children (which tell theirs); a node still
  // held by a container leaves it.
  ~DWFContentPresentationNode() override;

  // Listeners (a document indexing the node) are not owned.
  void addDeletionListener(DWFDeletionListener<DWFContentPresentationNode>* listener, std::size_t token = 0) {
    _deletionNotice.add(listener, token);
  }
  void removeDeletionListener(DWFDeletionListener<DWFContentPresentationNode>* listener) {
    _deletionNotice.remove(listener);
  }

  // DWFInvalidArgumentException "A null id cannot be assigned to a content presentation node"
  // for an empty id, with nothing changed.
  virtual void setID(const DWFCore::DWFString& id);
  virtual const DWFCore::DWFString& id() const { return _id; }
  virtual void setLabel(const DWFCore::DWFString& label) { _label = label; }
  virtual const DWFCore::DWFString& label() const { return _label; }

  // The resource setters leave a stored URI in place: only an empty URI lets the resource make
  // it. Resources and sections are not owned and must outlive the node's writing.
  virtual void setDefaultIconResource(DWFResource* resource) { _defaultIcon.resource = resource; }
  virtual void setDefaultIconResource(DWFResource* resource, DWFSection* section);
  virtual void setDefaultIconURI(const DWFCore::DWFString& uri) { _defaultIcon.uri = uri; }
  virtual const DWFCore::DWFString& defaultIconURI() const { return _defaultIcon.uri; }
  virtual void setActiveIconResource(DWFResource* resource) { _activeIcon.resource = resource; }
  virtual void setActiveIconResource(DWFResource* resource, DWFSection* section);
  virtual void setActiveIconURI(const DWFCore::DWFString& uri) { _activeIcon.uri = uri; }
  virtual const DWFCore::DWFString& activeIconURI() const { return _activeIcon.uri; }
  virtual void setExpandedIconResource(DWFResource* resource) { _expandedIcon.resource = resource; }
  virtual void setExpandedIconResource(DWFResource* resource, DWFSection* section);
  virtual void setExpandedIconURI(const DWFCore::DWFString& uri) { _expandedIcon.uri = uri; }
  virtual const DWFCore::DWFString& expandedIconURI() const { return _expandedIcon.uri; }

  // The container operations under the node's own names.
  virtual void addChildNode(DWFContentPresentationNode* node) { addNode(node); }
  virtual tNodeIterator* getChildNodes() { return getNodes(); }
  virtual void removeChildNode(DWFContentPresentationNode* node, bool deleteNode) { removeNode(node, deleteNode); }

  virtual void setExclusivity(bool exclusivity) { _exclusivity = exclusivity; }
  virtual bool exclusivity() const { return _exclusivity; }
  virtual void setHidden(bool hidden) { _hidden = hidden; }
  virtual bool hidden() const { return _hidden; }
  // The container holding the node (a node, or the node part of a view), or null.
  virtual DWFContentPresentationNodeContainer* parent() const { return _parent; }

  // "id", "label", "hidden", "exclusivity" (true only for exactly "true") and the three icon
  // URIs, exact names, first occurrence each, each applied at once. A null list throws
  // DWFInvalidArgumentException "No attributes provided".
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // In a presentation document the Node element (with eAttributesOnly only its attributes,
  // into the element the caller has open) and its Nodes; in any other form only the walk
  // through the children.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 protected:
  // Adds the node's own attributes: id (assigned now when empty), label, the flags and the icon
  // URIs (built now from their resources when empty). Derived nodes write these inside their
  // own element.
  void _serializeNodeAttributes(DWFCore::DWFXMLSerializer& serializer);

 private:
  friend class DWFContentPresentationNodeContainer;

  struct Icon {
    DWFCore::DWFString uri;
    DWFResource* resource = nullptr;
    DWFSection* section = nullptr;
  };

  DWFCore::DWFString _id;
  DWFCore::DWFString _label;
  bool _exclusivity = false;
  Icon _defaultIcon;
  Icon _activeIcon;
  Icon _expandedIcon;
  bool _hidden = false;
  DWFContentPresentationNodeContainer* _parent = nullptr;
  DWFDeletionNotice<DWFContentPresentationNode> _deletionNotice;
};

}  // namespace DWFToolkit

#endif
