// What images and PNG / group-4 images share: the pixel grid, the format, the pixel bytes, an
// optional colour map and the rectangle the picture fills, with the conversions of its corners.
// Either class writes and reads its own forms.
#ifndef W2D_RASTERIMAGE_H
#define W2D_RASTERIMAGE_H

#include <cstdint>
#include <memory>

#include "w2d/Drawable.h"
#include "w2d/HeldArray.h"
#include "w2d/LogicalPoint.h"
#include "w2d/stream/Opcode.h"

class WT_Color_Map;
class WT_Transform;

class WT_Raster_Image : public WT_Drawable {
 public:
  // A copy owns copies of the bytes and of the map, whatever the original borrowed. Copies and
  // the value constructor throw a WT_Result when a copy cannot be allocated.
  WT_Raster_Image(const WT_Raster_Image& other);
  WT_Raster_Image& operator=(const WT_Raster_Image& other);
  ~WT_Raster_Image() override;

  // The minimum corner becomes a delta from the file's base point, the maximum a delta from the
  // minimum.
  virtual WT_Result::Enum make_relative(WT_File& file);
  virtual WT_Result::Enum make_absolute(WT_File& file);
  // Once per image: both corners through the transform, then swapped about so that they stay
  // the lower-left and upper-right corners of the turned rectangle. Throws
  // WT_Result::Result_Not_Supported for a rotation other than a quarter turn.
  virtual WT_Result::Enum apply_transform(const WT_Transform& transform);

  uint16_t rows() const noexcept { return m_rows; }
  uint16_t columns() const noexcept { return m_columns; }
  uint8_t format() const noexcept { return m_format; }
  int32_t identifier() const noexcept { return m_identifier; }
  const WT_Logical_Point& min_corner() const noexcept { return m_min_corner; }
  const WT_Logical_Point& max_corner() const noexcept { return m_max_corner; }
  int32_t data_size() const noexcept { return m_data.count(); }
  // Null when there are no bytes.
  const uint8_t* data() const noexcept { return m_data.items(); }
  bool owns_data() const noexcept { return m_data.is_owned(); }
  // Null when the image has no map of its own.
  const WT_Color_Map* color_map() const noexcept { return m_color_map; }
  bool owns_color_map() const noexcept { return m_owned_color_map != nullptr; }
  bool transformed() const noexcept { return m_transformed; }
  bool relative() const noexcept { return m_relative; }

  void set_grid(uint16_t rows, uint16_t columns) noexcept {
    m_rows = rows;
    m_columns = columns;
  }
  void set_identifier(int32_t identifier) noexcept { m_identifier = identifier; }
  void set_corners(const WT_Logical_Point& min_corner, const WT_Logical_Point& max_corner) noexcept;
  // size bytes, an owned copy or the caller's bytes. Result_No_Memory when a copy cannot be had.
  WT_Result::Enum set_data(int32_t size, const uint8_t* bytes, bool copy);
  // The map (null for none), an owned copy or the caller's map. Throws a WT_Result when a copy
  // cannot be allocated.
  void set_color_map(const WT_Color_Map* map, bool copy);

 protected:
  // The format and the reader's first stage: 0 when the format is still to be read from an
  // ASCII form, 1 when a binary opcode has given it.
  WT_Raster_Image(uint8_t format, int32_t read_stage) noexcept;
  WT_Raster_Image(uint16_t rows, uint16_t columns, uint8_t format, int32_t identifier,
                  const WT_Color_Map* color_map, int32_t data_size, const uint8_t* data,
                  const WT_Logical_Point& min_corner, const WT_Logical_Point& max_corner,
                  bool copy);

  // An owned copy of the map, or null for none; throws a WT_Result when it cannot be made.
  static std::unique_ptr<WT_Color_Map> copy_of(const WT_Color_Map* map);

  uint16_t m_rows = 0;
  uint16_t m_columns = 0;
  uint8_t m_format = 0;
  int32_t m_identifier = 0;
  std::unique_ptr<WT_Color_Map> m_owned_color_map;
  const WT_Color_Map* m_color_map = nullptr;
  WT_Held_Array<uint8_t> m_data;
  WT_Logical_Point m_min_corner;
  WT_Logical_Point m_max_corner;
  bool m_transformed = false;
  bool m_relative = false;
  // Work fields of the group-3X encoder.
  int32_t m_bit_position = 0;
  int32_t m_encode_capacity = 0;
  int32_t m_read_stage = 0;
  // The nested colour-map opcode of the ASCII form.
  WT_Opcode m_opcode;
};

#endif
