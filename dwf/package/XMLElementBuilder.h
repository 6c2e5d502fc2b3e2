// DWFXMLElementBuilder: the factory through which the readers of DWF XML documents make the
// object for each element they meet. The builder allocates the element's class, constructs it
// empty, lets it read the element's attribute list and hands it over; the caller owns what it
// gets and deletes it through its virtual destructor. Every operation is virtual, so a reader's
// user that must keep or replace what is built (a section keeping the resources it reads)
// derives from the builder and replaces single operations.
//
// The builder holds no state: any number of readers may share one.
#ifndef DWF_PACKAGE_XMLELEMENTBUILDER_H
#define DWF_PACKAGE_XMLELEMENTBUILDER_H

#include <cstdint>

#include "dwf/package/XMLBuildable.h"

namespace DWFToolkit {

class DWFDefinedObject;
class DWFDefinedObjectInstance;
class DWFDependency;
class DWFPackageReader;
class DWFProperty;
class DWFPropertySet;
class DWFResource;
class DWFResourceRelationship;

class DWFXMLElementBuilder {
 public:
  DWFXMLElementBuilder() noexcept = default;
  virtual ~DWFXMLElementBuilder();

  // attributes: the element's list as the XML parser delivers it (name, value, ..., null). The
  // exceptions of a class's constructor and attribute reader (a null list refused with "No
  // attributes provided" by most) reach the caller unchanged, and nothing is left allocated.
  // An allocation that yields no object throws DWFMemoryException.

  // A package resource that reads its bytes through packageReader (not owned).
  virtual DWFResource* buildResource(const char** attributes, DWFPackageReader* packageReader);
  virtual DWFDefinedObject* buildDefinedObject(const char** attributes);
  // sequence goes to the instance's constructor before the attributes are read: a reader's
  // running count of the instances it has met.
  virtual DWFDefinedObjectInstance* buildDefinedObjectInstance(const char** attributes, int32_t sequence);
  // Drops every attribute; a null list is no error.
  virtual DWFDependency* buildDependency(const char** attributes);
  // An empty property that reads its attributes; it has no content until then.
  virtual DWFProperty* buildProperty(const char** attributes);
  // A property set with an empty label; the ids it references are left in unresolved.
  virtual DWFPropertySet* buildPropertySet(const char** attributes, DWFCore::DWFXMLBuildable::tUnresolvedList& unresolved);
  // A relationship without a target resource; a null list is refused.
  virtual DWFResourceRelationship* buildResourceRelationship(const char** attributes);

 private:
  // The shared shape: allocate T with the arguments, read the attributes, hand it over.
  template <class T, class... Arguments>
  static T* _build(const char** attributes, Arguments&&... arguments);
};

}  // namespace DWFToolkit

#endif
