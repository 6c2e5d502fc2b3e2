// DWFContentPresentationDocument: one presentations document, read and written whole. It holds
// the presentations (its container part, owning every presentation it reads) and reads them
// (its reader part), keeping as it reads a list of the nodes provided (children before their
// parents) and indexes of the last node and view provided under each id. The indexes never
// hand out a deleted object: a node or view that leaves the tree and is deleted (replaced by a
// same-id sibling, removed, or deleted with its presentation) leaves the list and the indexes,
// with all its descendants. Written:
//
//   <ContentPresentation version="1.0"> <Presentations>..</Presentations> </ContentPresentation>
#ifndef DWF_PRESENTATION_CONTENTPRESENTATIONDOCUMENT_H
#define DWF_PRESENTATION_CONTENTPRESENTATIONDOCUMENT_H

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "dwf/package/XMLSerializable.h"
#include "dwf/presentation/ContentPresentationReader.h"
#include "dwf/presentation/utility/ContentPresentationContainer.h"
#include "dwf/presentation/utility/DeletionNotice.h"
#include "dwf/presentation/utility/StringHash.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContentPresentationDocument : public DWFContentPresentationContainer, public DWFContentPresentationReader {
 public:
  typedef DWFCore::DWFIterator<DWFContentPresentationNode*> tNodeIterator;

  // Writes the document element (only in the presentation document form).
  class _Serializer : public DWFXMLSerializable {
   public:
    explicit _Serializer(DWFContentPresentationDocument& document) : _document(document) {}
    void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

   private:
    DWFContentPresentationDocument& _document;
  };

  DWFContentPresentationDocument();
  // Drops the indexes, then what a failed read left open, then the presentations.
  ~DWFContentPresentationDocument() override;

  // A new iterator over the nodes provided and still alive, in the order provided.
  virtual tNodeIterator* getNodes();
  // The node, or view, provided last under id while it is alive; else null.
  virtual DWFContentPresentationNode* findNode(const DWFCore::DWFString& id);
  virtual DWFContentPresentationView* findView(const DWFCore::DWFString& id);

  // The document keeps every presentation it reads (and returns null); views and nodes are
  // indexed and handed on.
  std::unique_ptr<DWFContentPresentation> provideContentPresentation(
      std::unique_ptr<DWFContentPresentation> presentation) override;
  std::unique_ptr<DWFContentPresentationView> provideView(std::unique_ptr<DWFContentPresentationView> view) override;
  std::unique_ptr<DWFContentPresentationNode> provideNode(std::unique_ptr<DWFContentPresentationNode> node) override;
  std::unique_ptr<DWFContentPresentationReferenceNode> provideReferenceNode(
      std::unique_ptr<DWFContentPresentationReferenceNode> node) override;
  std::unique_ptr<DWFContentPresentationModelViewNode> provideModelViewNode(
      std::unique_ptr<DWFContentPresentationModelViewNode> node) override;

 protected:
  // The version written; a document read keeps 1.0 whatever it says.
  float _version = 1.0f;
  _Serializer _documentSerializer;

 private:
  // Told when an indexed node or view is deleted.
  class NodeWatch : public DWFDeletionListener<DWFContentPresentationNode> {
   public:
    explicit NodeWatch(DWFContentPresentationDocument& document) : _document(document) {}
    void onDeleted(DWFContentPresentationNode& node, std::size_t position) override;

   private:
    DWFContentPresentationDocument& _document;
  };
  class ViewWatch : public DWFDeletionListener<DWFContentPresentationView> {
   public:
    explicit ViewWatch(DWFContentPresentationDocument& document) : _document(document) {}
    void onDeleted(DWFContentPresentationView& view, std::size_t) override;

   private:
    DWFContentPresentationDocument& _document;
  };

  void _indexNode(DWFContentPresentationNode* node);

  // The nodes in the order provided; a deleted one leaves a null behind, and the nulls are
  // squeezed out once they are half the list. Each node's deletion listener carries its
  // place here, so that a deletion costs constant time.
  struct ListedNode {
    DWFContentPresentationNode* node;
    // The node's key in _nodeIndex while the index names it there, else null; keys of an
    // unordered map stay where they are while their entry lives.
    const DWFCore::DWFString* key;
  };
  struct IndexedNode {
    DWFContentPresentationNode* node;
    std::size_t position;
  };
  void _compactNodes();
  std::vector<ListedNode> _nodes;
  std::size_t _deletedNodes = 0;
  // Set while the document itself is going.
  bool _closing = false;
  std::unordered_map<DWFCore::DWFString, IndexedNode, DWFStringHash> _nodeIndex;
  std::map<DWFCore::DWFString, DWFContentPresentationView*> _viewIndex;
  // Each indexed view with the id it was indexed under.
  std::unordered_map<const DWFContentPresentationView*, DWFCore::DWFString> _indexedViews;
  NodeWatch _nodeWatch;
  ViewWatch _viewWatch;
};

}  // namespace DWFToolkit

#endif
