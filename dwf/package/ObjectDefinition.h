// DWFObjectDefinition: the object definition reader that keeps everything it reads: the
// document's version, the property sets by id (each with its properties and the sets its
// "refs" name), the defined objects by id and the instances by id. One definition may read
// several documents in turn; their contents accumulate.
//
// A set may be named in "refs" before, or without, its own Properties element: it then gets a
// record at once, with no properties, which its element fills when it comes. Records refer to
// one another by pointer and live as long as the definition, so references never dangle, also
// where sets name each other in a loop.
#ifndef DWF_PACKAGE_OBJECTDEFINITION_H
#define DWF_PACKAGE_OBJECTDEFINITION_H

#include <cstddef>
#include <memory>
#include <vector>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/ObjectDefinitionReader.h"
#include "dwfcore/SkipList.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class DWFObjectDefinition : public DWFObjectDefinitionReader {
 public:
  // One property set as read: its properties (empty for a set that was only named in "refs")
  // and the records of the sets it names, in the order named (repeats kept).
  struct _tPropertySet {
    tPropertyList properties;
    std::vector<_tPropertySet*> references;
  };
  typedef DWFCore::DWFStringKeySkipList<_tPropertySet*> tPropertySetMap;

  // Reads everything (element mask eProvideAll); packageReader is kept, never owned.
  explicit DWFObjectDefinition(DWFPackageReader* packageReader);
  // Deletes every set record with its properties, every instance and every object.
  ~DWFObjectDefinition() override;
  DWFObjectDefinition(const DWFObjectDefinition&) = delete;
  DWFObjectDefinition& operator=(const DWFObjectDefinition&) = delete;

  // 0 until a root with "version" has been read.
  double version() const noexcept { return _version; }

  // The record stored under a set id, or null. The records stay the definition's.
  const _tPropertySet* findPropertySet(const DWFCore::DWFString& setId) const;
  std::size_t propertySetCount() const { return _propertySets.count(); }
  // A new iterator over (set id, record) in id order, deleted by the caller.
  tPropertySetMap::ConstIterator* getPropertySets() const { return _propertySets.constIterateAll(); }

  // The object or instance stored under an id, or null; they stay the definition's.
  DWFDefinedObject* findObject(const DWFCore::DWFString& id);
  DWFDefinedObjectInstance* findInstance(const DWFCore::DWFString& id);
  std::size_t objectCount() const noexcept { return _objects.size(); }
  std::size_t instanceCount() const noexcept { return _instances.size(); }
  // New iterators in id order, deleted by the caller.
  tDefinedObjectMap::Iterator* getObjects() { return _objects.iterator(); }
  tDefinedObjectInstanceMap::Iterator* getInstances() { return _instances.iterator(); }

  // Stores the version and returns it.
  double provideVersion(double version) override;
  // A set that had no Property child is not recorded. Otherwise its record (found or made)
  // takes the properties in place of any it held, and a record is found or made for every id
  // it names; the references are appended to the record's.
  void provideProperties(const DWFCore::DWFString& setId, std::unique_ptr<tReferenceList>& references,
                         std::unique_ptr<tPropertyList>& properties) override;
  // Keeps the first object (instance) read under each id and frees a later one with the same
  // id. Both return null: what the definition is handed, it keeps or frees.
  std::unique_ptr<DWFDefinedObject> provideObject(std::unique_ptr<DWFDefinedObject> object) override;
  std::unique_ptr<DWFDefinedObjectInstance> provideInstance(std::unique_ptr<DWFDefinedObjectInstance> instance) override;

 private:
  // The record under setId, made and stored when there is none yet.
  _tPropertySet* propertySetRecord(const DWFCore::DWFString& setId);

  double _version;
  // Own the records, objects and instances they point at.
  tPropertySetMap _propertySets;
  tDefinedObjectMap _objects;
  tDefinedObjectInstanceMap _instances;
  // The same objects and instances in the order they were read, the order they lie in memory:
  // they are freed in it.
  std::vector<DWFDefinedObject*> _objectsRead;
  std::vector<DWFDefinedObjectInstance*> _instancesRead;
};

}  // namespace DWFToolkit

#endif
