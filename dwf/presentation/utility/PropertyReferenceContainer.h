// DWFPropertyReferenceContainer: the ordered, owning list of property references that every
// presentation view holds. A reference added with the id of one already held takes the place of
// the first such reference, which is deleted; references without id are appended. In a
// presentation document the list is written as
//
//   <PropertyReferences> <PropertyReference .../> ... </PropertyReferences>
//
// and left out when empty.
#ifndef DWF_PRESENTATION_UTILITY_PROPERTYREFERENCECONTAINER_H
#define DWF_PRESENTATION_UTILITY_PROPERTYREFERENCECONTAINER_H

#include <cstdint>

#include "dwf/package/XMLSerializable.h"
#include "dwf/presentation/PropertyReference.h"
#include "dwf/presentation/utility/IdIndexedList.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFPropertyReferenceContainer {
 public:
  typedef DWFCore::DWFIterator<DWFPropertyReference*> tPropertyReferenceIterator;

  // Writes the container's list (the wrapper and every reference).
  class _Serializer : public DWFXMLSerializable {
   public:
    explicit _Serializer(DWFPropertyReferenceContainer& container) : _container(container) {}
    void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

   private:
    DWFPropertyReferenceContainer& _container;
  };

  DWFPropertyReferenceContainer();
  // Deletes every held reference.
  virtual ~DWFPropertyReferenceContainer();

  DWFPropertyReferenceContainer(const DWFPropertyReferenceContainer&) = delete;
  DWFPropertyReferenceContainer& operator=(const DWFPropertyReferenceContainer&) = delete;

  // Takes the reference over. DWFInvalidArgumentException "A non-null property reference must be
  // provided" for null. A reference already held stays where it is, held once.
  virtual void addPropertyReference(DWFPropertyReference* reference);
  // A new iterator over the list as it is now, deleted by the caller.
  virtual tPropertyReferenceIterator* getPropertyReferences();
  // Takes the reference out of the list; with deleteReference it is deleted, held or not,
  // otherwise it is the caller's again.
  virtual void removePropertyReference(DWFPropertyReference* reference, bool deleteReference);

 protected:
  _Serializer _propertyReferencesSerializer;

 private:
  friend class DWFPropertyReference;

  // A held reference's id changed: the record of first ids is rebuilt before the next lookup.
  void _referenceIDChanged() noexcept { _recordCurrent = false; }
  // A held reference is being deleted by someone else: it leaves the list.
  void _referenceDeleted(DWFPropertyReference* reference);
  // The first held reference whose id is id, or null.
  DWFPropertyReference* _firstWithID(const DWFCore::DWFString& id);

  // Each reference recorded under its id, the first in list order winning; empty ids are not
  // recorded, since they never match.
  DWFIdIndexedList<DWFPropertyReference> _references;
  bool _recordCurrent = true;
};

}  // namespace DWFToolkit

#endif
