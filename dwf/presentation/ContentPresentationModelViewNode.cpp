// DWFContentPresentationModelViewNode: instance bracketing of recorded changes, copying and
// replaying them, and the ModelViewNode element.
#include "dwf/presentation/ContentPresentationModelViewNode.h"

#include <cstring>
#include <new>
#include <vector>

#include "dwf/package/AttributeValues.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/presentation/ModelSceneChanges.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;
namespace Vocabulary = DWFXMLVocabulary;

// Records the changes made to a 3D scene as an ordered list in which instance-specific changes
// stand between an opening and a closing instance change. A change arrives through notify and goes
// to _accept, where _preProcessHandler may first record bracketing instance changes, and is then
// appended to _changes. _instanceOpen and the current and suspended ids carry the bracketing state
// from one change to the next. insertSceneChanges sends clones through the same _accept, and
// getModelSceneChanges walks the list to drive another scene.
DWFContentPresentationModelViewNode::DWFContentPresentationModelViewNode(const DWFString& label, const DWFString& id)
    : DWFContentPresentationReferenceNode(label, id) {}

DWFContentPresentationModelViewNode::~DWFContentPresentationModelViewNode() = default;

// Goes through notify and so re-enters _preProcessHandler, which returns early for an instance
// change. Called from inside that method, it therefore puts the bracket into _changes ahead of the
// change still waiting to be appended. Setting _instanceOpen is left to the caller.
void DWFContentPresentationModelViewNode::_recordInstance(const DWFString& id) {
  std::unique_ptr<_W3DInstance> instance(new (std::nothrow) _W3DInstance(id));
  if (!instance) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate handler");
  instance->setObserver(this);
  notify(instance.get(), nullptr);
  instance.release();
}

// With instance A open, a camera followed by an instance-specific change is recorded as empty
// instance, camera, instance A, change. A second scene-wide change in a row adds no further
// bracket, because _instanceOpen is already false.
void DWFContentPresentationModelViewNode::_preProcessHandler(DWFModelSceneChangeHandler& change) {
  if (auto* instance = dynamic_cast<_W3DInstance*>(&change)) {
    // A closing change recorded while an instance is still open must not overwrite the id of that
    // instance.
    if (!_instanceOpen) _currentInstanceID = instance->id();
    return;
  }
  if (change.appliesToInstance()) {
    if (_instanceSuspended) {
      _instanceSuspended = false;
      // Another instance opened meanwhile takes the change; otherwise the suspended one is
      // opened again.
      if (!_instanceOpen) {
        _recordInstance(_suspendedInstanceID);
        _instanceOpen = true;
      }
    }
    if (!_instanceOpen) {
      _DWFCORE_THROW(DWFCore::DWFIllegalStateException, u"There is no currently instance to receive this change");
    }
    return;
  }
  if (_instanceOpen) {
    const DWFString suspended = _currentInstanceID;
    _recordInstance(DWFString());
    _instanceSuspended = true;
    _suspendedInstanceID = suspended;
    _instanceOpen = false;
  }
}

void DWFContentPresentationModelViewNode::_accept(DWFModelSceneChangeHandler* change) {
  _preProcessHandler(*change);
  _changes.push_back(change);
}

void DWFContentPresentationModelViewNode::notify(BBaseOpcodeHandler* handler, void*) {
  auto* change = dynamic_cast<DWFModelSceneChangeHandler*>(handler);
  if (change == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFTypeMismatchException, u"Bad handler observed - this handler cannot modify the scene.");
  }
  BaseOpcodeHandlerObserver* observer = handler->observer();
  if (observer == nullptr || observer == static_cast<BaseOpcodeHandlerObserver*>(this)) {
    handler->setObserver(this);
    _accept(change);
    return;
  }
  // Lent by another scene's replay: that scene keeps the original.
  std::unique_ptr<DWFModelSceneChangeHandler> copy(change->clone());
  if (!copy) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate handler");
  // The clone now counts as this node's own, so when it is replayed into another model view node
  // that node clones it in turn.
  dynamic_cast<W3DOpcodeHandler&>(*copy).setObserver(this);
  _accept(copy.get());
  copy.release();
}

void DWFContentPresentationModelViewNode::insertSceneChanges(const DWFContentPresentationModelViewNode& other) {
  if (&other == this) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"A model view node cannot insert its own scene changes into itself");
  }
  std::vector<std::unique_ptr<DWFModelSceneChangeHandler>> copies;
  copies.reserve(other._changes.size());
  for (std::size_t i = 0; i < other._changes.size(); ++i) {
    copies.emplace_back(other._changes[i]->clone());
    if (!copies.back()) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate handler");
  }
  _resetFlags |= other._resetFlags;
  // The copied list brings its own brackets, so an instance open here has to end first; otherwise
  // the first copied opening would fall inside it.
  if (_instanceOpen) {
    _recordInstance(DWFString());
    _instanceOpen = false;
  }
  for (std::unique_ptr<DWFModelSceneChangeHandler>& copy : copies) {
    dynamic_cast<W3DOpcodeHandler&>(*copy).setObserver(this);
    // Taken before release empties the unique_ptr; the object lives on in _changes, so reading its
    // id afterwards is valid.
    auto* instance = dynamic_cast<_W3DInstance*>(copy.get());
    _accept(copy.get());
    copy.release();
    // An opening change opens, a closing one closes.
    if (instance != nullptr) _instanceOpen = !instance->id().empty();
  }
}

