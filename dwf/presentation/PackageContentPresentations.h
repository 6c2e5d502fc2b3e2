// DWFPackageContentPresentations: the presentations document of a whole package, its own part
// named in the manifest:
//
//   <dwf:Presentations href="<squashed id>.presentations.xml"/>
//
// The part is read into this object once (load with a chained reader), or into any reader of
// the caller's as often as wanted (load with a reader). Each manifest write names the part
// anew, as the document it stands for is written anew with it.
#ifndef DWF_PRESENTATION_PACKAGECONTENTPRESENTATIONS_H
#define DWF_PRESENTATION_PACKAGECONTENTPRESENTATIONS_H

#include <cstdint>

#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/presentation/ContentPresentationDocument.h"
#include "dwf/presentation/utility/NamespaceMap.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFPackageReader;

class DWFPackageContentPresentations : public DWFCore::DWFXMLBuildable,
                                       public DWFContentPresentationDocument,
                                       public DWFXMLSerializable {
 public:
  // packageReader (may be null) opens the part; it is not owned.
  explicit DWFPackageContentPresentations(DWFPackageReader* packageReader);
  ~DWFPackageContentPresentations() override;

  // The first "href" ("dwf:" stripped). A null list throws DWFInvalidArgumentException "No
  // attributes provided".
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // Parses the part into reader. DWFIllegalStateException "If a package reader is not set load
  // cannot be called on the content" without a package reader; DWFDoesNotExistException naming
  // the part when the package has none of that name. A parse that fails leaves reader ready for
  // its next document.
  virtual void load(DWFContentPresentationReader& reader);
  // Parses the part into this object, with chainedReader (not owned) chained in front, once: a
  // later call, or a call without a package reader, does nothing. A missing part throws
  // DWFDoesNotExistException, and nothing is loaded; so does a failed parse, after which the
  // object may be loaded again.
  virtual void load(DWFContentPresentationReader* chainedReader = nullptr);

  const DWFCore::DWFString& href() const noexcept { return _href; }
  bool loaded() const noexcept { return _loaded; }

  // Manifest form: the Presentations element with a new href, nothing without presentations.
  // Presentation document: the document. Nothing otherwise.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // DWFUnexpectedException "This namespace has already been defined." for a prefix stored
  // already. The namespaces are kept, not written.
  DWFXMLNamespace& addNamespace(const DWFCore::DWFString& prefix, const DWFCore::DWFString& uri) override;

 private:
  // The part named by href, parsed into reader; failures leave reader ready for a new document.
  void _parsePart(DWFContentPresentationReader& reader);

  DWFNamespaceMap _namespaces;
  DWFCore::DWFString _href;
  DWFPackageReader* _packageReader;
  bool _loaded = false;
};

}  // namespace DWFToolkit

#endif
