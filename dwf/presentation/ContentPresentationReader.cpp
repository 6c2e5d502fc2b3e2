// DWFContentPresentationReader: the tree of a presentations document (presentations, views,
// property references, nodes) and the delivery of each object through the provide operations.
#include "dwf/presentation/ContentPresentationReader.h"

#include <cstring>
#include <utility>

#include "dwf/package/XML.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

namespace Vocabulary = DWFXMLVocabulary;

namespace {

// Turns the element callbacks of an XML parse into a tree of presentations, views, property
// references and nodes. _depth tells which kind of element can occur and the mask which kinds are
// wanted; start tags have the builder create objects, which wait in _presentation, _view,
// _propertyReference or the stack _openNodes. End tags pass a finished object through the chained
// reader's provide operation and then this reader's own, and what comes back is added to its
// holder, except that a presentation is freed. Inner objects are therefore delivered before outer
// ones.
constexpr uint32_t kRootDepth = 0;
// Depths 1 and 3 have no case in the switches, so elements there are counted and otherwise
// ignored.
constexpr uint32_t kPresentationDepth = 2;
constexpr uint32_t kViewDepth = 4;
// From here on the elements inside a view.
constexpr uint32_t kViewContentDepth = 5;

bool named(const char* name, const char* expected) { return std::strcmp(name, expected) == 0; }

// The value of the first attribute of that name, or null.
const char* attributeValue(const char** attributes, const char* name) {
  for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2) {
    // A null value counts as empty, so that a null result can mean only that the attribute is
    // absent.
    if (named(pair[0], name)) return pair[1] != nullptr ? pair[1] : "";
  }
  return nullptr;
}

// The chained reader's operation first, then this reader's own, as the protocol says.
template <class T, class Reader>
std::unique_ptr<T> handOver(Reader* self, Reader* chained, std::unique_ptr<T> (Reader::*provide)(std::unique_ptr<T>),
                            std::unique_ptr<T> object) {
  // If the chained operation keeps the object and returns null, this reader's own operation is
  // still called, with null, so an override has to accept that.
  if (chained != nullptr) object = (chained->*provide)(std::move(object));
  return (self->*provide)(std::move(object));
}

}  // namespace

DWFContentPresentationReader::DWFContentPresentationReader(DWFPackageReader* packageReader, uint8_t mask)
    : _packageReader(packageReader), _builder(&_ownBuilder), _mask(mask) {}

DWFContentPresentationReader::~DWFContentPresentationReader() { discardPendingDocument(); }

// Also resets _depth, so that the next document starts at the root even if the last one stopped
// midway.
void DWFContentPresentationReader::discardPendingDocument() noexcept {
  _depth = 0;
  _sceneChange.reset();
  _planeCount = 0;
  _planes.clear();
  // Innermost first, so that no node outlives the one it was to be added to.
  while (!_openNodes.empty()) _openNodes.pop_back();
  _propertyReference.reset();
  _view.reset();
  _presentation.reset();
}

void DWFContentPresentationReader::onStartNamespace(const char*, const char*) {}
void DWFContentPresentationReader::onEndNamespace(const char*) {}
void DWFContentPresentationReader::onCharacterData(const char*, int) {}

double DWFContentPresentationReader::provideVersion(double version) { return version; }

std::unique_ptr<DWFContentPresentation> DWFContentPresentationReader::provideContentPresentation(
    std::unique_ptr<DWFContentPresentation> presentation) {
  return presentation;
}

// The view returned here is added to the open presentation; an override that keeps it returns
// null, and the tree goes on without it.
std::unique_ptr<DWFContentPresentationView> DWFContentPresentationReader::provideView(
    std::unique_ptr<DWFContentPresentationView> view) {
  return view;
}

std::unique_ptr<DWFPropertyReference> DWFContentPresentationReader::providePropertyReference(
    std::unique_ptr<DWFPropertyReference> reference) {
  return reference;
}

std::unique_ptr<DWFContentPresentationNode> DWFContentPresentationReader::provideNode(
    std::unique_ptr<DWFContentPresentationNode> node) {
  return node;
}

std::unique_ptr<DWFContentPresentationReferenceNode> DWFContentPresentationReader::provideReferenceNode(
    std::unique_ptr<DWFContentPresentationReferenceNode> node) {
  return node;
}

std::unique_ptr<DWFContentPresentationModelViewNode> DWFContentPresentationReader::provideModelViewNode(
    std::unique_ptr<DWFContentPresentationModelViewNode> node) {
  return node;
}

