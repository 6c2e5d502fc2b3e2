// A raster image in one of seven formats: bitonal, group-3X coded, indexed into the current
// colour map, mapped through its own map, RGB, RGBA or JPEG. RGBA pixels are kept B, G, R, A
// like every colour of the toolkit.
#ifndef W2D_IMAGE_H
#define W2D_IMAGE_H

#include <cstdint>

#include "w2d/RasterImage.h"

class WT_Image : public WT_Raster_Image {
 public:
  // The image formats; the binary opcode of an image is its format number.
  enum Format : uint8_t {
    Bitonal_Mapped = 2,  // "bitonal": 1 bit per pixel, a map of exactly 2 entries
    Group3X_Mapped = 3,  // "group 3X": the group-3X code, with a map
    Indexed = 4,         // "indexed": one byte per pixel into the current colour map
    Mapped = 5,          // "mapped": one byte per pixel into the image's own map
    RGB = 6,             // "RGB": bytes passed through
    RGBA = 7,            // "RGBA": 4 bytes per pixel
    JPEG = 8,            // "JPEG": a JPEG image passed through
  };

  // An RGBA image whose format its ASCII form will give.
  WT_Image() noexcept : WT_Raster_Image(RGBA, 0) {}
  // For a binary opcode, which is the format: the reader starts at the first operand.
  explicit WT_Image(uint8_t format) noexcept : WT_Raster_Image(format, 1) {}
  // The pixel bytes and the map (null for none) as owned copies or the caller's own. Throws a
  // WT_Result when a copy cannot be allocated.
  WT_Image(uint16_t rows, uint16_t columns, Format format, int32_t identifier,
           const WT_Color_Map* color_map, int32_t data_size, const uint8_t* data,
           const WT_Logical_Point& min_corner, const WT_Logical_Point& max_corner, bool copy)
      : WT_Raster_Image(rows, columns, format, identifier, color_map, data_size, data,
                        min_corner, max_corner, copy) {}
  WT_Image(const WT_Image&) = default;
  WT_Image& operator=(const WT_Image&) = default;
  ~WT_Image() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Image; }
};

#endif
