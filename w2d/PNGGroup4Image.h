// An image whose bytes are a PNG file or group-4 (T.6) coded data, carried through unchanged:
// the toolkit neither codes nor decodes them. Its forms are in w2d/RasterImage.h, "(Group4PNGImage "
// in ASCII; the group-4X image with its map writes the map body's length before the map there.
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
  // Result_Opcode_Form_Mismatch for an opcode of neither form; Result_Empty_Binary_Block for an
  // ASCII format name that is none of the three; Result_Bad_Stream_Data for a missing ',', '('
  // or '}', another binary format, a negative data size or a binary size that disagrees with
  // the contents.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Result_Stream_Write_Failed for a group-4X image without a map; in binary streams
  // Result_Not_For_Target_Version for a map of more than 256 entries or none;
  // Result_Not_Supported for another format.
  WT_Result::Enum emit(WT_File& file) override;

 private:
  static const Form_Rules& form_rules() noexcept;
};

#endif
