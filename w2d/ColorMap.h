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
  // The body's count byte says 1 to 256 entries, 0 standing for 256.
  static constexpr int32_t Largest_Binary_Count = 256;
  // The name of the map's opcode, as the opcode reader keeps it.
  static constexpr const char* Opcode_Name = "(ColorMap";

  // The default palette of the stream version. Throws WT_Result::Result_No_Memory (the bare
  // code) when the entries cannot be allocated, as the copies do.
  explicit WT_Color_Map(int32_t version = Newer_Palette_Version);
  WT_Color_Map(const WT_Color_Map& other);
  WT_Color_Map& operator=(const WT_Color_Map& other);
  ~WT_Color_Map() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Color_Map; }
  // Extended binary opcode 1 and the binary body in binary streams (for 1 to 256 entries, which
  // is what the body's count byte can say); "(ColorMap n r,g,b,a ...)" otherwise.
  WT_Result::Enum emit(WT_File& file) override;
  // "(ColorMap" or extended binary opcode 1. In streams of drawing version 24 and below the
  // map's first entry is also handed to the file's background action.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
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

  // The body shared with images and pen patterns, the one reader and writer of map entries:
  //
  //   binary   uint8 count (0 stands for 256), then R, G, B, A per entry
  //   ASCII    the whole opcode: line break, "(ColorMap " count, each entry "r,g,b,a" after a
  //            line break and a TAB (every fourth entry from the first) or a blank, then ")"
  //
  // The bytes of the binary body: the count byte and four per entry.
  int32_t binary_entries_length() const noexcept { return 1 + 4 * m_count; }
  // A map of no entries or of more than 256 cannot be said in the binary body and is refused
  // with Result_Not_For_Target_Version before anything is written.
  WT_Result::Enum write_entries_binary(WT_File& file) const;
  // The ASCII opcode, written where the file stands (the map's emit prepares the file first;
  // an image writes it inside its own opcode).
  WT_Result::Enum emit_text(WT_File& file) const;
  // Reads a body into the map, resumably: binary, the form above; else a decimal count (at most
  // Max_Count) and that many "r,g,b,a" texts. With expect_close, the '}' of a binary body or
  // the ')' of the opcode follows. The map takes a new serial when its count has been read.
  WT_Result::Enum read_entries(const WT_Opcode& opcode, bool binary, bool expect_close,
                               WT_File& file);

 private:
  // Allocates count entries or throws WT_Result::Result_No_Memory.
  static WT_RGBA32* allocate_entries(int32_t count);

  int32_t m_count = 0;
  int32_t m_serial = Default_Palette_Serial;
  int32_t m_stage = 0;
  WT_RGBA32* m_entries = nullptr;
  // The ASCII entries read so far while a body is read.
  int32_t m_entries_read = 0;
};

#endif
