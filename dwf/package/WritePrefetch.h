// Prefetching for the write loops of the defined-object and instance containers (private).
//
// A sheet's objects take far more memory than any cache holds, and each write touches a few
// lines spread over an object, so the walk waits on memory more than it computes. The object
// some steps ahead is asked for early: with about half a microsecond of work per object, eight
// steps cover a main-memory fetch several times over. The texts an object writes live in
// buffers of their own, found only once the object itself is in the cache: they are asked for
// half as many steps ahead.
#ifndef DWF_PACKAGE_WRITEPREFETCH_H
#define DWF_PACKAGE_WRITEPREFETCH_H

#include <cstddef>
#include <cstdint>

#include "dwf/package/utility/PropertyContainer.h"

namespace DWFToolkit::detail {

constexpr std::size_t kPrefetchDistance = 8;
constexpr std::size_t kTextPrefetchDistance = kPrefetchDistance / 2;

// Asks for the lines a write of item reads: the first two (the vtables of the object and of its
// property container and the serializable's fields) and the fields from the property
// container's lists pointer to the end of the object. Only addresses are computed; nothing is
// read. A change of member order only loses speed, never correctness.
template <class Item>
inline void prefetchForWrite(const Item* item) {
#if defined(__GNUC__)
  const uintptr_t start = reinterpret_cast<uintptr_t>(item);
  const uintptr_t end = start + sizeof(Item);
  __builtin_prefetch(reinterpret_cast<const void*>(start));
  __builtin_prefetch(reinterpret_cast<const void*>(start + 64));
  for (uintptr_t line = reinterpret_cast<uintptr_t>(item->writtenFields()); line < end; line += 64) {
    __builtin_prefetch(reinterpret_cast<const void*>(line));
  }
  __builtin_prefetch(reinterpret_cast<const void*>(end - 1));
#else
  (void)item;
#endif
}

}  // namespace DWFToolkit::detail

#endif