void DWFContentPresentationModelViewNode::getModelSceneChanges(DWFModelScene& scene) {
  if (&scene == static_cast<DWFModelScene*>(this)) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A model view node cannot replay its scene changes into itself");
  }
  scene.open();
  for (std::size_t i = 0; i < _changes.size(); ++i) {
    DWFModelSceneChangeHandler* change = _changes[i];
    if (auto* camera = dynamic_cast<_W3DCamera*>(change)) {
      scene.setCamera(*camera, camera->smoothTransition());
    } else if (auto* instance = dynamic_cast<_W3DInstance*>(change)) {
      // The receiver closes an open instance itself, before the next one and at close.
      if (!instance->id().empty()) scene.setCurrentInstanceID(instance->id());
    } else if (auto* lock = dynamic_cast<_W3DAttributeLock*>(change)) {
      if (lock->lock()) {
        scene.lockAttribute(lock->kind());
      } else {
        scene.unlockAttribute(lock->kind());
      }
    } else if (auto* options = dynamic_cast<_W3DInstanceOptions*>(change)) {
      // A negative value makes no call: visibility -1 is skipped, 0 calls setVisibility(false) and
      // 1 calls setVisibility(true).
      if (options->visibility() >= 0) scene.setVisibility(options->visibility() == 1);
      if (options->transparency() >= 0) scene.setTransparency(options->transparency() == 1);
      // The test also keeps a negative index from becoming a huge number in the unsigned cast.
      if (options->geometricVariationIndex() >= 0) {
        scene.setGeometricVariationIndex(uint32_t(options->geometricVariationIndex()));
      }
    } else if (auto* mode = dynamic_cast<_W3DDisplayMode*>(change)) {
      scene.setDisplayMode(mode->mode());
    } else if (dynamic_cast<_W3DXMLPseudoHandler*>(change) != nullptr) {
      // Reached by a _W3DXMLPseudoHandler that matched no branch above, so a branch for a new
      // class derived from it has to come before this one.
      _DWFCORE_THROW(DWFCore::DWFTypeMismatchException,
                     u"An unknown specialized handler class made it's way onto the change stack.");
    } else if (dynamic_cast<_W3DColor*>(change) != nullptr || dynamic_cast<_W3DCuttingPlanes*>(change) != nullptr ||
               dynamic_cast<_W3DTransform*>(change) != nullptr || dynamic_cast<_W3DVisibility*>(change) != nullptr) {
      // The change still has this node as its observer, which is how a receiving model view node
      // knows to clone it instead of keeping it.
      scene.notify(dynamic_cast<BBaseOpcodeHandler*>(change), nullptr);
    } else {
      _DWFCORE_THROW(DWFCore::DWFTypeMismatchException, u"An unknown handler class made it's way onto the change stack.");
    }
  }
  scene.close();
}

DWFXMLNamespace& DWFContentPresentationModelViewNode::addNamespace(const DWFString& prefix, const DWFString& uri) {
  static constexpr auto kFunction = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  return _namespaces.add(prefix, uri, kFunction.text);
}

void DWFContentPresentationModelViewNode::parseAttributeList(const char** attributes) {
  DWFContentPresentationReferenceNode::parseAttributeList(attributes);
  static const char* const kKnown[] = {Vocabulary::kAttributeResetFlags};
  static constexpr char kDeclaration[] = "xmlns:";
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kNoPrefixes, kKnown);
  while (reader.next()) {
    if (reader.known() == 0) {
      // A negative number wraps in the cast: -1 becomes 4294967295, which serializeXML turns back
      // into -1.
      _resetFlags = uint32_t(DWFReadInteger(reader.value()));
    } else if (std::strncmp(reader.name(), kDeclaration, sizeof kDeclaration - 1) == 0) {
      // The namespaces the node declares come back with it, so that the prefixes of its
      // changes' user attributes stay declared when it is written again. A declaration that
      // addNamespace refuses (a repeated, reserved or malformed prefix) is passed over.
      try {
        // sizeof counts the terminating null, so the offset is 6 and xmlns:p yields the prefix p.
        addNamespace(DWFString(reader.name() + sizeof kDeclaration - 1), DWFString(reader.value()));
      } catch (const DWFCore::DWFException&) {
      }
    }
  }
}

void DWFContentPresentationModelViewNode::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & ePresentationsDocument) == 0) {
    DWFContentPresentationReferenceNode::serializeXML(serializer, flags);
    return;
  }
  const bool ownElement = (flags & eAttributesOnly) == 0;
  if (ownElement) serializer.startElement(Vocabulary::kElementModelViewNode);
  // Declarations and attributes belong to the start tag, so they are written before the calls
  // below that can add child elements.
  _namespaces.declare(serializer);
  // Written as the signed integer it reads back as.
  if (_resetFlags != 0) serializer.addAttribute(Vocabulary::kAttributeResetFlags, int32_t(_resetFlags));
  DWFContentPresentationReferenceNode::serializeXML(serializer, flags | eAttributesOnly);
  _serializePropertyReferenceURIs(serializer);
  // The qualified call bypasses virtual dispatch; an unqualified one would enter this override
  // again.
  DWFModelScene::serializeXML(serializer, flags);
  if (ownElement) serializer.endElement();
}

}  // namespace DWFToolkit
