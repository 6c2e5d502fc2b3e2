// DWFContentPresentationReader: the XML callback that turns a presentations document into
// presentations, views, property references and nodes, each built through the element builder
// and handed, once its element has ended, to an overridable provide operation; the scene-change
// elements under a model-view node become calls on that node's scene. The class that keeps
// what is read (the presentation document) derives from the reader. A chained reader sees every
// object first and may replace it.
//
// The document, by depth (names compared whole, no prefix removed; the mask bit in brackets):
//   0   ContentPresentation with "version" (0x01)
//   1   Presentations (any element)
//   2   Presentation (0x02)
//   3   Views (any element)
//   4   View (0x04), inside a Presentation that was built
//   5+  PropertyReferences, PropertyReference (0x08): each reference goes to the open view
//       Nodes, Node (0x10; needs an open view or node), ReferenceNode (0x20), ModelViewNode
//       (0x40), nested to any depth up to kMaximumNodeNesting: each node goes to the node or
//       view it stands in, children before their parent
//       PropertyReferenceURIs, PropertyReferenceURI inside a reference or model-view node
//       ModelScene and the scene-change elements inside a model-view node
//
// Ownership: each object is the reader's from its build until it is handed over, so what a
// hook does not keep, a node read where nothing can hold it, what a chained reader replaced and
// what a failed parse left open are freed (at the end of their element, with the reader, or by
// discardPendingDocument). The view being read is current only while its element is open.
#ifndef DWF_PRESENTATION_CONTENTPRESENTATIONREADER_H
#define DWF_PRESENTATION_CONTENTPRESENTATIONREADER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/package/XMLElementBuilder.h"
#include "dwf/presentation/ContentPresentation.h"
#include "dwf/presentation/ContentPresentationModelViewNode.h"
#include "dwf/presentation/ContentPresentationNode.h"
#include "dwf/presentation/ContentPresentationReferenceNode.h"
#include "dwf/presentation/ContentPresentationView.h"
#include "dwf/presentation/PropertyReference.h"
#include "dwfcore/XMLCallback.h"

namespace DWFToolkit {

class DWFPackageReader;

class DWFContentPresentationReader : public DWFCore::DWFXMLCallback {
 public:
  // The element mask: one bit per kind of element the reader builds.
  enum teProviderType : uint8_t {
    eProvideVersion = 0x01,
    eProvideContentPresentations = 0x02,
    eProvideViews = 0x04,
    eProvidePropertyReferences = 0x08,
    eProvideNodes = 0x10,
    eProvideReferenceNodes = 0x20,
    eProvideModelViewNodes = 0x40,
    eProvideAll = 0xFF,
  };

  // Nodes nest at most this deep: the trees read are deleted and written recursively, and the
  // limit keeps that well inside the stack. Real documents nest nodes a few tens deep.
  static constexpr std::size_t kMaximumNodeNesting = 512;

  // packageReader (may be null) is kept, never used here.
  explicit DWFContentPresentationReader(DWFPackageReader* packageReader = nullptr, uint8_t mask = eProvideAll);
  // Frees what a failed parse left open; the chained reader is not touched.
  ~DWFContentPresentationReader() override;

  DWFContentPresentationReader(const DWFContentPresentationReader&) = delete;
  DWFContentPresentationReader& operator=(const DWFContentPresentationReader&) = delete;

  // Not owned; it stays chained across documents until replaced (null removes it).
  void setChainedReader(DWFContentPresentationReader* reader) noexcept { _chainedReader = reader; }

  // After a failed parse: frees what was open and returns to the state before a document, so
  // that the next one is read from its start.
  void discardPendingDocument() noexcept;

  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void onStartNamespace(const char* prefix, const char* uri) override;
  void onEndNamespace(const char* prefix) override;
  void onCharacterData(const char* data, int length) override;

  // The delivery protocol. When a reader is chained, its operation is called first and what it
  // returns is what this reader's own operation receives. Each operation takes the object
  // (null included, when a chained reader dropped it) and returns the object to go on with,
  // ownership with it, or null: a view, property reference or node returned is added to the
  // presentation, view or node it was read in; a presentation returned is freed (a receiver
  // that keeps one returns null). Here each hands on what it is given.
  virtual double provideVersion(double version);
  virtual std::unique_ptr<DWFContentPresentation> provideContentPresentation(
      std::unique_ptr<DWFContentPresentation> presentation);
  virtual std::unique_ptr<DWFContentPresentationView> provideView(std::unique_ptr<DWFContentPresentationView> view);
  virtual std::unique_ptr<DWFPropertyReference> providePropertyReference(
      std::unique_ptr<DWFPropertyReference> reference);
  virtual std::unique_ptr<DWFContentPresentationNode> provideNode(std::unique_ptr<DWFContentPresentationNode> node);
  virtual std::unique_ptr<DWFContentPresentationReferenceNode> provideReferenceNode(
      std::unique_ptr<DWFContentPresentationReferenceNode> node);
  virtual std::unique_ptr<DWFContentPresentationModelViewNode> provideModelViewNode(
      std::unique_ptr<DWFContentPresentationModelViewNode> node);

 private:
  // One open node, with the depth of its element, so that only the element that pushed it
  // pops it.
  struct OpenNode {
    std::unique_ptr<DWFContentPresentationNode> node;
    uint32_t depth;
  };

  void _startTreeElement(const char* name, const char** attributes);
  void _startNode(DWFContentPresentationNode* built);
  void _endTreeElement(const char* name);
  // Pops the node opened at depth and hands it, as T, through provide to the node or view
  // it stands in; with nothing to hold it, it is freed.
  template <class T>
  void _endNode(std::unique_ptr<T> (DWFContentPresentationReader::*provide)(std::unique_ptr<T>));
  // The node or view part that holds the next node ended; null when none is open.
  DWFContentPresentationNodeContainer* _currentContainer() const;
  DWFContentPresentationNode* _currentNode() const;
  DWFContentPresentationModelViewNode* _currentModelViewNode() const;

  // The scene-change elements (ContentPresentationSceneReader.cpp).
  void _startSceneElement(const char* name, const char** attributes);
  void _endSceneElement(const char* name);
  // Hands the pending kit handler to its scene, which takes it over.
  void _completeSceneChange();

  uint32_t _depth = 0;
  DWFPackageReader* _packageReader;
  DWFXMLElementBuilder _ownBuilder;
  DWFXMLElementBuilder* _builder;
  uint8_t _mask;
  DWFContentPresentationReader* _chainedReader = nullptr;

  std::unique_ptr<DWFContentPresentation> _presentation;
  std::unique_ptr<DWFContentPresentationView> _view;
  std::unique_ptr<DWFPropertyReference> _propertyReference;
  std::vector<OpenNode> _openNodes;

  // The kit handler the open Color, matrix, Visibility or CuttingPlane element fills; it is
  // the reader's until its scene takes it over at the element's end.
  std::unique_ptr<DWFModelSceneChangeHandler> _sceneChange;
  // The planes of the open CuttingPlane element: at most _planeCount, four floats each, kept
  // as they are read so that nothing is allocated from the announced count.
  int32_t _planeCount = 0;
  std::vector<float> _planes;
};

}  // namespace DWFToolkit

#endif
