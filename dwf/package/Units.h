// DWFUnits: the units type of a model section, written in its descriptor as one empty element.
//
//   <P:Units type=".."/>    P from the section kind of the flags; an empty type left out
#ifndef DWF_PACKAGE_UNITS_H
#define DWF_PACKAGE_UNITS_H

#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class DWFUnits : public DWFCore::DWFXMLBuildable, public DWFXMLSerializable {
 public:
  DWFUnits();
  // Copies the own namespace and the units type.
  DWFUnits(const DWFUnits& other);
  ~DWFUnits() override;
  DWFUnits& operator=(const DWFUnits&) = delete;

  const DWFCore::DWFString& type() const noexcept { return _type; }
  void setType(const DWFCore::DWFString& type) { _type = type; }

  // "type"; one package prefix stripped, first occurrence wins. A null list reads nothing.
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  DWFCore::DWFString _type;
};

}  // namespace DWFToolkit

#endif
