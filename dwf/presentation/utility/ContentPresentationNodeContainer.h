// DWFContentPresentationNodeContainer: the ordered, owning list of child nodes that every
// presentation node and every view carries. Each child is recorded under the id it had when it
// was added, so that a node read twice with the same id replaces the first (deleting it with its
// subtree) at the first one's place. In a presentation document the children are written as
//
//   <Nodes> <Node .../> <ReferenceNode .../> ... </Nodes>
//
// and left out when there are none. Each child's parent link names the container holding it.
#ifndef DWF_PRESENTATION_UTILITY_CONTENTPRESENTATIONNODECONTAINER_H
#define DWF_PRESENTATION_UTILITY_CONTENTPRESENTATIONNODECONTAINER_H

#include <cstdint>

#include "dwf/package/XMLSerializable.h"
#include "dwf/presentation/utility/IdIndexedList.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContentPresentationNode;

class DWFContentPresentationNodeContainer {
 public:
  typedef DWFCore::DWFIterator<DWFContentPresentationNode*> tNodeIterator;

  // Writes the container's children (the wrapper and every child).
  class _Serializer : public DWFXMLSerializable {
   public:
    explicit _Serializer(DWFContentPresentationNodeContainer& container) : _container(container) {}
    void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

   private:
    DWFContentPresentationNodeContainer& _container;
  };

  DWFContentPresentationNodeContainer();
  // Deletes every child, and so the whole subtree.
  virtual ~DWFContentPresentationNodeContainer();

  DWFContentPresentationNodeContainer(const DWFContentPresentationNodeContainer&) = delete;
  DWFContentPresentationNodeContainer& operator=(const DWFContentPresentationNodeContainer&) = delete;

  // Appends the node, or puts it in the place of the child recorded under its non-empty id,
  // which is deleted. DWFInvalidArgumentException "A non-null node must be provided" for null.
  // A node already held stays where it is.
  virtual void addNode(DWFContentPresentationNode* node);
  // Inserts the node at index, first taking out and deleting the child recorded under its id
  // (the empty id included; an index past that child then counts one less). An index beyond
  // the end throws DWFUnexpectedException "The insertion index is larger than the vector size"
  // before anything changes, and the node stays the caller's. A node already held stays where
  // it is.
  virtual void insertAt(DWFContentPresentationNode* node, uint64_t index);
  // A new iterator over the children as they are now, deleted by the caller.
  virtual tNodeIterator* getNodes();
  // Takes the node out (a null node is ignored) and clears its parent link; with deleteNode it
  // is deleted, otherwise it is the caller's again.
  virtual void removeNode(DWFContentPresentationNode* node, bool deleteNode);

 protected:
  _Serializer _nodesSerializer;

 private:
  friend class DWFContentPresentationNode;

  // A child is being deleted by someone else (removeNode with delete on another container):
  // it leaves the list.
  void _childDeleted(DWFContentPresentationNode* child, const DWFCore::DWFString& id) { _children.remove(child, id); }
  // Takes the child out of the list and deletes it with its subtree.
  void _deleteChild(DWFContentPresentationNode* child);
  void _adopt(DWFContentPresentationNode* node, std::size_t position);

  DWFIdIndexedList<DWFContentPresentationNode> _children;
};

}  // namespace DWFToolkit

#endif
