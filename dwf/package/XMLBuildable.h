// DWFXMLBuildable: the read side of every DWF element class. A reader that meets an element
// makes the matching object and hands it the element's attribute list (as the XML parser
// delivers it) to read its fields from. The list of unresolved references lets elements that
// name other elements by id leave those ids for the reader to resolve once the whole document
// has been read.
#ifndef DWF_PACKAGE_XMLBUILDABLE_H
#define DWF_PACKAGE_XMLBUILDABLE_H

#include <cstdint>
#include <vector>

#include "dwfcore/String.h"

namespace DWFCore {

class DWFXMLBuildable {
 public:
  // One reference attribute whose ids could not be resolved while the element was read. kind
  // says which attribute it came from (0: the ids of the property sets a property set
  // references; other kinds are the element class's own); ids is the attribute's value as
  // read, one or more ids separated by blanks.
  struct tUnresolved {
    int32_t kind;
    DWFString ids;
  };
  typedef std::vector<tUnresolved> tUnresolvedList;

  DWFXMLBuildable() noexcept = default;
  virtual ~DWFXMLBuildable();

  // attributes: name, value, name, value, ..., ended by a null name; UTF-8 throughout. The form
  // with the unresolved list is for elements that reference others by id; by default it reads
  // nothing.
  virtual void parseAttributeList(const char** attributes, tUnresolvedList& unresolved);
  virtual void parseAttributeList(const char** attributes) = 0;
};

}  // namespace DWFCore

#endif
