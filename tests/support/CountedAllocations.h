// Replaces the program's allocation functions with ones that can count the allocations made,
// and note the largest, while a test watches. Include it in exactly one source of a test
// program (the definitions below are the program's operator new and delete); tests then open an
// AllocationWatch around the work whose allocations they count.
#ifndef TESTS_SUPPORT_COUNTEDALLOCATIONS_H
#define TESTS_SUPPORT_COUNTEDALLOCATIONS_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace dwftest {

// Constant-initialised, so allocations made before main find them ready.
inline std::atomic<bool> g_watchingAllocations{false};
inline std::atomic<int64_t> g_allocationCount{0};
inline std::atomic<size_t> g_largestAllocation{0};

// Counts from its making to stop() or its end; only one is open at a time.
class AllocationWatch {
 public:
  AllocationWatch() {
    g_allocationCount = 0;
    g_largestAllocation = 0;
    g_watchingAllocations = true;
  }
  ~AllocationWatch() { stop(); }
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  void stop() { g_watchingAllocations = false; }
  int64_t count() const { return g_allocationCount.load(); }
  size_t largest() const { return g_largestAllocation.load(); }
};

namespace detail {
inline void* countedAllocate(size_t size) noexcept {
  if (g_watchingAllocations.load(std::memory_order_relaxed)) {
    ++g_allocationCount;
    size_t seen = g_largestAllocation.load();
    while (size > seen && !g_largestAllocation.compare_exchange_weak(seen, size)) {
    }
  }
  return std::malloc(size == 0 ? 1 : size);
}
// Out of line: inlined, the optimiser pairs free with the operator new it came from and warns
// of a mismatch that this replacement pair makes right.
[[gnu::noinline]] inline void countedFree(void* block) noexcept { std::free(block); }
inline void* countedAllocateOrThrow(size_t size) {
  if (void* block = countedAllocate(size)) return block;
  throw std::bad_alloc();
}
}  // namespace detail

}  // namespace dwftest

[[gnu::noinline]] void* operator new(size_t size) { return dwftest::detail::countedAllocateOrThrow(size); }
[[gnu::noinline]] void* operator new[](size_t size) { return dwftest::detail::countedAllocateOrThrow(size); }
[[gnu::noinline]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return dwftest::detail::countedAllocate(size);
}
[[gnu::noinline]] void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return dwftest::detail::countedAllocate(size);
}
[[gnu::noinline]] void operator delete(void* block) noexcept { dwftest::detail::countedFree(block); }
[[gnu::noinline]] void operator delete[](void* block) noexcept { dwftest::detail::countedFree(block); }
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept { dwftest::detail::countedFree(block); }
[[gnu::noinline]] void operator delete[](void* block, size_t) noexcept { dwftest::detail::countedFree(block); }
[[gnu::noinline]] void operator delete(void* block, const std::nothrow_t&) noexcept {
  dwftest::detail::countedFree(block);
}
[[gnu::noinline]] void operator delete[](void* block, const std::nothrow_t&) noexcept {
  dwftest::detail::countedFree(block);
}

#endif
