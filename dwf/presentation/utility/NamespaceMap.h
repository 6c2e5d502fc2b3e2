// DWFNamespaceMap: the extra XML namespaces a presentation class declares (a model-view node,
// a presentation resource, the package presentations), one per prefix, in prefix order.
#ifndef DWF_PRESENTATION_UTILITY_NAMESPACEMAP_H
#define DWF_PRESENTATION_UTILITY_NAMESPACEMAP_H

#include <map>
#include <memory>

#include "dwf/package/XML.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFNamespaceMap {
 public:
  // Stores the namespace (whose constructor refuses the toolkit's own prefixes) and returns it.
  // A prefix already stored throws DWFUnexpectedException "This namespace has already been
  // defined." in the name of function, with nothing changed.
  DWFXMLNamespace& add(const DWFCore::DWFString& prefix, const DWFCore::DWFString& uri, const char* function);
  // Adds xmlns:prefix="uri" for each namespace, in prefix order, to the open element.
  void declare(DWFCore::DWFXMLSerializer& serializer) const;
  bool empty() const noexcept { return _namespaces.empty(); }

 private:
  std::map<DWFCore::DWFString, std::unique_ptr<DWFXMLNamespace>> _namespaces;
};

}  // namespace DWFToolkit

#endif
