// The global allocation functions replaced by an allocator that hands a freed block back at once:
// blocks are kept in free lists of their exact size, the last freed first out, and never go back
// to the C library. Linked into a test program, it makes every new object of a size take the
// place of the one of that size deleted last, as some allocators do (ThreadSanitizer's, a
// host's own), so that code which tells objects apart by address fails there reliably rather
// than by chance. AddressSanitizer's quarantine, by contrast, keeps freed blocks out of use.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// Room before each block for its size, kept at the alignment operator new promises.
constexpr size_t kHeader = alignof(std::max_align_t);
// Larger blocks go straight back to the C library.
constexpr size_t kLargestKept = size_t(1) << 16;

struct FreeLists {
  std::mutex lock;
  void* heads[kLargestKept + 1];
};
// Zero-initialised before anything allocates: std::mutex has a constant constructor.
constinit FreeLists lists{};

[[gnu::noinline]] void* allocate(size_t size) noexcept {
  if (size == 0) size = 1;
  if (size <= kLargestKept) {
    std::lock_guard<std::mutex> guard(lists.lock);
    if (void* block = lists.heads[size]) {
      lists.heads[size] = *static_cast<void**>(block);
      return block;
    }
  }
  if (size > SIZE_MAX - kHeader) return nullptr;
  // A freed block holds the link to the next one of its size, so it has room for a pointer.
  const size_t room = size < sizeof(void*) ? sizeof(void*) : size;
  auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + room));
  if (raw == nullptr) return nullptr;
  *reinterpret_cast<size_t*>(raw) = size;
  return raw + kHeader;
}

// Out of line, as allocate is: inlined into a caller that deletes, the optimiser would pair
// free with operator new and warn of a mismatch.
[[gnu::noinline]] void release(void* block) noexcept {
  if (block == nullptr) return;
  unsigned char* raw = static_cast<unsigned char*>(block) - kHeader;
  const size_t size = *reinterpret_cast<size_t*>(raw);
  if (size > kLargestKept) {
    std::free(raw);
    return;
  }
  std::lock_guard<std::mutex> guard(lists.lock);
  *static_cast<void**>(block) = lists.heads[size];
  lists.heads[size] = block;
}

void* allocateOrThrow(size_t size) {
  if (void* block = allocate(size)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return allocateOrThrow(size); }
void* operator new[](size_t size) { return allocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, size_t) noexcept { release(block); }
void operator delete[](void* block, size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }

namespace {

// What the programs linked with it rely on: the next block of a size is the one of that size
// freed last.
TEST(ReusingAllocator, TheBlockFreedLastIsHandedBackAtOnce) {
  void* first = ::operator new(232);
  void* second = ::operator new(232);
  ::operator delete(first);
  ::operator delete(second);
  EXPECT_EQ(::operator new(232), second);
  EXPECT_EQ(::operator new(232), first);
  ::operator delete(first);
  ::operator delete(second);
}

}  // namespace
