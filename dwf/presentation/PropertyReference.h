// DWFPropertyReference: one property that a presentation view shows for the content behind its
// nodes, named by property name and category, optionally narrowed to one property set (set id)
// or one property schema (schema id), with a display label. In a presentation document:
//
//   <PropertyReference id=".." setId=".." schemaId=".." name=".." category=".." label=".."/>
//
// empty attributes left out; a reference written without an id gets a squashed UUID from the
// serializer and keeps it.
#ifndef DWF_PRESENTATION_PROPERTYREFERENCE_H
#define DWF_PRESENTATION_PROPERTYREFERENCE_H

#include <cstdint>

#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/presentation/utility/DeletionNotice.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFPropertyReferenceContainer;

class DWFPropertyReference : public DWFCore::DWFXMLBuildable, public DWFXMLSerializable {
 public:
  // Told when the reference is deleted (a reference node binding it to a URI).
  typedef DWFDeletionListener<DWFPropertyReference> DeletionListener;

  explicit DWFPropertyReference(const DWFCore::DWFString& id = DWFCore::DWFString());
  // Tells the deletion listeners, then leaves the container that still holds it, if any.
  ~DWFPropertyReference() override;

  DWFPropertyReference(const DWFPropertyReference&) = delete;
  DWFPropertyReference& operator=(const DWFPropertyReference&) = delete;

  // "id" at once through assignID; then, from "setId", "schemaId", "name", "category" and
  // "label" (exact names, first occurrence each), setReferenceWithSetID when "setId" stood in the
  // list (even empty), else setReferenceWithSchemaID when "schemaId" did, else setReference.
  // A null list throws DWFInvalidArgumentException "No attributes provided".
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // Stores the id as given, empty included.
  virtual const DWFCore::DWFString& assignID(const DWFCore::DWFString& id);
  virtual const DWFCore::DWFString& id() const { return _id; }

  // Each checks its arguments before changing anything (DWFInvalidArgumentException: "A
  // non-null property set id must be provided", "A non-null property schema id must be
  // provided", then "A non-null property name must be provided") and leaves at most one of set
  // id and schema id set.
  virtual void setReference(const DWFCore::DWFString& name, const DWFCore::DWFString& category,
                            const DWFCore::DWFString& label);
  virtual void setReferenceWithSetID(const DWFCore::DWFString& setId, const DWFCore::DWFString& name,
                                     const DWFCore::DWFString& category, const DWFCore::DWFString& label);
  virtual void setReferenceWithSchemaID(const DWFCore::DWFString& schemaId, const DWFCore::DWFString& name,
                                        const DWFCore::DWFString& category, const DWFCore::DWFString& label);

  virtual const DWFCore::DWFString& name() const { return _name; }
  virtual const DWFCore::DWFString& category() const { return _category; }
  virtual const DWFCore::DWFString& propertySetID() const { return _setId; }
  virtual const DWFCore::DWFString& propertySchemaID() const { return _schemaId; }
  virtual const DWFCore::DWFString& label() const { return _label; }

  // Only in a presentation document; with eAttributesOnly only the attributes, into the
  // element the caller has open.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // Listeners are not owned.
  void addDeletionListener(DeletionListener* listener) { _deletionNotice.add(listener); }
  void removeDeletionListener(DeletionListener* listener) { _deletionNotice.remove(listener); }

 private:
  friend class DWFPropertyReferenceContainer;

  // The container finds references by id, so it hears when the id changes.
  void _storeID(const DWFCore::DWFString& id);

  DWFCore::DWFString _id;
  DWFCore::DWFString _name;
  DWFCore::DWFString _category;
  DWFCore::DWFString _setId;
  DWFCore::DWFString _schemaId;
  DWFCore::DWFString _label;
  // The container holding this reference, or null; not owned.
  DWFPropertyReferenceContainer* _container = nullptr;
  DWFDeletionNotice<DWFPropertyReference> _deletionNotice;
};

}  // namespace DWFToolkit

#endif
