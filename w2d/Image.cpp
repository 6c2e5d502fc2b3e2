// The image's reader and writer (through the shared image forms) and the group-3X encoder.
#include "w2d/Image.h"

#include <bit>
#include <climits>
#include <new>
#include <utility>

#include "w2d/ColorMap.h"
#include "w2d/T4Codes.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

// Visibility, URL, layer, viewport, block reference and object node: what every image is drawn
// with. An indexed image looks its pixels up in the colour map in force, which it adds.
constexpr uint32_t Attribute_Mask = 0x0024210C;

// The estimate of the group-3X code's length: one bit per pixel, compressed to a fifth, with a
// fifth more for slack. The code grows past it when it must.
constexpr float Code_Estimate = 0.125f * 0.2f * 1.2f;

// The two bits that begin every coded row.
constexpr int32_t Row_Prefix_Length = 2;
// The longest code an image can carry: its binary size field counts 31 bytes more, and a few
// bytes of slack keep the last code inside.
constexpr int32_t Largest_Code = INT32_MAX - 64;

}  // namespace

WT_Image::~WT_Image() = default;

const WT_Raster_Image::Form_Rules& WT_Image::form_rules() noexcept {
  static constexpr Format_Name names[] = {
      {Bitonal_Mapped, "bitonal"}, {Group3X_Mapped, "group 3X"}, {Indexed, "indexed"},
      {Mapped, "mapped"},          {RGB, "RGB"},                 {RGBA, "RGBA"},
      {JPEG, "JPEG"},
  };
  static constexpr Form_Rules rules = {"(Image ", names, 7, {Group3X_Mapped, Mapped}, false,
                                       RGBA};
  return rules;
}

WT_Result::Enum WT_Image::read_operands(const WT_Opcode& opcode, WT_File& file) {
  return read_image(opcode, file, form_rules(), Bitonal_Mapped);
}

WT_Result::Enum WT_Image::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Image_Action);
}

WT_Result::Enum WT_Image::emit(WT_File& file) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  if (m_rows == 0 || m_columns == 0 || data() == nullptr)
    return WT_Result::Result_Not_For_Target_Version;
  uint32_t mask = Attribute_Mask;
  switch (m_format) {
    case Bitonal_Mapped:
      if (WT_Result::Enum result = convert_bitonal_to_group3x()) return result;
      [[fallthrough]];
    case Group3X_Mapped:
    case Mapped:
      if (WT_Result::Enum result = check_map(file)) return result;
      break;
    case Indexed:
      mask |= WT_Rendition::Color_Map_Bit;
      break;
    case RGBA:
      // The writer reorders whole pixels: the data must be exactly the pixels.
      if (static_cast<int64_t>(data_size()) != 4 * static_cast<int64_t>(m_rows) * m_columns)
        return WT_Result::Result_Not_For_Target_Version;
      break;
    case RGB:
    case JPEG:
      break;
    default:
      return WT_Result::Result_Not_Supported;
  }
  return emit_checked(file, form_rules(), mask);
}

WT_Result::Enum WT_Image::convert_bitonal_to_group3x() {
  if (m_format == Group3X_Mapped) return WT_Result::Result_Done;
  if (m_format != Bitonal_Mapped || m_color_map == nullptr || m_color_map->count() != 2)
    return WT_Result::Result_Not_For_Target_Version;
  if (data_size() == 0 || data() == nullptr) return WT_Result::Result_Bad_Stream_Data;
  // Every row starts at a new byte; rows the data does not hold would be read past its end.
  const int32_t row_bytes = (m_columns + 7) / 8;
  if (static_cast<int64_t>(m_rows) * row_bytes > data_size())
    return WT_Result::Result_Not_For_Target_Version;

  std::vector<uint8_t> code;
  try {
    code.reserve(static_cast<size_t>(static_cast<float>(m_rows) * static_cast<float>(m_columns) *
                                     Code_Estimate));
    m_bit_position = 0;
    for (int32_t row = 0; row < m_rows; ++row) {
      const uint8_t* pixels = data() + static_cast<size_t>(row) * static_cast<size_t>(row_bytes);
      if (WT_Result::Enum result = append_code(code, 0, Row_Prefix_Length)) return result;
      int32_t x = 0;
      bool black = false;
      for (;;) {
        // The run of the colour from x on, a byte at a time: the leading bits of the byte
        // (shifted so that x is its top bit) that are of the run's colour.
        int32_t run = 0;
        while (x < m_columns) {
          const int32_t bit = x % 8;
          const int32_t available = m_columns - x < 8 - bit ? m_columns - x : 8 - bit;
          const uint8_t byte = black ? static_cast<uint8_t>(~pixels[x / 8]) : pixels[x / 8];
          const int32_t same = std::countl_zero(static_cast<uint8_t>(byte << bit));
          if (same < available) {
            run += same;
            x += same;
            break;
          }
          run += available;
          x += available;
        }
        const bool last_run = x >= m_columns;
        if (WT_Result::Enum result = encode_run(code, black, run, last_run)) return result;
        if (last_run) break;
        black = !black;
      }
    }
  } catch (const std::bad_alloc&) {
    return WT_Result::Result_No_Memory;
  }
  // The partly filled last byte counts: the code is every byte begun.
  m_data.own(std::move(code));
  m_format = Group3X_Mapped;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Image::encode_run(std::vector<uint8_t>& code, bool black, int32_t run,
                                     bool last_run) {
  while (run >= WT_T4_Codes::Longest_Make_Up) {
    const WT_T4_Code make_up = WT_T4_Codes::make_up(black, WT_T4_Codes::Longest_Make_Up);
    if (WT_Result::Enum result = append_code(code, make_up.value, make_up.length)) return result;
    run -= WT_T4_Codes::Longest_Make_Up;
  }
  if (run >= WT_T4_Codes::Make_Up_Step) {
    const int32_t length = run / WT_T4_Codes::Make_Up_Step * WT_T4_Codes::Make_Up_Step;
    const WT_T4_Code make_up = WT_T4_Codes::make_up(black, length);
    if (WT_Result::Enum result = append_code(code, make_up.value, make_up.length)) return result;
    run -= length;
  }
  // The row's width tells a reader where the last run ends: a whole number of make-ups needs
  // no terminating code after it.
  if (last_run && run == 0) return WT_Result::Result_Done;
  const WT_T4_Code terminating = WT_T4_Codes::terminating(black, run);
  return append_code(code, terminating.value, terminating.length);
}

WT_Result::Enum WT_Image::append_code(std::vector<uint8_t>& code, uint8_t value, int32_t length) {
  // The size field of the binary form must still hold the code.
  if (code.size() > static_cast<size_t>(Largest_Code)) return WT_Result::Result_Not_For_Target_Version;
  for (int32_t bit = length - 1; bit >= 0; --bit) {
    // Throws std::bad_alloc when the code cannot grow; the conversion answers for it.
    if (m_bit_position == 0) code.push_back(0);
    if (bit < 8 && (value >> bit & 1) != 0)
      code.back() = static_cast<uint8_t>(code.back() | 1 << m_bit_position);
    m_bit_position = (m_bit_position + 1) % 8;
  }
  m_encode_capacity = static_cast<int32_t>(code.capacity() < static_cast<size_t>(INT32_MAX)
                                               ? code.capacity()
                                               : static_cast<size_t>(INT32_MAX));
  return WT_Result::Result_Done;
}
