// DWFContentPresentationViewContainer: the owning list of a presentation's views.
#include "dwf/presentation/utility/ContentPresentationViewContainer.h"

#include "dwf/package/XML.h"
#include "dwf/presentation/ContentPresentationView.h"
#include "dwf/presentation/utility/CollectionWriting.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

// Owns a presentation's views as a list with id records, where a view's _parent link tells whether
// it is held here. addView, removeView and the destructor clear the link of a held view before
// they delete it, and _viewDeleted covers a deletion begun elsewhere.
DWFContentPresentationViewContainer::DWFContentPresentationViewContainer() : _viewsSerializer(*this) {}

DWFContentPresentationViewContainer::~DWFContentPresentationViewContainer() {
  for (DWFContentPresentationView* view : _views.snapshot()) {
    view->_parent = nullptr;
    delete view;
  }
}

void DWFContentPresentationViewContainer::addView(DWFContentPresentationView* view) {
  if (view == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A non-null view must be provided");
  if (view->_parent == this) return;
  std::size_t position = _views.size();
  const bool identified = !view->id().empty();
  if (identified) {
    if (DWFContentPresentationView* replaced = _views.recorded(view->id())) {
      // Read while the old view is still listed; once that view is removed, the same position is
      // where the new one goes.
      position = _views.positionOf(replaced);
      _views.remove(replaced, replaced->id());
      replaced->_parent = nullptr;
      delete replaced;
    }
  }
  view->_parent = this;
  _views.insertAt(view, position);
  // A view added without an id is not recorded, so a later addView does not replace it.
  if (identified) _views.record(view->id(), view, true);
}

DWFContentPresentationViewContainer::tViewIterator* DWFContentPresentationViewContainer::getViews() {
  return _views.iterate();
}

void DWFContentPresentationViewContainer::removeView(DWFContentPresentationView* view, bool deleteView) {
  if (view == nullptr) return;
  if (view->_parent == this) {
    _views.remove(view, view->id());
    view->_parent = nullptr;
  }
  // Applies to a view not held here as well, which is then deleted without this method touching
  // the list.
  if (deleteView) delete view;
}

// The removal uses the view's id, so the id must still be readable when this is called.
void DWFContentPresentationViewContainer::_viewDeleted(DWFContentPresentationView* view) {
  _views.remove(view, view->id());
}

void DWFContentPresentationViewContainer::_Serializer::serializeXML(DWFCore::DWFXMLSerializer& serializer,
                                                                    uint32_t flags) {
  DWFSerializeCollection(serializer, flags, *this, DWFXMLVocabulary::kElementViews, _container._views.snapshot());
}

}  // namespace DWFToolkit
