// DWFDefinedObjectInstanceContainer: the instances of an object definition document, owned and
// kept in the order they are written (ascending sort index, equal indexes in insertion order).
// Its serializer writes the document's "Instances" part.
#ifndef DWF_PACKAGE_DEFINEDOBJECTINSTANCECONTAINER_H
#define DWF_PACKAGE_DEFINEDOBJECTINSTANCECONTAINER_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/SortIndexedList.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFDefinedObjectInstanceContainer {
 public:
  // Writes "Instances" with every instance; nothing at all without instances.
  class _Serializer : public DWFXMLSerializable {
   public:
    explicit _Serializer(DWFDefinedObjectInstanceContainer& container);
    ~_Serializer() override;
    _Serializer(const _Serializer&) = delete;
    _Serializer& operator=(const _Serializer&) = delete;
    void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

   private:
    DWFDefinedObjectInstanceContainer* _container;
  };

  DWFDefinedObjectInstanceContainer();
  // Deletes every instance.
  virtual ~DWFDefinedObjectInstanceContainer();
  DWFDefinedObjectInstanceContainer(const DWFDefinedObjectInstanceContainer&) = delete;
  DWFDefinedObjectInstanceContainer& operator=(const DWFDefinedObjectInstanceContainer&) = delete;

  // Takes ownership and places the instance after every instance of the same sort index; null
  // is ignored.
  void insertInstance(DWFDefinedObjectInstance* instance, uint32_t sortIndex = 0);
  std::size_t instanceCount() const noexcept { return _instancesBySortIndex.size(); }
  // Room for count more instances in the write order, for a caller that knows how many it
  // inserts.
  void reserveInstances(std::size_t count) { _instancesBySortIndex.reserve(count); }

  DWFXMLSerializable& getInstanceSerializer() noexcept { return _instanceSerializer; }

 private:
  _Serializer _instanceSerializer;
  // In insertion order, stably sorted by sort index (unsigned) before each write when an
  // insertion broke the order.
  detail::tSortIndexedList<DWFDefinedObjectInstance> _instancesBySortIndex;
};

}  // namespace DWFToolkit

#endif
