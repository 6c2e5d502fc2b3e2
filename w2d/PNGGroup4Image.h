// An image whose bytes are a PNG file or group-4 (T.6) coded data, carried through unchanged.
#ifndef W2D_PNGGROUP4IMAGE_H
#define W2D_PNGGROUP4IMAGE_H

#include <cstdint>

#include "w2d/RasterImage.h"

class WT_PNG_Group4_Image : public WT_Raster_Image {
 public:
  // The formats; the binary opcode of such an image is its format number.
  enum Format : uint8_t {
    Group4 = 9,           // "Group4": group-4 data
    PNG = 12,             // "PNG": a PNG file
    Group4X_Mapped = 13,  // "group 4X": group-4 data with a colour map
  };

  // A PNG image whose format its ASCII form will give.
  WT_PNG_Group4_Image() noexcept : WT_Raster_Image(PNG, 0) {}
  // For a binary opcode, which is the format: the reader starts at the first operand.
  explicit WT_PNG_Group4_Image(uint8_t format) noexcept : WT_Raster_Image(format, 1) {}
  // The bytes and the map (null for none) as owned copies or the caller's own. Throws a
  // WT_Result when a copy cannot be allocated.
  WT_PNG_Group4_Image(uint16_t rows, uint16_t columns, Format format, int32_t identifier,
                      const WT_Color_Map* color_map, int32_t data_size, const uint8_t* data,
                      const WT_Logical_Point& min_corner, const WT_Logical_Point& max_corner,
                      bool copy)
      : WT_Raster_Image(rows, columns, format, identifier, color_map, data_size, data,
                        min_corner, max_corner, copy) {}
  WT_PNG_Group4_Image(const WT_PNG_Group4_Image&) = default;
  WT_PNG_Group4_Image& operator=(const WT_PNG_Group4_Image&) = default;
  ~WT_PNG_Group4_Image() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::PNG_Group4_Image; }
};

#endif