// Falls back from the innermost open node to the view, and gives null when there is neither.
DWFContentPresentationNodeContainer* DWFContentPresentationReader::_currentContainer() const {
  if (!_openNodes.empty()) return _openNodes.back().node.get();
  return _view.get();
}

DWFContentPresentationNode* DWFContentPresentationReader::_currentNode() const {
  return _openNodes.empty() ? nullptr : _openNodes.back().node.get();
}

DWFContentPresentationModelViewNode* DWFContentPresentationReader::_currentModelViewNode() const {
  return dynamic_cast<DWFContentPresentationModelViewNode*>(_currentNode());
}

void DWFContentPresentationReader::onStartElement(const char* name, const char** attributes) {
  // The element's own depth, taken before it is counted. onEndElement decrements first and so
  // arrives at the same number: the root is 0 in both.
  const uint32_t depth = _depth;
  // Every element counts, acted on or not (or refused), so that each end matches its start.
  ++_depth;
  switch (depth) {
    case kRootDepth:
      if ((_mask & eProvideVersion) != 0 && named(name, Vocabulary::kElementContentPresentation)) {
        const char* version = attributeValue(attributes, Vocabulary::kAttributeVersion);
        const double value = DWFCore::DWFString::ParseDouble(version != nullptr ? version : "0");
        if (_chainedReader != nullptr) _chainedReader->provideVersion(value);
        provideVersion(value);
      }
      return;
    case kPresentationDepth:
      if ((_mask & eProvideContentPresentations) != 0 && named(name, Vocabulary::kElementPresentation)) {
        _presentation.reset(_builder->buildContentPresentation(attributes));
      }
      return;
    case kViewDepth:
      // Views need an open presentation, so eProvideViews without eProvideContentPresentations
      // builds none.
      if ((_mask & eProvideViews) != 0 && _presentation && named(name, Vocabulary::kElementView)) {
        _view.reset(_builder->buildContentPresentationView(attributes));
      }
      return;
    default:
      if (depth >= kViewContentDepth) _startTreeElement(name, attributes);
      return;
  }
}

void DWFContentPresentationReader::_startNode(DWFContentPresentationNode* built) {
  std::unique_ptr<DWFContentPresentationNode> node(built);
  // Nothing is opened when the builder returns null; child nodes then attach to the enclosing
  // container, and _endNode ignores the end tag.
  if (!node) return;
  // _depth already counts this element, so minus 1 gives its own depth: a node at depth 6 finds
  // _depth at 7 and stores 6, the value _depth has again at its end tag.
  _openNodes.push_back(OpenNode{std::move(node), _depth - 1});
}

void DWFContentPresentationReader::_startTreeElement(const char* name, const char** attributes) {
  const bool isNode = named(name, Vocabulary::kElementNode);
  const bool isReferenceNode = named(name, Vocabulary::kElementReferenceNode);
  const bool isModelViewNode = named(name, Vocabulary::kElementModelViewNode);
  // Only nodes actually opened count, but the test comes before the mask: with 512 open, the next
  // node element throws even if its kind is masked out.
  if ((isNode || isReferenceNode || isModelViewNode) && _openNodes.size() >= kMaximumNodeNesting) {
    static_assert(kMaximumNodeNesting == 512, "the message names the limit");
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException,
                   u"Node elements are nested more than 512 deep in the presentation document.");
  }
  // This and the other wrapper elements return early so that they do not reach _startSceneElement.
  if (named(name, Vocabulary::kElementPropertyReferences)) return;
  if (named(name, Vocabulary::kElementPropertyReference)) {
    if ((_mask & eProvidePropertyReferences) != 0) {
      _propertyReference.reset(_builder->buildPropertyReference(attributes));
    }
    return;
  }
  if (named(name, Vocabulary::kElementNodes)) return;
  if (isNode) {
    if ((_mask & eProvideNodes) != 0 && _currentContainer() != nullptr) {
      _startNode(_builder->buildContentPresentationNode(attributes));
    }
    return;
  }
  if (isReferenceNode) {
    // Unlike a Node, this is started even with no container. Child nodes can then be added to it,
    // but _endNode frees it without offering it to a provide operation.
    if ((_mask & eProvideReferenceNodes) != 0) _startNode(_builder->buildContentPresentationReferenceNode(attributes));
    return;
  }
  if (named(name, Vocabulary::kElementPropertyReferenceURIs)) return;
  if (named(name, Vocabulary::kElementPropertyReferenceURI)) {
    // A model view node also qualifies, being derived from the reference node; inside a plain node
    // the element is ignored.
    auto* node = dynamic_cast<DWFContentPresentationReferenceNode*>(_currentNode());
    const char* id = attributeValue(attributes, Vocabulary::kAttributePropertyReferenceID);
    const char* uri = attributeValue(attributes, Vocabulary::kAttributeUri);
    if (node != nullptr && id != nullptr && uri != nullptr) {
      node->setPropertyReferenceURI(DWFCore::DWFString(id), DWFCore::DWFString(uri));
    }
    return;
  }
  if (isModelViewNode) {
    if ((_mask & eProvideModelViewNodes) != 0) _startNode(_builder->buildContentPresentationModelViewNode(attributes));
    return;
  }
  if (named(name, Vocabulary::kElementModelScene)) return;
  _startSceneElement(name, attributes);
}

