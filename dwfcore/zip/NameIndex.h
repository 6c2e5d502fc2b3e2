// The sorted index of an archive's entry names, so that finding an entry is a binary search
// instead of a walk of the central directory. It belongs to the zip file descriptor and outlives
// the archive handles that refer to it: it is built during the first open and kept for later
// opens of the same archive.
#ifndef DWFCORE_ZIP_NAMEINDEX_H
#define DWFCORE_ZIP_NAMEINDEX_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace DWFCore {

// Names are handled in buffers of this size, so names of up to 255 bytes are supported. Longer
// names never enter the index and never match a request.
constexpr std::size_t unzNameBufferSize = 256;

struct unzNameIndexItem {
  std::string name;  // normalised
  uint32_t entryNumber;
  uint64_t centralPosition;  // relative to the start of the zip data
};

struct unzNameIndex {
  // An archive without entries yields an empty index that is nevertheless built.
  bool built = false;
  // Set when the build walked the whole central directory: a name missing from a complete
  // index is missing from the archive, so no walk is needed to be sure.
  bool complete = false;
  // Ascending by unsigned byte-wise comparison of the names.
  std::vector<unzNameIndexItem> items;

  // The item whose name equals name (already normalised), or null. When several entries
  // normalise to the same name, any one of them is found.
  const unzNameIndexItem* find(const char* name) const;
  void sort();
  void clear() noexcept;
};

// Drops leading '/' and '\' characters, then turns every '/' into '\', in place: stored names
// and requested names are compared in this form.
void unzNormaliseName(char* name) noexcept;

}  // namespace DWFCore

#endif
