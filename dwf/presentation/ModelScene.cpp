// The model scene's getters and setters: each builds a change, sets the scene as its observer
// and hands it over; the observer decides and appends.
#include "dwf/presentation/ModelScene.h"

#include <memory>
#include <new>

#include "dwf/package/Instance.h"
#include "dwf/package/XML.h"
#include "dwf/presentation/ModelSceneChanges.h"
#include "dwfcore/Exception.h"
#include "platform/w3dkit/Opcodes.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// In the name of the enclosing operation, as the scene reports every allocation failure.
#define DWF_REQUIRE_HANDLER(handler) \
  if (!(handler)) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate handler")

// Records scene changes as an ordered list of handlers. The setters build a complete handler and
// pass it through _record to the observer at once, while the getters return one that is recorded
// only when the caller hands it back. Nothing here appends to _changes; that is left to the
// derived class's notify. The open-instance flag ties setCurrentInstanceID to close, so that an
// open instance is closed before the next one opens.
DWFModelScene::DWFModelScene() : _instanceOpen(false) {}

DWFModelScene::~DWFModelScene() {
  // Counts down with i one above the index, since an unsigned index could not go below zero to end
  // the loop.
  for (std::size_t i = _changes.size(); i > 0; --i) delete _changes[i - 1];
}

template <class Handler>
void DWFModelScene::_record(Handler* handler) {
  // Owns the handler until the observer has accepted it: if notify throws, the handler is deleted
  // here, and after a normal return release() leaves it to the observer, avoiding a second delete.
  std::unique_ptr<Handler> held(handler);
  held->setObserver(this);
  held->notifyObserver(nullptr);
  held.release();
}

TK_Color& DWFModelScene::getColorHandler() {
  _W3DColor* handler = new (std::nothrow) _W3DColor;
  DWF_REQUIRE_HANDLER(handler);
  // Only the observer is set. The change is not recorded yet, so the caller can fill the handler
  // before handing it back.
  handler->setObserver(this);
  return *handler;
}

TK_Matrix& DWFModelScene::getModellingMatrixHandler() {
  _W3DTransform* handler = new (std::nothrow) _W3DTransform(W3DOpcode::kModellingMatrix);
  DWF_REQUIRE_HANDLER(handler);
  handler->setObserver(this);
  return *handler;
}

TK_Visibility& DWFModelScene::getVisibilityHandler() {
  _W3DVisibility* handler = new (std::nothrow) _W3DVisibility;
  DWF_REQUIRE_HANDLER(handler);
  handler->setObserver(this);
  return *handler;
}

TK_Cutting_Plane& DWFModelScene::getCuttingPlaneHandler() {
  _W3DCuttingPlanes* handler = new (std::nothrow) _W3DCuttingPlanes;
  DWF_REQUIRE_HANDLER(handler);
  handler->setObserver(this);
  return *handler;
}

TK_Matrix& DWFModelScene::getTextureMatrixHandler() {
  _W3DTransform* handler = new (std::nothrow) _W3DTransform(W3DOpcode::kTextureMatrix);
  DWF_REQUIRE_HANDLER(handler);
  handler->setObserver(this);
  return *handler;
}

void DWFModelScene::setCurrentInstance(const DWFInstance& instance) { setCurrentInstanceID(instance.id()); }

// Only the identifier is used, so an instance with an empty id is refused just as in
// setCurrentInstanceID.
void DWFModelScene::setCurrentInstanceID(const DWFString& id) {
  if (id.empty()) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"An instance identifier must not be empty: the empty identifier closes an instance");
  }
  // Both brackets are made first, so that running out of memory records neither.
  std::unique_ptr<_W3DInstance> closing;
  if (_instanceOpen) {
    closing.reset(new (std::nothrow) _W3DInstance(DWFString()));
    DWF_REQUIRE_HANDLER(closing);
  }
  std::unique_ptr<_W3DInstance> opening(new (std::nothrow) _W3DInstance(id));
  DWF_REQUIRE_HANDLER(opening);
  if (closing) {
    _record(closing.release());
    // Cleared between the two records, so that if the opening is refused the flag still matches a
    // list that ends with the closing. Setting "a", then "b", then calling close records: open a,
    // close, open b, close.
    _instanceOpen = false;
  }
  _record(opening.release());
  _instanceOpen = true;
}

void DWFModelScene::setCamera(const W3DCamera& camera, bool smoothTransition) {
  _W3DCamera* handler = new (std::nothrow) _W3DCamera(camera, smoothTransition);
  DWF_REQUIRE_HANDLER(handler);
  _record(handler);
}

void DWFModelScene::setGeometricVariationIndex(uint32_t index) {
  // Kept as the signed 32-bit index of the instance options.
  _W3DInstanceOptions* handler = new (std::nothrow) _W3DInstanceOptions(-1, -1, int32_t(index));
  DWF_REQUIRE_HANDLER(handler);
  _record(handler);
}

void DWFModelScene::setVisibility(bool visible) {
  _W3DInstanceOptions* handler = new (std::nothrow) _W3DInstanceOptions(visible ? 1 : 0, -1, -1);
  DWF_REQUIRE_HANDLER(handler);
  _record(handler);
}

void DWFModelScene::setTransparency(bool transparent) {
  _W3DInstanceOptions* handler = new (std::nothrow) _W3DInstanceOptions(-1, transparent ? 1 : 0, -1);
  DWF_REQUIRE_HANDLER(handler);
  _record(handler);
}

void DWFModelScene::lockAttribute(uint32_t kind) {
  _W3DAttributeLock* handler = new (std::nothrow) _W3DAttributeLock(true, kind);
  DWF_REQUIRE_HANDLER(handler);
  _record(handler);
}

void DWFModelScene::unlockAttribute(uint32_t kind) {
  _W3DAttributeLock* handler = new (std::nothrow) _W3DAttributeLock(false, kind);
  DWF_REQUIRE_HANDLER(handler);
  _record(handler);
}

void DWFModelScene::setDisplayMode(uint32_t mode) {
  _W3DDisplayMode* handler = new (std::nothrow) _W3DDisplayMode(mode);
  DWF_REQUIRE_HANDLER(handler);
  _record(handler);
}

void DWFModelScene::open() {}

void DWFModelScene::close() {
  // Makes a repeated close harmless: without an open instance no closing change is recorded.
  if (!_instanceOpen) return;
  _W3DInstance* handler = new (std::nothrow) _W3DInstance(DWFString());
  DWF_REQUIRE_HANDLER(handler);
  _record(handler);
  // Reached only when the closing was accepted; after a throw the instance still counts as open
  // and close can be called again.
  _instanceOpen = false;
}

void DWFModelScene::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  serializer.startElement(DWFXMLVocabulary::kElementModelScene);
  // Writes the list as it stands and adds no closing change, so close must be called first if an
  // instance is open.
  for (std::size_t i = 0; i < _changes.size(); ++i) _changes[i]->serializeXML(serializer, flags);
  serializer.endElement();
}

#undef DWF_REQUIRE_HANDLER

}  // namespace DWFToolkit
