// The palette that colour indices refer to: up to 256 colours in binary streams (65,535 in
// ASCII ones). Each rendition holds one, and images and pen patterns hold their own in the same
// body format. A map carries a serial naming where its contents came from; two maps with the
// same serial are taken as equal without comparing entries.
#ifndef W2D_COLORMAP_H
#define W2D_COLORMAP_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/RGBA32.h"

class WT_Color;
class WT_Opcode;

class WT_Color_Map : public WT_Attribute {
 public:
  // The serial of a map built from a default palette, and of a map emptied by clear.
  static constexpr int32_t Default_Palette_Serial = -1;
  static constexpr int32_t Cleared_Serial = -2;
  // The default palettes have 256 entries; the ASCII form counts up to 65,535.
  static constexpr int32_t Default_Count = 256;
  static constexpr int32_t Max_Count = 65535;
  // Streams from this version on assume the newer default palette.
  static constexpr int32_t Newer_Palette_Version = 38;

  // The default palette of the stream version. Throws WT_Result::Result_No_Memory (the bare
  // code) when the entries cannot be allocated, as the copies do.
  explicit WT_Color_Map(int32_t version = Newer_Palette_Version);
  WT_Color_Map(const WT_Color_Map& other);
  WT_Color_Map& operator=(const WT_Color_Map& other);
  ~WT_Color_Map() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Color_Map; }
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Equal counts, and equal serials or equal entries (an empty map is equal to any empty map).
  bool operator==(const WT_Attribute& other) const override;

  int32_t count() const noexcept { return m_count; }
  int32_t serial() const noexcept { return m_serial; }
  const WT_RGBA32* entries() const noexcept { return m_entries; }
  // The entry at the low 8 bits of the index, or opaque black when the map is shorter, so that
  // searches only ever find one of the first 256 entries.
  WT_RGBA32 entry(int32_t index) const noexcept;

  // Takes a copy of count entries and the file's next object serial. Counts outside 0..Max_Count
  // are refused with Result_Bad_Stream_Data; Result_No_Memory when the copy cannot be allocated.
  WT_Result::Enum set(int32_t count, const WT_RGBA32* entries, WT_File& file);
  // No entries, serial Cleared_Serial: done before a body is read into the map.
  void clear() noexcept;

  // The colour's own index when the entry there is its colour, else the first entry equal in
  // all four components; WT_Color::No_Index when none.
  int32_t find_exact(const WT_Color& color) const noexcept;
  // An exact match, else the entry at the least summed squared distance (the first on ties);
  // 0 for an empty map.
  int32_t find_closest(const WT_Color& color) const noexcept;

  // The body shared with images and pen patterns. They come with the colour map's opcode.
  WT_Result::Enum write_entries_binary(WT_File& file) const;
  WT_Result::Enum read_entries(const WT_Opcode& opcode, bool binary, bool expect_close,
                               WT_File& file);

 private:
  // Allocates count entries or throws WT_Result::Result_No_Memory.
  static WT_RGBA32* allocate_entries(int32_t count);

  int32_t m_count = 0;
  int32_t m_serial = Default_Palette_Serial;
  int32_t m_stage = 0;
  WT_RGBA32* m_entries = nullptr;
};

#endif
