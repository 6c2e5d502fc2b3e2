// The set of attribute values in force at one point of a W2D stream, with a change mask of one
// bit per attribute. A file owns two: the pending one that writing clients change and the
// current one that mirrors what the stream has in force.
//
// Only the change mask exists so far; the attribute members, their modify accessors and the
// change writers come with the attribute classes. Until then no member can be changed, so
// emit_changes has nothing to write.
#ifndef W2D_RENDITION_H
#define W2D_RENDITION_H

#include <cstdint>

#include "w2d/Result.h"

class WT_File;

class WT_Rendition {
 public:
  // Change bits of the members that the file's own operations touch.
  static constexpr uint32_t Color_Map_Bit = 0x200;
  static constexpr uint32_t BlockRef_Bit = 0x40000;

  WT_Rendition() noexcept = default;
  virtual ~WT_Rendition();

  uint32_t changes() const noexcept { return m_changes; }
  // What every modify accessor does besides handing out its member.
  void mark_changed(uint32_t bits) noexcept { m_changes |= bits; }

  // Writes the changed members among `mask` (lowest bit first) and clears their bits.
  WT_Result::Enum emit_changes(WT_File& file, uint32_t mask);

  // Makes the default colour map of the version the map in force and marks it changed.
  void adopt_default_color_map(int32_t version) noexcept;
  // The version whose default palette the colour map holds (38 for a fresh rendition, whose map
  // is the version-38 palette whatever the file's version).
  int32_t default_color_map_version() const noexcept { return m_default_color_map_version; }

 private:
  uint32_t m_changes = 0;
  int32_t m_default_color_map_version = 38;
};

#endif