void DWFContentPresentationReader::onEndElement(const char* name) {
  // Keeps the unsigned counter from wrapping when an end tag arrives after discardPendingDocument
  // has set it to 0.
  if (_depth == 0) return;
  const uint32_t depth = --_depth;
  switch (depth) {
    case kPresentationDepth:
      if (_presentation && named(name, Vocabulary::kElementPresentation)) {
        // The view, if one is somehow still open, belongs to this presentation only.
        _view.reset();
        // What the operations return is freed here.
        handOver(this, _chainedReader, &DWFContentPresentationReader::provideContentPresentation,
                 std::move(_presentation));
      }
      return;
    case kViewDepth:
      if (_view && named(name, Vocabulary::kElementView)) {
        std::unique_ptr<DWFContentPresentationView> view =
            handOver(this, _chainedReader, &DWFContentPresentationReader::provideView, std::move(_view));
        if (view && _presentation) _presentation->addView(view.release());
      }
      return;
    default:
      if (depth >= kViewContentDepth) {
        // Both calls get every end tag at these depths. A node ended by the first is already off
        // _openNodes when the second runs.
        _endTreeElement(name);
        _endSceneElement(name);
      }
      return;
  }
}

template <class T>
void DWFContentPresentationReader::_endNode(std::unique_ptr<T> (DWFContentPresentationReader::*provide)(std::unique_ptr<T>)) {
  // Ignores the end of an element that opened no node, for instance one masked out; the depth test
  // keeps it from ending the enclosing node.
  if (_openNodes.empty() || _openNodes.back().depth != _depth) return;
  // The downcast relies on start and end tags matching, as in well-formed XML, so that the node
  // was built for this element name.
  std::unique_ptr<T> node(static_cast<T*>(_openNodes.back().node.release()));
  // Popped first, so that _currentContainer gives the parent and not the node itself.
  _openNodes.pop_back();
  DWFContentPresentationNodeContainer* container = _currentContainer();
  // With nothing to hold it, the node is freed here.
  if (container == nullptr) return;
  node = handOver(this, _chainedReader, provide, std::move(node));
  if (node) container->addNode(node.release());
}

void DWFContentPresentationReader::_endTreeElement(const char* name) {
  if (named(name, Vocabulary::kElementPropertyReference)) {
    if (!_propertyReference) return;
    std::unique_ptr<DWFPropertyReference> reference = handOver(
        this, _chainedReader, &DWFContentPresentationReader::providePropertyReference, std::move(_propertyReference));
    // Without an open view the reference is freed after delivery.
    if (reference && _view) _view->addPropertyReference(reference.release());
    return;
  }
  if (named(name, Vocabulary::kElementNode)) {
    _endNode(&DWFContentPresentationReader::provideNode);
  } else if (named(name, Vocabulary::kElementReferenceNode)) {
    _endNode(&DWFContentPresentationReader::provideReferenceNode);
  } else if (named(name, Vocabulary::kElementModelViewNode)) {
    // The depth test keeps the end of a skipped ModelViewNode from closing an enclosing one that
    // may still receive changes. Closing comes before delivery, so the provide operations get the
    // node with its scene already closed.
    if (!_openNodes.empty() && _openNodes.back().depth == _depth) {
      if (DWFContentPresentationModelViewNode* node = _currentModelViewNode()) node->close();
    }
    _endNode(&DWFContentPresentationReader::provideModelViewNode);
  }
}

}  // namespace DWFToolkit
