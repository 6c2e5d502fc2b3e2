// DWFImageResource: the graphic resource of a raster image, with its colour depth, colour
// inversion, whether it was scanned and at what resolution, and its extents as scanned.
//
//   <P:ImageResource  resource and graphic attributes, [scanned="true"] [invertColors="true"]
//                     [scannedResolution] [colorDepth] [originalExtents]>
//     properties, coordinate systems, relationships
//   </P:ImageResource>
#ifndef DWF_PACKAGE_IMAGERESOURCE_H
#define DWF_PACKAGE_IMAGERESOURCE_H

#include <cstdint>

#include "dwf/package/GraphicResource.h"

namespace DWFToolkit {

class DWFImageResource : public DWFGraphicResource {
 public:
  explicit DWFImageResource(DWFPackageReader* packageReader);
  ~DWFImageResource() override;

  bool scanned() const noexcept { return _scanned; }
  void setScanned(bool scanned) noexcept { _scanned = scanned; }
  bool invertColors() const noexcept { return _invertColors; }
  void setInvertColors(bool invert) noexcept { _invertColors = invert; }
  // Bits per pixel; 0 when not given.
  uint8_t colorDepth() const noexcept { return _colorDepth; }
  void setColorDepth(uint8_t depth) noexcept { _colorDepth = depth; }
  int32_t scannedResolution() const noexcept { return _scannedResolution; }
  void setScannedResolution(int32_t resolution) noexcept { _scannedResolution = resolution; }
  const double* originalExtents() const noexcept { return _originalExtents; }
  void setOriginalExtents(const double (&extents)[kRectangleSize]) noexcept;

  // The graphic resource's attributes, then "invertColors", "scanned", "colorDepth" (a whole
  // number of 0 to 255 as written, anything else 0), "scannedResolution", "originalExtents".
  using DWFGraphicResource::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  bool _scanned = false;
  bool _invertColors = false;
  uint8_t _colorDepth = 0;
  int32_t _scannedResolution = 0;
  double _originalExtents[kRectangleSize] = {0.0, 0.0, 0.0, 0.0};
};

}  // namespace DWFToolkit

#endif
