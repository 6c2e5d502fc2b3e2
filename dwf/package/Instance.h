// DWFInstance: the record, kept per section content resource, that places one renderable
// (feature or object) on a graphics node of that section, with its visibility, transparency
// and geometric variation. Read from and written as a "dwf:Instance" element of a section
// content document (eSectionContentDocument):
//
//   id                   text      the instance's id (left out when empty)
//   renderableRef        text      the rendered element's id; read by the content resource
//                                  reader, not here, since the content resolves it
//   node                 integer   the graphics node; 0 by default
//   visible              "false"   written only when hidden; read true only for "true"
//   transparent          "true"    written only when transparent; read true only for "true"
//   geometricVariation   integer   written unless -1 (none), the default
//
// Integers are read as the C library's atoi reads them, clamped to 32 bits when out of range.
#ifndef DWF_PACKAGE_INSTANCE_H
#define DWF_PACKAGE_INSTANCE_H

#include <cstdint>

#include "dwf/package/Renderable.h"
#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFInstance : public DWFCore::DWFXMLBuildable, public DWFXMLSerializable {
 public:
  // No id, no rendered element, node 0, visible, not transparent, no geometric variation.
  DWFInstance();
  ~DWFInstance() override;

  const DWFCore::DWFString& id() const noexcept { return _id; }
  void setID(const DWFCore::DWFString& id) { _id = id; }
  // Not owned; set by the content once it has found the element named by "renderableRef".
  DWFRenderable* getRenderedElement() const noexcept { return _renderedElement; }
  void setRenderedElement(DWFRenderable* element) noexcept { _renderedElement = element; }
  int32_t getNodeID() const noexcept { return _node; }
  void setNodeID(int32_t node) noexcept { _node = node; }
  bool getVisibility() const noexcept { return (_flags & kVisible) != 0; }
  void setVisibility(bool visible) noexcept;
  bool getTransparency() const noexcept { return (_flags & kTransparent) != 0; }
  void setTransparency(bool transparent) noexcept;
  int32_t getGeometricVariationIndex() const noexcept { return _geometricVariation; }
  void setGeometricVariationIndex(int32_t index) noexcept { _geometricVariation = index; }

  // "id", "node", "visible", "transparent" and "geometricVariation", compared whole, each at its
  // first occurrence. A null list throws DWFInvalidArgumentException.
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // Without eSectionContentDocument nothing is written. An instance without a rendered element
  // throws DWFNullPointerException once the start tag and "id" are written.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  static constexpr uint32_t kVisible = 0x1;
  static constexpr uint32_t kTransparent = 0x2;

  DWFCore::DWFString _id;
  DWFRenderable* _renderedElement;
  int32_t _node;
  uint32_t _flags;
  int32_t _geometricVariation;
};

}  // namespace DWFToolkit

#endif
