// DWFContentPresentationViewContainer: the ordered, owning list of a presentation's views. A
// view added with the non-empty id of one already held takes its place, and the one held is
// deleted. In a presentation document the views are written as
//
//   <Views> <View .../> ... </Views>
//
// and left out when there are none.
#ifndef DWF_PRESENTATION_UTILITY_CONTENTPRESENTATIONVIEWCONTAINER_H
#define DWF_PRESENTATION_UTILITY_CONTENTPRESENTATIONVIEWCONTAINER_H

#include <cstdint>

#include "dwf/package/XMLSerializable.h"
#include "dwf/presentation/utility/IdIndexedList.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContentPresentationView;

class DWFContentPresentationViewContainer {
 public:
  typedef DWFCore::DWFIterator<DWFContentPresentationView*> tViewIterator;

  class _Serializer : public DWFXMLSerializable {
   public:
    explicit _Serializer(DWFContentPresentationViewContainer& container) : _container(container) {}
    void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

   private:
    DWFContentPresentationViewContainer& _container;
  };

  DWFContentPresentationViewContainer();
  // Deletes every view, in list order.
  virtual ~DWFContentPresentationViewContainer();

  DWFContentPresentationViewContainer(const DWFContentPresentationViewContainer&) = delete;
  DWFContentPresentationViewContainer& operator=(const DWFContentPresentationViewContainer&) = delete;

  // Takes the view over. DWFInvalidArgumentException "A non-null view must be provided" for
  // null. A view already held stays where it is.
  virtual void addView(DWFContentPresentationView* view);
  // A new iterator over the views as they are now, deleted by the caller.
  virtual tViewIterator* getViews();
  // Clears the view's parent link and takes it out (a null view is ignored); with deleteView
  // it is deleted, otherwise it is the caller's again.
  virtual void removeView(DWFContentPresentationView* view, bool deleteView);

 protected:
  _Serializer _viewsSerializer;

 private:
  friend class DWFContentPresentationView;

  // A held view is being deleted by someone else: it leaves the list.
  void _viewDeleted(DWFContentPresentationView* view);

  // Views recorded under their non-empty ids as they were when added.
  DWFIdIndexedList<DWFContentPresentationView> _views;
};

}  // namespace DWFToolkit

#endif
