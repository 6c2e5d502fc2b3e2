// DWFRenderable: the content elements that a section can draw (features and objects), the
// kind of element a section's instance places on a graphics node. It adds nothing to
// DWFContentElement but the distinction.
#ifndef DWF_PACKAGE_RENDERABLE_H
#define DWF_PACKAGE_RENDERABLE_H

#include "dwf/package/ContentElement.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class DWFRenderable : public DWFContentElement {
 public:
  DWFRenderable(const DWFCore::DWFString& id, DWFContent* content);
  ~DWFRenderable() override;
};

}  // namespace DWFToolkit

#endif
