// DWFContentPresentationContainer: the ordered list of the presentations of one presentations
// document. The container owns a presentation or only observes it (its owner is someone else);
// it hears when an observed presentation is deleted and drops it. A presentation added with the
// non-empty id of one already held takes its place: the one held is deleted when the container
// owns it, and only no longer observed when it does not, since its owner deletes it. In a
// presentation document the presentations are written as
//
//   <Presentations> <Presentation .../> ... </Presentations>
//
// and left out when there are none.
#ifndef DWF_PRESENTATION_UTILITY_CONTENTPRESENTATIONCONTAINER_H
#define DWF_PRESENTATION_UTILITY_CONTENTPRESENTATIONCONTAINER_H

#include <cstdint>

#include "dwf/package/XMLSerializable.h"
#include "dwf/presentation/utility/IdIndexedList.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/Owner.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContentPresentation;

class DWFContentPresentationContainer : public DWFCore::DWFOwner {
 public:
  typedef DWFCore::DWFIterator<DWFContentPresentation*> tPresentationIterator;
  typedef DWFCore::DWFConstIterator<DWFContentPresentation*> tPresentationConstIterator;

  class _Serializer : public DWFXMLSerializable {
   public:
    explicit _Serializer(DWFContentPresentationContainer& container) : _container(container) {}
    void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

   private:
    DWFContentPresentationContainer& _container;
  };

  DWFContentPresentationContainer();
  // Deletes the presentations it owns and stops observing the others.
  ~DWFContentPresentationContainer() override;

  DWFContentPresentationContainer(const DWFContentPresentationContainer&) = delete;
  DWFContentPresentationContainer& operator=(const DWFContentPresentationContainer&) = delete;

  // Drops an observed presentation that is being deleted; other ownables are ignored.
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override;

  // With own the container becomes the presentation's owner, otherwise one of its observers.
  // DWFInvalidArgumentException "A non-null presentation must be provided" for null. A
  // presentation already held stays as it is.
  virtual void addPresentation(DWFContentPresentation* presentation, bool own);
  // New iterators over the presentations as they are now, deleted by the caller.
  virtual tPresentationConstIterator* getPresentations() const;
  virtual tPresentationIterator* getPresentations();
  // Takes the presentation out (a null one is ignored) and clears its parent link. An owned
  // presentation is deleted with deletePresentation, else released; an observed one is only no
  // longer observed, never deleted.
  virtual void removePresentation(DWFContentPresentation* presentation, bool deletePresentation);

 protected:
  _Serializer _presentationsSerializer;

 private:
  // Takes the presentation out and deletes or releases it when owned, or stops observing it.
  void _letGo(DWFContentPresentation* presentation, bool deleteOwned);

  // Presentations recorded under their non-empty ids as they were when added.
  DWFIdIndexedList<DWFContentPresentation> _presentations;
};

}  // namespace DWFToolkit

#endif
