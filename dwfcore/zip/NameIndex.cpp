// The sorted name index of a zip archive and the name normalisation shared with lookups.
#include "dwfcore/zip/NameIndex.h"

#include <algorithm>
#include <cstring>

namespace DWFCore {

namespace {

// std::string compares through char_traits<char>, which orders bytes as unsigned values, the
// same order as strcmp on unsigned characters.
bool itemLess(const unzNameIndexItem& a, const unzNameIndexItem& b) { return a.name < b.name; }

}  // namespace

void unzNormaliseName(char* name) noexcept {
  std::size_t skip = 0;
  while (name[skip] == '/' || name[skip] == '\\') ++skip;
  std::size_t out = 0;
  for (std::size_t in = skip; name[in] != 0; ++in, ++out) {
    name[out] = (name[in] == '/') ? '\\' : name[in];
  }
  name[out] = 0;
}

const unzNameIndexItem* unzNameIndex::find(const char* name) const {
  const std::string key(name);
  auto it = std::lower_bound(items.begin(), items.end(), key,
                             [](const unzNameIndexItem& item, const std::string& k) { return item.name < k; });
  if (it == items.end() || it->name != key) return nullptr;
  return &*it;
}

void unzNameIndex::sort() { std::sort(items.begin(), items.end(), itemLess); }

void unzNameIndex::clear() noexcept {
  items.clear();
  items.shrink_to_fit();
  built = false;
  complete = false;
}

}  // namespace DWFCore
