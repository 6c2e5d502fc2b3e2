// The colour-map body that images and group-4 images carry inside their own operands, with its
// resumable reader. It is the body of the colour map's own opcode too, so that the map can
// serve its opcode's reader and writer through it.
//
//   binary   uint8 count (0 stands for 256), then R, G, B, A per entry
//   ASCII    the whole opcode: line break, "(ColorMap " count, each entry "r,g,b,a" after a
//            line break and a TAB (every fourth entry from the first) or a blank, then ")"
//
// An ASCII count goes up to 65,535; a binary body holds 1 to 256 entries.
#ifndef W2D_COLORMAPBODY_H
#define W2D_COLORMAPBODY_H

#include <cstdint>
#include <vector>

#include "w2d/RGBA32.h"
#include "w2d/stream/Result.h"

class WT_Color_Map;
class WT_File;
class WT_Opcode;

class WT_Color_Map_Body {
 public:
  // The most entries the count byte can say.
  static constexpr int32_t Largest_Binary_Count = 256;
  // The name of the map's opcode, as the opcode reader keeps it.
  static constexpr const char* Opcode_Name = "(ColorMap";

  // The bytes of the binary body: the count byte and four per entry.
  static int32_t binary_length(const WT_Color_Map& map) noexcept;
  // A map of no entries or of more than 256 cannot be said in the binary body and is refused
  // with Result_Not_For_Target_Version before anything is written.
  static WT_Result::Enum write_binary(const WT_Color_Map& map, WT_File& file);
  static WT_Result::Enum write_text(const WT_Color_Map& map, WT_File& file);

  // Reads a body into the map, resumably. ASCII: a decimal count (negative or above 65,535 is
  // malformed) and that many "r,g,b,a" texts; with expect_close, the opcode's ')' follows and
  // everything up to it is consumed. Binary: the body above, and with expect_close a '}'. The
  // map gets its entries, and a new serial, only when the body is whole.
  WT_Result::Enum read(WT_Color_Map& map, const WT_Opcode& opcode, bool binary, bool expect_close,
                       WT_File& file);
  // Forgets a body read halfway.
  void reset() noexcept;

 private:
  enum Stage : int32_t {
    Reading_Count = 0,
    Reading_Entries = 1,
    Reading_Close = 2,
  };

  Stage m_stage = Reading_Count;
  int32_t m_entries_read = 0;
  std::vector<WT_RGBA32> m_entries;
};

#endif
