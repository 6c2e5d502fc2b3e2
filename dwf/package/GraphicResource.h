// DWFGraphicResource: a resource whose bytes are drawable graphics of a section (a 2D or 3D
// stream, an overlay, a markup, a preview), with how they are placed and shown: visibility,
// drawing order, clip and extents, a 4 by 4 transform, the effective resolution, how they
// relate to other representations of the same data, authoring texts and times, and the
// coordinate systems in which they can be measured (owned, in the order appended).
//
//   <P:GraphicResource  resource attributes, author description creationTime modificationTime
//                       (always), [orientation] [show="false"] [zOrder] [clip] [extents]
//                       transform (16 numbers, row after row, always) [effectiveResolution]>
//     properties, <P:CoordinateSystems> ... </P:CoordinateSystems>, relationships
//   </P:GraphicResource>
// Without the descriptor form (or with the manifest form) it is written as a plain resource.
#ifndef DWF_PACKAGE_GRAPHICRESOURCE_H
#define DWF_PACKAGE_GRAPHICRESOURCE_H

#include <cstdint>

#include "dwf/package/CoordinateSystem.h"
#include "dwf/package/Resource.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/String.h"
#include "dwfcore/Vector.h"

namespace DWFToolkit {

class DWFGraphicResource : public DWFResource {
 public:
  enum teOrientation : int32_t {
    eNotSet = 0,
    eAlwaysInSync = 1,
    eAlwaysDifferent = 2,
    eDecoupled = 3,
  };
  typedef DWFCore::DWFOrderedVector<DWFCoordinateSystem*> tCoordinateSystems;
  typedef DWFCore::DWFIterator<DWFCoordinateSystem*> tCoordinateSystemIterator;
  static constexpr int kRectangleSize = 4;
  static constexpr int kTransformSize = 16;

  explicit DWFGraphicResource(DWFPackageReader* packageReader);
  // Deletes the coordinate systems still listed.
  ~DWFGraphicResource() override;

  bool show() const noexcept { return _show; }
  void setShow(bool show) noexcept { _show = show; }
  int32_t zOrder() const noexcept { return _zOrder; }
  void setZOrder(int32_t zOrder) noexcept { _zOrder = zOrder; }
  const double* clip() const noexcept { return _clip; }
  void setClip(const double (&clip)[kRectangleSize]) noexcept;
  const double* extents() const noexcept { return _extents; }
  void setExtents(const double (&extents)[kRectangleSize]) noexcept;
  const double* transform() const noexcept { return _transform; }
  void setTransform(const double (&transform)[kTransformSize]) noexcept;
  int32_t effectiveResolution() const noexcept { return _effectiveResolution; }
  void setEffectiveResolution(int32_t resolution) noexcept { _effectiveResolution = resolution; }
  const DWFCore::DWFString& author() const noexcept { return _author; }
  void setAuthor(const DWFCore::DWFString& author) { _author = author; }
  const DWFCore::DWFString& description() const noexcept { return _description; }
  void setDescription(const DWFCore::DWFString& description) { _description = description; }
  const DWFCore::DWFString& creationTime() const noexcept { return _creationTime; }
  void setCreationTime(const DWFCore::DWFString& time) { _creationTime = time; }
  const DWFCore::DWFString& modificationTime() const noexcept { return _modificationTime; }
  void setModificationTime(const DWFCore::DWFString& time) { _modificationTime = time; }
  teOrientation orientation() const noexcept { return _orientation; }
  void setOrientation(teOrientation orientation) noexcept { _orientation = orientation; }

  // A new iterator over a copy of the list; the caller deletes it.
  virtual tCoordinateSystemIterator* coordinateSystems();
  // Removes every occurrence; with deleteIt, deletes a non-null coordinate system once (also
  // when it was not listed).
  virtual void removeCoordinateSystem(DWFCoordinateSystem* coordinateSystem, bool deleteIt);
  // Appends; the resource owns it from then on. Null is ignored.
  void addCoordinateSystem(DWFCoordinateSystem* coordinateSystem);

  // The resource's attributes, then "show", "zOrder", "extents", "transform", "clip",
  // "effectiveResolution", "orientation" (exact names), "author", "description",
  // "creationTime", "modificationTime"; one package prefix stripped, first occurrence wins.
  // Number lists shorter than needed set the numbers present.
  using DWFResource::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 protected:
  // The descriptor element's parts, for the image resource, which writes its own element
  // around them: the resource and graphic attributes, and the children after the properties.
  void serializeGraphicAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);
  void serializeCoordinateSystems(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);
  // True when the resource writes itself as a plain resource under these flags.
  static bool writesPlainForm(uint32_t flags) noexcept;

 private:
  bool _show = true;
  int32_t _zOrder = 0;
  double _clip[kRectangleSize] = {0.0, 0.0, 0.0, 0.0};
  double _extents[kRectangleSize] = {0.0, 0.0, 0.0, 0.0};
  double _transform[kTransformSize] = {1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0,
                                       0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
  int32_t _effectiveResolution = 0;
  DWFCore::DWFString _author;
  DWFCore::DWFString _description;
  DWFCore::DWFString _creationTime;
  DWFCore::DWFString _modificationTime;
  teOrientation _orientation = eNotSet;
  tCoordinateSystems _coordinateSystems;
};

}  // namespace DWFToolkit

#endif
