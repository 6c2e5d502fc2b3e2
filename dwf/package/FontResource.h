// DWFFontResource: the resource of a font a package carries for its graphics: what it may be
// used for once embedded, how its characters are coded, the number under which the graphics
// request it, and its logical and canonical names.
//
//   <P:FontResource  resource attributes, request privilege characterCode logfontName
//                    canonicalName (all always)>  properties, relationships  </P:FontResource>
#ifndef DWF_PACKAGE_FONTRESOURCE_H
#define DWF_PACKAGE_FONTRESOURCE_H

#include <cstdint>

#include "dwf/package/Resource.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class DWFFontResource : public DWFResource {
 public:
  enum teFontPrivilege : int32_t {
    ePreviewPrint = 1,
    eEditable = 2,
    eInstallable = 3,
    eNoEmbedding = 4,
  };
  enum teCharacterCode : int32_t {
    eUnicode = 1,
    eSymbol = 2,
    eGlyphIndex = 3,
  };

  explicit DWFFontResource(DWFPackageReader* packageReader);
  ~DWFFontResource() override;

  int32_t request() const noexcept { return _request; }
  void setRequest(int32_t request) noexcept { _request = request; }
  teFontPrivilege privilege() const noexcept { return _privilege; }
  void setPrivilege(teFontPrivilege privilege) noexcept { _privilege = privilege; }
  teCharacterCode characterCode() const noexcept { return _characterCode; }
  void setCharacterCode(teCharacterCode code) noexcept { _characterCode = code; }
  const DWFCore::DWFString& logfontName() const noexcept { return _logfontName; }
  void setLogfontName(const DWFCore::DWFString& name) { _logfontName = name; }
  const DWFCore::DWFString& canonicalName() const noexcept { return _canonicalName; }
  void setCanonicalName(const DWFCore::DWFString& name) { _canonicalName = name; }

  // The resource's attributes, then "canonicalName", "logfontName", "request", "privilege" and
  // "characterCode" (exact names; others leave the field as it was).
  using DWFResource::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  int32_t _request = 0;
  teFontPrivilege _privilege = eNoEmbedding;
  teCharacterCode _characterCode = eUnicode;
  DWFCore::DWFString _logfontName;
  DWFCore::DWFString _canonicalName;
};

}  // namespace DWFToolkit

#endif
