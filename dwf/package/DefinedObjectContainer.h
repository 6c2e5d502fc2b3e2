// DWFDefinedObjectContainer: the defined objects of an object definition document, owned and
// kept in the order they are written (ascending sort index, equal indexes in insertion order),
// with an index by object id. Its serializer writes the document's "Objects" part.
#ifndef DWF_PACKAGE_DEFINEDOBJECTCONTAINER_H
#define DWF_PACKAGE_DEFINEDOBJECTCONTAINER_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/ObjectIdIndex.h"
#include "dwf/package/SortIndexedList.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFDefinedObjectContainer {
 public:
  // Writes the objects part: the container's own property output, then "Objects" with every
  // object; nothing at all without objects.
  class _Serializer : public DWFXMLSerializable {
   public:
    explicit _Serializer(DWFDefinedObjectContainer& container);
    ~_Serializer() override;
    _Serializer(const _Serializer&) = delete;
    _Serializer& operator=(const _Serializer&) = delete;
    void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

   private:
    DWFDefinedObjectContainer* _container;
  };

  DWFDefinedObjectContainer();
  // Deletes every object, then the own property container.
  virtual ~DWFDefinedObjectContainer();
  DWFDefinedObjectContainer(const DWFDefinedObjectContainer&) = delete;
  DWFDefinedObjectContainer& operator=(const DWFDefinedObjectContainer&) = delete;

  // Takes ownership and places the object after every object of the same sort index; null is
  // ignored. An object with an id is indexed under it (a later object with the same id takes
  // the index entry over; both are written).
  void insertObject(DWFDefinedObject* object, uint32_t sortIndex = 0);
  // The object indexed under id, or null.
  DWFDefinedObject* findObject(const DWFCore::DWFString& id);
  std::size_t objectCount() const noexcept { return _objectsBySortIndex.size(); }
  // Room for count more objects in the write order and the id index, for a caller that knows
  // how many it inserts: inserting them then moves no list and rebuilds no index.
  void reserveObjects(std::size_t count);

  DWFXMLSerializable& getObjectSerializer() noexcept { return _objectSerializer; }
  // Properties written just before "Objects".
  DWFPropertyContainer& getObjectProperties() noexcept { return _properties; }

 private:
  _Serializer _objectSerializer;
  detail::tObjectIdIndex _objectsById;
  DWFPropertyContainer _properties;
  // In insertion order, stably sorted by sort index (unsigned) before each write when an
  // insertion broke the order.
  detail::tSortIndexedList<DWFDefinedObject> _objectsBySortIndex;
};

}  // namespace DWFToolkit

#endif
