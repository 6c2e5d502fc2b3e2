// DWFModelSceneChangeHandler: the serializable face of every change a model scene records (a
// camera, a colour, cutting planes, a matrix, visibility, an instance bracket or option, an
// attribute lock, a display mode). Besides its own data each change carries user attributes:
// (namespace, name, value) triples that it writes, in the order added, as the attributes of a
// "UserAttributes" element, each named namespace + name:
//
//   <UserAttributes p:k="v" q:other="w"/>
//
// The namespace is a prefix with its colon ("p:"); the document that holds the scene must
// declare it.
#ifndef DWF_PRESENTATION_MODELSCENECHANGEHANDLER_H
#define DWF_PRESENTATION_MODELSCENECHANGEHANDLER_H

#include <cstdint>

#include "dwf/package/XMLSerializable.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/String.h"
#include "dwfcore/Vector.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFModelSceneChangeHandler : public DWFXMLSerializable {
 public:
  class UserAttribute {
   public:
    UserAttribute(const DWFCore::DWFString& name, const DWFCore::DWFString& value,
                  const DWFCore::DWFString& nameSpace)
        : _name(name), _value(value), _namespace(nameSpace) {}

    const DWFCore::DWFString& name() const noexcept { return _name; }
    const DWFCore::DWFString& value() const noexcept { return _value; }
    // The prefix with its colon.
    const DWFCore::DWFString& namespaceString() const noexcept { return _namespace; }

   private:
    DWFCore::DWFString _name;
    DWFCore::DWFString _value;
    DWFCore::DWFString _namespace;
  };
  typedef DWFCore::DWFIterator<UserAttribute*> tUserAttributeIterator;

  DWFModelSceneChangeHandler();
  // Deletes the user attributes.
  ~DWFModelSceneChangeHandler() override;

  DWFModelSceneChangeHandler(const DWFModelSceneChangeHandler&) = delete;
  DWFModelSceneChangeHandler& operator=(const DWFModelSceneChangeHandler&) = delete;

  // This base form writes the user attributes (nothing when there are none); each change class
  // writes its own element around it.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // A new change of the same class holding the same values (user attributes are not copied),
  // owned by the caller; null when memory runs out.
  virtual DWFModelSceneChangeHandler* clone() const = 0;
  // True when the change must be made inside an instance.
  virtual bool appliesToInstance() const = 0;

  // Appends a user attribute. DWFInvalidArgumentException, with nothing added, when a string is
  // empty, and when the name is no XML name without a colon or the namespace no such name
  // followed by one colon: they become an attribute name of the written document.
  virtual void addUserAttribute(const DWFCore::DWFString& name, const DWFCore::DWFString& value,
                                const DWFCore::DWFString& nameSpace);
  // A new iterator over the user attributes in the order added, deleted by the caller; the
  // attributes stay the change's.
  virtual tUserAttributeIterator* getUserAttributes();

 private:
  DWFCore::DWFOrderedVector<UserAttribute*> _userAttributes;
};

}  // namespace DWFToolkit

#endif
