// DWFContentPresentationNodeContainer: the owning list of a node's or a view's children.
#include "dwf/presentation/utility/ContentPresentationNodeContainer.h"

#include "dwf/package/XML.h"
#include "dwf/presentation/ContentPresentationNode.h"
#include "dwf/presentation/utility/CollectionWriting.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

// Keeps the child list, its id records and each child's _parent link in step. addNode and insertAt
// choose a position, delete a namesake through _deleteChild, take the node in through _adopt and
// then record its id; they differ in how they treat an empty id. removeNode undoes this and can
// hand the node back to the caller.
DWFContentPresentationNodeContainer::DWFContentPresentationNodeContainer() : _nodesSerializer(*this) {}

DWFContentPresentationNodeContainer::~DWFContentPresentationNodeContainer() {
  for (DWFContentPresentationNode* child : _children.snapshot()) {
    // With the link cleared, a child being deleted has no container to report to while the list is
    // walked.
    child->_parent = nullptr;
    delete child;
  }
}

void DWFContentPresentationNodeContainer::_deleteChild(DWFContentPresentationNode* child) {
  _children.remove(child, child->id());
  child->_parent = nullptr;
  delete child;
}

void DWFContentPresentationNodeContainer::_adopt(DWFContentPresentationNode* node, std::size_t position) {
  node->_parent = this;
  _children.insertAt(node, position);
}

void DWFContentPresentationNodeContainer::addNode(DWFContentPresentationNode* node) {
  if (node == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A non-null node must be provided");
  if (node->_parent == this) return;
  std::size_t position = _children.size();
  const bool identified = !node->id().empty();
  if (identified) {
    if (DWFContentPresentationNode* replaced = _children.recorded(node->id())) {
      position = _children.positionOf(replaced);
      _deleteChild(replaced);
    }
  }
  _adopt(node, position);
  // An empty id keeps the first node recorded under it.
  _children.record(node->id(), node, identified);
}

void DWFContentPresentationNodeContainer::insertAt(DWFContentPresentationNode* node, uint64_t index) {
  if (node == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A non-null node must be provided");
  if (node->_parent == this) return;
  // There is no test for an empty id here: inserting a second node without an id deletes the one
  // recorded under the empty id.
  DWFContentPresentationNode* replaced = _children.recorded(node->id());
  std::size_t countAfterRemoval = _children.size();
  if (replaced != nullptr) {
    // In A, B, C, inserting a new B at 3 gives index 2 with 2 children left, so A, C, B results;
    // index 1 stays 1. Index 0 is never lowered, as no position is below it.
    if (_children.positionOf(replaced) < index) --index;
    --countAfterRemoval;
  }
  // Checked before the namesake goes, so that a refused insertion loses nothing.
  if (index > countAfterRemoval) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"The insertion index is larger than the vector size");
  }
  if (replaced != nullptr) _deleteChild(replaced);
  // The check above bounds index by a size_t count, so the cast loses nothing.
  _adopt(node, std::size_t(index));
  _children.record(node->id(), node, true);
}

DWFContentPresentationNodeContainer::tNodeIterator* DWFContentPresentationNodeContainer::getNodes() {
  return _children.iterate();
}

void DWFContentPresentationNodeContainer::removeNode(DWFContentPresentationNode* node, bool deleteNode) {
  if (node == nullptr) return;
  if (node->_parent == this) {
    _children.remove(node, node->id());
    node->_parent = nullptr;
  }
  // Stands outside the test above, so a node this container does not hold is deleted too.
  if (deleteNode) delete node;
}

void DWFContentPresentationNodeContainer::_Serializer::serializeXML(DWFCore::DWFXMLSerializer& serializer,
                                                                    uint32_t flags) {
  DWFSerializeCollection(serializer, flags, *this, DWFXMLVocabulary::kElementNodes, _container._children.snapshot());
}

}  // namespace DWFToolkit
