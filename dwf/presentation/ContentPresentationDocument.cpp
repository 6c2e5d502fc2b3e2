// DWFContentPresentationDocument: keeping what is read, the indexes that follow deletions,
// and the document element.
#include "dwf/presentation/ContentPresentationDocument.h"

#include <cstdio>
#include <vector>

#include "dwf/package/XML.h"
#include "dwfcore/VectorIterator.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// "%#0.2g" with "." whatever the locale: 1.0 gives "1.0", 2.5 "2.5", 10 "10.".
DWFString versionText(double version) {
  char narrow[32];
  // Two significant digits are kept, not two decimals, and the # flag keeps the point and trailing
  // zeros: 0.5 gives "0.50", and 100 gives "1.0e+02".
  const int length = std::snprintf(narrow, sizeof narrow, "%#0.2g", version);
  DWFCore::DWFWChar wide[32] = {};
  // Stopping at 31 leaves the last element of the zero-filled array as terminator. A negative
  // length, from a failed conversion, copies nothing and yields an empty text.
  for (int i = 0; i < length && i < 31; ++i) wide[i] = DWFCore::DWFWChar(static_cast<unsigned char>(narrow[i]));
  return DWFString(DWFString::NormalizeDecimalSeparators(wide));
}

}  // namespace

DWFContentPresentationDocument::DWFContentPresentationDocument()
    : DWFContentPresentationReader(nullptr, eProvideAll), _documentSerializer(*this), _nodeWatch(*this),
      _viewWatch(*this) {}

DWFContentPresentationDocument::~DWFContentPresentationDocument() {
  // The tree goes first, while the indexes can still hear of it (without keeping the index in
  // step, which is about to go); what is left is told that the indexes are gone.
  _closing = true;
  discardPendingDocument();
  // Each pass takes a new iterator, because removing a presentation changes the container the
  // previous one walked.
  for (;;) {
    std::unique_ptr<tPresentationIterator> presentations(getPresentations());
    if (!presentations->hasCurrent()) break;
    removePresentation(presentations->get(), true);
  }
  // Nodes that died above have set their slots to null, so those left are still alive. They must
  // let go of _nodeWatch, a member of this document, or their later deletion would call a
  // destroyed listener.
  for (const ListedNode& listed : _nodes) {
    if (listed.node != nullptr) listed.node->removeDeletionListener(&_nodeWatch);
  }
  for (const auto& [view, key] : _indexedViews) const_cast<DWFContentPresentationView*>(view)->removeDeletionListener(&_viewWatch);
}

void DWFContentPresentationDocument::NodeWatch::onDeleted(DWFContentPresentationNode&, std::size_t position) {
  ListedNode& listed = _document._nodes[position];
  if (_document._closing) {
    listed.node = nullptr;
    return;
  }
  // A null key means that a later node has taken over the id; erasing by id in that case would
  // make that live node unfindable.
  if (listed.key != nullptr) _document._nodeIndex.erase(*listed.key);
  listed = ListedNode{nullptr, nullptr};
  // The slot must be cleared before this, since compaction registers with every node still listed.
  // With 5 slots, 5 / 2 is 2, so the third deletion compacts.
  if (++_document._deletedNodes > _document._nodes.size() / 2) _document._compactNodes();
}

// Closes the gaps in place, keeping the order: of A, null, C, node C moves from slot 2 to slot 1.
// Its listener and its index entry must both get the new position, or its deletion would clear
// another node's slot. Writing at kept is harmless, as it never runs ahead of the slot being read.
void DWFContentPresentationDocument::_compactNodes() {
  std::size_t kept = 0;
  for (const ListedNode& listed : _nodes) {
    if (listed.node == nullptr) continue;
    listed.node->addDeletionListener(&_nodeWatch, kept);
    if (listed.key != nullptr) _nodeIndex[*listed.key].position = kept;
    _nodes[kept++] = listed;
  }
  _nodes.resize(kept);
  _deletedNodes = 0;
}

void DWFContentPresentationDocument::ViewWatch::onDeleted(DWFContentPresentationView& view, std::size_t) {
  auto indexed = _document._indexedViews.find(&view);
  if (indexed == _document._indexedViews.end()) return;
  // The id comes from the record made at indexing, not from the view, whose id may have changed
  // since.
  _document._viewIndex.erase(indexed->second);
  _document._indexedViews.erase(indexed);
}

