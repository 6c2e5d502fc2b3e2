// DWFSource: where a section came from (href, provider, object id), written in a section
// descriptor as one empty element.
//
//   <dwf:Source provider=".." href=".." objectId=".."/>    empty values left out
#ifndef DWF_PACKAGE_SOURCE_H
#define DWF_PACKAGE_SOURCE_H

#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class DWFSource : public DWFCore::DWFXMLBuildable, public DWFXMLSerializable {
 public:
  DWFSource();
  DWFSource(const DWFCore::DWFString& href, const DWFCore::DWFString& provider, const DWFCore::DWFString& objectId);
  ~DWFSource() override;
  DWFSource(const DWFSource&) = delete;
  // Copies href, provider and object id.
  DWFSource& operator=(const DWFSource& other);

  const DWFCore::DWFString& href() const noexcept { return _href; }
  const DWFCore::DWFString& provider() const noexcept { return _provider; }
  const DWFCore::DWFString& objectID() const noexcept { return _objectId; }

  // "href", "provider", "objectId"; one package prefix stripped, first occurrence wins. A null
  // list throws DWFInvalidArgumentException.
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;
  // Always with the prefix "dwf:", whatever the flags.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  DWFCore::DWFString _href;
  DWFCore::DWFString _provider;
  DWFCore::DWFString _objectId;
};

}  // namespace DWFToolkit

#endif
