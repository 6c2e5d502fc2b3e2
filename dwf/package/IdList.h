// The one reading of the id-list attributes of DWF documents ("refs", "children",
// "contentIds"): ids separated by blanks, where runs of blanks count as one separator and
// blanks at either end give no id. Writers put one blank after every id, readers must also
// take lists that other producers spaced differently.
#ifndef DWF_PACKAGE_IDLIST_H
#define DWF_PACKAGE_IDLIST_H

#include <cstddef>

namespace DWFToolkit {

// Calls visit(first byte, byte count) for each id of the zero-terminated UTF-8 text, in order.
template <class Visit>
void DWFForEachListedId(const char* text, Visit&& visit) {
  if (text == nullptr) return;
  const char* cursor = text;
  while (*cursor != '\0') {
    while (*cursor == ' ') ++cursor;
    const char* start = cursor;
    while (*cursor != '\0' && *cursor != ' ') ++cursor;
    if (cursor != start) visit(start, static_cast<std::size_t>(cursor - start));
  }
}

}  // namespace DWFToolkit

#endif
