// DWFObjectDefinition: the receivers that keep a document's sets, objects and instances.
#include "dwf/package/ObjectDefinition.h"

#include <utility>

#include "dwf/package/SortIndexedList.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// Stores an object or instance under its id and in the read order, unless one is stored under
// the id already: then the very one stored (a filter handing on what the definition keeps)
// stays, and another is freed.
template <class Map, class T>
void keepFirst(Map& map, std::vector<T*>& read, std::unique_ptr<T> item) {
  if (!item) return;
  const DWFCore::DWFWChar* id = static_cast<const DWFCore::DWFWChar*>(item->id());
  // Room in the read order first, so that every entry stored has its place in it.
  detail::roomForOne(read);
  if (map.insert(id, item.get(), false)) {
    read.push_back(item.release());
    return;
  }
  T** stored = map.find(id);
  if (stored != nullptr && *stored == item.get()) item.release();
}

}  // namespace

DWFObjectDefinition::DWFObjectDefinition(DWFPackageReader* packageReader)
    : DWFObjectDefinitionReader(packageReader, eProvideAll), _version(0.0) {}

DWFObjectDefinition::~DWFObjectDefinition() {
  std::unique_ptr<tPropertySetMap::Iterator> sets(_propertySets.iterateAll());
  for (; sets && sets->hasCurrent(); sets->advance()) delete sets->value();
  // Instances before objects: an instance may point at its object.
  for (DWFDefinedObjectInstance* instance : _instancesRead) delete instance;
  for (DWFDefinedObject* object : _objectsRead) delete object;
}

const DWFObjectDefinition::_tPropertySet* DWFObjectDefinition::findPropertySet(const DWFString& setId) const {
  _tPropertySet* const* record = _propertySets.lookup(setId);
  return record != nullptr ? *record : nullptr;
}

DWFDefinedObject* DWFObjectDefinition::findObject(const DWFString& id) {
  DWFDefinedObject** object = _objects.find(static_cast<const DWFCore::DWFWChar*>(id));
  return object != nullptr ? *object : nullptr;
}

DWFDefinedObjectInstance* DWFObjectDefinition::findInstance(const DWFString& id) {
  DWFDefinedObjectInstance** instance = _instances.find(static_cast<const DWFCore::DWFWChar*>(id));
  return instance != nullptr ? *instance : nullptr;
}

double DWFObjectDefinition::provideVersion(double version) {
  _version = version;
  return version;
}

DWFObjectDefinition::_tPropertySet* DWFObjectDefinition::propertySetRecord(const DWFString& setId) {
  if (_tPropertySet** found = _propertySets.lookup(setId)) return *found;
  std::unique_ptr<_tPropertySet> record(new _tPropertySet);
  _propertySets.insert(setId, record.get(), false);
  return record.release();
}

void DWFObjectDefinition::provideProperties(const DWFString& setId, std::unique_ptr<tReferenceList>& references,
                                            std::unique_ptr<tPropertyList>& properties) {
  if (!properties) return;
  // The set's own record is stored before its references are resolved, so that a set naming
  // itself finds this record instead of making a second one under the same id.
  _tPropertySet* record = propertySetRecord(setId);
  // A set read again replaces its properties; the earlier ones are freed here.
  record->properties = std::move(*properties);
  properties.reset();
  if (!references) return;
  for (const DWFString& referenceId : *references) record->references.push_back(propertySetRecord(referenceId));
}

std::unique_ptr<DWFDefinedObject> DWFObjectDefinition::provideObject(std::unique_ptr<DWFDefinedObject> object) {
  keepFirst(_objects, _objectsRead, std::move(object));
  return nullptr;
}

std::unique_ptr<DWFDefinedObjectInstance> DWFObjectDefinition::provideInstance(
    std::unique_ptr<DWFDefinedObjectInstance> instance) {
  keepFirst(_instances, _instancesRead, std::move(instance));
  return nullptr;
}

}  // namespace DWFToolkit
