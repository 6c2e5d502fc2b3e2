// The project random source (a 15-bit linear congruential generator, the classic C library
// one) and the monotonic tick counter over clock_gettime.
#include "dwfcore/Random.h"

#include <time.h>

#include <atomic>

namespace DWFCore {

namespace {

std::atomic<uint32_t> gState{1};
std::atomic<DWFRandomSource> gSource{nullptr};

}  // namespace

int DWFRandom() noexcept {
  if (DWFRandomSource source = gSource.load(std::memory_order_relaxed)) return source() & kDWFRandomMax;
  const uint32_t next = gState.load(std::memory_order_relaxed) * 214013u + 2531011u;
  gState.store(next, std::memory_order_relaxed);
  return int((next >> 16) & uint32_t(kDWFRandomMax));
}

void DWFSeedRandom(uint32_t seed) noexcept { gState.store(seed, std::memory_order_relaxed); }

void DWFSetRandomSource(DWFRandomSource source) noexcept { gSource.store(source, std::memory_order_relaxed); }

uint64_t DWFCurrentTicks64() noexcept {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

uint32_t DWFCurrentTicks() noexcept { return uint32_t(DWFCurrentTicks64()); }

}  // namespace DWFCore
