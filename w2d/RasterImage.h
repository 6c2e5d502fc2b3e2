// What images and PNG / group-4 images share: the pixel grid, the format, the pixel bytes, an
// optional colour map and the rectangle the picture fills, with the conversions of its corners,
// and the reader and writer of their two forms, which differ between the classes only in the
// opcode's name, the format names and which formats carry a map.
//
//   binary  '{' int32 size, uint16 format (the opcode's code), uint16 columns, uint16 rows,
//           int32 x, y of the minimum corner (a delta from the base point), int32 x, y of the
//           maximum corner (a delta from the minimum), int32 identifier, [map body],
//           int32 data size, the data, '}'
//   ASCII   "(" name " '" format name "' " identifier " " columns "," rows " " x,y " " x,y
//           [" " [map marker " "] colour-map opcode] " (" data size " " hex data "))"
//
// The size counts everything after itself: 31 bytes, the map body and the data. The map body
// is the colour map's (w2d/ColorMap.h); in ASCII a whole colour-map opcode stands there,
// and the group-4 image with a map writes the map body's binary length before it (a marker
// that a reader finds 0 when there is no map). ASCII corners are absolute.
#ifndef W2D_RASTERIMAGE_H
#define W2D_RASTERIMAGE_H

#include <cstdint>
#include <memory>
#include <vector>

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
  // Images are never held for merging; their bounds are the two corners, widened by no line
  // weight.
  void recompute_bounds(WT_File& file) override;
  // Skips the operands: a binary form by its size, an ASCII form to its closing parenthesis.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;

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
  // What tells the forms of the two classes apart.
  struct Format_Name {
    uint8_t format;
    const char* name;
  };
  struct Form_Rules {
    const char* opcode_text;  // "(Image " or "(Group4PNGImage "
    const Format_Name* names;
    int32_t name_count;
    uint8_t mapped_formats[2];   // the formats that carry a map (0: none)
    bool writes_map_marker;      // ASCII: the map body's length stands before the map
    uint8_t swapped_format;      // pixels of 4 bytes whose first and third are exchanged in
                                 // binary streams (0: none)
  };

  // The image's format carries a map in the class's forms.
  bool is_mapped(const Form_Rules& rules) const noexcept {
    return m_format != 0 && (m_format == rules.mapped_formats[0] ||
                             m_format == rules.mapped_formats[1]);
  }
  // What a format that carries a map needs before it is written: a map
  // (Result_Stream_Write_Failed without), of 1 to 256 entries in a binary stream, whose body
  // cannot say more or none (Result_Not_For_Target_Version).
  WT_Result::Enum check_map(WT_File& file) const;
  // What both classes' emit do once their own checks have passed: the attributes of `mask`,
  // the transform when the file applies it, then the form of the file.
  WT_Result::Enum emit_checked(WT_File& file, const Form_Rules& rules, uint32_t mask);
  // The resumable reader of both forms. `refused_format` is a format that no stream holds
  // (malformed where it is met).
  WT_Result::Enum read_image(const WT_Opcode& opcode, WT_File& file, const Form_Rules& rules,
                             uint8_t refused_format);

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

 private:
  WT_Result::Enum emit_binary(WT_File& file, const Form_Rules& rules);
  WT_Result::Enum emit_text(WT_File& file, const Form_Rules& rules);
  WT_Result::Enum read_text_form(const WT_Opcode& opcode, WT_File& file, const Form_Rules& rules,
                                 uint8_t refused_format);
  bool is_known(const Form_Rules& rules) const noexcept;
  // A negative data size, and one that does not hold exactly the pixels of a reordered format,
  // are malformed; the data reader starts over.
  WT_Result::Enum check_announced_size(const Form_Rules& rules);
  WT_Result::Enum read_binary_form(const WT_Opcode& opcode, WT_File& file,
                                   const Form_Rules& rules);
  // The data bytes, in pieces into room that grows with them; the ASCII form as hexadecimal.
  WT_Result::Enum read_data(WT_File& file, bool text);
  WT_Result::Enum start_owned_map();
  WT_Result::Enum finish_read(WT_File& file);
  WT_Result::Enum fail_read(WT_Result::Enum code) noexcept;
  // A nested reader's result: waiting for more input is passed on, any other failure fails.
  WT_Result::Enum waiting_or_failed(WT_Result::Enum code) noexcept {
    return code == WT_Result::Result_Need_More_Input ? code : fail_read(code);
  }

  // The reader's state beyond the stage: the data size announced, the bytes read so far into
  // the room that grows with them, the piece being read and the failure that repeats once the
  // input was malformed. The nested map keeps its own reading stage.
  int32_t m_announced_size = 0;
  int32_t m_data_read = 0;
  int32_t m_piece_size = 0;
  std::vector<uint8_t> m_incoming;
  WT_Result::Enum m_read_failure = WT_Result::Result_Done;
};

#endif
