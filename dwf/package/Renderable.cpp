// DWFRenderable: the drawable content elements' common base.
#include "dwf/package/Renderable.h"

namespace DWFToolkit {

DWFRenderable::DWFRenderable(const DWFCore::DWFString& id, DWFContent* content) : DWFContentElement(id, content) {}

DWFRenderable::~DWFRenderable() = default;

}  // namespace DWFToolkit
