// The shared image fields: ownership of bytes and map, and the corner conversions.
#include "w2d/RasterImage.h"

#include <new>
#include <utility>

#include "w2d/ColorMap.h"
#include "w2d/stream/File.h"
#include "w2d/Transform.h"

WT_Raster_Image::WT_Raster_Image(uint8_t format, int32_t read_stage) noexcept
    : m_format(format), m_read_stage(read_stage) {}

WT_Raster_Image::WT_Raster_Image(uint16_t rows, uint16_t columns, uint8_t format,
                                 int32_t identifier, const WT_Color_Map* color_map,
                                 int32_t data_size, const uint8_t* data,
                                 const WT_Logical_Point& min_corner,
                                 const WT_Logical_Point& max_corner, bool copy)
    : m_rows(rows),
      m_columns(columns),
      m_format(format),
      m_identifier(identifier),
      m_min_corner(min_corner),
      m_max_corner(max_corner) {
  // A nonzero result becomes a thrown WT_Result, since a constructor has no return value. The
  // members built so far are released, though the image's own destructor does not run.
  if (WT_Result::Enum result = set_data(data_size, data, copy)) throw WT_Result(result);
  set_color_map(color_map, copy);
}

WT_Raster_Image::WT_Raster_Image(const WT_Raster_Image& other)
    : WT_Drawable(other),
      m_rows(other.m_rows),
      m_columns(other.m_columns),
      m_format(other.m_format),
      m_identifier(other.m_identifier),
      m_data(other.m_data),
      m_min_corner(other.m_min_corner),
      m_max_corner(other.m_max_corner),
      m_transformed(other.m_transformed),
      m_relative(other.m_relative),
      m_read_stage(other.m_read_stage),
      m_read_failure(other.m_read_failure) {
  // The true forces a copy even of a borrowed map, so the new image never depends on how long the
  // original's map lives.
  set_color_map(other.m_color_map, true);
}

WT_Raster_Image& WT_Raster_Image::operator=(const WT_Raster_Image& other) {
  if (this == &other) return *this;
  // Both copies are made before anything changes, so that a failure leaves the image whole.
  WT_Held_Array<uint8_t> data(other.m_data);
  std::unique_ptr<WT_Color_Map> map = copy_of(other.m_color_map);
  WT_Drawable::operator=(other);
  m_rows = other.m_rows;
  m_columns = other.m_columns;
  m_format = other.m_format;
  m_identifier = other.m_identifier;
  m_owned_color_map = std::move(map);
  // Points at this image's own copy, never at the other's map, and becomes null when the other had
  // none.
  m_color_map = m_owned_color_map.get();
  m_data = std::move(data);
  m_min_corner = other.m_min_corner;
  m_max_corner = other.m_max_corner;
  m_transformed = other.m_transformed;
  m_relative = other.m_relative;
  m_read_stage = other.m_read_stage;
  m_read_failure = other.m_read_failure;
  return *this;
}

// Defined here because the header only forward-declares WT_Color_Map, and unique_ptr needs the
// complete type to delete it.
WT_Raster_Image::~WT_Raster_Image() = default;

WT_Result::Enum WT_Raster_Image::make_relative(WT_File& file) {
  if (m_relative) return WT_Result::Result_Done;
  // The minimum must go first: each call moves the file's base point to the point it converts.
  // From base (10,10), corners (30,40) and (50,70) become (20,30) and (20,30).
  m_min_corner = file.to_relative_point(m_min_corner);
  m_max_corner = file.to_relative_point(m_max_corner);
  m_relative = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Raster_Image::make_absolute(WT_File& file) {
  if (!m_relative) return WT_Result::Result_Done;
  // Same order as in make_relative, and the base point must stand where it stood before the deltas
  // were taken. From (10,10), deltas (20,30) and (20,30) give back (30,40) and (50,70).
  m_min_corner = file.from_relative_point(m_min_corner);
  m_max_corner = file.from_relative_point(m_max_corner);
  m_relative = false;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Raster_Image::apply_transform(const WT_Transform& transform) {
  if (m_transformed) return WT_Result::Result_Done;
  const WT_Logical_Point low = transform_logical_point(m_min_corner, transform);
  const WT_Logical_Point high = transform_logical_point(m_max_corner, transform);
  switch (transform.m_rotation) {
    case 0:
      m_min_corner = low;
      m_max_corner = high;
      break;
    case 90:
      // A turned corner is no longer the lowest or highest in both axes. A plain quarter turn
      // takes (0,0) and (4,2) to (0,0) and (-2,4), so the minimum is (-2,0) and the maximum (0,4).
      m_min_corner = WT_Logical_Point(high.m_x, low.m_y);
      m_max_corner = WT_Logical_Point(low.m_x, high.m_y);
      break;
    case 180:
      m_min_corner = high;
      m_max_corner = low;
      break;
    case 270:
      m_min_corner = WT_Logical_Point(low.m_x, high.m_y);
      m_max_corner = WT_Logical_Point(high.m_x, low.m_y);
      break;
    default:
      // Thrown before the corners or the flag change, so the image stays as it was.
      throw WT_Result::Result_Not_Supported;
  }
  // Keeps a second write from turning the corners again; finish_read clears it for freshly read
  // corners.
  m_transformed = true;
  invalidate_bounds();
  return WT_Result::Result_Done;
}

void WT_Raster_Image::set_corners(const WT_Logical_Point& min_corner,
                                  const WT_Logical_Point& max_corner) noexcept {
  // The relative and transformed flags are left alone, so the new corners are taken to be in the
  // state those flags describe.
  m_min_corner = min_corner;
  m_max_corner = max_corner;
  invalidate_bounds();
}

WT_Result::Enum WT_Raster_Image::set_data(int32_t size, const uint8_t* bytes, bool copy) {
  return m_data.set(size, bytes, copy);
}

void WT_Raster_Image::set_color_map(const WT_Color_Map* map, bool copy) {
  if (map == nullptr || !copy) {
    m_owned_color_map.reset();
    m_color_map = map;
    return;
  }
  // The copy is complete before the old map is freed, so a throw leaves the present map in place.
  m_owned_color_map = copy_of(map);
  m_color_map = m_owned_color_map.get();
}

std::unique_ptr<WT_Color_Map> WT_Raster_Image::copy_of(const WT_Color_Map* map) {
  if (map == nullptr) return nullptr;
  try {
    return std::make_unique<WT_Color_Map>(*map);
  } catch (const std::bad_alloc&) {
    throw WT_Result(WT_Result::Result_No_Memory);
  } catch (WT_Result::Enum code) {
    // The map's own copy throws the bare code.
    throw WT_Result(code);
  }
}
