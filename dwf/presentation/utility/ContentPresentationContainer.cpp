// DWFContentPresentationContainer: the presentations of a document, owned or observed.
#include "dwf/presentation/utility/ContentPresentationContainer.h"

#include "dwf/package/XML.h"
#include "dwf/presentation/ContentPresentation.h"
#include "dwf/presentation/utility/CollectionWriting.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

// Keeps three things in step for each presentation: its place in the list, its _parent link and
// the container's role as owner or observer. The link answers whether it is held here, the owner
// whether leaving means deletion, release or just an end to observing. Replacement by id and
// explicit removal both go through _letGo, while onOwnableDeleted handles a presentation whose
// deletion was begun elsewhere.
DWFContentPresentationContainer::DWFContentPresentationContainer() : _presentationsSerializer(*this) {}

DWFContentPresentationContainer::~DWFContentPresentationContainer() {
  for (DWFContentPresentation* presentation : _presentations.snapshot()) {
    presentation->_parent = nullptr;
    // Deleting an owned presentation tells its observers, never its owner, so this container is
    // not called back.
    if (presentation->currentOwner() == this) {
      delete presentation;
    } else {
      presentation->removeObserver(this);
    }
  }
}

void DWFContentPresentationContainer::_letGo(DWFContentPresentation* presentation, bool deleteOwned) {
  // A presentation not held still loses whatever part this container has in it.
  if (presentation->_parent == this) {
    // Must precede the deletion below, because the presentation's id is read here.
    _presentations.remove(presentation, presentation->id());
    presentation->_parent = nullptr;
  }
  if (presentation->currentOwner() == this) {
    if (deleteOwned) {
      delete presentation;
    } else {
      presentation->releaseOwner(this, true);
    }
  } else {
    presentation->removeObserver(this);
  }
}

void DWFContentPresentationContainer::onOwnableDeleted(DWFCore::IDWFOwnable& ownable) {
  auto* presentation = dynamic_cast<DWFContentPresentation*>(&ownable);
  // A presentation whose link names another container, or none, is left alone; for one held here
  // only the list entry and the link remain to be undone.
  if (presentation == nullptr || presentation->_parent != this) return;
  _presentations.remove(presentation, presentation->id());
  presentation->_parent = nullptr;
}

void DWFContentPresentationContainer::addPresentation(DWFContentPresentation* presentation, bool own) {
  if (presentation == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A non-null presentation must be provided");
  }
  // This return comes before the ownership step, so adding a held presentation again with another
  // own value does not change its owner.
  if (presentation->_parent == this) return;
  if (own) {
    presentation->setOwner(this);
  } else {
    presentation->addObserver(this);
  }
  // The end, unless a namesake gives up its place: in A, B, C a newcomer with B's id gets position
  // 1, read before B leaves, and the result is A, newcomer, C.
  std::size_t position = _presentations.size();
  const bool identified = !presentation->id().empty();
  if (identified) {
    if (DWFContentPresentation* replaced = _presentations.recorded(presentation->id())) {
      position = _presentations.positionOf(replaced);
      _letGo(replaced, true);
    }
  }
  presentation->_parent = this;
  _presentations.insertAt(presentation, position);
  // Presentations without an id are not recorded, so several of them can be held side by side.
  if (identified) _presentations.record(presentation->id(), presentation, true);
}

DWFContentPresentationContainer::tPresentationConstIterator* DWFContentPresentationContainer::getPresentations()
    const {
  return _presentations.constIterate();
}

DWFContentPresentationContainer::tPresentationIterator* DWFContentPresentationContainer::getPresentations() {
  return _presentations.iterate();
}

void DWFContentPresentationContainer::removePresentation(DWFContentPresentation* presentation,
                                                         bool deletePresentation) {
  if (presentation != nullptr) _letGo(presentation, deletePresentation);
}

void DWFContentPresentationContainer::_Serializer::serializeXML(DWFCore::DWFXMLSerializer& serializer,
                                                                uint32_t flags) {
  DWFSerializeCollection(serializer, flags, *this, DWFXMLVocabulary::kElementPresentations,
                         _container._presentations.snapshot());
}

}  // namespace DWFToolkit