DWFContentPresentationDocument::tNodeIterator* DWFContentPresentationDocument::getNodes() {
  std::vector<DWFContentPresentationNode*> alive;
  alive.reserve(_nodes.size() - _deletedNodes);
  for (const ListedNode& listed : _nodes) {
    if (listed.node != nullptr) alive.push_back(listed.node);
  }
  return new DWFCore::DWFVectorIterator<DWFContentPresentationNode*>(alive);
}

// Looks up the id a node had when it was provided; a later change of the node's id doesn't move
// its entry.
DWFContentPresentationNode* DWFContentPresentationDocument::findNode(const DWFString& id) {
  auto found = _nodeIndex.find(id);
  return found == _nodeIndex.end() ? nullptr : found->second.node;
}

DWFContentPresentationView* DWFContentPresentationDocument::findView(const DWFString& id) {
  auto found = _viewIndex.find(id);
  return found == _viewIndex.end() ? nullptr : found->second;
}

std::unique_ptr<DWFContentPresentation> DWFContentPresentationDocument::provideContentPresentation(
    std::unique_ptr<DWFContentPresentation> presentation) {
  if (presentation) addPresentation(presentation.release(), true);
  return nullptr;
}

std::unique_ptr<DWFContentPresentationView> DWFContentPresentationDocument::provideView(
    std::unique_ptr<DWFContentPresentationView> view) {
  // A view already indexed is handed back untouched. Filing it again under a changed id would give
  // it two entries in _viewIndex, while _indexedViews remembers one id, so its deletion would
  // leave a dangling entry.
  if (!view || _indexedViews.count(view.get()) != 0) return view;
  auto [entry, made] = _viewIndex.emplace(view->id(), view.get());
  if (!made) {
    // The earlier view stays in its presentation but is no longer indexed.
    entry->second->removeDeletionListener(&_viewWatch);
    // Done while the entry still names the earlier view. Both maps must forget it, or its deletion
    // would erase the entry that now belongs to the new view.
    _indexedViews.erase(entry->second);
    entry->second = view.get();
  }
  _indexedViews.emplace(view.get(), view->id());
  view->addDeletionListener(&_viewWatch);
  return view;
}

// Nodes of all kinds share this one index, so a reference node and a model view node with the same
// id displace each other. If A is at slot 0 and B arrives with the same id, B gets slot 1 and the
// entry, and slot 0 loses its key.
void DWFContentPresentationDocument::_indexNode(DWFContentPresentationNode* node) {
  if (node == nullptr) return;
  const std::size_t position = _nodes.size();
  auto [entry, made] = _nodeIndex.emplace(node->id(), IndexedNode{node, position});
  if (!made) {
    // A node provided twice keeps its one place; the node indexed before stays listed, no
    // longer indexed.
    if (entry->second.node == node) return;
    // Uses the old position, so it must come before the entry is overwritten. The displaced node
    // keeps its listener, which still has to clear its slot when it dies.
    _nodes[entry->second.position].key = nullptr;
    entry->second = IndexedNode{node, position};
  }
  _nodes.push_back(ListedNode{node, &entry->first});
  node->addDeletionListener(&_nodeWatch, position);
}

std::unique_ptr<DWFContentPresentationNode> DWFContentPresentationDocument::provideNode(
    std::unique_ptr<DWFContentPresentationNode> node) {
  // Only the raw pointer is kept; ownership goes back to the caller, and the deletion listener
  // keeps the index valid from then on.
  _indexNode(node.get());
  return node;
}

std::unique_ptr<DWFContentPresentationReferenceNode> DWFContentPresentationDocument::provideReferenceNode(
    std::unique_ptr<DWFContentPresentationReferenceNode> node) {
  _indexNode(node.get());
  return node;
}

std::unique_ptr<DWFContentPresentationModelViewNode> DWFContentPresentationDocument::provideModelViewNode(
    std::unique_ptr<DWFContentPresentationModelViewNode> node) {
  _indexNode(node.get());
  return node;
}

void DWFContentPresentationDocument::_Serializer::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & ePresentationsDocument) == 0) return;
  serializer.startElement(DWFXMLVocabulary::kElementContentPresentation,
                          (flags & eDescriptorForm) != 0 ? namespacePrefix(flags) : DWFString());
  serializer.addAttribute(DWFXMLVocabulary::kAttributeVersion, versionText(_document._version));
  _document._presentationsSerializer.serializeXML(serializer, flags);
  serializer.endElement();
}

}  // namespace DWFToolkit
