// A raster image in one of seven formats: bitonal, group-3X coded, indexed into the current
// colour map, mapped through its own map, RGB, RGBA or JPEG. Its forms are in
// w2d/RasterImage.h: "(Image " in ASCII, the format number as the code of the binary block.
//
// RGBA pixels are held B, G, R, A like every colour of the toolkit and go out R, G, B, A in
// binary streams. ASCII streams carry the bytes as they are held, B, G, R, A: that is what the
// ASCII form has always held, and streams stored in it read back with their colours.
//
// A bitonal image (one bit per pixel, rows from the most significant bit of a new byte) never
// reaches a stream: writing converts it, in place, into the group-3X code. Each row is the
// two bits 00, then its runs, alternately of 0 and 1 pixels and beginning with a (possibly
// empty) run of 0 pixels, each in the T.4 code (w2d/T4Codes.h) of its colour: the make-up code
// of 2560 as often as it fits, then the make-up code of the largest multiple of 64 left, then
// the terminating code of the rest, which the last run of a row leaves out when it is 0. Bits
// are packed from the least significant bit of each byte up; rows follow without padding.
#ifndef W2D_IMAGE_H
#define W2D_IMAGE_H

#include <cstdint>
#include <vector>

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
  // Result_Opcode_Form_Mismatch for an opcode of neither form; Result_Empty_Binary_Block for an
  // ASCII format name that is none of the seven; Result_Bad_Stream_Data for a bitonal image, a
  // missing ',', '(' or '}', a negative data size, an RGBA size other than 4 bytes a pixel or
  // a binary size that disagrees with the contents.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Result_Not_For_Target_Version for an image without rows, columns or data, for bitonal data
  // shorter than its rows, an RGBA size other than 4 bytes a pixel, a bitonal image whose map
  // has not 2 entries and, in binary streams, a map of more than 256 entries or none;
  // Result_Stream_Write_Failed for a group-3X or mapped image without a map; Result_Not_Supported
  // for an unknown format. Nothing but the held drawable is written before these are refused.
  WT_Result::Enum emit(WT_File& file) override;

  // The bitonal pixels replaced by their group-3X code (see above); the image then owns the code
  // and is of format Group3X_Mapped. Nothing changes for an image already coded; otherwise
  // Result_Not_For_Target_Version for another format, a map without exactly 2 entries or data
  // too short for its rows, Result_Bad_Stream_Data for no data.
  WT_Result::Enum convert_bitonal_to_group3x();

 private:
  static const Form_Rules& form_rules() noexcept;
  WT_Result::Enum encode_run(std::vector<uint8_t>& code, bool black, int32_t run, bool last_run);
  WT_Result::Enum append_code(std::vector<uint8_t>& code, uint8_t value, int32_t length);
};

#endif
