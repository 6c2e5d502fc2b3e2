// DWFDefinedObjectInstance: a defined object placed on a sheet. It names its object and the
// graphics nodes that draw it, and is written as an "Instance" element. The plot module makes
// one per node (nodes and object both the node number); a reader makes them from a document.
#ifndef DWF_PACKAGE_DEFINEDOBJECTINSTANCE_H
#define DWF_PACKAGE_DEFINEDOBJECTINSTANCE_H

#include <cstdint>
#include <vector>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/STDMap.h"
#include "dwf/package/SquashedId.h"
#include "dwfcore/Comparator.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFDefinedObjectInstance : public DWFDefinedObject {
 public:
  typedef std::vector<DWFDefinedObjectInstance*> tInstanceList;

  // An instance of object (not owned; it must outlive every write of the instance) standing
  // for the graphics nodes named by nodes.
  DWFDefinedObjectInstance(DWFDefinedObject* object, const DWFCore::DWFString& nodes);
  // An empty instance for a reader; sequence is the reader's running count of instances.
  explicit DWFDefinedObjectInstance(int32_t sequence = 0);
  ~DWFDefinedObjectInstance() override;

  // The instance's id: as given or read, or the one generated at the first write (kept in the
  // instance, and made a string only when asked for here).
  const DWFCore::DWFString& id() const override;
  void setID(const DWFCore::DWFString& id) override;

  int32_t sequence() const noexcept { return _sequence; }
  const DWFCore::DWFString& nodes() const noexcept { return _nodes; }
  void setNodes(const DWFCore::DWFString& nodes) { _nodes = nodes; }
  // The id of the instanced object, as read or as last written.
  const DWFCore::DWFString& objectID() const noexcept { return _objectId; }
  void setObjectID(const DWFCore::DWFString& objectId) { _objectId = objectId; }
  DWFDefinedObject* object() const noexcept { return _object; }
  // The ids read from "children".
  const tReferenceList& childIDs() const noexcept;
  // Child instances, written as "children" in the order added; not owned, null ignored.
  void addChildInstance(DWFDefinedObjectInstance* child);
  const tInstanceList& childInstances() const noexcept;

  // As the object's, then "object", "nodes" and "children" (split at blanks into child ids),
  // each at its first occurrence. An instance read without an id gets one made from its
  // address, in hexadecimal digits, unique among the instances alive.
  void parseAttributeList(const char** attributes) override;

  // The "Instance" element: "id" (generated and kept when empty), "object" (taken from the
  // object and kept when not known), "nodes", "children", then the property output.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  int32_t _sequence;
  DWFCore::DWFString _nodes;
  DWFCore::DWFString _objectId;
  // The children read and the children added, seldom used: made on first use.
  struct tChildren {
    tReferenceList ids;
    tInstanceList instances;
  };
  tChildren& childLists();

  std::unique_ptr<tChildren> _children;
  DWFDefinedObject* _object;
  // The generated id while _id is empty; see id().
  mutable detail::tSquashedId _generatedId;
};

// Instances by id.
typedef DWFSTDMap<const DWFCore::DWFWChar*, DWFDefinedObjectInstance*, DWFCore::tDWFWCharCompareLess>
    tDefinedObjectInstanceMap;

}  // namespace DWFToolkit

#endif
