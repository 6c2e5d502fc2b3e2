// DWFDefinedObject: one object of an object definition document: an id, the property sets it
// refers to, properties of its own and child objects, written as an "Object" element whose
// nested "Properties" element names the sets in "refs". The object's id is its own; the
// nested element carries the property container's id, a separate value generated on writing.
#ifndef DWF_PACKAGE_DEFINEDOBJECT_H
#define DWF_PACKAGE_DEFINEDOBJECT_H

#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/package/STDMap.h"
#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/Comparator.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFDefinedObject : public DWFCore::DWFXMLBuildable, public DWFXMLSerializable, public DWFPropertyContainer {
 public:
  typedef std::vector<DWFCore::DWFString> tReferenceList;
  typedef std::vector<DWFDefinedObject*> tChildList;

  explicit DWFDefinedObject(const DWFCore::DWFString& id = DWFCore::DWFString());
  // Deletes neither the children nor the referenced property sets.
  ~DWFDefinedObject() override;

  // The object's id (not the property container's own id, which its "Properties" carries).
  const DWFCore::DWFString& id() const override;
  void setID(const DWFCore::DWFString& id) override;

  // Ids of the property sets the object refers to, as read from a document; null is ignored.
  // They are not written back: a writer refers to sets through referencePropertyContainer.
  void addPropertySetReference(const char* utf8Id);
  const tReferenceList& propertySetReferences() const noexcept;

  // Children are written as the "children" ids in the order added; they are not owned, and
  // null is ignored.
  void addChild(DWFDefinedObject* child);
  const tChildList& children() const noexcept;

  // "id", after one of the package prefixes, at its first occurrence. A null list throws
  // DWFInvalidArgumentException.
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // The "Object" element: "id" (none when empty; the object container generates missing ids
  // first), "children", then the property output of the object's container.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 protected:
  // Starts the element with this object's prefix: the namespace prefix in the descriptor form,
  // none in an object definition document.
  void startElement(DWFCore::DWFXMLSerializer& serializer, const DWFCore::DWFString& name, uint32_t flags) const;
  // The same, with the name also encoded once for the unprefixed form (which must be name).
  void startElement(DWFCore::DWFXMLSerializer& serializer, const DWFCore::DWFString& name,
                    const DWFCore::DWFXMLSerializer::ElementName& unprefixed, uint32_t flags) const;

  // Mutable for the instance, which keeps a generated id in place until it is asked for.
  mutable DWFCore::DWFString _id;

 private:
  // The set ids read and the children: a document of very many objects seldom has either, so
  // they are made on first use.
  struct tLinks {
    tReferenceList propertySetReferences;
    tChildList children;
  };
  tLinks& links();

  std::unique_ptr<tLinks> _links;
};

// Defined objects by id.
typedef DWFSTDMap<const DWFCore::DWFWChar*, DWFDefinedObject*, DWFCore::tDWFWCharCompareLess> tDefinedObjectMap;

}  // namespace DWFToolkit

#endif
