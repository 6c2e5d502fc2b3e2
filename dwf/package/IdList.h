// The one reading and the one writing of the id-list attributes of DWF documents ("refs",
// "children", "contentIds", and the content elements' "classRefs", "entityRefs", "featureRefs",
// "contentElementRefs"): ids separated by blanks. Writers put one blank after every id, the
// last one included; readers must also take lists that other producers spaced differently, so
// runs of blanks count as one separator and blanks at either end give no id.
#ifndef DWF_PACKAGE_IDLIST_H
#define DWF_PACKAGE_IDLIST_H

#include <cstddef>
#include <vector>

#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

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

// The id under which member is written or named. A member without one gets a new squashed UUID
// from the serializer and keeps it, so that every list naming it and its own element agree
// (an empty id would put a bare blank in the list, which names nothing).
template <class Member>
const DWFCore::DWFString& DWFWrittenId(Member& member, DWFCore::DWFXMLSerializer& serializer) {
  if (member.id().empty()) member.setID(serializer.nextUUIDText(true));
  return member.id();
}

// The id-list value naming members in order: each id (as DWFWrittenId gives it) and a blank.
template <class Member>
DWFCore::DWFString DWFListedIds(const std::vector<Member*>& members, DWFCore::DWFXMLSerializer& serializer) {
  DWFCore::DWFString ids;
  for (Member* member : members) {
    ids.append(DWFWrittenId(*member, serializer));
    ids.append(u" ");
  }
  return ids;
}

}  // namespace DWFToolkit

#endif
