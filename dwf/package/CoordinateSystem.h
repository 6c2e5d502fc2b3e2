// DWFCoordinateSystem: one coordinate system in which the graphics of a graphic or image
// resource can be measured: published with the drawing or added by a markup, its origin, its
// 3 by 3 rotation, a name, an identifier and properties. A graphic resource owns a list of them
// and writes them inside its "CoordinateSystems" element.
//
//   <[P:]CoordinateSystem type="published|markedup" originX originY originZ
//                         rotation="9 numbers, row after row" name="" id=".."> properties
//   P only in the descriptor form; the id is generated at the first write and kept.
#ifndef DWF_PACKAGE_COORDINATESYSTEM_H
#define DWF_PACKAGE_COORDINATESYSTEM_H

#include <cstdint>

#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class DWFCoordinateSystem : public DWFPropertyContainer,
                            public DWFCore::DWFXMLBuildable,
                            public DWFXMLSerializable {
 public:
  enum teType : int32_t {
    ePublished = 0,
    eMarkedup = 1,
  };
  static constexpr int kRotationSize = 9;

  DWFCoordinateSystem();
  ~DWFCoordinateSystem() override;
  DWFCoordinateSystem(const DWFCoordinateSystem&) = delete;
  DWFCoordinateSystem& operator=(const DWFCoordinateSystem&) = delete;

  teType type() const noexcept { return _type; }
  void setType(teType type) noexcept { _type = type; }
  double originX() const noexcept { return _origin[0]; }
  double originY() const noexcept { return _origin[1]; }
  double originZ() const noexcept { return _origin[2]; }
  void setOrigin(double x, double y, double z) noexcept;
  const double* rotation() const noexcept { return _rotation; }
  void setRotation(const double (&rotation)[kRotationSize]) noexcept;
  const DWFCore::DWFString& name() const noexcept { return _name; }
  void setName(const DWFCore::DWFString& name) { _name = name; }
  // The coordinate system's own identifier (the container's id, as for defined objects).
  const DWFCore::DWFString& id() const override { return _id; }
  void setID(const DWFCore::DWFString& id) override { _id = id; }

  // "type" (exactly "published" gives ePublished, anything else eMarkedup), "originX",
  // "originY", "originZ", "rotation" (up to nine numbers; missing ones keep their values),
  // "name", "id"; one package prefix stripped, first occurrence wins. A null list throws
  // DWFInvalidArgumentException.
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // Written for any flags; see the layout above.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  teType _type = ePublished;
  double _origin[3] = {0.0, 0.0, 0.0};
  double _rotation[kRotationSize] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
  DWFCore::DWFString _name;
  DWFCore::DWFString _id;
};

}  // namespace DWFToolkit

#endif
