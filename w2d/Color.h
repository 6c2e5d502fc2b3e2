// The colour with which the drawables that follow are drawn: four 8-bit components and,
// optionally, an index into the rendition's colour map. A colour without an index can be given
// one when written, by one of the mapping modes, so that a stream with a map carries one index
// byte instead of four component bytes.
#ifndef W2D_COLOR_H
#define W2D_COLOR_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/RGBA32.h"

class WT_Color_Map;

class WT_Color : public WT_Attribute {
 public:
  static constexpr int32_t No_Index = -1;

  // How the writer derives an index for a colour that has none. Never written to a stream.
  enum Mapping_Mode : int32_t {
    No_Mapping = 0,              // write the four components
    Map_To_Cube_Exact = 1,       // the colour-cube slot, when the map holds the colour there
    Map_To_Cube = 2,             // the colour-cube slot, unchecked
    Map_To_Cube_Or_Exact = 3,    // the slot when exact there, else an exactly equal entry
    Map_To_Cube_Or_Closest = 4,  // the slot when exact there, else the nearest entry
  };

  WT_Color() noexcept = default;
  WT_Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255,
           Mapping_Mode mode = No_Mapping) noexcept
      : m_rgba(red, green, blue, alpha), m_mapping_mode(mode) {}
  explicit WT_Color(const WT_RGBA32& rgba, Mapping_Mode mode = No_Mapping) noexcept
      : m_rgba(rgba), m_mapping_mode(mode) {}
  // The colour of the map's entry at the index (opaque black past the map's end), keeping the
  // index.
  WT_Color(int32_t index, const WT_Color_Map& map) noexcept;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Color; }
  // 0x03 and the four components or 'c' and an index byte in binary streams; "(Color r,g,b,a)"
  // or "C n" in ASCII ones. An index goes out after the pending colour map it refers to.
  WT_Result::Enum emit(WT_File& file) override;
  // The four forms; Result_Opcode_Form_Mismatch for any other opcode.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Components and index; the mapping mode and the read stage do not count.
  bool operator==(const WT_Attribute& other) const override;

  const WT_RGBA32& rgba() const noexcept { return m_rgba; }
  void set_rgba(const WT_RGBA32& rgba) noexcept { m_rgba = rgba; }
  // The map index the colour carries, or No_Index.
  int32_t index() const noexcept { return m_index; }
  void set_index(int32_t index) noexcept { m_index = index; }
  Mapping_Mode mapping_mode() const noexcept { return m_mapping_mode; }
  void set_mapping_mode(Mapping_Mode mode) noexcept { m_mapping_mode = mode; }

  // The index that `mode` derives for this colour's components in `map`, or No_Index.
  int32_t map_index(int32_t mode, const WT_Color_Map& map) const noexcept;
  // The slot of the components in a 6 x 6 x 6 colour cube laid out from index 0 (0 to 215).
  int32_t cube_slot() const noexcept;

 private:
  // The index emit writes: the colour's own, else the one its mapping mode derives, else none.
  int32_t index_to_write(WT_File& file) const;
  WT_Result::Enum emit_components(WT_File& file) const;

  // Opaque white: what is drawn with before a stream sets a colour.
  WT_RGBA32 m_rgba{255, 255, 255, 255};
  int32_t m_index = No_Index;
  Mapping_Mode m_mapping_mode = No_Mapping;
  int32_t m_stage = 0;
};

#endif
